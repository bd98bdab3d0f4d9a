#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : name_(std::move(name)),
      id_(nextClipId.fetch_add(1)),
      frames_(samples.size()),
      samples_(std::move(samples)) {
    std::call_once(once_, [] {});
    rendered_.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, std::size_t frames, Renderer renderer)
    : name_(std::move(name)), id_(nextClipId.fetch_add(1)), frames_(frames), renderer_(std::move(renderer)) {}

const std::vector<int16_t>& AudioClip::samples() const {
    std::call_once(once_, [this] {
        if (renderer_) samples_ = renderer_();
        // The length was promised up front; a renderer that is off by a sample must not change it.
        samples_.resize(frames_, 0);
        rendered_.store(true, std::memory_order_release);
    });
    return samples_;
}

}  // namespace engine
