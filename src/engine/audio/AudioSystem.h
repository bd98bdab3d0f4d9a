#pragma once
#include "engine/core/SceneSystem.h"

namespace engine {

class AudioDevice;
struct Time;

// Moves a device's clock with the scene's unscaled time each frame: sounds go on while the game
// is frozen (time scale 0), as they do on a card.
class AudioSystem final : public SceneSystem {
public:
    AudioSystem(const Time& time, AudioDevice& device) : time_(&time), device_(&device) {}
    void FrameUpdate() override;

private:
    const Time* time_;
    AudioDevice* device_;
};

}  // namespace engine
