#include "minigames/slam_dunk/SlamDunkAI.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ai/Steering.h"
#include "minigames/slam_dunk/SlamDunkBall.h"
#include "minigames/slam_dunk/SlamDunkController.h"
#include "minigames/slam_dunk/SlamDunkPlayer.h"

namespace minigames {

namespace {
// How much farther a ball in a rival's hands counts than a loose one (it has to be won face
// first), and how much nearer the leader's.
constexpr float STEAL_COST = 1.2f;
constexpr float LEADER_BONUS = 1.0f;
constexpr float KEEP_BONUS = 0.8f;
// Hard leaves a loose ball to a rival without one standing this much nearer to it.
constexpr float RIVAL_MARGIN = 0.8f;
constexpr float RIVAL_PENALTY = 3.0f;
// Where in front of a carrier its ball is held (world units from its middle).
constexpr float HOLD_AHEAD = 0.7f;
// How square Normal must face its aim before letting go (degrees); Hard takes this share of
// the angle in which the ball still meets the hoop.
constexpr float NORMAL_FACING = 7.0f;
constexpr float HARD_FACING_SHARE = 0.8f;
// A flying ball's radius, as the basket's area meets it.
constexpr float HOOP_BALL_RADIUS = 0.36f;
// It comes onto the lit spot from the side away from the basket, this far past the middle.
constexpr float APPROACH_BACK = 0.9f;
}  // namespace

void SlamDunkAI::OnShow(SlamDunkPlayer* owner, core::ComputerLevel level,
                        const framework::ai::LevelParams& params) {
    player = owner;
    level_ = level;
    params_ = params;
    {
        const uint64_t high = computerRandom().NextUInt();  // two statements: the draws' order is fixed
        mind_.Seed((high << 32) | computerRandom().NextUInt());
    }
    timer_.Reset(params.decisionInterval, mind_);
    prey_ = framework::ai::ReactionTarget(params.reactionSeconds);
    best_ = -1;
    aimError_ = 0.0f;
    target_ = transform().position();
    FindTarget();
}

void SlamDunkAI::FindTarget() {
    toBasket_ = false;
    throwIn_ = -1.0f;
    timeChangeTarget = CHANGE_TARGET_SECONDS;
    ball_ = -1;
    prey_.Reset();
    best_ = -1;
    if (level_ != core::ComputerLevel::Easy || !player || !player->controller) return;
    const SlamDunkBall* b = player->controller->GetRanDomBall(mind_);
    const auto& balls = player->controller->balls;
    for (std::size_t i = 0; i < balls.size(); ++i)
        if (balls[i] == b) ball_ = static_cast<int>(i);
}

void SlamDunkAI::FindBasket() {
    toBasket_ = true;
    throwIn_ = level_ == core::ComputerLevel::Easy ? THROW_DELAY : -1.0f;
}

framework::SeatCommand SlamDunkAI::Decide(float dt) {
    if (!player || !player->controller) return {};
    return level_ == core::ComputerLevel::Easy ? DecideEasy(dt) : DecideBetter(dt);
}

framework::SeatCommand SlamDunkAI::DecideEasy(float dt) {
    const SlamDunkController& c = *player->controller;
    if (toBasket_ && throwIn_ >= 0.0f) {
        throwIn_ -= dt;
        // Half a second after taking a ball it lets go of the stick: the throw.
        if (throwIn_ <= 0.0f) {
            throwIn_ = -1.0f;
            return {};
        }
    }
    if (toBasket_) {
        target_ = c.basket ? glm::vec2(c.basket->transform().position()) : target_;
    } else {
        timeChangeTarget -= dt;
        if (timeChangeTarget <= 0.0f) FindTarget();
        if (ball_ >= 0 && ball_ < static_cast<int>(c.balls.size()))
            target_ = c.balls[static_cast<std::size_t>(ball_)]->transform().position();
    }
    const glm::vec2 d = target_ - glm::vec2(transform().position());
    // On the point already: a hair off, so the stick is never let go by accident.
    if (glm::dot(d, d) < 1e-8f) return {glm::vec2(transform().up()) * 0.01f, false};
    return {d, false};
}

int SlamDunkAI::BestBall() const {
    const SlamDunkController& c = *player->controller;
    const glm::vec2 me = transform().position();
    const bool hard = level_ == core::ComputerLevel::Hard;
    int leader = -1;
    for (int s = 0; s < 4; ++s)
        if (s != player->playerType && (leader < 0 || c.playerScores[static_cast<std::size_t>(s)] >
                                                          c.playerScores[static_cast<std::size_t>(leader)]))
            leader = s;
    return framework::ai::ChooseBest(static_cast<int>(c.balls.size()), [&](int i) {
        const SlamDunkBall* b = c.balls[static_cast<std::size_t>(i)];
        float value = 0.0f;
        if (b->gameObject().activeInHierarchy()) {
            // A ball in flight is nobody's to take yet.
            if (b->IsFlying()) return -INFINITY;
            const glm::vec2 at = b->transform().position();
            const float mine = glm::length(at - me);
            value = -mine;
            if (hard)
                for (const SlamDunkPlayer* other : c.slamDunkPlayers)
                    if (other != player && !other->isKeepingBall &&
                        glm::length(at - glm::vec2(other->transform().position())) + RIVAL_MARGIN < mine)
                        value -= RIVAL_PENALTY;
        } else {
            // In someone's hands: one can see whose, and go for it face first.
            if (player->timeLock > 0.0f) return -INFINITY;
            const SlamDunkPlayer* holder = nullptr;
            for (const SlamDunkPlayer* other : c.slamDunkPlayers)
                if (other->currentBall == b) holder = other;
            if (!holder || holder == player) return -INFINITY;
            const glm::vec2 front =
                glm::vec2(holder->transform().position()) + glm::vec2(holder->transform().up()) * HOLD_AHEAD;
            value = -glm::length(front - me) - STEAL_COST;
            if (holder->playerType == leader) value += LEADER_BONUS;
        }
        if (i == prey_.current()) value += KEEP_BONUS;
        return value;
    });
}

bool SlamDunkAI::AimPoint(glm::vec2& aim) const {
    const SlamDunkController& c = *player->controller;
    if (!c.basket || c.balls.empty()) return false;
    const SlamDunkBall& model = *c.balls.front();
    const float mass = model.rb ? model.rb->mass() : 1.0f;
    // The throw's speed, and how it slows: it lands below LAND_SPEED.
    const float v0 = SlamDunkBall::THROW_FORCE * 0.02f / std::max(mass, 1e-3f);
    const float drag = std::max(model.flightDrag, 1e-3f);
    const float range = (v0 - SlamDunkBall::LAND_SPEED) / drag;
    const glm::vec2 from = player->ballHolder ? glm::vec2(player->ballHolder->transform().position())
                                              : glm::vec2(transform().position());
    const glm::vec2 basket = c.basket->transform().position();
    const glm::vec2 velocity = c.basket->Velocity() * params_.leadShare;
    aim = basket;
    for (int k = 0; k < 4; ++k) {
        const float distance = glm::length(aim - from);
        if (distance >= range) return false;
        const float t = -std::log(1.0f - distance * drag / v0) / drag;
        aim = basket + velocity * std::min(t, params_.lookAheadSeconds + 0.5f);
        aim.x = std::clamp(aim.x, -c.basket->reach, c.basket->reach);
    }
    return glm::length(aim - from) < range * 0.92f;
}

framework::SeatCommand SlamDunkAI::DecideBetter(float dt) {
    const SlamDunkController& c = *player->controller;
    const glm::vec2 me = transform().position();
    const bool decide = timer_.Step(dt);
    if (decide) aimError_ = mind_.Range(-params_.aimErrorDegrees, params_.aimErrorDegrees);
    if (!player->isKeepingBall) {
        if (decide) best_ = BestBall();
        const int t = prey_.Step(best_, dt);
        if (t >= 0 && t < static_cast<int>(c.balls.size())) {
            const SlamDunkBall* b = c.balls[static_cast<std::size_t>(t)];
            if (b->gameObject().activeInHierarchy()) {
                target_ = b->transform().position();
            } else {
                for (const SlamDunkPlayer* other : c.slamDunkPlayers)
                    if (other != player && other->currentBall == b)
                        target_ = glm::vec2(other->transform().position()) +
                                  glm::vec2(other->transform().up()) * HOLD_AHEAD;
            }
        }
        const glm::vec2 d = framework::ai::Seek(me, target_);
        if (glm::dot(d, d) < 1e-8f) return {glm::vec2(transform().up()) * 0.01f, false};
        return {engine::math::Rotate(d, aimError_), false};
    }
    // Carrying: round to the far side of the lit spot, then across it toward the basket, so it
    // already faces the basket when it stands on the spot (turning always walks it forward).
    const glm::vec2 spot = c.SpotPosition(c.currentIdxPos);
    const glm::vec2 basket = c.basket ? glm::vec2(c.basket->transform().position()) : glm::vec2(0.0f);
    glm::vec2 away = spot - basket;
    away = glm::dot(away, away) > 1e-8f ? glm::normalize(away) : glm::vec2(0.0f, -1.0f);
    const glm::vec2 rel = me - spot;
    const float behind = glm::dot(rel, away);
    const float across = glm::length(rel - away * behind);
    const bool onSpot = glm::length(rel) < c.spotRadius - 0.1f && player->isValidPos;
    if (!onSpot) {
        const glm::vec2 back = spot + away * APPROACH_BACK;
        // Near the spot's far side and lined up: straight in, toward the basket.
        if (behind > 0.0f && across < c.spotRadius * 0.6f) target_ = spot;
        else target_ = back;
        const glm::vec2 d = framework::ai::Seek(me, target_);
        if (glm::dot(d, d) < 1e-8f) return {-away * 0.01f, false};
        return {d, false};
    }
    glm::vec2 aim;
    const bool inRange = AimPoint(aim);
    target_ = aim;
    glm::vec2 want = aim - me;
    if (glm::dot(want, want) < 1e-8f) want = -away;
    want = engine::math::Rotate(glm::normalize(want), aimError_);
    // Hard lets go as soon as the ball would still go in (a share of the hoop's width as seen
    // from here); Normal waits until it faces the aim within a fixed angle.
    float facing = NORMAL_FACING;
    if (level_ == core::ComputerLevel::Hard) {
        const float reach = c.basket->radius + HOOP_BALL_RADIUS;
        facing = std::clamp(HARD_FACING_SHARE * glm::degrees(std::atan2(reach, glm::length(aim - me))), 2.0f,
                            12.0f);
    }
    const glm::vec2 up = transform().up();
    const float off = glm::degrees(std::acos(std::clamp(glm::dot(up, want), -1.0f, 1.0f)));
    // Square on and in range: let go of the stick.
    if (inRange && off < facing) return {};
    if (!inRange || behind < -c.spotRadius * 0.3f) {
        // Out of range, or about to walk off the spot's near side: go round to its far side again.
        const glm::vec2 d = framework::ai::Seek(me, spot + away * APPROACH_BACK);
        if (glm::dot(d, d) > 0.04f) return {d, false};
    }
    return {want, false};
}

namespace {

class SlamDunkSimplePlayer : public framework::ComputerPlayer {
public:
    SlamDunkSimplePlayer(SlamDunkPlayer& self, SlamDunkController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        const glm::vec2 up = self_->transform().up();
        glm::vec2 to = me + up;
        if (!self_->isKeepingBall) {
            float best = INFINITY;
            for (const SlamDunkBall* b : controller_->balls) {
                if (!b->gameObject().activeInHierarchy() || b->IsFlying()) continue;
                const float d = glm::length(glm::vec2(b->transform().position()) - me);
                if (d < best) {
                    best = d;
                    to = b->transform().position();
                }
            }
        } else if (!self_->isValidPos) {
            to = controller_->SpotPosition(controller_->currentIdxPos);
        } else {
            to = controller_->basket ? glm::vec2(controller_->basket->transform().position()) : to;
            const glm::vec2 want = to - me;
            // Facing the basket: letting go of the stick throws.
            if (glm::dot(want, want) > 1e-8f && glm::dot(up, glm::normalize(want)) > FACING_COS) return {};
        }
        const glm::vec2 d = framework::ai::Seek(me, to);
        if (glm::dot(d, d) < 1e-8f) return {up * 0.01f, false};
        return {d, false};
    }

private:
    static constexpr float FACING_COS = 0.985f;  // about 10 degrees
    SlamDunkPlayer* self_;
    SlamDunkController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeSlamDunkSimplePlayer(framework::MiniGameController& game,
                                                                    int seat) {
    auto* controller = dynamic_cast<SlamDunkController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->slamDunkPlayers.size()))
        return nullptr;
    return std::make_unique<SlamDunkSimplePlayer>(
        *controller->slamDunkPlayers[static_cast<std::size_t>(seat)], *controller);
}

}  // namespace minigames
