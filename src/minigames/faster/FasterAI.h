#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"

namespace framework {
class MiniGameController;
}

namespace minigames {

class FasterPlayer;

// A computer hand. Easy slaps at random moments, whatever the box shows. Normal and Hard watch
// the box like a person: when it stops on coins they slap after their reaction time (a little
// different every time), and they leave the bomb alone. They only ever tap.
class FasterAI : public engine::Behaviour {
public:
    FasterPlayer* player = nullptr;

    void Begin(bool easy, const framework::ai::LevelParams& params);
    void FixedUpdate() override;

private:
    bool easy_ = true;
    framework::ai::LevelParams params_;
    float wait_ = 0.0f;
    // The stop being reacted to (the box's roll count) and the seconds left before the slap.
    int seenRoll_ = -1;
    float reactLeft_ = -1.0f;
};

// The simple scripted player: slaps the moment the box stops on coins, and leaves the bomb alone.
std::unique_ptr<framework::ComputerPlayer> MakeFasterSimplePlayer(framework::MiniGameController& game,
                                                                  int seat);

}  // namespace minigames
