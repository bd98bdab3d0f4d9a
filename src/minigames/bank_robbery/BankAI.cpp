#include "minigames/bank_robbery/BankAI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/MatchContext.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "framework/ai/Steering.h"
#include "minigames/bank_robbery/BankBoat.h"
#include "minigames/bank_robbery/BankCar.h"
#include "minigames/bank_robbery/BankPlayer.h"
#include "minigames/bank_robbery/BankRobberyController.h"

namespace minigames {

namespace {
// How far apart a robber keeps from a car it sees coming (world units): Normal leaves more room
// than it needs, Hard cuts it fine.
constexpr float NORMAL_MARGIN = 0.05f;
constexpr float HARD_MARGIN = 0.02f;
constexpr float PHYSICS_STEP = 0.02f;
constexpr int SUB_STEPS = 4;
constexpr float SIMULATION_STEP = PHYSICS_STEP * SUB_STEPS;
// How long a robber is willing to wait at the kerb for a gap (seconds), and the steps it tries.
constexpr float NORMAL_PATIENCE = 2.0f;
constexpr float HARD_PATIENCE = 2.5f;
constexpr float WAIT_STEP = 0.16f;
// Seconds a crossing of both lanes takes, added to the level's look-ahead.
constexpr float CROSSING_SECONDS = 0.6f;
}  // namespace

void BankAI::OnShow(BankPlayer* owner, core::ComputerLevel level, const framework::ai::LevelParams& params) {
    player = owner;
    level_ = level;
    params_ = params;
    {
        const uint64_t high = computerRandom().NextUInt();  // two statements: the draws' order is fixed
        mind_.Seed((high << 32) | computerRandom().NextUInt());
    }
    timer_.Reset(params.decisionInterval, mind_);
    // Room for a whole run within the look-ahead, so that planning allocates nothing later.
    run_.reserve(static_cast<std::size_t>((Horizon() + params.decisionInterval) / SIMULATION_STEP) + 4);
    aimError_ = 0.0f;
    idleLeft_ = 0.0f;
    choice_ = {0.0f, 0.0f};
    heading_ = transform().up();
    Retarget();
}

void BankAI::Retarget() {
    const glm::vec2 d = TargetPoint() - glm::vec2(transform().position());
    if (glm::dot(d, d) > 1e-8f) heading_ = glm::normalize(d);
    aimLeft_ = AIM_SECONDS;
    // The better levels rethink at once too.
    rethink_ = true;
}

glm::vec2 BankAI::TargetPoint() const {
    if (!player || !player->controller) return transform().position();
    if (player->isKeepingMoney) return player->boat ? player->boat->center() : transform().position();
    return player->controller->BankDoor(transform().position());
}

framework::SeatCommand BankAI::Decide(float dt) {
    if (!player || !player->controller) return {};
    if (player->IsStunned()) return {};
    return level_ == core::ComputerLevel::Easy ? DecideEasy(dt) : DecideWatching(dt);
}

framework::SeatCommand BankAI::DecideEasy(float dt) {
    // Re-aims at its target once a second, and runs along the last aim in between.
    aimLeft_ -= dt;
    if (aimLeft_ <= 0.0f) {
        const glm::vec2 d = TargetPoint() - glm::vec2(transform().position());
        if (glm::dot(d, d) > 1e-8f) heading_ = glm::normalize(d);
        aimLeft_ = AIM_SECONDS;
    }
    // A car upon it: it stands for half a second.
    if (idleLeft_ > 0.0f) {
        idleLeft_ -= dt;
        player->state = idleLeft_ > 0.0f ? BankPlayerState::Idle : BankPlayerState::FindTarget;
        return {};
    }
    if (!player->isImmunity) {
        if (const auto* world = gameObject().scene().GetSystem<engine::PhysicsWorld>()) {
            // Its own body is always under it: what counts is a car among the rest.
            std::array<engine::Collider2D*, 8> found{};
            const int n =
                world->OverlapCircle(transform().position(), CAR_CHECK_RADIUS, engine::layers::ALL, found);
            bool car = false;
            for (int k = 0; k < n; ++k)
                car = car || found[static_cast<std::size_t>(k)]->gameObject().tag() ==
                                 framework::ObjectTags::Tags().car;
            if (car) {
                idleLeft_ = IDLE_SECONDS;
                player->state = BankPlayerState::Idle;
                return {};
            }
        }
    }
    player->state = BankPlayerState::FindTarget;
    return {heading_, false};
}

void BankAI::LookAtCars() const {
    seen_.clear();
    run_.clear();
    // Room to spare, so that a list that grows during play does not grow this one each time.
    if (seen_.capacity() < player->controller->cars.size())
        seen_.reserve(std::max<std::size_t>(32, 2 * player->controller->cars.size()));
    for (const BankCar* car : player->controller->cars) {
        // Only the cars it has had time to notice (in sight, or their lane's lamp blinking).
        if (car->age < params_.reactionSeconds) continue;
        seen_.push_back({car->transform().position(), car->Heading(), car->halfSize});
    }
}

float BankAI::FirstHit(glm::vec2 stick, float wait, float runFor) const {
    const BankRobberyController& c = *player->controller;
    const float margin = level_ == core::ComputerLevel::Hard ? HARD_MARGIN : NORMAL_MARGIN;
    const float reach = BankPlayer::RADIUS + margin;
    const float horizon = wait + Horizon();
    const bool standing = stick.x == 0.0f && stick.y == 0.0f;
    // The robber as it would run: it stands for `wait` seconds (a released stick stops it at
    // once), then turns toward the stick a share of the way each step and runs along its facing
    // for `runFor` seconds, then stands again.
    if (!standing && (run_.empty() || stick != runStick_)) {
        run_.clear();
        run_.push_back({transform().position(), transform().rotation()});
        runStick_ = stick;
    }
    glm::vec2 p = transform().position();
    std::size_t ran = 0;
    for (float t = 0.0f; t <= horizon + 1e-4f; t += SIMULATION_STEP) {
        for (const SeenCar& car : seen_) {
            const glm::vec2 q = car.position + car.heading * (BankCar::SPEED * t);
            if (std::fabs(p.x - q.x) < car.halfSize.x + reach &&
                std::fabs(p.y - q.y) < car.halfSize.y + reach)
                return t;
        }
        if (!standing && t + 1e-4f >= wait && t < wait + runFor - 1e-4f) {
            if (++ran == run_.size()) {
                const core::Configs* tuning = c.context().tuning();
                const float speed = tuning ? tuning->speed : carry::CarryPlayer::MAX_SPEED;
                const float turn = tuning ? tuning->speedRotate : 5.0f;
                RunPose next = run_.back();
                for (int k = 0; k < SUB_STEPS; ++k) {
                    next.facing = framework::MoveItem::TurnToward(next.facing, stick, PHYSICS_STEP * turn);
                    next.position +=
                        engine::math::Rotate(glm::vec2(0.0f, 1.0f), next.facing) * (speed * PHYSICS_STEP);
                }
                run_.push_back(next);
            }
            p = run_[ran].position;
        }
    }
    return INFINITY;
}

float BankAI::Horizon() const { return params_.lookAheadSeconds + CROSSING_SECONDS; }

glm::vec2 BankAI::PlanCrossing(glm::vec2 want) const {
    LookAtCars();
    if (std::isinf(FirstHit(want, 0.0f))) return want;
    // It may still come nearer: stopping is instant, so it runs on as long as it could still
    // stand safely after the next decision.
    if (std::isinf(FirstHit(want, 0.0f, params_.decisionInterval + SIMULATION_STEP))) return want;
    if (waited_ >= (level_ == core::ComputerLevel::Hard ? HARD_PATIENCE : NORMAL_PATIENCE)) return want;
    // The way is not clear: the shortest wait where it stands after which it is. Waiting at the
    // kerb for longer than a knock-down costs is not worth it: then it runs and takes the hit.
    const float patience = level_ == core::ComputerLevel::Hard ? HARD_PATIENCE : NORMAL_PATIENCE;
    const glm::vec2 stand{0.0f, 0.0f};
    bool standingSafe = true;
    for (float wait = WAIT_STEP; wait <= patience - waited_ + 1e-4f; wait += WAIT_STEP) {
        const float hit = FirstHit(want, wait);
        if (hit < wait) {
            standingSafe = false;  // standing here is not safe either
            break;
        }
        if (std::isinf(hit)) return stand;
    }
    // No gap soon enough: a knock-down costs less than waiting on, so it runs.
    if (standingSafe) return want;
    // Standing is no better (it is in a lane): whichever way is hit latest.
    const float go = FirstHit(want, 0.0f);
    const float stay = FirstHit(stand, 0.0f);
    const float back = FirstHit(-want, 0.0f);
    if (go >= stay && go >= back) return want;
    return stay >= back ? stand : -want;
}

framework::SeatCommand BankAI::DecideWatching(float dt) {
    const bool due = timer_.Step(dt);
    if (due || rethink_) {
        rethink_ = false;
        aimError_ = mind_.Range(-params_.aimErrorDegrees, params_.aimErrorDegrees);
        glm::vec2 want = framework::ai::Seek(transform().position(), TargetPoint());
        if (glm::dot(want, want) > 1e-8f) want = engine::math::Rotate(glm::normalize(want), aimError_);
        choice_ = want;
        if (!player->isImmunity) choice_ = PlanCrossing(want);
    }
    const bool waiting = choice_.x == 0.0f && choice_.y == 0.0f;
    waited_ = waiting ? waited_ + dt : 0.0f;
    player->state = waiting ? BankPlayerState::Idle : BankPlayerState::FindTarget;
    if (!waiting) heading_ = glm::normalize(choice_);
    return {choice_, false};
}

namespace {

class BankSimplePlayer : public framework::ComputerPlayer {
public:
    BankSimplePlayer(BankPlayer& self, BankRobberyController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        const glm::vec2 to =
            self_->isKeepingMoney && self_->boat ? self_->boat->center() : controller_->BankDoor(me);
        const glm::vec2 d = framework::ai::Seek(me, to);
        // Never a neutral stick on the way: it would only stand still.
        if (glm::dot(d, d) < 1e-8f) return {glm::vec2(self_->transform().right()) * 0.01f, false};
        return {d, false};
    }

private:
    BankPlayer* self_;
    BankRobberyController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeBankSimplePlayer(framework::MiniGameController& game,
                                                                int seat) {
    auto* controller = dynamic_cast<BankRobberyController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->bankPlayers.size())) return nullptr;
    return std::make_unique<BankSimplePlayer>(*controller->bankPlayers[static_cast<std::size_t>(seat)],
                                              *controller);
}

}  // namespace minigames
