#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

// A sound output that opens the sound card only when asked (after the first frame is on the
// screen, as opening it is a slow part of starting). Until then it keeps the channels, volumes
// and plays silently, on its own clock, as the silent device does; Open then makes the card's
// channels at the same volumes and starts on the card every clip that is still playing (a
// looping music from its beginning, a short sound a moment late), so nothing asked of it before
// is lost. When the card cannot be opened it stays silent.
class LateAudioDevice final : public AudioDevice {
public:
    using Opener = std::function<std::unique_ptr<AudioDevice>()>;
    // channelLimit: the channels handed out before Open (the card's own count).
    explicit LateAudioDevice(Opener open, int channelLimit);
    ~LateAudioDevice() override;

    // Opens the card (once; later calls do nothing). True when it now plays on the card.
    bool Open();
    bool opened() const { return opened_; }

    int CreateChannel() override;
    void ReleaseChannel(int channel) override;
    void Play(int channel, const AudioClip* clip, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float GetVolume(int channel) const override;
    void Advance(double seconds) override;
    // Silent until opened; then as the card is.
    bool IsAudible() const override { return card_ && card_->IsAudible(); }

private:
    AudioDevice& Current() const { return card_ ? *card_ : const_cast<NullAudioDevice&>(waiting_); }
    // Our channel id -> the current device's id; -1 for a free id.
    int Target(int channel) const;

    Opener open_;
    bool opened_ = false;
    NullAudioDevice waiting_;
    std::unique_ptr<AudioDevice> card_;
    std::vector<int> target_;
    std::vector<bool> loops_;  // whether each channel's last play loops
};

}  // namespace engine
