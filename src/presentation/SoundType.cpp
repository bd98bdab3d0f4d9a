/*
 * Turns sound and music enum values into their names by array lookup. The tables are positional,
 * so each string has to sit at the index equal to its enum value. Both lookup functions check the
 * range first, so a value cast from a bad integer never reads outside a table.
 */
#include "presentation/SoundType.h"

namespace presentation {

namespace {
// Indexed by the integer value of SoundType: Plane_Item is 11 and its name is the twelfth string.
// The size is fixed, so an extra name fails to compile, but a forgotten one shifts the later names
// and leaves a null pointer at the end.
const char* const SOUND_NAMES[SOUND_TYPE_COUNT] = {
    "Click",
    "EndMinigame",
    "InsCoin",
    "Back",
    "SpinWheel",
    "Dickens",
    "Win",
    "Lose",
    "TimeEnd",
    "LevelUp",
    "Tab",
    "Plane_Item",
    "RestoreHealth_Item",
    "Shortgun_Item",
    "Magnet_Item",
    "Swap_Item",
    "Shield_Item",
    "Smoke_Item",
    "Rocket_Item",
    "DiceRoll",
    "Cup_Take",
    "Health_Take",
    "Key_Take",
    "Sword_Take",
    "Skull_Take",
    "Rare_Item",
    "Player_Move",
    "PlayerOverBox",
    "StarGame",
    "Ghost",
    "Thunder",
    "WallUpdate",
    "Bounce",
    "PlayerGoal",
    "EnemyGoal",
    "ShockWaveExplode",
    "StickBallBounce",
    "ColorSwitchOverBox",
    "ColorSwitchExplode",
    "ColorSwitchShoot",
    "NinjaDart",
    "NinjaAttack",
    "ChickenSound",
    "AliveShoot",
    "AliveMove",
    "AliveNoneBullet",
    "AlivePlane",
    "DynamiteExplode",
    "DynamiteMoveBomb",
    "RunDog",
    "RunDetectBox",
    "FasterBomb",
    "FasterCoin",
    "FasterHit",
    "BankTakeMoney",
    "BankBoatHit",
    "BankCarHit",
    "CapShoot",
    "CapMove",
    "CapNoneBullet",
    "CapTakeFlag",
    "CapCanonShoot",
    "PaintShoot",
    "PaintHitBia",
    "PaintHitWall",
    "PaintNoneBullet",
    "SnowBallRoll",
    "SnowBallPlayerHit",
    "SnowBallHit",
    "MyGoldTakeGold",
    "MyGoldTakeTarget",
    "CarInsSpeed1",
    "CarInsSpeed2",
    "CarDesSpeed",
    "CarDrift",
    "CarBounce",
    "NotifiRound",
    "SlamDunkTakeBall",
    "SlamDunkThrew",
    "SlamDunkGoal",
    "Warzone_Rocket",
    "Warzone_Health",
    "Warzone_Shield",
    "Warzone_NTN",
    "WarzoneTakeItem",
    "Warzone_WoodBox",
    "WinTournament",
};
const char* const MUSIC_NAMES[MUSIC_TYPE_COUNT] = {
    "BGHome", "BGIsland", "BG1002", "BGFever", "BGInGame", "BGGame02", "BGMusicMain",
};
}  // namespace

// The result points to a string literal, so callers never free it and may keep it.
const char* SoundTypeName(SoundType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < SOUND_TYPE_COUNT ? SOUND_NAMES[i] : "";
}

const char* MusicTypeName(MusicType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < MUSIC_TYPE_COUNT ? MUSIC_NAMES[i] : "";
}

}  // namespace presentation
