#include "minigames/chicken_catch/ChickenSight.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ObjectTags.h"

namespace minigames {

namespace {

// Box2D's skin round a polygon, which its bounds include.
constexpr float SKIN = 0.01f;
// A cast stops before the true touch: the feeler's centre ends between STOP_SHORT_MIN and
// STOP_SHORT_MAX short of it (Box2D leaves a little more than a skin and a half between the
// shapes' cores). The touch it reports lies on the shape up to TOUCH_IN inside its skin.
constexpr float STOP_SHORT_MIN = 0.0f;
constexpr float STOP_SHORT_MAX = 0.035f;
constexpr float TOUCH_IN = 0.012f;
// What is left for rounding.
constexpr float SLACK = 0.01f;

// A feeler's line: from o along the unit d (inv: 1 / d, per axis).
struct Line {
    glm::vec2 o{0.0f};
    glm::vec2 d{0.0f};
    glm::vec2 inv{0.0f};
};

// One shape against one feeler: how far the feeler's centre travels before the cast stops
// (tLo-tHi).
struct Meet {
    enum Kind : uint8_t { Miss, Hit, Unsure } kind = Miss;
    float tLo = 0.0f, tHi = 0.0f;
};

// Where the line first comes within `reach` of c, or false (also when it starts there).
bool EnterCircle(const Line& l, glm::vec2 c, float reach, float& t) {
    const glm::vec2 oc = c - l.o;
    const float along = glm::dot(oc, l.d);
    if (along <= 0.0f) return false;
    const float side2 = glm::dot(oc, oc) - along * along;
    const float r2 = reach * reach;
    if (side2 > r2) return false;
    t = along - std::sqrt(r2 - side2);
    return t >= 0.0f;
}

// The entry of the line into the box of `half` about c (slab test) and the axis of the side it
// comes in through; false when it misses or starts inside.
bool EnterBox(const Line& l, glm::vec2 c, glm::vec2 half, float& t, int& axis) {
    float lo = -INFINITY, hi = INFINITY;
    axis = -1;
    for (int k = 0; k < 2; ++k) {
        const float p = l.o[k] - c[k];
        if (std::fabs(l.d[k]) < 1e-9f) {
            if (std::fabs(p) > half[k]) return false;
            continue;
        }
        float t0 = (-half[k] - p) * l.inv[k];
        float t1 = (half[k] - p) * l.inv[k];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > lo) lo = t0, axis = k;
        hi = std::min(hi, t1);
    }
    if (lo > hi || lo < 0.0f || axis < 0) return false;
    t = lo;
    return true;
}

// The entry of the line into the box of `half` about c rounded out by `grow`. Where it comes
// into the square box of that size beside a side, that is the place; where it comes in at a
// corner, the rounded box can only be entered through that corner's arc.
bool EnterRoundedBox(const Line& l, glm::vec2 c, glm::vec2 half, float grow, float& t) {
    int axis = 0;
    if (!EnterBox(l, c, half + glm::vec2(grow), t, axis)) return false;
    const int other = 1 - axis;
    const float at = l.o[other] + l.d[other] * t - c[other];
    if (std::fabs(at) <= half[other]) return true;
    glm::vec2 corner = c;
    corner[axis] += (l.o[axis] + l.d[axis] * t > c[axis] ? 1.0f : -1.0f) * half[axis];
    corner[other] += (at > 0.0f ? 1.0f : -1.0f) * half[other];
    return EnterCircle(l, corner, grow, t);
}

// A round shape of `radius` about c (its skin included, as Box2D's circles have none apart).
Meet MeetCircle(const Line& l, glm::vec2 c, float radius, float feeler) {
    Meet m;
    if (!EnterCircle(l, c, radius + feeler - STOP_SHORT_MIN, m.tLo)) return m;
    m.kind = EnterCircle(l, c, radius + feeler - STOP_SHORT_MAX, m.tHi) ? Meet::Hit : Meet::Unsure;
    return m;
}

// An upright box of `half` about c, its skin outside that.
Meet MeetBox(const Line& l, glm::vec2 c, glm::vec2 half, float feeler) {
    Meet m;
    if (!EnterRoundedBox(l, c, half, SKIN + feeler - STOP_SHORT_MIN, m.tLo)) return m;
    m.kind = EnterRoundedBox(l, c, half, SKIN + feeler - STOP_SHORT_MAX, m.tHi) ? Meet::Hit : Meet::Unsure;
    return m;
}

// The distance from the line's start to where a cast that stops after `t` reports the touch on
// a circle (half 0) or a box: the point of the shape nearest the feeler's centre, on its
// outline (a box's includes its skin).
float TouchDistance(const Line& l, float t, glm::vec2 c, glm::vec2 half, float radius) {
    const glm::vec2 at = l.o + l.d * t;
    const glm::vec2 core = c + glm::clamp(at - c, -half, half);
    const glm::vec2 out = at - core;
    const float len = glm::length(out);
    const float rim = radius > 0.0f ? radius : SKIN;
    return glm::length((len > 1e-6f ? core + out * (rim / len) : core) - l.o);
}

}  // namespace

void ChickenSight::Clear() {
    fixed_.clear();
    built_ = false;
}

bool ChickenSight::Build(const engine::GameObject& root, const engine::PhysicsWorld& world, uint32_t mask) {
    Clear();
    std::vector<engine::Collider2D*> colliders;
    root.GetComponentsInChildren(colliders);
    const engine::Tag playerTag = framework::ObjectTags::Tags().player;
    for (const engine::Collider2D* c : colliders) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->isTrigger() && !world.queriesHitTriggers()) continue;
        if ((mask & engine::layers::Mask(c->gameObject().layer())) == 0) continue;
        const engine::Rigidbody2D* body = c->attachedRigidbody();
        if (body && body->bodyType() != engine::RigidbodyType2D::Static) continue;
        const engine::Bounds2D b = c->bounds();
        if (b.min == b.max) return false;  // not in the world yet
        Fixed f;
        f.center = b.center();
        f.player = c->gameObject().tag() == playerTag;
        const glm::vec2 scale = glm::abs(c->transform().lossyScale());
        if (const auto* box = dynamic_cast<const engine::BoxCollider2D*>(c)) {
            // Upright (or a quarter turned): its bounds are the box and its skin.
            const glm::vec2 half = b.size() * 0.5f - glm::vec2(SKIN);
            const glm::vec2 own = box->size() * scale * 0.5f;
            const glm::vec2 turned{own.y, own.x};
            if (glm::length(half - own) > 2e-3f && glm::length(half - turned) > 2e-3f) return false;
            f.half = half;
        } else if (const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(c)) {
            f.radius = b.size().x * 0.5f;
            if (std::fabs(f.radius - circle->radius() * std::max(scale.x, scale.y)) > 2e-3f) return false;
        } else {
            return false;
        }
        fixed_.push_back(f);
    }
    built_ = true;
    return true;
}

bool ChickenSight::MoverOf(const engine::Collider2D& c, Mover& out) {
    const auto* circle = dynamic_cast<const engine::CircleCollider2D*>(&c);
    if (!circle || !c.isActiveAndEnabled()) return false;
    const engine::Bounds2D b = c.bounds();
    if (b.min == b.max) return false;
    out.center = b.center();
    out.radius = b.size().x * 0.5f;
    out.player = c.gameObject().tag() == framework::ObjectTags::Tags().player;
    return true;
}

bool ChickenSight::StartsClear(glm::vec2 from, float radius, std::span<const Mover> movers) const {
    for (const Fixed& f : fixed_) {
        const float from2 =
            f.radius > 0.0f
                ? glm::length(from - f.center) - f.radius
                : glm::length(glm::max(glm::abs(from - f.center) - f.half, glm::vec2(0.0f))) - SKIN;
        if (from2 <= radius + MARGIN) return false;
    }
    for (const Mover& m : movers)
        if (glm::length(from - m.center) - m.radius <= radius + MARGIN) return false;
    return true;
}

ChickenSight::Look ChickenSight::LookAlong(glm::vec2 from, glm::vec2 dir, float radius, float length,
                                           std::span<const Mover> movers,
                                           std::span<const float> bands) const {
    Line l{from, dir, {1.0f / dir.x, 1.0f / dir.y}};
    // The first thing met (by where the cast could stop at the earliest), and the earliest any
    // other thing could be met.
    Meet first;
    glm::vec2 firstCenter{0.0f}, firstHalf{0.0f};
    float firstRadius = 0.0f;
    bool player = false;
    float others = INFINITY;
    auto take = [&](const Meet& m, glm::vec2 c, glm::vec2 half, float r, bool isPlayer) {
        if (m.kind == Meet::Miss) return;
        if (m.kind == Meet::Hit && (first.kind != Meet::Hit || m.tLo < first.tLo)) {
            if (first.kind == Meet::Hit) others = std::min(others, first.tLo);
            first = m;
            firstCenter = c;
            firstHalf = half;
            firstRadius = r;
            player = isPlayer;
        } else {
            others = std::min(others, m.tLo);
        }
    };
    // A round shape: most feelers pass it by or point away, which two products tell.
    auto circle = [&](glm::vec2 c, float r, bool isPlayer) {
        const glm::vec2 oc = c - from;
        const float along = glm::dot(oc, dir);
        if (along <= 0.0f) return;
        const float far = r + radius - STOP_SHORT_MIN;
        if (glm::dot(oc, oc) - along * along > far * far) return;
        take(MeetCircle(l, c, r, radius), c, {}, r, isPlayer);
    };
    for (const Fixed& f : fixed_) {
        if (f.radius > 0.0f) circle(f.center, f.radius, f.player);
        else take(MeetBox(l, f.center, f.half, radius), f.center, f.half, 0.0f, f.player);
    }
    for (const Mover& m : movers) circle(m.center, m.radius, m.player);

    constexpr Look UNSURE{Seen::Unsure, 0.0f};
    // Nothing met within the feeler's length, whatever might be.
    const float earliest = std::min(others, first.kind == Meet::Hit ? first.tLo : INFINITY);
    if (earliest > length + MARGIN) return {};
    // Something might be met before the first sure thing, or that one just past the end.
    if (first.kind != Meet::Hit || others <= first.tHi + SLACK || first.tHi > length - MARGIN) return UNSURE;
    if (player) return {Seen::Player, 0.0f};
    const float a = TouchDistance(l, first.tLo, firstCenter, firstHalf, firstRadius);
    const float b = TouchDistance(l, first.tHi, firstCenter, firstHalf, firstRadius);
    const float lo = std::min(a, b) - TOUCH_IN - SLACK, hi = std::max(a, b) + TOUCH_IN + SLACK;
    for (float edge : bands)
        if (edge >= lo && edge <= hi) return UNSURE;
    return {Seen::Solid, 0.5f * (lo + hi)};
}

}  // namespace minigames
