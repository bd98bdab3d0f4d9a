/*
 * Claims one device channel on construction and releases it on destruction, so the device must
 * outlive this object. With id -1 the device calls are skipped, while clip, loop flag and volume
 * are still stored.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"

namespace engine {

AudioChannel::AudioChannel(AudioDevice& device) : device_(&device), id_(device.CreateChannel()) {}

AudioChannel::~AudioChannel() {
    if (id_ >= 0) device_->ReleaseChannel(id_);
}

void AudioChannel::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (id_ >= 0) device_->SetVolume(id_, volume_);
}

void AudioChannel::Play() {
    if (id_ < 0) return;
    // Sent before the clip starts, so it begins at the stored volume.
    device_->SetVolume(id_, volume_);
    device_->Play(id_, clip_, loop_);
}

void AudioChannel::PlayOneShot(const AudioClip* clip) {
    if (id_ < 0) return;
    device_->SetVolume(id_, volume_);
    device_->Play(id_, clip, false);
}

void AudioChannel::Stop() {
    if (id_ >= 0) device_->Stop(id_);
}

bool AudioChannel::isPlaying() const { return id_ >= 0 && device_->IsPlaying(id_); }

}  // namespace engine
