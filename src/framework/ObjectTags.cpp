/*
 * Turns the shared tag texts into interned values once and maps each skeleton state to its
 * animation name.
 */
#include "framework/ObjectTags.h"

#include "framework/FrameworkTypes.h"

namespace framework {

const ObjectTags::Interned& ObjectTags::Tags() {
    using engine::Tag;
    // The values fill Interned by position, and all fields have the same type, so the compiler
    // cannot catch a swapped pair: keep this order equal to the field order in the header.
    static const Interned tags{Tag::Intern(PLAYER_TAG),   Tag::Intern(GHOST_TAG),  Tag::Intern(WALL_TAG),
                               Tag::Intern(BALL_TAG),     Tag::Intern(GOAL_TAG),   Tag::Intern(CHECK_WIN),
                               Tag::Intern(GUN_ITEM_TAG), Tag::Intern(SCORE_ITEM), Tag::Intern(BULLET_TAG),
                               Tag::Intern(CHICKEN_TAG),  Tag::Intern(ITEM_TAG),   Tag::Intern(DYNAMITE_TAG),
                               Tag::Intern(CAR_TAG),      Tag::Intern(BOAT_TAG),   Tag::Intern(GOLD_TAG),
                               Tag::Intern(BRIDGE_TAG),   Tag::Intern(TUNNEL_TAG), Tag::Intern(BALL_OWNED)};
    return tags;
}

const char* SkeletonStateName(SkeletonState state) {
    switch (state) {
        case SkeletonState::attack: return "attack";
        case SkeletonState::idle: return "idle";
        case SkeletonState::move: return "move";
    }
    return "";
}

}  // namespace framework
