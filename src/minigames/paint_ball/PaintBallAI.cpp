/*
 * Decides when a computer-played paint gun fires, in two separate ways. The behaviour on the gun
 * needs Begin first for its level; then each fixed step either runs down a random wait, or at set
 * intervals predicts where a ball would go and, if it should meet a target, taps after the
 * reaction time. The simple player at the end works through seat commands instead and aims at
 * targets where they stand now.
 */
#include "minigames/paint_ball/PaintBallAI.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "minigames/paint_ball/PaintBallController.h"
#include "minigames/paint_ball/PaintPlayer.h"
#include "minigames/paint_ball/PaintTarget.h"

namespace minigames {

void PaintBallAI::Begin(bool easy, const framework::ai::LevelParams& params) {
    easy_ = easy;
    params_ = params;
    timer_.Reset(params.decisionInterval, computerRandom());
    // A negative value means that no shot is pending.
    fireIn_ = -1.0f;
    wait_ = gun ? computerRandom().Range(gun->minTimeRanShoot, gun->maxTimeRanShoot) : 0.5f;
}

int PaintBallAI::PredictHit(float ahead, float errorDegrees, float leadShare) const {
    if (!gun || !gun->controller || !gun->posSpawnBullet) return -1;
    const PaintBallController& c = *gun->controller;
    // The ball leaves the muzzle along the gun's up axis as it will stand then.
    const float rot = glm::radians(gun->RotationIn(ahead) + errorDegrees);
    // At 0 degrees the gun points up, (0, 1); at 90 degrees it points left, (-1, 0).
    const glm::vec2 dir{-std::sin(rot), std::cos(rot)};
    const glm::vec2 pivot = gun->transform().position();
    const glm::vec2 muzzle = gun->posSpawnBullet->position() - pivot;
    // The muzzle keeps its distance from the pivot as the gun turns, so today's distance is laid
    // along the future direction.
    const glm::vec2 from = pivot + dir * std::sqrt(muzzle.x * muzzle.x + muzzle.y * muzzle.y);
    // Within about 11.5 degrees of vertical a ball gains too little ground sideways; leaving here
    // also keeps the division by dir.x below away from zero.
    if (std::abs(dir.x) < 0.2f) return -1;
    int hit = -1;
    float nearest = std::numeric_limits<float>::infinity();
    for (int i = 0; i < static_cast<int>(c.targets.size()); ++i) {
        const PaintTarget* t = c.targets[static_cast<std::size_t>(i)];
        const float dx = t->transform().position().x - from.x;
        // A level shot at speed 8 covers 4 units in 0.5 seconds. A negative time means the target
        // lies behind the muzzle.
        const float flight = dx / (dir.x * gun->ballSpeed);
        if (flight <= 0.0f || flight > 2.0f) continue;
        const float ballY = from.y + dir.y * gun->ballSpeed * flight;
        // Where a person expects it: where it is, carried on at its speed for a share of the time.
        const float now = t->transform().position().y;
        // With a target at 1.0 moving up at 2, 0.2 seconds ahead, 0.5 of flight and a share of
        // 0.5, the guess is 1 + 2 * 0.7 * 0.5 = 1.7, then held within the target's travel.
        const float expected = std::clamp(now + t->verticalSpeed() * (ahead + flight) * leadShare,
                                          -PaintTarget::TRAVEL, PaintTarget::TRAVEL);
        if (std::abs(ballY - expected) > t->halfHeight) continue;
        // The nearest target on the way takes the ball.
        if (std::abs(dx) < nearest) {
            nearest = std::abs(dx);
            hit = i;
        }
    }
    return hit;
}

void PaintBallAI::FixedUpdate() {
    // A gun given a mind of its own is played by that mind.
    if (!gun || gun->computer || !gun->controller || gun->typeControl != framework::TypeControl::AIControl)
        return;
    if (gun->controller->isEnd) return;
    const float dt = time().fixedDeltaTime;
    if (easy_) {
        wait_ -= dt;
        if (wait_ > 0.0f) return;
        wait_ = computerRandom().Range(gun->minTimeRanShoot, gun->maxTimeRanShoot);
        gun->Tab();
        return;
    }
    // A shot decided on goes off after the reaction time, as a person's thumb would.
    if (fireIn_ >= 0.0f) {
        fireIn_ -= dt;
        if (fireIn_ <= 0.0f) {
            fireIn_ = -1.0f;
            gun->Tab();
        }
        // While a shot is pending no new decision is made and the timer stands still.
        return;
    }
    if (!timer_.Step(dt) || gun->NumberBullet() <= 0) return;
    const float error = computerRandom().Range(-1.0f, 1.0f) * params_.aimErrorDegrees;
    // The error bends only the prediction, not the gun: a poor aim shows as a tap at the wrong
    // moment.
    if (PredictHit(params_.reactionSeconds, error, params_.leadShare) >= 0) fireIn_ = params_.reactionSeconds;
}

namespace {

class PaintBallSimplePlayer : public framework::ComputerPlayer {
public:
    PaintBallSimplePlayer(PaintPlayer& self, PaintBallController& controller)
        : self_(&self), controller_(&controller) {}
    // The tap is let go on the call after it, so holding cannot run on, and the next shot needs a
    // fresh look at the targets.
    framework::SeatCommand Decide(float) override {
        // A tap (down one step, up the next) whenever the gun points at a target.
        if (down_) return down_ = false, framework::SeatCommand{};
        if (self_->NumberBullet() <= 0 || !self_->posSpawnBullet) return {};
        const glm::vec2 dir = self_->transform().up();
        const glm::vec2 from = self_->posSpawnBullet->position();
        if (std::fabs(dir.x) < 1e-3f) return {};
        for (const PaintTarget* t : controller_->targets) {
            const glm::vec2 at = t->transform().position();
            // The direction has length 1, so this is the distance along the barrel's line to the
            // target's column; negative means behind the muzzle.
            const float along = (at.x - from.x) / dir.x;
            if (along > 0.0f && std::fabs(from.y + dir.y * along - at.y) < t->halfHeight) down_ = true;
        }
        return {{0.0f, 0.0f}, down_};
    }

private:
    PaintPlayer* self_;
    PaintBallController* controller_;
    bool down_ = false;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakePaintBallSimplePlayer(framework::MiniGameController& game,
                                                                     int seat) {
    auto* controller = dynamic_cast<PaintBallController*>(&game);
    // Another game or a seat out of range gives null, so the index below is valid.
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->paintPlayers.size())) return nullptr;
    return std::make_unique<PaintBallSimplePlayer>(*controller->paintPlayers[static_cast<std::size_t>(seat)],
                                                   *controller);
}

}  // namespace minigames
