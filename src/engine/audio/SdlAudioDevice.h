#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// The sound card through SDL_mixer: 44.1 kHz, 16-bit mono (SDL converts to what the card wants).
// Each of our channels is one mixer channel; the channels are summed with headroom and the sum
// is soft-limited (MixLimiter.h), so loud sounds together never clip hard. A clip is handed to
// the mixer the first time it plays and kept until the device closes, so clips must outlive the
// device.
class SdlAudioDevice final : public AudioDevice {
public:
    // Enough for the one-shot pool, music, the compulsory channel, eight seat loops and spares.
    static constexpr int CHANNEL_COUNT = 32;

    // Opens the card; null (with the reason in error) when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string* error);
    struct OpenedKey {};  // only Open makes a device
    explicit SdlAudioDevice(OpenedKey) {}
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int CreateChannel() override;
    void ReleaseChannel(int channel) override;
    void Play(int channel, const AudioClip* clip, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float GetVolume(int channel) const override;
    void Advance(double) override {}
    bool IsAudible() const override { return true; }

private:
    bool Valid(int channel) const;
    Mix_Chunk* ChunkOf(const AudioClip& clip);

    std::vector<bool> used_ = std::vector<bool>(CHANNEL_COUNT, false);
    std::vector<float> volume_ = std::vector<float>(CHANNEL_COUNT, 1.0f);
    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
};

}  // namespace engine
