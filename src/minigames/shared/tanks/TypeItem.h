#pragma once

namespace minigames {

// The power-ups of the tank games. Flag marks a carried flag and is never drawn for a power-up.
enum class TypeItem : int { LevelUp = 0, AliveShield = 1, InsSpeed = 2, DesSize = 3, Flag = 4 };

inline constexpr int POWER_UP_KINDS = 4;

}  // namespace minigames
