#include "minigames/truck_puller/TruckPullerComputer.h"

#include "engine/core/Random.h"

namespace minigames {

TruckPullerComputer::TruckPullerComputer(engine::Random& computerStream,
                                         const framework::ai::LevelParams& level, core::ComputerLevel which)
    : framework::ComputerPlayer(computerStream), level_(which) {
    if (which != core::ComputerLevel::Easy) wait_ = level.reactionSeconds * random().Range(0.8f, 1.2f);
}

framework::SeatCommand TruckPullerComputer::Decide(float dt) {
    // A tap is the button going down for one step and coming up on the next.
    wait_ -= dt;
    if (down_) {
        down_ = false;
        return {};
    }
    if (level_ == core::ComputerLevel::Easy) {
        down_ = random().Value() < EASY_TAPS_PER_SECOND * dt;
        return {{0.0f, 0.0f}, down_};
    }
    if (wait_ > 0.0f) return {};
    const float rate = level_ == core::ComputerLevel::Hard ? HARD_TAPS_PER_SECOND : NORMAL_TAPS_PER_SECOND;
    wait_ += random().Range(0.8f, 1.2f) / rate;
    down_ = true;
    return {{0.0f, 0.0f}, true};
}

namespace {

class SteadyTapper : public framework::ComputerPlayer {
public:
    framework::SeatCommand Decide(float dt) override {
        // Down for one step per tap, up until the next one is due.
        wait_ -= dt;
        if (wait_ > 0.0f) return {};
        wait_ += 1.0f / TAPS_PER_SECOND;
        return {{0.0f, 0.0f}, true};
    }

private:
    static constexpr float TAPS_PER_SECOND = 5.5f;
    float wait_ = 0.0f;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeTruckPullerSimplePlayer(framework::MiniGameController&, int) {
    return std::make_unique<SteadyTapper>();
}

}  // namespace minigames
