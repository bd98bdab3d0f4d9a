/*
 * Draws and assembles the moving pieces of a tank arena: the tank's body, its shots, power-ups and
 * puffs. The recipe functions describe pictures, BuildTank fits out one player's object and fills
 * in the player's pointers, and TankTemplates::Build prepares prefabs whose builder functions make
 * the other pieces. Shots, items and puffs end by switching their object off instead of destroying
 * it, so their starting state has to be set again on each use: items and puffs do this in
 * OnEnable, while a shot gets its life through OnDespawn. Lifetimes that affect play count on the
 * fixed step, and pure looks count on the frame.
 */
#include "minigames/shared/tanks/TankPieces.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerTemplate.h"
#include "framework/TileArt.h"
#include "minigames/shared/ArenaArt.h"
#include "minigames/shared/tanks/TankPlayer.h"

namespace minigames {

namespace {

using P = engine::ShapePrimitive;
using engine::Color;
namespace palette = framework::palette;

// These orders work together with the tank's 20 set in BuildTank: items 5, tank 20, shield 32,
// shots 35, puffs 45. Check a change to one against the others.
constexpr int SHOT_ORDER = 35;
constexpr int ITEM_ORDER = 5;
constexpr int PUFF_ORDER = 45;
constexpr int SHIELD_ORDER = 32;
constexpr float TANK_SCALE = 0.95f;

engine::ShapeRecipe Sized(int w, int h, float ppu) {
    engine::ShapeRecipe r;
    r.width = w;
    r.height = h;
    r.pixelsPerUnit = ppu;
    return r;
}

// A shell pointing up (the shot's flight axis); white, tinted in the shooter's colour.
engine::ShapeRecipe ShellRecipe() {
    engine::ShapeRecipe r = Sized(64, 96, 200.0f);
    engine::ShapeLayer& glow = r.Add(P::Ellipse({32, 52}, {24, 40}), {1.0f, 1.0f, 1.0f, 0.35f});
    glow.softness = 10.0f;
    r.Add(P::Capsule({32, 26}, {32, 70}, 14), palette::WHITE, 5.0f, OUTLINE);
    r.Add(P::Capsule({32, 30}, {32, 44}, 5), {1.0f, 1.0f, 1.0f, 0.8f});
    return r;
}

engine::ShapeRecipe PuffRecipe() {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    engine::ShapeLayer& soft = r.Add(P::Circle({64, 64}, 50), {1.0f, 0.93f, 0.62f, 0.55f});
    soft.softness = 14.0f;
    r.Add(P::Star({64, 64}, 8, 46, 24), {1.0f, 0.86f, 0.35f, 1.0f}, 4.0f, OUTLINE);
    r.Add(P::Circle({64, 64}, 16), palette::WHITE);
    return r;
}

engine::ShapeRecipe BubbleRecipe() {
    engine::ShapeRecipe r = Sized(192, 192, 128.0f);
    // The fill is only 22% opaque, so the tank stays visible inside the bubble; the ring carries
    // the outline.
    engine::ShapeLayer& fill = r.Add(P::Circle({96, 96}, 88), {0.55f, 0.85f, 1.0f, 0.22f});
    fill.softness = 6.0f;
    r.Add(P::Ring({96, 96}, 86, 9), {0.55f, 0.88f, 1.0f, 0.95f}, 3.0f, OUTLINE);
    r.Add(P::Ellipse({64, 58}, {22, 12}, -35.0f), {1.0f, 1.0f, 1.0f, 0.7f});
    return r;
}

}  // namespace

engine::ShapeRecipe PowerUpRecipe(TypeItem type) {
    engine::ShapeRecipe r = Sized(128, 128, 128.0f);
    const Color colors[4] = {palette::ORANGE, palette::BLUE, palette::GREEN, palette::PURPLE};
    // The mask keeps the index within the four colours for any value: 5 would give 1.
    const Color c = colors[static_cast<int>(type) & 3];
    engine::ShapeLayer& shadow = r.Add(P::Circle({64, 70}, 56), SHADOW);
    shadow.softness = 8.0f;
    engine::ShapeLayer& badge = r.Add(P::Circle({64, 62}, 54), c, 6.0f, OUTLINE);
    badge.gradient = true;
    badge.fillBottom = Mix(c, OUTLINE, 0.25f);
    r.Add(P::Ring({64, 62}, 44, 4), {1.0f, 1.0f, 1.0f, 0.45f});
    switch (type) {
        case TypeItem::LevelUp:  // three shells fanned out
            r.Add(P::Capsule({64, 40}, {64, 80}, 9), palette::WHITE, 3.5f, OUTLINE);
            r.Add(P::Capsule({40, 48}, {50, 84}, 8), palette::WHITE, 3.5f, OUTLINE);
            r.Add(P::Capsule({88, 48}, {78, 84}, 8), palette::WHITE, 3.5f, OUTLINE);
            break;
        case TypeItem::AliveShield:  // a shield
            r.Add(P::Polygon({{64, 30}, {92, 40}, {88, 72}, {64, 94}, {40, 72}, {36, 40}}), palette::WHITE,
                  4.0f, OUTLINE);
            r.Add(P::Polygon({{64, 42}, {80, 48}, {78, 68}, {64, 82}}), {0.75f, 0.88f, 1.0f, 1.0f});
            break;
        case TypeItem::InsSpeed:  // a lightning bolt
            r.Add(P::Polygon({{72, 26}, {42, 68}, {62, 68}, {54, 98}, {88, 54}, {68, 54}}), palette::GOLD,
                  4.0f, OUTLINE);
            break;
        default:  // four arrows pointing in: small
            for (int k = 0; k < 4; ++k) {
                // Steps of a quarter turn starting at 45 degrees put the arrows on the diagonals.
                // Each tip lies 12 pixels from the badge's centre and each base 36, so they point
                // inward. For k = 0 the tip is near (72.5, 70.5) and the middle of the base near
                // (89.5, 87.5).
                const float a = k * 1.5708f + 0.7854f;
                const glm::vec2 d(std::cos(a), std::sin(a));
                const glm::vec2 n(-d.y, d.x);
                const glm::vec2 tip = glm::vec2(64, 62) + d * 12.0f;
                const glm::vec2 base = glm::vec2(64, 62) + d * 36.0f;
                r.Add(P::Polygon({tip, base + n * 13.0f, base - n * 13.0f}), palette::WHITE, 3.5f, OUTLINE);
            }
            r.Add(P::Circle({64, 62}, 7), palette::WHITE, 3.0f, OUTLINE);
            break;
    }
    return r;
}

// Only stores the time; FixedUpdate does the counting. The callback is dropped, so a caller can't
// rely on being told when the shot ends.
void TankBullet::OnDespawn(float time, framework::Action callback) {
    (void)callback;
    lifeLeft = time;
}

void TankBullet::FixedUpdate() {
    // Zero or less means no countdown is running, so a shot that never got a time is not switched
    // off here. With a time of 2 and a step of 0.02 s it lasts about 100 steps.
    if (lifeLeft <= 0.0f) return;
    lifeLeft -= time().fixedDeltaTime;
    if (lifeLeft <= 0.0f) gameObject().SetActive(false);
}

// Runs each time the item is shown, so a reused item gets a fresh kind, a full life and an opaque
// icon, clearing any dimming left by the last blink. The template adds this component before it
// makes the icon, hence the null check.
void TankItem::OnEnable() {
    type = static_cast<TypeItem>(random().Range(0, POWER_UP_KINDS));
    lifeLeft = lifetime;
    phase_ = 0.0f;
    if (icon) {
        icon->sprite = pictures[static_cast<std::size_t>(type)];
        icon->color = engine::colors::White;
    }
}

void TankItem::FixedUpdate() {
    // Tests `lifetime`, not `lifeLeft`: zero turns the countdown off altogether.
    if (lifetime <= 0.0f) return;
    lifeLeft -= time().fixedDeltaTime;
    if (lifeLeft <= 0.0f) gameObject().SetActive(false);
}

// Uses the stay event, so a tank already standing where the item appears can still take it.
void TankItem::OnTriggerStay2D(engine::Collider2D& other) {
    // Two tanks may overlap the item in one step. The first one switches it off, and this check
    // turns the second away, so one item is never handed out twice.
    if (!gameObject().activeInHierarchy()) return;
    auto* taker = other.gameObject().GetComponent<framework::ITakeItemable<TypeItem>>();
    // Whatever lacks the item-taking interface for this kind of item passes over it without
    // effect.
    if (!taker) return;
    taker->TakeItem(type);
    gameObject().SetActive(false);
}

void TankItem::Update() {
    phase_ += time().deltaTime;
    if (!icon) return;
    // Only the icon's child object moves; the collider on the item itself stays put, so the bob
    // does not change where it can be picked up.
    icon->transform().SetLocalPosition({0.0f, 0.05f * std::sin(phase_ * 4.0f)});
    // The last two seconds it blinks: it is about to go.
    const bool fading = lifetime > 0.0f && lifeLeft < 2.0f;
    // Dim for 0.12 s out of every 0.3 s. Alpha is written every frame, so it returns to full
    // between blinks.
    icon->color.a = fading && std::fmod(phase_, 0.3f) < 0.12f ? 0.35f : 1.0f;
}

// Resets everything Update changes, so a reused puff does not show its old size or fade for a
// frame.
void TankPuff::OnEnable() {
    age = 0.0f;
    transform().SetLocalScale({0.4f, 0.4f});
    if (sprite) sprite->color.a = 1.0f;
}

void TankPuff::Update() {
    age += time().deltaTime;
    const float t = age / duration;
    if (t >= 1.0f) {
        gameObject().SetActive(false);
        return;
    }
    // Size grows evenly while the fade starts slowly: halfway through, a default puff has scale
    // 1.2 and alpha 0.75. The scale approaches 2.0 by the end, or 2.6 for the tank burst.
    const float s = 0.4f + grow * t;
    transform().SetLocalScale({s, s});
    if (sprite) sprite->color.a = 1.0f - t * t;
}

TankBody BuildTank(engine::GameObject& o, TankPlayer& p) {
    engine::Scene& s = o.scene();
    framework::PlayerBodySpec bodyShape;
    bodyShape.radius = 0.46f;
    bodyShape.look.tank = true;
    bodyShape.look.scale = TANK_SCALE;
    bodyShape.look.sortingOrder = 20;
    TankBody body;
    const framework::PlayerBody b = framework::BuildPlayerBody(o, p, bodyShape);
    body.rb = b.rb;
    body.parts = b.parts;
    // The figure faces its object's up axis; a tank drives and fires along its right axis.
    if (b.parts.root) b.parts.root->transform().SetLocalRotation(-90.0f);
    // The player keeps raw pointers to the parts built here, all belonging to this object or its
    // children.
    p.rb = b.rb;
    p.animController = b.parts.anim;
    engine::GameObject& muzzle = s.CreateObject("Muzzle", &o);
    // On the right axis, ahead of the body's 0.46 radius. A shot of radius 0.12 placed here has
    // its rear edge at 0.60, clear of the tank's own collider. As a child, the muzzle turns with
    // the tank.
    muzzle.transform().SetLocalPosition({0.72f, 0.0f});
    p.posSpawnBullet = &muzzle.transform();
    engine::GameObject& shield = s.CreateObject("Shield", &o);
    Baked(shield, Picture(engine::Graphics::Of(s), "tanks/bubble", BubbleRecipe), {1.55f, 1.55f},
          SHIELD_ORDER);
    // Starts hidden. The bubble gets no collider here; it is a picture that the player can switch
    // on through `shieldObj`.
    shield.SetActive(false);
    p.shieldObj = &shield;
    return body;
}

// The builder functions keep `g` as a plain pointer, so the graphics object must live as long as
// the prefabs are used.
void TankTemplates::Build(engine::Graphics* g, float itemLifetime) {
    puff = engine::Prefab{
        "Tank Puff", [g](engine::GameObject& o) {
            auto& p = o.AddComponent<TankPuff>();
            p.sprite = &Baked(o, Picture(g, "tanks/puff", PuffRecipe), {0.7f, 0.7f}, PUFF_ORDER);
        }};
    // Shares the puff's picture name and recipe and differs only in size, growth and duration.
    boom = engine::Prefab{
        "Tank Burst", [g](engine::GameObject& o) {
            auto& p = o.AddComponent<TankPuff>();
            p.duration = 0.6f;
            p.grow = 2.2f;
            p.sprite = &Baked(o, Picture(g, "tanks/puff", PuffRecipe), {1.3f, 1.3f}, PUFF_ORDER);
        }};
    // A copy of `puff` under its own name, so `puff` has to be assigned first.
    bulletFx = puff;
    bulletFx.name = "Tank Shot Burst";
    // The shot's builder keeps the address of this member. The TankTemplates object must therefore
    // stay in place while shots are made or in use; moving or copying it leaves the shots pointing
    // at the old one.
    const engine::Prefab* fx = &bulletFx;
    bullet = engine::Prefab{"Tank Shot", [g, fx](engine::GameObject& o) {
                                o.SetTag(framework::ObjectTags::Tags().bullet);
                                auto& b = o.AddComponent<TankBullet>();
                                engine::ColliderDef c = engine::ColliderDef::Circle(0.12f);
                                // As a trigger the shot reports overlaps without pushing what it
                                // meets.
                                c.isTrigger = true;
                                // The mass sets the flight speed: a push of 300 over 0.02 s on 0.8
                                // kg gives 7.5 units per second, the figure TankAI aims with, so
                                // change both together. `isBullet` asks for continuous collision,
                                // which keeps a small fast shot from skipping past things between
                                // steps.
                                b.rb = &engine::AddBody(o, {.mass = 0.8f,
                                                            .gravityScale = 0.0f,
                                                            .freezeRotation = true,
                                                            .isBullet = true,
                                                            .sleepingAllowed = false,
                                                            .colliders = {c}});
                                b.bulletFx = fx;
                                engine::GameObject& look = o.scene().CreateObject("Shell", &o);
                                b.spriteRenderer = &Baked(look, Picture(g, "tanks/shell", ShellRecipe),
                                                          {0.26f, 0.39f}, SHOT_ORDER);
                            }};
    // Filled right here, unlike the other pictures, which are asked for when a builder runs. The
    // item's builder takes a copy of the array, so it does not depend on this local. The array has
    // four places, so POWER_UP_KINDS must not exceed four.
    std::array<const engine::Sprite*, 4> pictures{};
    for (int k = 0; k < POWER_UP_KINDS; ++k)
        pictures[static_cast<std::size_t>(k)] = Picture(
            g, "tanks/power_" + std::to_string(k), [k] { return PowerUpRecipe(static_cast<TypeItem>(k)); });
    item = engine::Prefab{"Tank Power-up", [pictures, itemLifetime](engine::GameObject& o) {
                              o.SetTag(framework::ObjectTags::Tags().item);
                              o.SetLayer(framework::Layers::ITEM_LAYER);
                              auto& it = o.AddComponent<TankItem>();
                              it.lifetime = itemLifetime;
                              it.pictures = pictures;
                              engine::ColliderDef c = engine::ColliderDef::Circle(0.36f);
                              c.isTrigger = true;
                              // Kinematic, so tanks cannot shove an item around.
                              engine::AddBody(o, {.type = engine::RigidbodyType2D::Kinematic,
                                                  .gravityScale = 0.0f,
                                                  .sleepingAllowed = false,
                                                  .colliders = {c}});
                              engine::GameObject& look = o.scene().CreateObject("Icon", &o);
                              // Picture 0 is a placeholder until OnEnable picks the kind.
                              it.icon = &Baked(look, pictures[0], {0.8f, 0.8f}, ITEM_ORDER);
                          }};
}

}  // namespace minigames
