/*
 * Plays a computer tank with one control, a press that is held and released. FixedUpdate picks a
 * mind by level: EasyStep presses at random times and when an enemy is ahead, through the timed
 * routine ITab, while SmartStep runs a cycle of choosing a goal, waiting out a reaction time and
 * holding the press. Both steer by timing, since the tank spins by itself until pressed.
 * ChooseGoal, Dangerous, SurelyClear and EnemyMayBeNear supply the judgement the two steps rely
 * on, and FirstSolid does the casting for sight and steering.
 */
#include "minigames/shared/tanks/TankAI.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/ai/Aim.h"
#include "minigames/shared/tanks/TankPlayer.h"

namespace minigames {

namespace {

// The signed shortest turn from a to b, from -180 to 180 degrees. From 350 to 10 the remainder is
// -340, and adding 360 gives 20.
float DeltaAngle(float a, float b) {
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

float AngleOf(glm::vec2 d) { return glm::degrees(std::atan2(d.y, d.x)); }

glm::vec2 DirOf(float degrees) {
    const float r = glm::radians(degrees);
    return {std::cos(r), std::sin(r)};
}

}  // namespace

// Clearing started_ makes the next SmartStep reset its decision timer, so the tank starts over in
// Look without a goal.
void TankAI::OnEnable() {
    isTabbing = false;
    phase_ = Phase::Look;
    haveGoal_ = false;
    started_ = false;
}

// Without a match the answer is Easy. SmartStep relies on this: it reads tank->match unchecked and
// is reached only at other levels.
core::ComputerLevel TankAI::Level() const {
    return tank && tank->match ? tank->match->LevelOf(tank->seat()) : core::ComputerLevel::Easy;
}

// Goes by the tag alone, so it can hold for this tank too; NearestVisibleEnemy sorts that out.
bool TankAI::IsEnemy(const engine::Collider2D& collider) const {
    return collider.CompareTag(framework::ObjectTags::Tags().player);
}

// Aims at the nearest visible enemy, giving AimPoint its velocity, or zero when it has no body.
// With `drive` false the press becomes a short tap. On false, `goal` is untouched.
bool TankAI::ChooseGoal(Goal& goal) {
    const TankPlayer* enemy = NearestVisibleEnemy(LOOK_AHEAD);
    if (!enemy) return false;
    const glm::vec2 v = enemy->rb ? enemy->rb->velocity() : glm::vec2(0.0f);
    goal.point =
        framework::ai::AimPoint(tank->transform().position(), enemy->transform().position(), v, SHOT_SPEED);
    goal.drive = false;
    return true;
}

bool TankAI::Dangerous(glm::vec2 from, glm::vec2 to) const {
    (void)from;
    (void)to;
    return false;
}

// False sends FirstSolid on to the physics world. True must be certain, because the cast is then
// skipped and the way is taken as free.
bool TankAI::SurelyClear(glm::vec2 from, glm::vec2 direction, float length) const {
    (void)from;
    (void)direction;
    (void)length;
    return false;
}

// True keeps the enemy searches running. False must be certain, as EasyStep and
// NearestVisibleEnemy then look no further.
bool TankAI::EnemyMayBeNear(glm::vec2 a, glm::vec2 b, float room) const {
    (void)a;
    (void)b;
    (void)room;
    return true;
}

void TankAI::FixedUpdate() {
    // A seat given a mind of its own is played by that mind.
    if (!tank || tank->computer || tank->typeControl != framework::TypeControl::AIControl || tank->isDeath)
        return;
    const float dt = time().fixedDeltaTime;
    if (Level() == core::ComputerLevel::Easy) EasyStep(dt);
    else SmartStep(dt);
}

void TankAI::EasyStep(float dt) {
    // While a press is pending or held nothing below runs, so timePerTab stands still as well.
    if (isTabbing) return;
    engine::Random& rng = computerRandom();
    const glm::vec2 right = tank->transform().right();
    const glm::vec2 from = tank->transform().position() + right;
    // The look ahead can only start a press when an enemy stands somewhere along it.
    const engine::PhysicsWorld* world = EnemyMayBeNear(from, from + right * LOOK_AHEAD, 0.0f)
                                            ? scene().GetSystem<engine::PhysicsWorld>()
                                            : nullptr;
    if (world) {
        const engine::RaycastHit2D hit = world->Raycast(from, right, LOOK_AHEAD);
        if (hit && IsEnemy(*hit.collider)) {
            // Set before the routine starts, so that later steps do not begin another press during
            // its 1 to 2 second delay.
            isTabbing = true;
            Tab(rng.Range(1.0f, 2.0f));
        }
    }
    // Both may start in the same step: the first release ends the press.
    if (timePerTab > 0.0f) {
        timePerTab -= dt;
    } else {
        timePerTab = rng.Range(1.0f, 5.0f);
        isTabbing = true;
        Tab(0.0f);
    }
}

void TankAI::SmartStep(float dt) {
    const framework::ai::LevelParams& p = tank->match->ParamsOf(tank->seat());
    engine::Random& rng = computerRandom();
    if (!started_) {
        decide_.Reset(p.decisionInterval, rng);
        started_ = true;
    }
    switch (phase_) {
        case Phase::Look: {
            // Step comes first so that the decision timer advances even when there is no goal; the
            // other order would skip it.
            if (decide_.Step(dt) || !haveGoal_) {
                haveGoal_ = ChooseGoal(goal_);
                if (haveGoal_) {
                    const glm::vec2 dir =
                        goal_.drive ? Steer(goal_.point) : goal_.point - tank->transform().position();
                    // The aim error is drawn once per decision and kept in wantedAngle_, so the
                    // target does not shake from step to step.
                    wantedAngle_ = AngleOf(framework::ai::WithAimError(dir, p.aimErrorDegrees, rng));
                }
            }
            if (!haveGoal_ || !tank->isAllowRotate) return;
            // The spin goes on while the press is on its way: press where the tank will face
            // the goal once the reaction time has passed.
            const float spin = tank->speedRotate / TankPlayer::SPIN_FRAME;
            const float predicted = tank->transform().rotation() + spin * p.reactionSeconds;
            // Fires in the step in which the predicted heading passes the wanted one. Spinning at
            // 180 degrees a second with a reaction of 0.2 s, a tank at 52 is predicted at 88; for
            // a wanted 90 the gap is 2, and with steps of 0.02 s the sweep is 3.6, so the wait
            // begins. The second half of the test serves a negative spin.
            const float gap = DeltaAngle(predicted, wantedAngle_);
            const float sweep = spin * dt;
            if ((sweep >= 0.0f && gap >= 0.0f && gap < sweep) ||
                (sweep < 0.0f && gap <= 0.0f && gap > sweep)) {
                phase_ = Phase::Waiting;
                // A person's press lands a little early or late: the spin turns that into aim.
                const float jitter = p.reactionSeconds * (goal_.drive ? DRIVE_JITTER : TIMING_JITTER);
                timer_ = p.reactionSeconds + rng.Range(-jitter, jitter);
            }
            return;
        }
        // The goal is not chosen again from here until the release, so the press follows the
        // decision made in Look.
        case Phase::Waiting:
            timer_ -= dt;
            if (timer_ > 0.0f) return;
            isTabbing = true;
            tank->Tab();
            phase_ = Phase::Holding;
            if (goal_.drive) {
                const float distance = glm::length(goal_.point - tank->transform().position());
                // Long enough to cover the distance plus 0.2 s: 3 units at speed 2 give 1.7 s, if
                // MAX_HOLD allows it. The floor of 0.5 avoids dividing by a speed of zero.
                timer_ = std::min(MAX_HOLD, distance / std::max(0.5f, tank->speed) + 0.2f);
            } else {
                timer_ = TAP_SECONDS;
            }
            return;
        case Phase::Holding: {
            timer_ -= dt;
            float ahead = 0.0f;
            const glm::vec2 right = tank->transform().right();
            // Any solid within 0.75 ends the press, another tank included, as FirstSolid does not
            // tell them apart.
            const bool blocked = FirstSolid(tank->transform().position(), right, 0.75f, &ahead) != nullptr;
            const bool danger =
                Dangerous(tank->transform().position(), tank->transform().position() + right * 1.2f);
            // A person lets go of a drive that heads the wrong way.
            const bool offCourse =
                goal_.drive &&
                std::fabs(DeltaAngle(AngleOf(right), AngleOf(Steer(goal_.point)))) > OFF_COURSE;
            if (timer_ > 0.0f && !blocked && !danger && !offCourse) return;
            UnTab();
            phase_ = Phase::Look;
            // Without a goal, the next Look step chooses at once instead of waiting for the
            // decision timer.
            haveGoal_ = false;
            return;
        }
    }
}

// Tries up to 13 headings in steps of 20 degrees out to 120 on either side: for a base of 30 these
// are 30, 50, 10, 70, -10 and so on. Players do not count as walls, so a tank may drive at one.
// When no heading is free, the straight way is returned. A point at the tank itself gives a fixed
// direction, as there is none to normalise.
glm::vec2 TankAI::Steer(glm::vec2 point) const {
    const glm::vec2 from = tank->transform().position();
    const glm::vec2 to = point - from;
    const float distance = glm::length(to);
    if (distance < 1e-3f) return {1.0f, 0.0f};
    const float base = AngleOf(to);
    const float look = std::min(distance, 2.5f);
    // The straight way first, then ever wider turns to either side.
    for (int k = 0; k <= 6; ++k)
        for (int side = 1; side >= -1; side -= 2) {
            if (k == 0 && side < 0) continue;
            const glm::vec2 dir = DirOf(base + side * k * 20.0f);
            float hit = 0.0f;
            const engine::Collider2D* c = FirstSolid(from, dir, look + 0.5f, &hit);
            const bool wall = c && !c->CompareTag(framework::ObjectTags::Tags().player);
            if (!wall && !Dangerous(from, from + dir * look)) return dir;
        }
    return to / distance;
}

// Takes the first hit that is neither a trigger nor on this tank, whose own collider the ray
// starts from, and so relies on hits arriving nearest first. Null means nothing was found or there
// is no physics world. `distance` is written only along with a collider.
const engine::Collider2D* TankAI::FirstSolid(glm::vec2 from, glm::vec2 direction, float length,
                                             float* distance) const {
    if (SurelyClear(from, direction, length)) return nullptr;
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return nullptr;
    std::array<engine::RaycastHit2D, 12> hits{};
    const int n = world->RaycastAll(from, direction, length, engine::layers::ALL, std::span(hits));
    for (int k = 0; k < n; ++k) {
        const engine::RaycastHit2D& h = hits[static_cast<std::size_t>(k)];
        if (!h.collider || h.collider->isTrigger() || &h.collider->gameObject() == &tank->gameObject())
            continue;
        if (distance) *distance = h.distance;
        return h.collider;
    }
    return nullptr;
}

// The target's own collider may end the line; any other solid before the point blocks it.
bool TankAI::ClearLine(glm::vec2 point, const engine::Collider2D* target) const {
    const glm::vec2 from = tank->transform().position();
    const glm::vec2 d = point - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return true;
    float hit = 0.0f;
    const engine::Collider2D* c = FirstSolid(from, d / length, length, &hit);
    return !c || c == target;
}

TankPlayer* TankAI::NearestVisibleEnemy(float maxDistance) const {
    const glm::vec2 from = tank->transform().position();
    if (!EnemyMayBeNear(from, from, maxDistance)) return nullptr;
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return nullptr;
    std::array<engine::Collider2D*, 16> found{};
    const int n = world->OverlapCircle(from, maxDistance, engine::layers::ALL, std::span(found));
    TankPlayer* best = nullptr;
    float bestDistance = maxDistance;
    for (int k = 0; k < n; ++k) {
        const engine::Collider2D* c = found[static_cast<std::size_t>(k)];
        if (!c || c->isTrigger() || !IsEnemy(*c)) continue;
        auto* other = c->gameObject().GetComponent<TankPlayer>();
        if (!other || other == tank || other->isDeath) continue;
        const float d = glm::length(other->transform().position() - from);
        // The distance is compared first to spare the cast for enemies that cannot win. It also
        // drops a tank whose collider reaches into the circle while its position lies at or beyond
        // maxDistance.
        if (d >= bestDistance || !ClearLine(other->transform().position(), c)) continue;
        best = other;
        bestDistance = d;
    }
    return best;
}

void TankAI::Tab(float timeDelay) { StartRoutine(ITab(timeDelay)); }

void TankAI::UnTab() {
    if (tank) tank->UnTab();
    // Cleared even without a tank, or EasyStep would never press again.
    isTabbing = false;
}

// Waits, presses, holds for up to 3 seconds and releases. The tank is tested again after the wait
// because it may have gone meanwhile.
engine::Routine TankAI::ITab(float timeDelay) {
    co_await engine::WaitForFixedSeconds(timeDelay);
    if (tank) tank->Tab();
    co_await engine::WaitForFixedSeconds(computerRandom().Range(0.0f, 3.0f));
    UnTab();
}

}  // namespace minigames
