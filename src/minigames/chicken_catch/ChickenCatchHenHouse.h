#pragma once
#include "engine/core/Behaviour.h"
#include "minigames/shared/Carry.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace minigames {

class ChickenCatchController;

// A hen house's look: its shed and the rim of its straw, tinted in the owner's colour.
class ChickenCatchHenHouse : public engine::Behaviour {
public:
    engine::SpriteRenderer* sprite = nullptr;
    engine::SpriteRenderer* rim = nullptr;
    void UpdateSprite(const engine::Sprite* s);
    void UpdateColor(engine::Color c);
};

// The inside of a hen house (a "Goal" area): a chicken brought in scores for its owner.
class ChickenLock : public carry::CarryGoal {
public:
    ChickenCatchController* controller = nullptr;
    int playerType() const { return owner; }
    void Check();
};

}  // namespace minigames
