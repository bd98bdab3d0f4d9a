#include "minigames/chicken_catch/ChickenCatchHenHouse.h"

#include "engine/render/SpriteRenderer.h"
#include "minigames/chicken_catch/ChickenCatchController.h"

namespace minigames {

void ChickenCatchHenHouse::UpdateSprite(const engine::Sprite* s) {
    if (sprite && s) sprite->sprite = s;
}

void ChickenCatchHenHouse::UpdateColor(engine::Color c) {
    // A colour that does not parse leaves the house white.
    const engine::Color tint = c.a > 0.0f ? c : engine::colors::White;
    if (sprite) sprite->color = tint;
    if (rim) rim->color = tint;
}

void ChickenLock::Check() {
    if (controller) controller->UpdateScore(playerType());
}

}  // namespace minigames
