#pragma once
#include <array>

#include "engine/core/Color.h"
#include "engine/core/Prefab.h"
#include "engine/render/ShapeRecipe.h"
#include "framework/Bullet.h"
#include "framework/FigureArt.h"
#include "framework/PoolItem.h"
#include "minigames/shared/tanks/TypeItem.h"

namespace engine {
class Collider2D;
class Graphics;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace minigames {

class TankPlayer;

// A tank's shot: the plain bullet, with its two-second life counted on the fixed step so that a
// shot flies as far at any frame rate.
class TankBullet : public framework::Bullet {
public:
    float lifeLeft = 0.0f;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    using framework::PoolItem::OnDespawn;
    void OnDespawn(float time, framework::Action callback) override;
    void FixedUpdate() override;
};

// A power-up lying in the arena. Its kind is drawn when it is shown; the first tank (anything
// that takes tank power-ups) touching it takes it. `lifetime` 0: it lies until taken.
class TankItem : public framework::PoolItem {
public:
    TypeItem type = TypeItem::LevelUp;
    float lifetime = 0.0f;
    float lifeLeft = 0.0f;
    engine::SpriteRenderer* icon = nullptr;
    std::array<const engine::Sprite*, 4> pictures{};

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    // A gentle bob, and a blink over its last seconds.
    void Update() override;

private:
    float phase_ = 0.0f;
};

// A short puff where a shot bursts or a power-up is used: looks only.
class TankPuff : public framework::PoolItem {
public:
    engine::SpriteRenderer* sprite = nullptr;
    float age = 0.0f;
    float duration = 0.35f;
    float grow = 1.6f;
    void OnEnable() override;
    void Update() override;
};

// What a tank template builder hands its player.
struct TankBody {
    engine::Rigidbody2D* rb = nullptr;
    framework::CharacterParts parts;
};

// Builds a tank player's body inside a template builder: the round body on the players' tag and
// layer, the seat-coloured tank with the seat's character in its hatch facing the tank's right
// axis, the muzzle and the shield bubble. The tank is about one unit across.
TankBody BuildTank(engine::GameObject& object, TankPlayer& player);

// The tank games' shared pictures and templates, made once per arena.
struct TankTemplates {
    engine::Prefab bullet;
    engine::Prefab bulletFx;
    engine::Prefab item;
    engine::Prefab puff;
    // The burst of a destroyed tank.
    engine::Prefab boom;

    // `itemLifetime` 0: items lie until taken.
    void Build(engine::Graphics* g, float itemLifetime);
};

// The power-up pictures (kind 0-3), for the map icons and the items.
engine::ShapeRecipe PowerUpRecipe(TypeItem type);

}  // namespace minigames
