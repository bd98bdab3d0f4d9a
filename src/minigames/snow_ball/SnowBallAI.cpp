/*
 * Steers computer seats away from snowballs in three ways. On the easy level a seat wanders at
 * random and runs from the first ball found near it. On the others it predicts how close each ball
 * will pass and steps out of the way, keeping off the fence. Both share the stick field, which
 * holds its last value between decisions. A separate simple player, made by the factory at the
 * end, just flees the nearest ball.
 */
#include "minigames/snow_ball/SnowBallAI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ObjectTags.h"
#include "framework/ai/Steering.h"
#include "minigames/snow_ball/BallSnowBall.h"
#include "minigames/snow_ball/SnowBallController.h"
#include "minigames/snow_ball/SnowBallPlayer.h"

namespace minigames {

void SnowBallAI::Begin(SnowBallController& controller, const framework::ai::LevelParams& level,
                       core::ComputerLevel which) {
    controller_ = &controller;
    level_ = level;
    easy_ = which == core::ComputerLevel::Easy;
    isDodgeBall = false;
    dirMove = glm::vec3(0.0f);
    stick = glm::vec3(0.0f);
    seen_.fill(0.0f);
    timer_.Reset(level_.decisionInterval, computerRandom());
    // A wander routine from an earlier start would otherwise go on changing the stick, even on a
    // harder level.
    StopRoutine(wanderCt_);
    if (easy_) wanderCt_ = StartRoutine(Wandering());
}

framework::SeatCommand SnowBallAI::Decide(float dt) {
    if (easy_) DecideEasy();
    else stick = glm::vec3(DecideBetter(dt), 0.0f);
    return {glm::vec2(stick), false};
}

glm::vec2 SnowBallAI::DecideBetter(float dt) {
    if (!controller_) return glm::vec2(0.0f);
    const auto& balls = controller_->balls;
    const int n = std::min(static_cast<int>(balls.size()), MAX_BALLS);
    // Counted on every call, before the decision timer can return, so the reaction delay is in
    // real seconds. A ball that goes inactive starts again from zero and is noticed afresh when
    // reused.
    for (int i = 0; i < n; ++i) {
        float& s = seen_[static_cast<std::size_t>(i)];
        s = balls[static_cast<std::size_t>(i)]->gameObject().activeSelf() ? s + dt : 0.0f;
    }
    if (!timer_.Step(dt)) return glm::vec2(stick);
    const glm::vec2 at = transform().position();
    const float me = player ? player->radius : 0.4f;
    glm::vec2 push(0.0f);
    for (int i = 0; i < n; ++i) {
        const BallSnowBall* b = balls[static_cast<std::size_t>(i)];
        if (!b->gameObject().activeSelf() || seen_[static_cast<std::size_t>(i)] < level_.reactionSeconds)
            continue;
        const glm::vec2 v = b->rb ? b->rb->velocity() : glm::vec2(0.0f);
        const float vv = glm::dot(v, v);
        const glm::vec2 r = at - b->transform().position();
        if (vv < 1e-4f || glm::dot(r, v) < 0.0f) continue;  // still, or rolling away
        // The time until the ball is closest, capped by how far this level looks ahead. For a
        // player 3 to the right and 0.2 above a ball moving right at 3, t is 9 / 9 = 1 and the
        // miss is 0.2 upward, so the dodge goes up.
        const float t = std::min(glm::dot(r, v) / vv, level_.lookAheadSeconds);
        const glm::vec2 miss = r - v * t;
        const float d = glm::length(miss);
        const float reach = b->Radius() + me + MARGIN;
        if (d >= reach) continue;
        // Out of its line, on the side already nearer.
        const glm::vec2 side = d > 1e-3f ? miss / d : glm::normalize(glm::vec2(-v.y, v.x));
        // Deeper and sooner hits weigh more: at equal depth, a ball 0.35 s away pushes four times
        // as hard as one 1.85 s away. The 0.15 keeps the weight finite when t is 0.
        push += side * ((reach - d) / reach / (t + 0.15f));
    }
    // Keep off the fence, where there is no room to step aside.
    const glm::vec2 h = controller_->fieldHalf - glm::vec2(FENCE_ROOM);
    glm::vec2 keep(0.0f);
    if (at.x > h.x) keep.x -= 1.0f;
    if (at.x < -h.x) keep.x += 1.0f;
    if (at.y > h.y) keep.y -= 1.0f;
    if (at.y < -h.y) keep.y += 1.0f;
    if (glm::length(push) > 0.05f) {
        isDodgeBall = true;
        // The fence pull is at most about 0.85 long, even in a corner, against a dodge of length
        // 1, so it bends the dodge but cannot cancel it.
        const glm::vec2 dir = glm::normalize(push) + keep * 0.6f;
        return glm::length(dir) > 1e-3f ? glm::normalize(dir) : glm::vec2(0.0f);
    }
    isDodgeBall = false;
    if (keep.x != 0.0f || keep.y != 0.0f) return glm::normalize(keep);
    // Nothing coming: drift back toward the open middle (left to right), keeping its row.
    if (std::fabs(at.x) > h.x * 0.5f) return {at.x > 0.0f ? -1.0f : 1.0f, 0.0f};
    return glm::vec2(0.0f);
}

void SnowBallAI::OnDisable() { stick = glm::vec3(0.0f); }

void SnowBallAI::Rotate() { stick = dirMove; }

engine::Routine SnowBallAI::Wandering() {
    engine::Random& rng = computerRandom();
    while (true) {
        co_await engine::WaitForFixedSeconds(WANDER_SECONDS);
        // A new heading is drawn even during a dodge but reaches the stick only outside one. The
        // loop has no end of its own, so Begin must stop it.
        dirMove = glm::vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), 0.0f);
        if (!isDodgeBall) Rotate();
    }
}

void SnowBallAI::DecideEasy() {
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    std::array<engine::Collider2D*, 16> near{};
    const glm::vec2 at = transform().position();
    const int n = world->OverlapCircle(at, DODGE_RADIUS, engine::layers::ALL, near);
    const engine::Tag ball = framework::ObjectTags::Tags().ball;
    for (int i = 0; i < n; ++i) {
        const engine::GameObject& o = near[static_cast<std::size_t>(i)]->gameObject();
        if (!o.CompareTag(ball)) continue;
        // The escape heading is set once, from the first ball found, and held while any ball stays
        // in range. Afterwards the stick keeps it until the next wander step.
        if (!isDodgeBall) {
            isDodgeBall = true;
            dirMove = glm::vec3(at - o.transform().position(), 0.0f);
            Rotate();
        }
        return;
    }
    isDodgeBall = false;
}

namespace {

// Stateless between calls: it looks for the nearest active ball afresh each time and centres the
// stick when none is near. It borrows the player and controller, which must outlive it.
class SnowBallSimplePlayer : public framework::ComputerPlayer {
public:
    SnowBallSimplePlayer(SnowBallPlayer& self, SnowBallController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        glm::vec2 nearest{0.0f};
        // Starting at the limit makes it the cutoff too: with balls at 2.5 and 1.2, only the
        // second is ever picked.
        float best = NEAR_ENOUGH;
        for (const BallSnowBall* b : controller_->balls) {
            if (!b->gameObject().activeInHierarchy()) continue;
            const glm::vec2 at = b->transform().position();
            const float d = glm::length(at - me);
            if (d < best) best = d, nearest = at;
        }
        if (best >= NEAR_ENOUGH) return {};
        return {framework::ai::Flee(me, nearest), false};
    }

private:
    // Snowballs further off than this are left alone.
    static constexpr float NEAR_ENOUGH = 2.0f;
    SnowBallPlayer* self_;
    SnowBallController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeSnowBallSimplePlayer(framework::MiniGameController& game,
                                                                    int seat) {
    auto* controller = dynamic_cast<SnowBallController*>(&game);
    // A different game or a seat without a player gives null, which the caller must expect.
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->snowBallPlayers.size()))
        return nullptr;
    return std::make_unique<SnowBallSimplePlayer>(
        *controller->snowBallPlayers[static_cast<std::size_t>(seat)], *controller);
}

}  // namespace minigames
