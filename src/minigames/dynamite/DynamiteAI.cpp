/*
 * Chooses the stick direction for computer seats. Easy runs two routines, wandering and idling,
 * and only looks out for cars. The other levels rate a ring of headings plus standing still with
 * Score and take the best, chasing when they hold the dynamite and fleeing when someone else does.
 * Begin must run before Decide, as it sets the level, the reaction delays and the random stream. A
 * plainer player, which just seeks or flees, follows at the end.
 */
#include "minigames/dynamite/DynamiteAI.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "core/GameStates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/ai/Aim.h"
#include "framework/ai/Steering.h"
#include "minigames/dynamite/Dynamite.h"
#include "minigames/dynamite/DynamiteCar.h"
#include "minigames/dynamite/DynamiteController.h"
#include "minigames/dynamite/DynamitePlayer.h"

namespace minigames {

namespace {
constexpr float WALK_SPEED = 2.0f;
// How far in front of its holder the stick sits.
constexpr float HOLD_REACH = 0.45f;
// Room a runner keeps from the fence, where it can be pinned.
constexpr float FENCE_ROOM = 1.6f;
}  // namespace

// Can be called again for a new match: the delays, the timer and both routines are cleared first.
// Easy then starts wandering, while the other levels start no routine and steer from Decide alone.
void DynamiteAI::Begin(DynamiteController& c, DynamitePlayer& p, const framework::ai::LevelParams& level,
                       core::ComputerLevel which) {
    controller = &c;
    player = &p;
    level_ = level;
    easy_ = which == core::ComputerLevel::Easy;
    hard_ = which == core::ComputerLevel::Hard;
    dirMove = glm::vec3(0.0f);
    stick = glm::vec3(0.0f);
    holderSeen_.Reset();
    holderSeen_.SetReaction(level.reactionSeconds);
    prey_.Reset();
    prey_.SetReaction(level.reactionSeconds);
    timer_.Reset(level.decisionInterval, computerRandom());
    // Its own stream from here on: what this seat draws never changes what another decides.
    const uint64_t high = computerRandom().NextUInt();
    // Two draws from the shared stream make one 64-bit seed, the first in the upper half. Storing
    // the first in a variable fixes the order of the draws, which keeps a seeded match repeatable.
    ComputerPlayer::random().Seed((high << 32) | computerRandom().NextUInt());
    StopRoutine(wanderCt_);
    StopRoutine(idleCt_);
    if (easy_) ChangeState(DynamiteAIState::Wandering);
}

void DynamiteAI::ChangeState(DynamiteAIState next) {
    state = next;
    // Both routines are stopped before either starts, so at most one of them ever writes the
    // stick.
    StopRoutine(wanderCt_);
    StopRoutine(idleCt_);
    if (next == DynamiteAIState::Wandering) wanderCt_ = StartRoutine(IWandering());
    else if (next == DynamiteAIState::Idle) idleCt_ = StartRoutine(IIdle());
}

void DynamiteAI::Rotate() { stick = dirMove; }

engine::Routine DynamiteAI::IWandering() {
    engine::Random& rng = ComputerPlayer::random();
    // The first heading comes only after a wait. A seat coming out of idling therefore stands
    // still for a second WANDER_SECONDS before it moves.
    co_await engine::WaitForFixedSeconds(WANDER_SECONDS);
    while (true) {
        dirMove = glm::vec3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), 0.0f);
        Rotate();
        co_await engine::WaitForFixedSeconds(WANDER_SECONDS);
    }
}

engine::Routine DynamiteAI::IIdle() {
    stick = glm::vec3(0.0f);
    co_await engine::WaitForFixedSeconds(WANDER_SECONDS);
    // This stays the last statement, because ChangeState stops idleCt_, the very routine that is
    // running here.
    ChangeState(DynamiteAIState::Wandering);
}

framework::SeatCommand DynamiteAI::Decide(float dt) {
    if (controller && controller->context().Won()) return {};
    if (easy_) DecideEasy();
    else stick = glm::vec3(DecideBetter(dt), 0.0f);
    return {glm::vec2(stick), false};
}

void DynamiteAI::DecideEasy() {
    // While idling, the seat does not look for cars, so one car in view cannot keep restarting the
    // pause.
    if (state != DynamiteAIState::Wandering) return;
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    std::array<engine::Collider2D*, 16> near{};
    const glm::vec2 at = transform().position();
    const glm::vec2 up = transform().up();
    const int n = world->OverlapCircle(at, CAR_LOOK, engine::layers::ALL, near);
    const engine::Tag car = framework::ObjectTags::Tags().car;
    // For unit vectors the dot product is the cosine of the angle between them, so a larger value
    // means closer to straight ahead. A cone of 60 degrees, for example, would need a dot product
    // above 0.5.
    const float cone = std::cos(glm::radians(CAR_CONE_DEGREES));
    for (int i = 0; i < n; ++i) {
        const engine::GameObject& o = near[static_cast<std::size_t>(i)]->gameObject();
        if (!o.CompareTag(car)) continue;
        const glm::vec2 to = o.transform().position() - at;
        const float length = glm::length(to);
        // A car right on top of the seat has no usable direction and would divide by zero, so it
        // counts as seen.
        if (length < 1e-4f || glm::dot(to / length, up) > cone) {
            ChangeState(DynamiteAIState::Idle);
            return;
        }
    }
}

// Rates one heading, higher being better, by where the seat would be 0.6 seconds later, 1.2 units
// on at walking speed. A chase of 0 or more rates closeness to that seat; otherwise threat, or -1
// for none, is what to run from. A zero direction rates standing still. Both numbers index
// dynamitePlayers by seat.
float DynamiteAI::Score(glm::vec2 dir, int chase, int threat) const {
    const glm::vec2 at = transform().position();
    // The field is shrunk by the player's radius, so the clamp below holds the centre where the
    // body still fits.
    const glm::vec2 half = controller->fieldHalf - glm::vec2(player ? player->radius : 0.4f);
    const float horizon = 0.6f;
    glm::vec2 p = at + dir * WALK_SPEED * horizon;
    // The fence stops a runner: a heading into it gets him nowhere.
    p = glm::clamp(p, -half, half);
    float score = 0.0f;
    const auto& players = controller->dynamitePlayers;
    if (chase >= 0) {
        const DynamitePlayer* target = players[static_cast<std::size_t>(chase)];
        const glm::vec2 v = target->rb ? target->rb->velocity() : glm::vec2(0.0f);
        // leadShare sets how much of the target's movement is foreseen: 0 aims at where it is now,
        // 1 at where it will be after the full horizon.
        const glm::vec2 q = target->transform().position() + v * horizon * level_.leadShare;
        // The tip of the stick has to reach the target, not the body, so the distance is measured
        // from there. Standing still has no heading, so the way the seat faces is used.
        const glm::vec2 tip = p + (dir == glm::vec2(0.0f) ? glm::vec2(transform().up()) : dir) * HOLD_REACH;
        score -= glm::length(tip - q);
    } else {
        // Away from the holder, never into a corner.
        if (threat >= 0) {
            const DynamitePlayer* holder = players[static_cast<std::size_t>(threat)];
            const glm::vec2 v = holder->rb ? holder->rb->velocity() : glm::vec2(0.0f);
            const glm::vec2 h = holder->transform().position() + v * horizon * 0.5f;
            const float mine = glm::length(p - h);
            // Hard keeps well away from the holder: a little risk from a car or the fence beats
            // being the one he reaches.
            const float weight = hard_ ? 8.0f : 1.5f;
            // Beyond 7 units more distance earns nothing, so the other terms decide between
            // far-off spots. The most this can give is 56 on Hard and 10.5 otherwise.
            score += std::min(mine, 7.0f) * weight;
            // Hard also keeps someone else nearer the holder than itself: the holder takes the
            // nearest, so it is never the first one caught.
            if (hard_)
                for (const DynamitePlayer* o : players)
                    if (o != player && o != holder && o->gameObject().activeSelf() &&
                        glm::length(o->transform().position() - h) < mine)
                        score += 1.2f;
        } else {
            // With nobody known to hold the stick, a mild pull toward the centre leaves room to
            // run either way.
            score -= 0.15f * glm::length(p);
        }
        for (int axis = 0; axis < 2; ++axis) {
            const float room = half[axis] - std::fabs(p[axis]);
            // Each axis is charged on its own, so a corner costs twice: 0.6 units of room on both
            // sides takes off 2 points per axis, 4 in all.
            if (room < FENCE_ROOM) score -= (FENCE_ROOM - room) * 2.0f;
        }
    }
    // Out of the road when a car is coming: where the car will be while this seat crosses.
    for (const DynamiteCar* car : controller->cars) {
        if (!car->gameObject().activeInHierarchy()) continue;
        const glm::vec2 c = car->transform().position();
        const glm::vec2 cv = car->Velocity();
        // Both are compared at 0, 0.3 and 0.6 seconds, which catches a car that would cross the
        // path and be gone again by the end.
        for (float t : {0.0f, horizon * 0.5f, horizon}) {
            const glm::vec2 me = at + dir * WALK_SPEED * t;
            const glm::vec2 there = c + cv * t;
            if (std::fabs(me.x - there.x) < car->halfSize.x + 0.7f &&
                std::fabs(me.y - there.y) < car->halfSize.y + 0.55f) {
                score -= 8.0f;
                // One meeting is enough, so each car costs a heading 8 points at most.
                break;
            }
        }
    }
    return score;
}

// Finds the holder and the nearest prey on every call, but picks a new heading only when the
// decision timer is due. In between, the last stick is returned unchanged.
glm::vec2 DynamiteAI::DecideBetter(float dt) {
    if (!controller || !player) return glm::vec2(0.0f);
    const DynamitePlayer* holder = controller->Holder();
    const int holderSeat = holder ? holder->seat() : -1;
    // Stepped on every call, before the timer check, so the reaction delay runs in real time and
    // not in decision intervals. A seat of -1 stands for no holder.
    const int seen = holderSeen_.Step(holderSeat, dt);
    const bool holding = holder == player;
    // The nearest player still in, as the one to run the stick into.
    int best = -1;
    if (holding) {
        const glm::vec2 at = transform().position();
        float nearest = std::numeric_limits<float>::max();
        for (const DynamitePlayer* p : controller->dynamitePlayers) {
            if (p == player || !p->gameObject().activeSelf()) continue;
            float d = glm::length(p->transform().position() - at);
            // Shortening the distance favours a stunned player: one 5 units away counts as 3 and
            // is picked over a moving one at 3.5.
            if (p->IsStun()) d *= 0.6f;  // a stunned runner cannot get away
            if (d < nearest) {
                nearest = d;
                best = p->seat();
            }
        }
    }
    // Holding it is felt at once; whom to chase is chosen with the reaction delay.
    const int prey = holding ? prey_.Step(best, dt) : (prey_.Reset(), -1);
    if (!timer_.Step(dt)) return glm::vec2(stick);
    // Until the delayed choice is available, the nearest player stands in, so a new holder sets
    // off at its next decision.
    int chase = holding ? (prey >= 0 ? prey : best) : -1;
    // The delayed prey may have gone out in the meantime, and then the current nearest takes its
    // place, or -1 if nobody is left.
    if (chase >= 0 &&
        !controller->dynamitePlayers[static_cast<std::size_t>(chase)]->gameObject().activeSelf())
        chase = best;
    // The threat is the holder as last noticed, which may be out of date. This seat itself and
    // players already out are dropped, so it never flees from either.
    const int threat =
        !holding && seen >= 0 && seen != player->seat() &&
                controller->dynamitePlayers[static_cast<std::size_t>(seen)]->gameObject().activeSelf()
            ? seen
            : -1;
    const int directions = hard_ ? 16 : 12;
    glm::vec2 bestDir(0.0f);
    // Standing still is the mark to beat. It loses a point in a chase, to keep the holder moving,
    // and gains 0.2 otherwise, so a runner does not set off for a trifling gain.
    float bestScore = Score(bestDir, chase, threat) + (chase >= 0 ? -1.0f : 0.2f);
    const glm::vec2 kept(stick);
    for (int k = 0; k < directions; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(directions);
        const glm::vec2 d{std::cos(a), std::sin(a)};
        // A little loyalty to the way it is already going, so it does not dither.
        const float s = Score(d, chase, threat) + 0.15f * glm::dot(d, kept);
        if (s > bestScore) {
            bestScore = s;
            bestDir = d;
        }
    }
    // Standing still has no direction to turn, so no aim error is applied.
    if (bestDir == glm::vec2(0.0f)) return bestDir;
    return framework::ai::WithAimError(bestDir, level_.aimErrorDegrees, ComputerPlayer::random());
}

// The stick is zeroed as well as the routines stopped, or the last heading would still be there
// when the component is enabled again.
void DynamiteAI::OnDisable() {
    stick = glm::vec3(0.0f);
    StopRoutine(wanderCt_);
    StopRoutine(idleCt_);
}

namespace {

// What a new player does first: holding the stick, run at the nearest player; else run from the
// holder.
class DynamiteSimplePlayer : public framework::ComputerPlayer {
public:
    DynamiteSimplePlayer(DynamitePlayer& self, DynamiteController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        const DynamitePlayer* holder = controller_->Holder();
        if (!holder) return {};
        if (holder != self_) return {framework::ai::Flee(me, holder->transform().position()), false};
        glm::vec2 nearest(0.0f);
        float best = std::numeric_limits<float>::infinity();
        for (const DynamitePlayer* o : controller_->dynamitePlayers) {
            if (o == self_ || !o->gameObject().activeSelf()) continue;
            const float d = glm::length(o->transform().position() - me);
            if (d < best) best = d, nearest = o->transform().position();
        }
        // The distance is still infinite when no other active player was found, so there is
        // nowhere to run and the stick stays at rest.
        if (best == std::numeric_limits<float>::infinity()) return {};
        return {framework::ai::Seek(me, nearest), false};
    }

private:
    DynamitePlayer* self_;
    DynamiteController* controller_;
};

}  // namespace

// Gives null when the game is not Dynamite or the seat is out of range, so callers must check. The
// player made here keeps plain pointers to the controller and its seat, and both must outlive it.
std::unique_ptr<framework::ComputerPlayer> MakeDynamiteSimplePlayer(framework::MiniGameController& game,
                                                                    int seat) {
    auto* controller = dynamic_cast<DynamiteController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->dynamitePlayers.size()))
        return nullptr;
    return std::make_unique<DynamiteSimplePlayer>(
        *controller->dynamitePlayers[static_cast<std::size_t>(seat)], *controller);
}

}  // namespace minigames
