#include "minigames/stick_ball/StickBallAI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "minigames/stick_ball/BallStickBall.h"
#include "minigames/stick_ball/StickBallController.h"
#include "minigames/stick_ball/StickBallPlayer.h"

namespace minigames {

namespace {
// How far off its aim point a paddle lets itself slide before it turns back: a third of the
// paddle either side keeps the ball on the paddle.
constexpr float DEAD_ZONE = 0.3f;
// A ball further off than this many seconds is not worth moving for yet.
constexpr float HORIZON_PER_LOOK = 2.5f;
}  // namespace

void StickBallAI::Begin(bool easy, const framework::ai::LevelParams& params) {
    easy_ = easy;
    params_ = params;
    choice_.SetReaction(params.reactionSeconds);
    choice_.Reset();
    timer_.Reset(params.decisionInterval, computerRandom());
    aim_ = 0.0f;
    aimError_ = 0.0f;
    lastTarget_ = -1;
}

void StickBallAI::FixedUpdate() {
    // A paddle given a mind of its own is played by that mind.
    if (easy_ || !paddle || paddle->computer || !paddle->stickBallController) return;
    StickBallController& c = *paddle->stickBallController;
    if (c.isEnd || paddle->typeControl != framework::TypeControl::AIControl) return;
    const float dt = time().fixedDeltaTime;
    const engine::Transform& t = paddle->transform();
    const glm::vec2 home = c.PosForSpawnPlayer[static_cast<std::size_t>(paddle->seat())].position;
    const glm::vec2 up = t.up(), right = t.right();
    const float horizon = std::max(0.5f, params_.lookAheadSeconds * HORIZON_PER_LOOK);

    // What a person sees: the balls on their way to this side, the first to arrive the most urgent.
    auto arrival = [&](int i) -> float {
        const BallStickBall* b = c.balls[static_cast<std::size_t>(i)];
        if (!b->gameObject().activeInHierarchy()) return -std::numeric_limits<float>::infinity();
        const glm::vec2 v = b->velocity();
        const float closing = -(v.x * up.x + v.y * up.y);
        const glm::vec2 rel = b->transform().position() - home;
        const float gap = rel.x * up.x + rel.y * up.y;
        if (closing <= 0.05f || gap < -0.1f) return -std::numeric_limits<float>::infinity();
        const float seconds = gap / closing;
        if (seconds > horizon) return -std::numeric_limits<float>::infinity();
        // A ball the paddle cannot reach in time is let go for one it can still play.
        const float crossing = rel.x * right.x + rel.y * right.y + (v.x * right.x + v.y * right.y) * seconds;
        const float reach = std::abs(paddle->speed) * (seconds - params_.reactionSeconds) + DEAD_ZONE + 0.85f;
        if (std::abs(std::clamp(crossing, -c.paddleTravel, c.paddleTravel) - paddle->Along()) > reach)
            return -std::numeric_limits<float>::infinity();
        return -seconds;
    };
    const int best = framework::ai::ChooseBest(static_cast<int>(c.balls.size()), arrival);
    const int target = choice_.Step(best, dt);
    if (target != lastTarget_) {
        lastTarget_ = target;
        // A new read of where the ball goes: off by up to the level's aim error.
        aimError_ = computerRandom().Range(-1.0f, 1.0f) * params_.aimErrorDegrees * 0.04f;
    }
    if (!timer_.Step(dt)) return;

    float goal = 0.0f;
    if (target >= 0 && target < static_cast<int>(c.balls.size()) &&
        c.balls[static_cast<std::size_t>(target)]->gameObject().activeInHierarchy()) {
        const BallStickBall* b = c.balls[static_cast<std::size_t>(target)];
        const glm::vec2 v = b->velocity();
        const glm::vec2 rel = b->transform().position() - home;
        const float closing = -(v.x * up.x + v.y * up.y);
        const float gap = rel.x * up.x + rel.y * up.y;
        const float seconds = closing > 0.05f ? std::max(0.0f, gap / closing) : 0.0f;
        const float now = rel.x * right.x + rel.y * right.y;
        const float drift = (v.x * right.x + v.y * right.y) * seconds;
        goal = now + drift * params_.leadShare + aimError_;
    }
    aim_ = std::clamp(goal, -c.paddleTravel, c.paddleTravel);
    // Turning is the only thing a tap does: turn when sliding away from the aim point.
    const float along = paddle->Along();
    const float heading = paddle->moving ? (paddle->speed > 0.0f ? 1.0f : -1.0f) : 0.0f;
    const float off = aim_ - along;
    // A steadier hand (a smaller aim error) holds the paddle closer to its point.
    const float deadZone = std::clamp(DEAD_ZONE * params_.aimErrorDegrees / 8.0f, 0.12f, DEAD_ZONE);
    if (std::abs(off) > deadZone && (heading == 0.0f || off * heading < 0.0f)) paddle->Tab();
}

namespace {

class StickBallSimplePlayer : public framework::ComputerPlayer {
public:
    StickBallSimplePlayer(StickBallPlayer& self, StickBallController& controller, int seat)
        : self_(&self), controller_(&controller), seat_(seat) {}
    framework::SeatCommand Decide(float) override {
        // A tap (down one step, up the next) turns the paddle toward the nearest incoming ball.
        if (down_) return down_ = false, framework::SeatCommand{};
        const glm::vec2 home = controller_->PosForSpawnPlayer[static_cast<std::size_t>(seat_)].position;
        const glm::vec2 up = self_->transform().up(), right = self_->transform().right();
        const BallStickBall* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const BallStickBall* b : controller_->balls) {
            const glm::vec2 rel = b->transform().position() - home;
            if (!b->gameObject().activeInHierarchy() || glm::dot(b->velocity(), up) >= 0.0f ||
                glm::dot(rel, up) < 0.0f)
                continue;
            const float d = glm::length(rel);
            if (d < best) best = d, nearest = b;
        }
        if (!nearest) return {};
        const float off = glm::dot(nearest->transform().position() - home, right) - self_->Along();
        const float heading = self_->moving ? (self_->speed > 0.0f ? 1.0f : -1.0f) : 0.0f;
        down_ = std::fabs(off) > DEAD_ZONE && off * heading <= 0.0f;
        return {{0.0f, 0.0f}, down_};
    }

private:
    static constexpr float DEAD_ZONE = 0.3f;
    StickBallPlayer* self_;
    StickBallController* controller_;
    int seat_;
    bool down_ = false;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeStickBallSimplePlayer(framework::MiniGameController& game,
                                                                     int seat) {
    auto* controller = dynamic_cast<StickBallController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->stickBallPlayers.size()))
        return nullptr;
    return std::make_unique<StickBallSimplePlayer>(
        *controller->stickBallPlayers[static_cast<std::size_t>(seat)], *controller, seat);
}

}  // namespace minigames
