#pragma once
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/AliveConfigs.h"
#include "core/ColorSwitchConfigs.h"
#include "core/DynamiteConfigs.h"
#include "core/NinjaWarriorConfigs.h"
#include "core/RunConfigs.h"
#include "engine/core/Log.h"

namespace core {

// The one loaded asset of a type, found through T::Ins().
//
// Every T that exists counts as loaded (it registers itself when made and leaves when destroyed).
// Ins() returns the cached instance; without one it looks at the loaded instances: exactly one is
// cached and returned, none or several log an error and give null without caching, so the next
// call looks again. Destroying the cached instance clears the cache, which is how each test (and
// each Game) installs a fresh one: make it, use it, let it go.
// T names itself with `static constexpr std::string_view ASSET_NAME`. Main thread only.
template <class T>
class SingletonAsset {
public:
    static T* Ins() {
        if (_instance) return static_cast<T*>(_instance);
        auto& loaded = Loaded();
        if (loaded.size() == 1) {
            _instance = loaded.front();
            return static_cast<T*>(_instance);
        }
        if (loaded.empty()) engine::Log::Error("SingletonAsset<{}>: the result length is 0", T::ASSET_NAME);
        else
            engine::Log::Error("SingletonAsset<{}>: the result length is greater than 1 ({})", T::ASSET_NAME,
                               loaded.size());
        return nullptr;
    }

    SingletonAsset(const SingletonAsset&) = delete;
    SingletonAsset& operator=(const SingletonAsset&) = delete;

protected:
    SingletonAsset() { Loaded().push_back(this); }
    // An instance that is not counted as loaded (a fallback of default values that Ins() never
    // finds, so a later loaded one is still the only one).
    struct Unlisted {};
    explicit SingletonAsset(Unlisted) {}
    ~SingletonAsset() {
        auto& loaded = Loaded();
        loaded.erase(std::remove(loaded.begin(), loaded.end(), this), loaded.end());
        if (_instance == this) _instance = nullptr;
    }

private:
    static std::vector<SingletonAsset*>& Loaded() {
        static std::vector<SingletonAsset*> loaded;
        return loaded;
    }
    // The cached instance (kept as the base so that clearing it in the destructor needs no cast).
    static inline SingletonAsset* _instance = nullptr;
};

// Every tuning number of the mini-games and the adventure board, with its default. Readers take
// the values live from Configs::Ins() on every use, so a change applies at the next read.
//
// The shipped values come from content/configs.json (LoadFile); a field the file lacks or
// damages keeps the default below, and the file's problems are logged as one warning.
class Configs : public SingletonAsset<Configs> {
public:
    static constexpr std::string_view ASSET_NAME = "Configs";
    // Where the shipped tuning file lives.
    static std::filesystem::path DefaultPath();

    Configs() = default;

    // The default values, not counted as loaded: for readers that must have numbers while no
    // configuration is loaded. Ins() never returns it.
    static const Configs& Defaults();

    // A configuration read from a file (see the class comment). Never null.
    static std::unique_ptr<Configs> LoadFile(const std::filesystem::path& path);
    // The same from text; `source` names it in the warning. No text = a missing file.
    static std::unique_ptr<Configs> FromJsonText(const std::optional<std::string>& text,
                                                 std::string_view source);
    // Every field, in order, as the file holds them.
    nlohmann::ordered_json ToJson() const;

    // The sub-configurations of Configs::Ins() (null when there is no configuration).
    static core::AliveConfigs* AliveConfigs();
    static core::ColorSwitchConfigs* ColorSwitchConfigs();
    static core::NinjaWarriorConfigs* NinjaWarriorConfigs();
    static core::DynamiteConfigs* DynamiteConfigs();
    static core::RunConfigs* RunConfigs();

    // Run once when the program starts.
    static void FirstInitialize();

    core::AliveConfigs _aliveConfigs;
    core::ColorSwitchConfigs _colorSwitchConfigs;
    core::NinjaWarriorConfigs _ninjaWarriorConfigs;
    core::DynamiteConfigs _dynamiteConfigs;
    core::RunConfigs _runConfigs;

    float speed = 2.0f;  // the common player move speed
    float maxVelo = 2.0f;
    float speedRotate = 5.0f;
    float timeDelay = 1.0f;  // the start-of-game freeze
    float soccerTimePlay = 90.0f;
    int soccerMaxGoal = 3;
    float shockWaveTimeWarning = 2.5f;
    float stickBallTimeDelayShoot = 2.5f;
    int stickBallMaxScore = 5;
    int chickenCatchNumberChickenSpawn = 21;
    float fasterMinTimeRoll = 3.0f;
    float fasterMaxTimeRoll = 6.0f;
    float fasterTimeStun = 3.0f;
    float fasterTimePlay = 45.0f;
    int fasterScoreDesBomb = 3;
    int bankMinCar = 1;
    int bankMaxCar = 3;
    float bankTimeSpawnNextTurn = 4.0f;
    float bankTimeCarMoveDone = 2.0f;
    float bankTimeStun = 2.0f;
    float bankTimeSuper = 1.0f;
    float bankTimePlay = 60.0f;
    int capturePerCentApearItem = 15;
    int captureMaxNumberBullet = 5;
    float captureTimeTankSpawnBullet = 2.5f;
    float captureSpeedRotate = 1.1f;
    float captureTimeCanonSpawnPerBullet = 0.5f;
    float captureTimeLaserShow = 3.0f;
    float captureTimeWaitSpawnLaser = 1.0f;
    float paintTimeTargetMove = 4.0f;
    float paintMultiplyTarget2 = 1.5f;
    float paintMultiplyTarget3 = 2.0f;
    int paintScoreTarget1 = 10;
    int paintScoreTarget2 = 20;
    int paintScoreTarget3 = 30;
    int paintMaxBullet = 5;
    float paintTimeSpawnMaxBullet = 2.0f;
    float paintAngleRotate = 30.0f;
    float paintTimePlay = 60.0f;
    float snowTimePerSpawnBall = 1.5f;
    float snowTimePerInsNumberBall = 3.0f;
    int snowMaxNumberBall = 8;
    float myGoldTimePlay = 60.0f;
    int racingNumberRound = 3;
    float dunkMinTimeRan = 3.0f;
    float dunkMaxTimeRan = 6.0f;
    float dunkTimePlay = 60.0f;
    float dunkTimeBasketMove = 7.0f;
    int warzoneRocketDamage = 10;
    float warzoneTimeSpawnRocket = 3.0f;
    int warzoneMaxNumberRocket = 5;
    float warzoneTimeRocketActive = 10.0f;
    int warzoneHealthRestore = 10;
    float warzoneTimeSpawnHealthRestore = 4.0f;
    int warzoneMaxNumberHealthRestore = 6;
    float warzoneTimeHealthRestoreActive = 7.0f;
    int warzoneShieldValid = 1;
    float warzoneTimeSpawnShield = 6.0f;
    int warzoneMaxNumberShield = 2;
    float warzoneTimeShieldActive = 10.0f;
    int warzoneNTNDamage = 20;
    float warzoneTimeSpawnNTN = 5.0f;
    int warzoneMaxNumberNTN = 6;
    float warzoneTimeNTNExplosive = 3.0f;
    float warzoneTimeSpawnBoxWood = 5.0f;
    int warzoneMaxNumberBoxWood = 12;
    int warzoneMaxHealthPlayer = 100;
    int adventureStartHealth = 50;
    int adventureStartKey = 30;
    int adventureNumberKeyForOpenChest = 50;
    int adventureHealthSkullcapTake = 15;
    int adventureMinKeySkullcapTake = 5;
    int adventureMaxKeySkullcapTake = 10;
    int adventureHealthRestore = 10;
    int adventureMinKeyPlayerTake = 3;
    int adventureMaxKeyPlayerTake = 8;
    int adventureItemBombDamage = 10;
    int adventureItemBombKey = 5;
    int adventureItemRestoreHealth = 25;
    int adventureItemShortgunDamage = 3;
    int adventureItemShortgunKey = 3;
    int adventureItemMagnetKey = 10;
    int adventureItemMagnetItem = 1;
    int adventureItemToxicSmokeDamage = 5;
    int adventureItemToxicSmokeKey = 3;
    int adventureItemToxicSmokeNumberTurn = 3;
    int adventureItemRocketDamage = 20;
    // Keys paid for placings 1st to 4th after an adventure mini-game; always four entries.
    static constexpr std::array<int, 4> DEFAULT_NUMBER_KEY_CORRESPONSE = {20, 15, 10, 5};
    std::vector<int> adventureNumberKeyCorresponse =
        std::vector<int>(DEFAULT_NUMBER_KEY_CORRESPONSE.begin(), DEFAULT_NUMBER_KEY_CORRESPONSE.end());

    // The field list, in order, shared by reading and writing the file.
    template <class Self, class V>
    static void Visit(Self& s, V& v);

protected:
    explicit Configs(Unlisted u) : SingletonAsset(u) {}
};

template <class Self, class V>
void Configs::Visit(Self& s, V& v) {
    v("_aliveConfigs", s._aliveConfigs);
    v("_colorSwitchConfigs", s._colorSwitchConfigs);
    v("_ninjaWarriorConfigs", s._ninjaWarriorConfigs);
    v("_dynamiteConfigs", s._dynamiteConfigs);
    v("_runConfigs", s._runConfigs);
    v("speed", s.speed);
    v("maxVelo", s.maxVelo);
    v("speedRotate", s.speedRotate);
    v("timeDelay", s.timeDelay);
    v("soccerTimePlay", s.soccerTimePlay);
    v("soccerMaxGoal", s.soccerMaxGoal);
    v("shockWaveTimeWarning", s.shockWaveTimeWarning);
    v("stickBallTimeDelayShoot", s.stickBallTimeDelayShoot);
    v("stickBallMaxScore", s.stickBallMaxScore);
    v("chickenCatchNumberChickenSpawn", s.chickenCatchNumberChickenSpawn);
    v("fasterMinTimeRoll", s.fasterMinTimeRoll);
    v("fasterMaxTimeRoll", s.fasterMaxTimeRoll);
    v("fasterTimeStun", s.fasterTimeStun);
    v("fasterTimePlay", s.fasterTimePlay);
    v("fasterScoreDesBomb", s.fasterScoreDesBomb);
    v("bankMinCar", s.bankMinCar);
    v("bankMaxCar", s.bankMaxCar);
    v("bankTimeSpawnNextTurn", s.bankTimeSpawnNextTurn);
    v("bankTimeCarMoveDone", s.bankTimeCarMoveDone);
    v("bankTimeStun", s.bankTimeStun);
    v("bankTimeSuper", s.bankTimeSuper);
    v("bankTimePlay", s.bankTimePlay);
    v("capturePerCentApearItem", s.capturePerCentApearItem);
    v("captureMaxNumberBullet", s.captureMaxNumberBullet);
    v("captureTimeTankSpawnBullet", s.captureTimeTankSpawnBullet);
    v("captureSpeedRotate", s.captureSpeedRotate);
    v("captureTimeCanonSpawnPerBullet", s.captureTimeCanonSpawnPerBullet);
    v("captureTimeLaserShow", s.captureTimeLaserShow);
    v("captureTimeWaitSpawnLaser", s.captureTimeWaitSpawnLaser);
    v("paintTimeTargetMove", s.paintTimeTargetMove);
    v("paintMultiplyTarget2", s.paintMultiplyTarget2);
    v("paintMultiplyTarget3", s.paintMultiplyTarget3);
    v("paintScoreTarget1", s.paintScoreTarget1);
    v("paintScoreTarget2", s.paintScoreTarget2);
    v("paintScoreTarget3", s.paintScoreTarget3);
    v("paintMaxBullet", s.paintMaxBullet);
    v("paintTimeSpawnMaxBullet", s.paintTimeSpawnMaxBullet);
    v("paintAngleRotate", s.paintAngleRotate);
    v("paintTimePlay", s.paintTimePlay);
    v("snowTimePerSpawnBall", s.snowTimePerSpawnBall);
    v("snowTimePerInsNumberBall", s.snowTimePerInsNumberBall);
    v("snowMaxNumberBall", s.snowMaxNumberBall);
    v("myGoldTimePlay", s.myGoldTimePlay);
    v("racingNumberRound", s.racingNumberRound);
    v("dunkMinTimeRan", s.dunkMinTimeRan);
    v("dunkMaxTimeRan", s.dunkMaxTimeRan);
    v("dunkTimePlay", s.dunkTimePlay);
    v("dunkTimeBasketMove", s.dunkTimeBasketMove);
    v("warzoneRocketDamage", s.warzoneRocketDamage);
    v("warzoneTimeSpawnRocket", s.warzoneTimeSpawnRocket);
    v("warzoneMaxNumberRocket", s.warzoneMaxNumberRocket);
    v("warzoneTimeRocketActive", s.warzoneTimeRocketActive);
    v("warzoneHealthRestore", s.warzoneHealthRestore);
    v("warzoneTimeSpawnHealthRestore", s.warzoneTimeSpawnHealthRestore);
    v("warzoneMaxNumberHealthRestore", s.warzoneMaxNumberHealthRestore);
    v("warzoneTimeHealthRestoreActive", s.warzoneTimeHealthRestoreActive);
    v("warzoneShieldValid", s.warzoneShieldValid);
    v("warzoneTimeSpawnShield", s.warzoneTimeSpawnShield);
    v("warzoneMaxNumberShield", s.warzoneMaxNumberShield);
    v("warzoneTimeShieldActive", s.warzoneTimeShieldActive);
    v("warzoneNTNDamage", s.warzoneNTNDamage);
    v("warzoneTimeSpawnNTN", s.warzoneTimeSpawnNTN);
    v("warzoneMaxNumberNTN", s.warzoneMaxNumberNTN);
    v("warzoneTimeNTNExplosive", s.warzoneTimeNTNExplosive);
    v("warzoneTimeSpawnBoxWood", s.warzoneTimeSpawnBoxWood);
    v("warzoneMaxNumberBoxWood", s.warzoneMaxNumberBoxWood);
    v("warzoneMaxHealthPlayer", s.warzoneMaxHealthPlayer);
    v("adventureStartHealth", s.adventureStartHealth);
    v("adventureStartKey", s.adventureStartKey);
    v("adventureNumberKeyForOpenChest", s.adventureNumberKeyForOpenChest);
    v("adventureHealthSkullcapTake", s.adventureHealthSkullcapTake);
    v("adventureMinKeySkullcapTake", s.adventureMinKeySkullcapTake);
    v("adventureMaxKeySkullcapTake", s.adventureMaxKeySkullcapTake);
    v("adventureHealthRestore", s.adventureHealthRestore);
    v("adventureMinKeyPlayerTake", s.adventureMinKeyPlayerTake);
    v("adventureMaxKeyPlayerTake", s.adventureMaxKeyPlayerTake);
    v("adventureItemBombDamage", s.adventureItemBombDamage);
    v("adventureItemBombKey", s.adventureItemBombKey);
    v("adventureItemRestoreHealth", s.adventureItemRestoreHealth);
    v("adventureItemShortgunDamage", s.adventureItemShortgunDamage);
    v("adventureItemShortgunKey", s.adventureItemShortgunKey);
    v("adventureItemMagnetKey", s.adventureItemMagnetKey);
    v("adventureItemMagnetItem", s.adventureItemMagnetItem);
    v("adventureItemToxicSmokeDamage", s.adventureItemToxicSmokeDamage);
    v("adventureItemToxicSmokeKey", s.adventureItemToxicSmokeKey);
    v("adventureItemToxicSmokeNumberTurn", s.adventureItemToxicSmokeNumberTurn);
    v("adventureItemRocketDamage", s.adventureItemRocketDamage);
    v("adventureNumberKeyCorresponse", s.adventureNumberKeyCorresponse);
}

}  // namespace core
