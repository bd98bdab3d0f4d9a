#include "minigames/racing_boiz/RacingBoizAI.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ai/Steering.h"
#include "minigames/racing_boiz/RacingBoizController.h"
#include "minigames/racing_boiz/RacingBoizPlayer.h"

namespace minigames {

namespace {
// How each level reads the road: the base distance it looks ahead, the extra per unit of speed,
// the corner it sees coming, and the speed it takes a sharp corner at.
struct LineSkill {
    float lookBase;
    float lookPerSpeed;
    float cornerLook;
    float cornerSpeed;
    float insideLine;
};
constexpr LineSkill NORMAL{1.8f, 0.4f, 2.2f, 3.0f, 0.0f};
constexpr LineSkill HARD{2.0f, 0.45f, 3.0f, 2.85f, 0.35f};
}  // namespace

void RacingBoizAI::OnShow(RacingBoizPlayer* owner, core::ComputerLevel level,
                          const framework::ai::LevelParams& params) {
    player = owner;
    level_ = level;
    params_ = params;
    engine::Random& stream = computerRandom();
    const uint64_t high = stream.NextUInt();  // two statements: the order of the draws is fixed
    rng_.Seed((high << 32) | stream.NextUInt());
    timer_.Reset(params.decisionInterval, rng_);
    aimError_ = 0.0f;
    // Every driver has a day of its own: a line a little tighter or wider than the others'.
    lookJitter_ = rng_.Range(-0.3f, 0.3f);
}

glm::vec2 RacingBoizAI::LineStick(bool& coast) {
    const RacingBoizController& c = *player->controller;
    const RacingTrack& track = c.track();
    const LineSkill& skill = level_ == core::ComputerLevel::Hard ? HARD : NORMAL;
    const glm::vec2 pos = player->transform().position();
    const glm::vec2 v = player->rb ? player->rb->velocity() : glm::vec2(0.0f);
    const float speed = glm::length(v);
    const float s = track.Wrap(player->progress);
    const float look = skill.lookBase + lookJitter_ + skill.lookPerSpeed * speed;
    glm::vec2 aim = track.PointAt(s + look);
    // The corner coming up: how sharp, and which way.
    const float turn = track.TurnAhead(s, skill.cornerLook);
    const glm::vec2 here = track.DirectionAt(s), there = track.DirectionAt(s + skill.cornerLook);
    const float side = here.x * there.y - here.y * there.x;  // > 0: a left turn
    if (skill.insideLine > 0.0f && turn > 25.0f) {
        const glm::vec2 d = track.DirectionAt(s + look);
        aim += glm::vec2(-d.y, d.x) * (side > 0.0f ? 1.0f : -1.0f) * skill.insideLine *
               std::min(1.0f, turn / 90.0f);
    }
    // A car close ahead: pass it on the side with more room.
    for (const RacingBoizPlayer* other : c.racingBoizPlayers) {
        if (other == player || other->aboveBridge != player->aboveBridge) continue;
        const glm::vec2 to = other->transform().position() - pos;
        const float dist = glm::length(to);
        if (dist < 0.2f || dist > 1.4f || glm::dot(to, player->transform().up()) < dist * 0.7f) continue;
        const RacingTrack::Projection at = track.Project(other->transform().position(), other->segment, 6);
        const glm::vec2 d = track.DirectionAt(at.s);
        aim += glm::vec2(-d.y, d.x) * (at.offset > 0.0f ? -0.8f : 0.8f);
    }
    // Lift off before a sharp corner until the car is slow enough for it.
    const float corner = std::clamp((turn - 35.0f) / 85.0f, 0.0f, 1.0f);
    const float safe = 3.0f - (3.0f - skill.cornerSpeed) * corner;
    coast = speed > safe + 0.1f;
    return framework::ai::Seek(pos, aim);
}

framework::SeatCommand RacingBoizAI::Decide(float dt) {
    framework::SeatCommand cmd;
    if (!player || !player->controller) return cmd;
    const glm::vec2 pos = player->transform().position();
    if (level_ == core::ComputerLevel::Easy) {
        if (player->target) cmd.stick = framework::ai::Seek(pos, player->target->position());
        return cmd;
    }
    if (timer_.Step(dt)) aimError_ = (rng_.Value() * 2.0f - 1.0f) * params_.aimErrorDegrees;
    bool coast = false;
    glm::vec2 stick = LineStick(coast);
    if (coast) return cmd;
    const float a = glm::radians(aimError_);
    stick = {stick.x * std::cos(a) - stick.y * std::sin(a), stick.x * std::sin(a) + stick.y * std::cos(a)};
    cmd.stick = stick;
    return cmd;
}

}  // namespace minigames

namespace minigames {

namespace {

// What a new player does first: full stick at the road a few car lengths ahead, all the way round,
// never lifting.
class RacingSimplePlayer : public framework::ComputerPlayer {
public:
    explicit RacingSimplePlayer(RacingBoizPlayer& car) : car_(&car) {}
    framework::SeatCommand Decide(float) override {
        if (!car_->controller) return {};
        const RacingTrack& track = car_->controller->track();
        if (track.empty()) return {};
        const glm::vec2 me = car_->transform().position();
        return {framework::ai::Seek(me, track.PointAt(track.Wrap(car_->progress) + LOOK_AHEAD)), false};
    }

private:
    static constexpr float LOOK_AHEAD = 3.0f;
    RacingBoizPlayer* car_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeRacingSimplePlayer(framework::MiniGameController& game,
                                                                  int seat) {
    auto* controller = dynamic_cast<RacingBoizController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->racingBoizPlayers.size()))
        return nullptr;
    return std::make_unique<RacingSimplePlayer>(
        *controller->racingBoizPlayers[static_cast<std::size_t>(seat)]);
}

}  // namespace minigames
