#pragma once
#include <nlohmann/json_fwd.hpp>

#include <vector>

namespace minigames {

// The character of a Warzone computer player, named for what its weights favour.
enum class BotWarzoneType : int { Aggressive = 0, FindSupplyBox = 1, Wander = 2 };

// How much one behaviour values each thing the player holds or sees.
struct DataBalance {
    int bulletBalance = 0;
    int healthBalance = 0;
    int shieldBalance = 0;
    int supplyBoxBalance = 0;
};

// One profile: entry 0 weighs Attack, 1 FindSupplyBox, 2 Wander.
struct BotWarzoneDataBalance {
    BotWarzoneType type = BotWarzoneType::Aggressive;
    std::vector<DataBalance> balances;
};

// The computer players' tuning asset: the state scores and the profiles each computer player
// draws one of at the start of a match. Read from content/minigames/warzone/bot_warzone.json.
struct BotWarzone {
    static constexpr const char* FILE_NAME = "bot_warzone.json";

    int scoreB = 5;
    int scoreH = 2;
    int scoreS = 2;
    int scoreI = 1;
    std::vector<BotWarzoneDataBalance> botWarzoneDatas;

    int GetScoreBullet(int numberBullet) const { return numberBullet >= 1 ? scoreB : 0; }
    int GetScoreShield(int numberShield) const { return numberShield >= 1 ? scoreS : 0; }
    // Above half of the full health (integer half) scores.
    int GetScoreHealth(int health, int maxHealth) const { return health > maxHealth / 2 ? scoreH : 0; }

    // The three shipped characters.
    static BotWarzone Default();
    // Fields j gives replace the defaults; a profile with fewer than three weights, or a file
    // without a usable profile, keeps the built-in profiles (a decision needs all three).
    static BotWarzone FromJson(const nlohmann::json& j);
    // The shipped file; missing or damaged gives Default() with one warning.
    static BotWarzone Load();
};

}  // namespace minigames
