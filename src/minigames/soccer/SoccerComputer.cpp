#include "minigames/soccer/SoccerComputer.h"

#include <glm/geometric.hpp>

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
#include "minigames/soccer/Goalie.h"
#include "minigames/soccer/SoccerController.h"
#include "minigames/soccer/SoccerPlayer.h"

namespace minigames {

namespace {
// The pitch's walls stand on the default layer.
constexpr uint32_t WALLS = 1u << 0;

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
    const SoccerPlayer* mate = Mate();
    int best = 0;
    if (mate && glm::length(mate->transform().position() - ball) + 0.3f < glm::length(me - ball)) best = 1;
    return chaser_.Step(best, dt) == 0;
}

const SoccerPlayer* SoccerComputer::Mate() const {
    // The team's two seats are s and s + 2 (mod 4). A team mate at the table who stands still is
    // not counted on.
    for (const SoccerPlayer* p : controller_->soccerPlayers)
        if (p && p != self_ && p->Team == self_->Team) return StandsStill(*p) ? nullptr : p;
    return nullptr;
}

bool SoccerComputer::StandsStill(const SoccerPlayer& player) {
    return player.typeControl == framework::TypeControl::PlayerControl && player.rb &&
           glm::length(player.rb->velocity()) < IDLE_SPEED;
}

bool SoccerComputer::ClearShot(glm::vec2 aim) const {
    // No opponent stands between the ball and the aim (a person would not shoot into a body; a
    // team mate in the way only takes the ball on, nearer the goal).
    if (!self_->ballHolder) return true;
    const glm::vec2 from = self_->ballHolder->position();
    const glm::vec2 way = aim - from;
    const float length2 = glm::dot(way, way);
    if (length2 < 1e-6f) return true;
    for (const SoccerPlayer* p : controller_->soccerPlayers) {
        if (!p || p->Team == self_->Team) continue;
        const glm::vec2 at = p->transform().position();
        const float t = glm::clamp(glm::dot(at - from, way) / length2, 0.0f, 1.0f);
        if (glm::length(from + way * t - at) < BLOCK_RADIUS) return false;
    }
    return true;
}

float SoccerComputer::ShotGap(glm::vec2 from, glm::vec2 direction, float speed, glm::vec2 mouth,
                              const Goalie* keeper) const {
    // Where a ball struck now along `direction` crosses the keeper's line, and when: the ball
    // slows with its drag, so a far goal takes longer or is never reached.
    const engine::Rigidbody2D* ballBody = controller_->ball ? controller_->ball->rb : nullptr;
    const float drag = ballBody ? std::max(ballBody->drag(), 0.01f) : 0.7f;
    if (std::fabs(direction.x) < 0.2f) return -1.0f;
    const float lineX = keeper ? keeper->transform().position().x : mouth.x;
    const float toLine = (lineX - from.x) / direction.x;
    const float toGoal = (mouth.x - from.x) / direction.x;
    if (toLine <= 0.0f || toGoal <= 0.0f) return -1.0f;
    // Through the mouth, inside the posts by the ball's width.
    const float atGoal = from.y + direction.y * toGoal;
    if (std::fabs(atGoal - mouth.y) > controller_->goalHalfWidth - BALL_WIDTH) return -1.0f;
    if (toGoal * drag >= speed) return -1.0f;  // dies before the line
    if (!keeper) return 10.0f;
    const float seconds = -std::log(1.0f - toLine * drag / speed) / drag;
    // The keeper paces up and down between two marks that anybody watching soon knows.
    const engine::Rigidbody2D* body = keeper->rb;
    const float vy = body ? body->velocity().y : 0.0f;
    const float low = mouth.y - Goalie::RANGE, high = mouth.y + Goalie::RANGE;
    float y = keeper->transform().position().y + vy * seconds;
    for (int bounce = 0; bounce < 4 && (y > high || y < low); ++bounce)
        y = y > high ? 2.0f * high - y : 2.0f * low - y;
    const float atLine = from.y + direction.y * toLine;
    return std::fabs(atLine - y);
}

glm::vec2 SoccerComputer::WithBall(glm::vec2 me, bool& shoot) {
    const engine::Transform* goal = self_->competitorGoal;
    if (!goal) return stick_;
    const glm::vec2 mouth = goal->position();
    const Goalie* keeper = controller_->KeeperBefore(goal);
    const glm::vec2 keeperAt = keeper ? keeper->transform().position() : mouth;
    // Run at the half of the mouth away from the keeper.
    aimSide_ = keeperAt.y > mouth.y ? -1.0f : 1.0f;
    const glm::vec2 aim = mouth + glm::vec2(0.0f, aimSide_ * controller_->goalHalfWidth * 0.6f);
    // Strike when the ball, sent the way the seat faces now, goes in past where the keeper will be.
    if (self_->ballHolder && std::fabs(mouth.x - me.x) < SHOOT_RANGE) {
        const glm::vec2 from = self_->ballHolder->position();
        const glm::vec2 facing = self_->transform().up();
        const float carried = self_->rb ? std::max(glm::dot(self_->rb->velocity(), facing), 0.0f) : 0.0f;
        const float speed = carried + self_->speedAddforceBall * FIXED_STEP;
        const float gap = ShotGap(from, facing, speed, mouth, keeper);
        const float reach = Goalie::REACH + level_.aimErrorDegrees * AIM_MARGIN_PER_DEGREE;
        if (gap > reach && ClearShot(from + facing * std::fabs((mouth.x - from.x) / facing.x))) {
            shoot = true;
            return glm::vec2(0.0f);
        }
    }
    const auto* world = self_->scene().GetSystem<engine::PhysicsWorld>();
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
    } else if (holder && holder != self_ && holder->isKeepBall() && holder->Team == self_->Team) {
        // A team mate carries it: run ahead on the other side, to be passed to. (The last seat to
        // touch a loose ball stays on record after a shot; a loose ball is everybody's.)
        const float ahead =
            self_->competitorGoal ? (self_->competitorGoal->position().x > 0.0f ? 1.0f : -1.0f) : 1.0f;
        const glm::vec2 spot(at.x + ahead * 2.5f, at.y > 0.0f ? at.y - 2.2f : at.y + 2.2f);
        stick_ = framework::ai::Arrive(me, spot, 1.0f);
    } else if (holder && holder->isKeepBall() && holder->Team != self_->Team) {
        // An opponent carries it: the ball is won only face first, in front of the carrier. The
        // chaser comes round to meet it there; the other stands in the carrier's way to goal.
        const glm::vec2 carrier = holder->transform().position();
        const glm::vec2 heading = holder->transform().up();
        // Of the two, the one further in front of the carrier goes at the ball (the one behind
        // would have to come all the way round).
        const SoccerPlayer* mate = Mate();
        const bool tackler = !mate || glm::dot(me - carrier, heading) >=
                                          glm::dot(mate->transform().position() - carrier, heading);
        if (tackler) {
            const bool inFront = glm::dot(me - carrier, heading) > TACKLE_FRONT;
            const glm::vec2 target = inFront ? at : at + heading * TACKLE_LEAD;
            stick_ = framework::ai::Seek(me, target);
        } else {
            const engine::Transform* own = controller_->OwnGoal(self_->Team);
            const glm::vec2 home = own ? own->position() : glm::vec2(0.0f);
            const glm::vec2 toHome = home - at;
            const float length = glm::length(toHome);
            const glm::vec2 spot =
                length > 1e-3f ? at + toHome * (std::min(MARK_DISTANCE, length * 0.5f) / length) : home;
            stick_ = framework::ai::Arrive(me, spot, 0.6f);
        }
    } else if (chaser && !ball->heldBy) {
        // Meet the ball where it will be, coming at it face first.
        // The ball slows as it rolls: a lead of more than a moment overshoots it.
        const glm::vec2 meet =
            framework::ai::AimPoint(me, at, velocity, SoccerPlayer::MAX_VELOCITY, level_.leadShare,
                                    std::min(level_.lookAheadSeconds, MAX_BALL_LEAD));
        stick_ = framework::ai::Seek(me, meet);
    } else {
        const engine::Transform* own = controller_->OwnGoal(self_->Team);
        const glm::vec2 home = own ? own->position() : glm::vec2(0.0f);
        {
            // Drop back between the ball and the own goal.
            const glm::vec2 spot = home + (at - home) * DROP_BACK_SHARE;
            stick_ = framework::ai::Arrive(me, spot, 1.2f);
        }
    }
    return {stick_, false};
}

namespace {

class SoccerSimplePlayer : public framework::ComputerPlayer {
public:
    SoccerSimplePlayer(SoccerPlayer& self, SoccerController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        const Ball* ball = controller_->ball;
        if (!ball || !ball->gameObject().activeInHierarchy()) return {};
        if (self_->isKeepBall() && self_->competitorGoal) {
            const glm::vec2 goal = self_->competitorGoal->position();
            if (std::fabs(goal.x - me.x) < SHOOT_FROM) return {};  // letting go shoots
            return {framework::ai::Seek(me, goal), false};
        }
        return {framework::ai::Seek(me, ball->transform().position()), false};
    }

private:
    static constexpr float SHOOT_FROM = 3.0f;
    SoccerPlayer* self_;
    SoccerController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeSoccerSimplePlayer(framework::MiniGameController& game,
                                                                  int seat) {
    auto* controller = dynamic_cast<SoccerController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->soccerPlayers.size())) return nullptr;
    return std::make_unique<SoccerSimplePlayer>(*controller->soccerPlayers[static_cast<std::size_t>(seat)],
                                                *controller);
}

}  // namespace minigames
