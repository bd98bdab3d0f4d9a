/*
 * Imitates a sound card on a clock moved by Advance: a clip counts as playing until its start time
 * plus its length. Each play is also logged in history_, which becomes a ring once it holds
 * HISTORY_LIMIT entries, with oldest_ marking the earliest. A channel remembers the serial number
 * of its log entry, so that Stop and Advance can fill in the end time later.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

// A negative limit becomes 0, and CreateChannel then returns -1.
NullAudioDevice::NullAudioDevice(int channelLimit) : limit_(std::max(0, channelLimit)) {
    history_.reserve(HISTORY_LIMIT);
}

bool NullAudioDevice::Valid(int channel) const {
    return channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[channel].used;
}

int NullAudioDevice::CreateChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (!channels_[i].used) {
            // A reused channel starts from defaults, so the volume of its previous holder does not
            // carry over.
            channels_[i] = Channel{};
            channels_[i].used = true;
            return static_cast<int>(i);
        }
    if (static_cast<int>(channels_.size()) >= limit_) return -1;
    channels_.push_back(Channel{});
    channels_.back().used = true;
    return static_cast<int>(channels_.size()) - 1;
}

void NullAudioDevice::ReleaseChannel(int channel) {
    if (!Valid(channel)) return;
    Stop(channel);
    channels_[channel].used = false;
}

// The end is exclusive: a 2 second clip started at 10 is playing at 11.9 but not at 12. A looping
// clip has no end.
bool NullAudioDevice::PlayingAt(const Channel& c, double time) const {
    if (c.clip == nullptr) return false;
    return c.loop || time < c.startTime + c.clip->length();
}

// Turns a serial number into a ring position. After 10 plays with 4 kept, first is 6, so record 7
// sits one place after oldest_, while record 5 has been overwritten and is skipped.
void NullAudioDevice::EndRecord(Channel& c, double time) {
    if (c.record < 0) return;
    const long long first = serial_ - static_cast<long long>(history_.size());
    if (c.record >= first) {
        PlayRecord& r = history_[(oldest_ + static_cast<std::size_t>(c.record - first)) % history_.size()];
        // A negative end time marks a play still open; an end already written is kept.
        if (r.endTime < 0.0) r.endTime = time;
    }
    c.record = -1;
}

void NullAudioDevice::Play(int channel, const AudioClip* clip, bool loop) {
    if (!Valid(channel)) return;
    // Closes the previous play's record before the clip is replaced. It comes before the null
    // test, so a null clip still stops the channel.
    Stop(channel);
    if (clip == nullptr) return;
    Channel& c = channels_[channel];
    c.clip = clip;
    c.loop = loop;
    c.startTime = now_;
    if (history_.size() < HISTORY_LIMIT) {
        history_.push_back(PlayRecord{channel, clip, clip->name(), c.volume, loop, now_, -1.0});
    } else {
        // The ring is full: the earliest entry is overwritten and the next one becomes the oldest.
        PlayRecord& r = history_[oldest_];
        oldest_ = (oldest_ + 1) % history_.size();
        r.channel = channel;
        r.clip = clip;
        r.clipName = clip->name();
        r.volume = c.volume;
        r.loop = loop;
        r.startTime = now_;
        r.endTime = -1.0;
    }
    c.record = serial_++;
}

void NullAudioDevice::Stop(int channel) {
    if (!Valid(channel)) return;
    Channel& c = channels_[channel];
    if (c.clip != nullptr) {
        // A loop ends when it is stopped, a one-shot no later than its own length allows.
        const double naturalEnd = c.loop ? now_ : std::min(now_, c.startTime + c.clip->length());
        EndRecord(c, naturalEnd);
    }
    c.clip = nullptr;
    c.loop = false;
}

bool NullAudioDevice::IsPlaying(int channel) const {
    return Valid(channel) && PlayingAt(channels_[channel], now_);
}

const AudioClip* NullAudioDevice::PlayingClip(int channel) const {
    return IsPlaying(channel) ? channels_[channel].clip : nullptr;
}

void NullAudioDevice::SetVolume(int channel, float volume) {
    if (Valid(channel)) channels_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

float NullAudioDevice::GetVolume(int channel) const {
    return Valid(channel) ? channels_[channel].volume : 0.0f;
}

void NullAudioDevice::Advance(double seconds) {
    if (seconds <= 0.0) return;
    now_ += seconds;
    // A clip that ran out leaves its channel, as it would on a card.
    for (Channel& c : channels_)
        if (c.used && c.clip != nullptr && !PlayingAt(c, now_)) {
            // Logs the clip's own end, not the clock: a 1 second clip started at 5 ends at 6, even
            // if this step went from 5.9 to 6.1.
            EndRecord(c, c.startTime + c.clip->length());
            c.clip = nullptr;
        }
}

const std::vector<NullAudioDevice::PlayRecord>& NullAudioDevice::history() const {
    // Turns the ring so that callers read it from oldest to newest. Resetting oldest_ to 0 keeps
    // the positions worked out in EndRecord correct.
    if (oldest_ != 0) {
        std::rotate(history_.begin(), history_.begin() + static_cast<std::ptrdiff_t>(oldest_),
                    history_.end());
        oldest_ = 0;
    }
    return history_;
}

int NullAudioDevice::channelsInUse() const {
    return static_cast<int>(
        std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.used; }));
}

}  // namespace engine
