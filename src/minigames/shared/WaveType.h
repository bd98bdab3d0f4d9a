#pragma once

namespace minigames {

// Which of an arena's interchangeable layouts is active (inner walls in Ghost Attack, shock
// rings in Shockwave). The values index the arena's list of layouts.
enum class WaveType : int { Wave1 = 0, Wave2 = 1, Wave3 = 2, Wave4 = 3, Wave5 = 4 };

inline constexpr int WAVE_TYPE_COUNT = 5;

}  // namespace minigames
