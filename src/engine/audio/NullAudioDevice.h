#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioDevice.h"

namespace engine {

// The silent device for tests and headless runs. It keeps the same bookkeeping as a sound card:
// a clip "plays" for its length on the device's clock (moved by Advance), so IsPlaying answers as
// it would with sound. It also records what played, on which channel, how loud and for how long.
class NullAudioDevice final : public AudioDevice {
public:
    struct PlayRecord {
        int channel = -1;
        const AudioClip* clip = nullptr;
        // The clip's own name, kept as a view (a play copies nothing): valid while the clip
        // lives, as `clip` is.
        std::string_view clipName;
        float volume = 0.0f;  // the channel volume when the clip started
        bool loop = false;
        double startTime = 0.0;  // device clock, seconds
        double endTime = -1.0;   // when it stopped or ran out; -1 while it plays
    };

    // channelLimit: how many channels CreateChannel hands out.
    explicit NullAudioDevice(int channelLimit = 64);

    int CreateChannel() override;
    void ReleaseChannel(int channel) override;
    void Play(int channel, const AudioClip* clip, bool loop) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float GetVolume(int channel) const override;
    void Advance(double seconds) override;
    bool IsAudible() const override { return false; }

    double now() const { return now_; }
    // The last HISTORY_LIMIT plays, oldest first (finished ones carry their end time).
    const std::vector<PlayRecord>& history() const;
    void ClearHistory() {
        history_.clear();
        oldest_ = 0;
    }
    // The clip on the channel while it plays, else null.
    const AudioClip* PlayingClip(int channel) const;
    int channelsInUse() const;

    static constexpr std::size_t HISTORY_LIMIT = 512;

private:
    struct Channel {
        bool used = false;
        const AudioClip* clip = nullptr;
        bool loop = false;
        float volume = 1.0f;
        double startTime = 0.0;
        long long record = -1;  // serial of its history entry
    };
    bool Valid(int channel) const;
    bool PlayingAt(const Channel& c, double time) const;
    void EndRecord(Channel& c, double time);

    std::vector<Channel> channels_;
    int limit_;
    double now_ = 0.0;
    long long serial_ = 0;  // serial of the oldest record is serial_ - history_.size()
    // Reserved at its limit; once full, it is a ring: the oldest record's storage takes the newest
    // (plays allocate nothing and move no records), and history() puts it back in order when asked.
    mutable std::vector<PlayRecord> history_;
    mutable std::size_t oldest_ = 0;  // index of the oldest record
};

}  // namespace engine
