/*
 * Names the physics layer numbers as compile-time constants. The values are distinct but leave
 * gaps, so they cannot be looped over as one range.
 */
#pragma once

namespace framework {

// The physics layer numbers every arena shares.
struct Layers {
    static constexpr int PLAYER_LAYER = 8;
    static constexpr int GHOST_LAYER = 9;
    static constexpr int WALL_PLAYER = 10;
    static constexpr int BALL_LAYER = 12;
    static constexpr int CHICKEN_LAYER = 15;
    static constexpr int ITEM_LAYER = 17;
    static constexpr int ABOVE_BRIDGE_LAYER = 18;
    static constexpr int UNDER_BRIDGE_LAYER = 19;
    static constexpr int SLAMDUNK_BALL = 20;
};

}  // namespace framework
