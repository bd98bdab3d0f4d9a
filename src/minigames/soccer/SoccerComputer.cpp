#include "minigames/soccer/SoccerComputer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/FrameworkTypes.h"
#include "framework/Layers.h"
#include "framework/ai/Aim.h"
#include "framework/ai/Steering.h"
#include "minigames/soccer/Ball.h"
#include "minigames/soccer/SoccerController.h"
#include "minigames/soccer/SoccerPlayer.h"

namespace minigames {

namespace {
// The pitch's walls stand on the default layer.
constexpr uint32_t WALLS = 1u << 0;

float AngleBetween(glm::vec2 a, glm::vec2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-5f || lb < 1e-5f) return 180.0f;
    return glm::degrees(std::acos(glm::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}
}  // namespace

SoccerComputer::SoccerComputer(SoccerPlayer& self, SoccerController& controller,
                               const framework::ai::LevelParams& level)
    : framework::ComputerPlayer(self.computerRandom()),
      self_(&self),
      controller_(&controller),
      level_(level) {
    // People react a little slower or faster from one to the next: no two seats tie on every
    // kick-off (which would hand the ball to whichever the physics happens to take first).
    chaser_.SetReaction(level.reactionSeconds * random().Range(0.7f, 1.3f));
    timer_.Reset(level.decisionInterval, random());
}

bool SoccerComputer::IsChaser(glm::vec2 me, float dt) {
    const glm::vec2 ball = controller_->ball ? controller_->ball->transform().position() : glm::vec2(0.0f);
    // The team's two seats are s and s + 2 (mod 4): the nearer to the ball chases.
    const SoccerPlayer* mate = nullptr;
    for (const SoccerPlayer* p : controller_->soccerPlayers)
        if (p != self_ && p->Team == self_->Team) mate = p;
    // A team mate at the table who stands still is not going for the ball.
    if (mate && mate->typeControl == framework::TypeControl::PlayerControl && mate->rb &&
        glm::length(mate->rb->velocity()) < IDLE_SPEED)
        mate = nullptr;
    int best = 0;
    if (mate && glm::length(mate->transform().position() - ball) + 0.3f < glm::length(me - ball)) best = 1;
    return chaser_.Step(best, dt) == 0;
}

bool SoccerComputer::ClearShot(const engine::PhysicsWorld* world, glm::vec2 aim) const {
    // No player stands between the ball and the aim (a person would not shoot into a body).
    if (!world || !self_->ballHolder) return true;
    const glm::vec2 from = self_->ballHolder->position();
    const glm::vec2 way = aim - from;
    const float length = glm::length(way);
    if (length < 1e-3f) return true;
    const engine::RaycastHit2D hit =
        world->CircleCast(from, 0.2f, way / length, length, 1u << framework::Layers::PLAYER_LAYER);
    return !hit || &hit.collider->gameObject() == &self_->gameObject();
}

glm::vec2 SoccerComputer::WithBall(glm::vec2 me, bool& shoot) {
    const engine::Transform* goal = self_->competitorGoal;
    if (!goal) return stick_;
    const glm::vec2 mouth = goal->position();
    // Aim at the half of the mouth away from the keeper standing in it.
    const glm::vec2 keeper = controller_->KeeperBefore(goal);
    aimSide_ = keeper.y > mouth.y ? -1.0f : 1.0f;
    const glm::vec2 aim = mouth + glm::vec2(0.0f, aimSide_ * controller_->goalHalfWidth * 0.8f);
    const glm::vec2 toAim = aim - me;
    const float facing = AngleBetween(self_->transform().up(), toAim);
    const auto* world = self_->scene().GetSystem<engine::PhysicsWorld>();
    if (std::fabs(mouth.x - me.x) < SHOOT_RANGE && facing < SHOOT_ANGLE + level_.aimErrorDegrees * 0.5f &&
        ClearShot(world, aim)) {
        shoot = true;
        return glm::vec2(0.0f);
    }
    if (!world) return framework::ai::Seek(me, aim);
    // Running with the ball, a person goes round the walls and the players in the way.
    framework::ai::AvoidSettings avoid;
    avoid.distance = level_.avoidDistance;
    avoid.mask = WALLS | (1u << framework::Layers::PLAYER_LAYER);
    avoid.radius = 0.45f;
    return framework::ai::SteerTo(*world, me, aim, avoid);
}

framework::SeatCommand SoccerComputer::Decide(float dt) {
    // A person looks up and changes course every so often, not on every step; between two looks
    // the stick stays where it was.
    sinceLook_ += dt;
    if (!timer_.Step(dt)) return {stick_, false};
    dt = sinceLook_;
    sinceLook_ = 0.0f;
    const glm::vec2 me = self_->transform().position();
    const Ball* ball = controller_->ball;
    if (!ball || !ball->gameObject().activeInHierarchy()) {
        stick_ = glm::vec2(0.0f);
        return {stick_, false};
    }
    const glm::vec2 at = ball->transform().position();
    const glm::vec2 velocity = ball->rb ? ball->rb->velocity() : glm::vec2(0.0f);
    const SoccerPlayer* holder = controller_->currentPlayerKeepBall;
    const bool chaser = IsChaser(me, dt);
    bool shoot = false;
    if (self_->isKeepBall()) {
        stick_ = WithBall(me, shoot);
    } else if (holder && holder->Team == self_->Team) {
        // A team mate has it: run ahead on the other side, to be passed to.
        const float ahead =
            self_->competitorGoal ? (self_->competitorGoal->position().x > 0.0f ? 1.0f : -1.0f) : 1.0f;
        const glm::vec2 spot(at.x + ahead * 2.5f, at.y > 0.0f ? at.y - 2.2f : at.y + 2.2f);
        stick_ = framework::ai::Arrive(me, spot, 1.0f);
    } else if (chaser && !ball->heldBy) {
        // Meet the ball where it will be, coming at it face first.
        // The ball slows as it rolls: a lead of more than a moment overshoots it.
        const glm::vec2 meet =
            framework::ai::AimPoint(me, at, velocity, SoccerPlayer::MAX_VELOCITY, level_.leadShare,
                                    std::min(level_.lookAheadSeconds, MAX_BALL_LEAD));
        stick_ = framework::ai::Seek(me, meet);
    } else {
        // Drop back between the ball and the own goal.
        const engine::Transform* own = controller_->OwnGoal(self_->Team);
        const glm::vec2 home = own ? own->position() : glm::vec2(0.0f);
        const glm::vec2 spot = home + (at - home) * 0.35f;
        stick_ = framework::ai::Arrive(me, spot, 1.2f);
    }
    return {stick_, false};
}

}  // namespace minigames
