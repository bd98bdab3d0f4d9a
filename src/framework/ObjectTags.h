#pragma once
#include "engine/core/Tag.h"

namespace framework {

// The object tag texts every arena shares, and their interned values: compare with
// `Tags().player` (an integer compare), never with the text in per-step code.
struct ObjectTags {
    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* GHOST_TAG = "Ghost";
    static constexpr const char* WALL_TAG = "Wall";
    static constexpr const char* BALL_TAG = "Ball";
    static constexpr const char* GOAL_TAG = "Goal";
    static constexpr const char* CHECK_WIN = "CheckWin";
    static constexpr const char* GUN_ITEM_TAG = "GunItem";
    static constexpr const char* SCORE_ITEM = "ScoreItem";
    static constexpr const char* BULLET_TAG = "Bullet";
    static constexpr const char* CHICKEN_TAG = "Chicken";
    static constexpr const char* ITEM_TAG = "Item";
    static constexpr const char* DYNAMITE_TAG = "Dynamite";
    static constexpr const char* CAR_TAG = "Car";
    static constexpr const char* BOAT_TAG = "Boat";
    static constexpr const char* GOLD_TAG = "Gold";
    static constexpr const char* BRIDGE_TAG = "Bridge";
    static constexpr const char* TUNNEL_TAG = "Tunnel";
    static constexpr const char* BALL_OWNED = "BallOwned";

    struct Interned {
        engine::Tag player, ghost, wall, ball, goal, checkWin, gunItem, scoreItem, bullet, chicken, item,
            dynamite, car, boat, gold, bridge, tunnel, ballOwned;
    };
    // Interned on first use (start-up), then a plain read.
    static const Interned& Tags();
};

}  // namespace framework
