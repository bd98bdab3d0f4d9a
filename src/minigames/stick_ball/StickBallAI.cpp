#include "minigames/stick_ball/StickBallAI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "minigames/stick_ball/BallStickBall.h"
#include "minigames/stick_ball/StickBallController.h"
#include "minigames/stick_ball/StickBallGun.h"
#include "minigames/stick_ball/StickBallPlayer.h"

namespace minigames {

namespace {
// How far off its aim point a paddle lets itself slide before it turns back: a third of the
// paddle either side keeps the ball on the paddle.
constexpr float DEAD_ZONE = 0.3f;
// A ball further off than this many seconds is not worth moving for yet.
constexpr float HORIZON_PER_LOOK = 2.5f;
// Bounces followed per second of the level's look-ahead.
constexpr float BOUNCES_PER_LOOK = 1.5f;
constexpr float NEVER = std::numeric_limits<float>::infinity();

// The seats' sides by their inward normals, as the arena places them.
glm::vec2 SideUp(const StickBallController& c, int seat) {
    const glm::vec2 home = c.PosForSpawnPlayer[static_cast<std::size_t>(seat)].position;
    const float l = glm::length(home);
    return l > 1e-4f ? -home / l : glm::vec2(0.0f, 1.0f);
}

// When a point at p moving at v first comes within r of c (NEVER if it does not).
float CircleHit(glm::vec2 p, glm::vec2 v, glm::vec2 c, float r) {
    const glm::vec2 d = p - c;
    const float b = glm::dot(d, v);
    if (b >= 0.0f) return NEVER;
    const float a = glm::dot(v, v);
    const float disc = b * b - a * (glm::dot(d, d) - r * r);
    if (a <= 1e-8f || disc < 0.0f) return NEVER;
    return std::max(0.0f, (-b - std::sqrt(disc)) / a);
}
}  // namespace

std::optional<StickBallAI::Arrival> StickBallAI::PredictArrival(const StickBallController& c, int seat,
                                                                glm::vec2 p, glm::vec2 v, float horizon,
                                                                int bounces) {
    // The paddles' faces, and the goal lines (a closed one is a face a ball bounces off).
    const float face = c.paddleLine - c.paddleHalfWidth - c.ballRadius;
    const float wall = c.courtHalf - c.ballRadius;
    float elapsed = 0.0f;
    for (int bounce = 0; bounce <= bounces; ++bounce) {
        float first = NEVER;
        int side = -1;
        glm::vec2 normal{0.0f};
        for (int k = 0; k < 4; ++k) {
            const glm::vec2 up = SideUp(c, k);
            const float toward = -glm::dot(v, up);
            if (toward <= 1e-4f) continue;
            // Another side is left at its goal line (closed, a bounce; open, gone unless its
            // paddle plays it), so a ball into the corner is this paddle's too.
            const StickBallWall* w = c.walls[static_cast<std::size_t>(k)];
            const bool mine = k == seat && !(w && w->closed());
            const float at = mine ? face : wall;
            const float t = std::max(0.0f, (at + glm::dot(p, up)) / toward);
            // A ball into a corner reaches both sides at once: it is either paddle's to play.
            if (t < first - 1e-4f || (mine && t < first + 1e-4f)) first = t, side = k, normal = up;
        }
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f}) {
                const glm::vec2 post{sx * c.courtHalf, sy * c.courtHalf};
                const float t = CircleHit(p, v, post, c.postRadius + c.ballRadius);
                if (t < first) first = t, side = -1, normal = glm::normalize(p + v * t - post);
            }
        if (const float t = CircleHit(p, v, {0.0f, 0.0f}, c.hubRadius + c.ballRadius); t < first)
            first = t, side = -1, normal = glm::normalize(p + v * t);
        if (first == NEVER || elapsed + first > horizon) return std::nullopt;
        elapsed += first;
        p += v * first;
        const StickBallWall* w = side >= 0 ? c.walls[static_cast<std::size_t>(side)] : nullptr;
        const bool closed = w && w->closed();
        if (side == seat && !closed) {
            const glm::vec2 home = c.PosForSpawnPlayer[static_cast<std::size_t>(seat)].position;
            const glm::vec2 right{normal.y, -normal.x};
            return Arrival{elapsed, glm::dot(p - home, right)};
        }
        // Another seat's open side: its paddle may play it, so the way is no longer known.
        if (side >= 0 && !closed) return std::nullopt;
        v -= 2.0f * glm::dot(v, normal) * normal;
    }
    return std::nullopt;
}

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
    const int seat = paddle->seat();
    const glm::vec2 home = c.PosForSpawnPlayer[static_cast<std::size_t>(seat)].position;
    const glm::vec2 right = paddle->transform().right();
    const float horizon = std::max(0.5f, params_.lookAheadSeconds * HORIZON_PER_LOOK);
    const int bounces = static_cast<int>(params_.lookAheadSeconds * BOUNCES_PER_LOOK);
    const float pace = std::abs(paddle->speed);
    const float catchHalf = c.paddleHalfLength + DEAD_ZONE * 0.5f;
    const float along = paddle->Along();

    // What a person sees: the balls on their way to this side and the colour they show. Another
    // seat's ball costs this seat (its points for them, or a life); a white ball, or on the lives
    // court this seat's own, is one to send at the others; on the points court this seat's own
    // ball scores for it if let through.
    struct Candidate {
        int ball;
        Arrival at;
        float value;
    };
    std::array<Candidate, 16> seen{};
    std::size_t count = 0;
    for (std::size_t i = 0; i < c.balls.size() && count < seen.size(); ++i) {
        const BallStickBall* b = c.balls[i];
        if (!b->gameObject().activeInHierarchy()) continue;
        const int owner = b->shownOwner();
        if (owner == seat && !c.livesMap()) continue;
        const auto at = PredictArrival(c, seat, b->transform().position(), b->velocity(), horizon, bounces);
        if (!at) continue;
        // A ball the paddle cannot reach in time is let go for one it can still play.
        const float crossing = std::clamp(at->along, -c.paddleTravel, c.paddleTravel);
        if (std::abs(crossing - along) > pace * (at->seconds - params_.reactionSeconds) + catchHalf) continue;
        const float value = owner >= 0 && owner != seat ? (c.livesMap() ? 3.0f : 2.0f) : 1.0f;
        seen[count++] = Candidate{static_cast<int>(i), Arrival{at->seconds, crossing}, value};
    }
    // The ball to play first: the one that, with the best ball still reachable after it, is worth
    // the most; the sooner on a tie.
    int best = -1;
    float bestWorth = 0.0f, bestSeconds = NEVER;
    for (std::size_t i = 0; i < count; ++i) {
        float after = 0.0f;
        for (std::size_t k = 0; k < count; ++k) {
            if (k == i || seen[k].at.seconds <= seen[i].at.seconds) continue;
            if (std::abs(seen[k].at.along - seen[i].at.along) <=
                pace * (seen[k].at.seconds - seen[i].at.seconds) + catchHalf)
                after = std::max(after, seen[k].value);
        }
        const float worth = seen[i].value + after;
        if (worth > bestWorth + 1e-3f || (worth > bestWorth - 1e-3f && seen[i].at.seconds < bestSeconds)) {
            bestWorth = worth;
            bestSeconds = seen[i].at.seconds;
            best = seen[i].ball;
        }
    }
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
        const glm::vec2 now = b->transform().position();
        const float nowAlong = glm::dot(now - home, right);
        if (const auto at = PredictArrival(c, seat, now, b->velocity(), NEVER, bounces))
            goal = nowAlong + (at->along - nowAlong) * params_.leadShare + aimError_;
        else goal = aim_;
    }
    aim_ = std::clamp(goal, -c.paddleTravel, c.paddleTravel);
    // Turning is the only thing a tap does: turn when sliding away from the aim point.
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
