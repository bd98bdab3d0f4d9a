/*
 * Turns what a computer seat can see of the track into a direction for its stick. Decide goes
 * either to a random heading or to a scoring of lanes. For the scoring, LookAhead must first
 * refill the shared list of crates, which ClearAhead then reads for each lane and for the steps
 * across to it. The chosen lane is kept between timer ticks, while the steering towards it is
 * worked out on each call. A simpler scripted player at the end reads the controller's crates
 * directly.
 */
#include "minigames/run/RunComputer.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "minigames/run/RunBox.h"
#include "minigames/run/RunController.h"
#include "minigames/run/RunPlayer.h"

namespace minigames {

namespace {
// Half the view's width: crates further ahead are not on screen yet.
constexpr float VIEW_HALF = 8.89f;
}  // namespace

RunComputer::RunComputer(RunPlayer& self, RunController& controller, const framework::ai::LevelParams& level,
                         core::ComputerLevel which)
    : self_(&self),
      controller_(&controller),
      level_(level),
      easy_(which == core::ComputerLevel::Easy),
      hard_(which == core::ComputerLevel::Hard) {
    timer_.Reset(level_.decisionInterval, self.computerRandom());
    lane_.SetReaction(level_.reactionSeconds);
}

framework::SeatCommand RunComputer::Decide(float dt) {
    return {easy_ ? DecideEasy(dt) : DecideBetter(dt), false};
}

glm::vec2 RunComputer::DecideEasy(float dt) {
    // Starting from zero, the first call picks a heading at once. Adding the interval rather than
    // setting it carries any overshoot into the next turn.
    wait_ -= dt;
    if (wait_ <= 0.0f) {
        wait_ += TURN_SECONDS;
        dirAI_ = glm::normalize(glm::vec2(1.0f, self_->computerRandom().Range(-MAX_SLOPE, MAX_SLOPE)));
    }
    return dirAI_;
}

float RunComputer::LaneY(int k) const {
    // The outermost lane centres keep the runner 0.08 off the rails. With the default sizes this
    // is 2.04, so the eleven lanes run from -2.04 to 2.04, about 0.41 apart.
    const float top = controller_->trackHalf - self_->radius - 0.08f;
    return -top + 2.0f * top * static_cast<float>(k) / static_cast<float>(LANES - 1);
}

void RunComputer::LookAhead() {
    const glm::vec2 at = self_->transform().position();
    const float seen = controller_->ViewX() + VIEW_HALF;
    const float room = controller_->boxHalf + self_->radius + 0.06f;
    ahead_.clear();
    // Room to spare, so that a list that grows during play does not grow this one each time.
    if (ahead_.capacity() < controller_->boxes.size())
        ahead_.reserve(std::max<std::size_t>(32, 2 * controller_->boxes.size()));
    for (const RunBox* b : controller_->boxes) {
        if (!b->gameObject().activeSelf()) continue;
        const glm::vec2 p = b->transform().position();
        // A crate level with the runner or just behind still counts until it is a full clearance
        // back, because moving sideways could still hit it.
        if (p.x > seen || p.x < at.x - room) continue;
        ahead_.push_back(p);
    }
}

float RunComputer::ClearAhead(float y, float reach) const {
    const glm::vec2 at = self_->transform().position();
    const float room = controller_->boxHalf + self_->radius + 0.06f;
    float clear = reach;
    for (const glm::vec2 p : ahead_)
        if (std::fabs(p.y - y) < room) clear = std::min(clear, std::max(0.0f, p.x - at.x - room));
    return clear;
}

glm::vec2 RunComputer::DecideBetter(float dt) {
    const glm::vec2 at = self_->transform().position();
    const float reach = 3.0f + level_.lookAheadSeconds * 4.0f;
    LookAhead();
    if (timer_.Step(dt) || best_ < 0) {
        float bestScore = -1e9f;
        for (int k = 0; k < LANES; ++k) {
            const float y = LaneY(k);
            // Each unit of sideways travel costs 0.8 of clear distance, so a far lane has to be
            // clearly better to win.
            float score = ClearAhead(y, reach) - std::fabs(y - at.y) * 0.8f;
            // Getting there: the lanes on the way must be clear for as long as the crossing takes.
            const float step = y > at.y ? 0.3f : -0.3f;
            // Checks the way across every 0.3 units. A spot w away needs w + 0.5 clear ahead, and
            // each one that falls short costs 3.
            for (float w = at.y + step; step > 0.0f ? w < y : w > y; w += step)
                if (ClearAhead(w, reach) < std::fabs(w - at.y) + 0.5f) score -= 3.0f;
            // A small bonus for the present lane stops the runner from switching between lanes
            // that score almost the same.
            if (k == lane_.current()) score += 0.3f;
            if (score > bestScore) {
                bestScore = score;
                best_ = k;
            }
        }
    }
    const int target = lane_.Step(best_, dt);
    if (target < 0) return {1.0f, 0.0f};
    const float dy = LaneY(target) - at.y;
    if (std::fabs(dy) < 0.05f) return {1.0f, 0.0f};
    // Cut across harder when the crate ahead is near.
    const float ahead = ClearAhead(at.y, reach);
    // Less forward means a steeper cut. With 2.25 clear, Hard gets 0.5 and the others 0.75, so
    // Hard turns across sooner. The lower limit keeps some forward motion.
    const float forward = std::clamp(ahead / (hard_ ? 4.5f : 3.0f), 0.35f, 1.2f);
    return glm::normalize(glm::vec2(forward, dy));
}

namespace {

class RunSimplePlayer : public framework::ComputerPlayer {
public:
    RunSimplePlayer(RunPlayer& self, RunController& controller) : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        const float room = controller_->boxHalf + self_->radius;
        const RunBox* nearest = nullptr;
        float best = LOOK_AHEAD;
        for (const RunBox* b : controller_->boxes) {
            if (!b->gameObject().activeSelf()) continue;
            const glm::vec2 p = b->transform().position();
            const float ahead = p.x - me.x;
            if (ahead > 0.0f && ahead < best && std::fabs(p.y - me.y) < room) best = ahead, nearest = b;
        }
        if (!nearest) return {{1.0f, 0.0f}, false};
        // Across to the side of the crate it is already on, unless the track ends there.
        float side = me.y >= nearest->transform().position().y ? 1.0f : -1.0f;
        // Changes side when passing there would bring the runner's edge beyond the track.
        if (std::fabs(me.y + side * room) > controller_->trackHalf - self_->radius) side = -side;
        return {glm::normalize(glm::vec2(1.0f, side)), false};
    }

private:
    static constexpr float LOOK_AHEAD = 3.0f;
    RunPlayer* self_;
    RunController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeRunSimplePlayer(framework::MiniGameController& game,
                                                               int seat) {
    auto* controller = dynamic_cast<RunController*>(&game);
    // Returns null for another game's controller or a seat without a runner.
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->runPlayers.size())) return nullptr;
    return std::make_unique<RunSimplePlayer>(*controller->runPlayers[static_cast<std::size_t>(seat)],
                                             *controller);
}

}  // namespace minigames
