#pragma once
#include "core/GameEnums.h"

// Every sound of the game is named by one of these values; only AudioManager turns them into clips.

namespace presentation {

// One-shot sounds, 0..86. Values the game never plays still have a clip so the table is complete.
enum class SoundType : int {
    Click = 0,
    EndMinigame = 1,
    InsCoin = 2,
    Back = 3,
    SpinWheel = 4,
    Dickens = 5,
    Win = 6,
    Lose = 7,
    TimeEnd = 8,
    LevelUp = 9,
    Tab = 10,
    Plane_Item = 11,
    RestoreHealth_Item = 12,
    Shortgun_Item = 13,
    Magnet_Item = 14,
    Swap_Item = 15,
    Shield_Item = 16,
    Smoke_Item = 17,
    Rocket_Item = 18,
    DiceRoll = 19,
    Cup_Take = 20,
    Health_Take = 21,
    Key_Take = 22,
    Sword_Take = 23,
    Skull_Take = 24,
    Rare_Item = 25,
    Player_Move = 26,
    PlayerOverBox = 27,
    StarGame = 28,
    Ghost = 29,
    Thunder = 30,
    WallUpdate = 31,
    Bounce = 32,
    PlayerGoal = 33,
    EnemyGoal = 34,
    ShockWaveExplode = 35,
    StickBallBounce = 36,
    ColorSwitchOverBox = 37,
    ColorSwitchExplode = 38,
    ColorSwitchShoot = 39,
    NinjaDart = 40,
    NinjaAttack = 41,
    ChickenSound = 42,
    AliveShoot = 43,
    AliveMove = 44,
    AliveNoneBullet = 45,
    AlivePlane = 46,
    DynamiteExplode = 47,
    DynamiteMoveBomb = 48,
    RunDog = 49,
    RunDetectBox = 50,
    FasterBomb = 51,
    FasterCoin = 52,
    FasterHit = 53,
    BankTakeMoney = 54,
    BankBoatHit = 55,
    BankCarHit = 56,
    CapShoot = 57,
    CapMove = 58,
    CapNoneBullet = 59,
    CapTakeFlag = 60,
    CapCanonShoot = 61,
    PaintShoot = 62,
    PaintHitBia = 63,
    PaintHitWall = 64,
    PaintNoneBullet = 65,
    SnowBallRoll = 66,
    SnowBallPlayerHit = 67,
    SnowBallHit = 68,
    MyGoldTakeGold = 69,
    MyGoldTakeTarget = 70,
    CarInsSpeed1 = 71,
    CarInsSpeed2 = 72,
    CarDesSpeed = 73,
    CarDrift = 74,
    CarBounce = 75,
    NotifiRound = 76,
    SlamDunkTakeBall = 77,
    SlamDunkThrew = 78,
    SlamDunkGoal = 79,
    Warzone_Rocket = 80,
    Warzone_Health = 81,
    Warzone_Shield = 82,
    Warzone_NTN = 83,
    WarzoneTakeItem = 84,
    Warzone_WoodBox = 85,
    WinTournament = 86,
};

inline constexpr int SOUND_TYPE_COUNT = 87;

// Background music loops, 0..6 (the game flow names a mini-game's track, so the values live with
// the flow's other enumerations).
using core::MUSIC_TYPE_COUNT;
using core::MusicType;

// The name of each value as written in the code (used for exported file names and logs).
const char* SoundTypeName(SoundType type);
const char* MusicTypeName(MusicType type);

}  // namespace presentation
