/*
 * Picks the sound output: silent when headless, otherwise the SDL device, with silence again as
 * the fallback, so the caller gets a device either way.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless) {
    if (headless) return std::make_unique<NullAudioDevice>();
    std::string error;
    if (auto card = SdlAudioDevice::Open(&error)) return card;
    Log::Info("No sound device ({}); the game runs silently", error);
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine
