/*
 * Turns distances and healths into small integer bands by scanning ascending thresholds from the
 * top, so the first match is the highest one reached.
 */
#include "core/NinjaWarriorConfigs.h"

namespace core {

const std::vector<std::string_view>& NinjaWarriorBalance::TypeAINames() {
    static const std::vector<std::string_view> names = {"Aggressive", "Coward", "SuicideTerrorist",
                                                        "FindSupplyBox", "Wandering"};
    return names;
}

// With the default thresholds, 3.0 stops at 2.0 (i = 1) and gives 5 - 1 = 4; 0 matches nothing and
// gives 1.
int NinjaWarriorConfigs::CheckDistance(float dis) const {
    const int n = static_cast<int>(distanceCal.size());
    for (int i = n - 1; i >= 0; --i)
        if (distanceCal[static_cast<std::size_t>(i)] <= dis) return n - i;
    return 1;
}

int NinjaWarriorConfigs::CheckHealth(int value) const {
    const int n = static_cast<int>(healthCal.size());
    for (int i = n - 1; i >= 0; --i)
        if (healthCal[static_cast<std::size_t>(i)] <= value) return i + 1;
    return n;
}

// With the defaults, 100 against 130 is a lead of -30, which stops at -50 (i = 1) and gives 2.
int NinjaWarriorConfigs::CheckHealthBetweenTwoPlayer(int currentPlayerHealth, int otherPlayerHealth) const {
    // Widened so that extreme authored healths cannot overflow the difference.
    const long long d = static_cast<long long>(currentPlayerHealth) - otherPlayerHealth;
    const int n = static_cast<int>(healthCal.size());
    for (int i = n - 1; i >= 0; --i)
        if (healthCal[static_cast<std::size_t>(i)] <= d) return i + 1;
    return 1;
}

}  // namespace core
