#pragma once
#include <string_view>
#include <vector>

namespace core {

// A label of a Ninja Warrior computer personality; its behaviour follows from the weights alone.
enum class TypeAI : int {
    Aggressive = 0,
    Coward = 1,
    SuicideTerrorist = 2,
    FindSupplyBox = 3,
    Wandering = 4
};

// One computer personality of Ninja Warrior: the weights of the health-lead band, of the distance
// band to another ninja and of the distance band to the dart item.
struct NinjaWarriorBalance {
    TypeAI typeAI = TypeAI::Aggressive;
    int healthBalance = 0;
    int disToOtherPlayer = 0;
    int disToSupplyBox = 0;

    static const std::vector<std::string_view>& TypeAINames();
    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v.Enum("typeAI", s.typeAI, TypeAINames());
        v("healthBalance", s.healthBalance);
        v("disToOtherPlayer", s.disToOtherPlayer);
        v("disToSupplyBox", s.disToSupplyBox);
    }
    friend bool operator==(const NinjaWarriorBalance&, const NinjaWarriorBalance&) = default;
};

// Tuning of Ninja Warrior and its three band look-ups.
struct NinjaWarriorConfigs {
    int health = 150;
    float speed = 50.0f;
    float maxVelo = 2.0f;
    float timeAICheck = 0.5f;
    float timeSpawnItem = 5.0f;
    // Distance thresholds, ascending. The first entry is above 0 so that a ninja's own entry in the
    // target scan (distance 0) falls into the lowest band instead of the nearest one.
    std::vector<float> distanceCal = {0.5f, 2.0f, 4.0f, 6.0f, 9.0f};
    // Health-lead thresholds, ascending (a ninja starts with 150).
    std::vector<int> healthCal = {-100, -50, 0, 50, 100};
    // Each computer seat draws one per match, so the list is never empty.
    std::vector<NinjaWarriorBalance> balances = {
        {TypeAI::Aggressive, 1, 3, 2},    {TypeAI::Coward, 3, -1, 4},   {TypeAI::SuicideTerrorist, 0, 4, 0},
        {TypeAI::FindSupplyBox, 1, 1, 5}, {TypeAI::Wandering, 0, 0, 0},
    };

    // The distance band: the highest index i with distanceCal[i] <= dis gives L - i (nearer is a
    // larger band); below every entry, 1.
    int CheckDistance(float dis) const;
    // The health band: the highest index i with healthCal[i] <= health gives i + 1; below every
    // entry, L.
    int CheckHealth(int health) const;
    // The health-lead band of currentPlayerHealth - otherPlayerHealth: the highest index i with
    // healthCal[i] <= the lead gives i + 1; below every entry, 1.
    int CheckHealthBetweenTwoPlayer(int currentPlayerHealth, int otherPlayerHealth) const;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("health", s.health);
        v("speed", s.speed);
        v("maxVelo", s.maxVelo);
        v("timeAICheck", s.timeAICheck);
        v("timeSpawnItem", s.timeSpawnItem);
        v("distanceCal", s.distanceCal);
        v("healthCal", s.healthCal);
        v("balances", s.balances);
    }
};

}  // namespace core
