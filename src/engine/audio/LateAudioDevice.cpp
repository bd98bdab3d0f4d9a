/*
 * Routes calls through target_, which maps the ids callers hold to ids of the current device: the
 * silent one at first, the card after a successful Open. Open rewrites that table in place, so
 * callers keep their ids across the switch. Calls on a free id do nothing, or return false or 0.
 */
#include "engine/audio/LateAudioDevice.h"

#include <algorithm>

namespace engine {

LateAudioDevice::LateAudioDevice(Opener open, int channelLimit)
    : open_(std::move(open)), waiting_(channelLimit) {}

LateAudioDevice::~LateAudioDevice() = default;

int LateAudioDevice::Target(int channel) const {
    return channel >= 0 && channel < static_cast<int>(target_.size()) ? target_[channel] : -1;
}

bool LateAudioDevice::Open() {
    if (opened_) return card_ != nullptr;
    // Set before the attempt, so a failed opener is not tried again.
    opened_ = true;
    std::unique_ptr<AudioDevice> card = open_ ? open_() : nullptr;
    open_ = nullptr;
    if (!card) return false;
    for (int& t : target_) {
        if (t < 0) continue;
        const int from = t;
        t = card->CreateChannel();
        if (t < 0) continue;
        card->SetVolume(t, waiting_.GetVolume(from));
        // The loop walks references, so the index into loops_ is recovered from the address of t.
        const auto i = static_cast<std::size_t>(&t - target_.data());
        // A one-shot that has already run out gives null here and is not started again.
        if (const AudioClip* clip = waiting_.PlayingClip(from)) card->Play(t, clip, loops_[i]);
        waiting_.ReleaseChannel(from);
    }
    // Assigned after the loop, since from this point Current() is the card and the table must
    // already hold the card's ids.
    card_ = std::move(card);
    return true;
}

int LateAudioDevice::CreateChannel() {
    const int t = Current().CreateChannel();
    if (t < 0) return -1;
    // The lowest free id is reused. With target_ at {4, -1, 2}, a new device channel 7 is stored
    // at index 1 and the caller gets 1. Otherwise both vectors grow together, so each id has its
    // loop flag.
    auto free = std::find(target_.begin(), target_.end(), -1);
    if (free == target_.end()) {
        target_.push_back(-1);
        loops_.push_back(false);
        free = target_.end() - 1;
    }
    *free = t;
    return static_cast<int>(free - target_.begin());
}

void LateAudioDevice::ReleaseChannel(int channel) {
    const int t = Target(channel);
    if (t < 0) return;
    Current().ReleaseChannel(t);
    target_[channel] = -1;
}

void LateAudioDevice::Play(int channel, const AudioClip* clip, bool loop) {
    const int t = Target(channel);
    if (t < 0) return;
    loops_[static_cast<std::size_t>(channel)] = loop;
    Current().Play(t, clip, loop);
}

void LateAudioDevice::Stop(int channel) {
    if (const int t = Target(channel); t >= 0) Current().Stop(t);
}

bool LateAudioDevice::IsPlaying(int channel) const {
    const int t = Target(channel);
    return t >= 0 && Current().IsPlaying(t);
}

void LateAudioDevice::SetVolume(int channel, float volume) {
    if (const int t = Target(channel); t >= 0) Current().SetVolume(t, volume);
}

float LateAudioDevice::GetVolume(int channel) const {
    const int t = Target(channel);
    return t >= 0 ? Current().GetVolume(t) : 0.0f;
}

void LateAudioDevice::Advance(double seconds) { Current().Advance(seconds); }

}  // namespace engine
