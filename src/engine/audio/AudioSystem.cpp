/*
 * Passes each frame's unscaled delta time to the device's clock.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::FrameUpdate() { device_->Advance(time_->unscaledDeltaTime); }

}  // namespace engine
