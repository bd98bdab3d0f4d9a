#pragma once
#include <algorithm>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/PoolItem.h"

namespace minigames {

// The arenas' common look: the dark outline and soft shadow of every baked picture, the floor's
// place under everything, and the camera's view (10 units high at 16:9).
inline const engine::Color OUTLINE{0.13f, 0.10f, 0.18f, 1.0f};
inline const engine::Color SHADOW{0.0f, 0.0f, 0.0f, 0.28f};
inline constexpr int FLOOR_ORDER = -100;
inline constexpr float VIEW_W = 17.78f;
inline constexpr float VIEW_H = 10.0f;

// A picture of the arena's Graphics (added once), or null in a scene that draws nothing.
inline const engine::Sprite* Picture(engine::Graphics* g, const std::string& name,
                                     const engine::RecipeRegistry::Builder& build) {
    return g ? g->Picture(name, build) : nullptr;
}

// A baked arena picture drawn at a world size and sorting order.
inline engine::SpriteRenderer& Baked(engine::GameObject& o, const engine::Sprite* sprite, glm::vec2 size,
                                     int order) {
    auto& sr = o.AddComponent<engine::SpriteRenderer>(sprite);
    sr.size = size;
    sr.sortingOrder = order;
    return sr;
}

// A seat's emblem - circle, square, triangle, star, as on its name ribbon - centred on `c`, the
// circle `radius` pixels across its middle: so a paddle, a goal or a hand reads without its colour.
inline engine::ShapePrimitive SeatEmblem(int seat, glm::vec2 c, float radius) {
    using P = engine::ShapePrimitive;
    switch (seat) {
        case 1: return P::RoundedBox(c, glm::vec2(radius * 1.8f), radius * 0.3f);
        case 2:
            return P::Polygon({{c.x, c.y - radius * 1.1f},
                               {c.x + radius * 1.1f, c.y + radius * 0.85f},
                               {c.x - radius * 1.1f, c.y + radius * 0.85f}});
        case 3: return P::Star(c, 5, radius * 1.15f, radius * 0.52f, -90.0f);
        default: return P::Circle(c, radius);
    }
}

// The colour t of the way from a to b (alpha too).
inline engine::Color Mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// A full-screen backdrop drawn only while the camera sees past the floor laid over it (a screen of
// another shape than the floor's): under a floor that covers the view it would only be painted
// over, a whole screen of pixels every frame.
class BackdropBeyondFloor : public engine::Behaviour {
public:
    engine::GradientBackdrop* backdrop = nullptr;
    const engine::Camera* camera = nullptr;
    glm::vec2 floorSize{VIEW_W, VIEW_H};
    void LateUpdate() override {
        if (!backdrop || !camera) return;
        const glm::vec2 view = camera->viewSize();
        const bool seen = view.x > floorSize.x + 0.01f || view.y > floorSize.y + 0.01f;
        if (backdrop->enabled() != seen) backdrop->SetEnabled(seen);
    }
};

// A backdrop under a floor of `floorSize` world units centred on the arena, seen only where the
// floor does not reach.
inline engine::GradientBackdrop& BackdropUnder(engine::GameObject& o, const engine::Camera& camera,
                                               glm::vec2 floorSize, engine::Color top, engine::Color bottom) {
    auto& back = o.AddComponent<engine::GradientBackdrop>();
    back.top = top;
    back.bottom = bottom;
    back.sortingOrder = FLOOR_ORDER - 10;
    auto& when = o.AddComponent<BackdropBeyondFloor>();
    when.backdrop = &back;
    when.camera = &camera;
    when.floorSize = floorSize;
    return back;
}

// A burst left where something broke: it grows from `fromScale` by `growth` and fades over `life`
// seconds, then goes back to the pool. Looks only: it touches nothing in play.
class FadingBurst : public framework::PoolItem {
public:
    engine::SpriteRenderer* sr = nullptr;
    float life = 0.4f;
    float fromScale = 0.5f;
    float growth = 0.9f;
    void OnEnable() override {
        age_ = 0.0f;
        OnDespawn(life, {});
    }
    void Update() override {
        age_ += time().deltaTime;
        const float k = std::min(age_ / life, 1.0f);
        transform().SetLocalScale(glm::vec2(fromScale + k * growth));
        if (sr) sr->color.a = 1.0f - k;
    }

private:
    float age_ = 0.0f;
};

// The camera that sees the whole arena from above. It is a child of the arena's root, so it
// shows only while the arena plays. A screen narrower or wider than 16:9 (`ratio` is its safe
// area's aspect over 16:9) changes what the camera takes in, never the arena itself: the physics
// world is the same on every screen.
inline engine::Camera& ArenaCamera(engine::Scene& scene, engine::GameObject& root, float ratio) {
    engine::Camera& camera = scene.CreateObject("Arena Camera", &root).AddComponent<engine::Camera>();
    camera.orthographicSize = 5.0f / std::max(ratio, 0.01f);
    return camera;
}

// The root of an arena built hidden: nothing of it enters the physics world before the game is
// first shown, so building a game that is never played leaves every other game's matches exactly
// as they were (colliders added earlier shift the ids the world gives later bodies).
inline engine::GameObject& HiddenArenaRoot(engine::GameObject& parent, const std::string& name) {
    engine::Scene& scene = parent.scene();
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::GameObject& root = scene.CreateObject(name, &parent);
    root.SetActive(false);
    return root;
}

}  // namespace minigames
