#pragma once
#include <vector>

namespace core {

// One computer personality of Color Switch: how much it weighs tiles owned by people's seats and
// neutral tiles against everything else it sees in a direction.
struct dataBalance {
    float followPlayerBalance = 1.0f;
    float boxEmptyBalance = 1.0f;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("followPlayerBalance", s.followPlayerBalance);
        v("boxEmptyBalance", s.boxEmptyBalance);
    }
    friend bool operator==(const dataBalance&, const dataBalance&) = default;
};

// Tuning of Color Switch.
struct ColorSwitchConfigs {
    int scorePerBox = 5;
    int scorePerGunItem = 10;
    int scorePerItem = 25;
    float speed = 2.0f;
    float timePlay = 60.0f;
    float timeStun = 2.0f;
    // Each computer seat draws one entry per match, so the list is never empty. The shipped
    // personalities: people-chasers, tile-grabbers, balanced, and a mild chaser.
    std::vector<dataBalance> balances = {{1.5f, 1.0f}, {0.5f, 1.5f}, {1.0f, 1.0f}, {2.0f, 0.5f}};

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("scorePerBox", s.scorePerBox);
        v("scorePerGunItem", s.scorePerGunItem);
        v("scorePerItem", s.scorePerItem);
        v("speed", s.speed);
        v("timePlay", s.timePlay);
        v("timeStun", s.timeStun);
        v("balances", s.balances);
    }
};

}  // namespace core
