#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A mono 16-bit sound at SAMPLE_RATE. A clip is either given its samples or a renderer that makes
// them on first use: the length is known at once, so a silent device can time a clip without ever
// synthesising it. Clips are immutable once rendered; rendering is safe from any thread.
// A clip played on a device must outlive that device (the sound bank's clips live for the process).
class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100;
    using Renderer = std::function<std::vector<int16_t>()>;

    AudioClip(std::string name, std::vector<int16_t> samples);
    // frames: the exact sample count the renderer makes (its output is cut or padded to it).
    AudioClip(std::string name, std::size_t frames, Renderer renderer);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // Process-unique id (devices key their converted copies by it).
    uint64_t id() const { return id_; }
    std::size_t frames() const { return frames_; }
    // Seconds.
    float length() const { return static_cast<float>(frames_) / SAMPLE_RATE; }
    // The samples; renders them on the first call.
    const std::vector<int16_t>& samples() const;
    bool rendered() const { return rendered_.load(std::memory_order_acquire); }

private:
    std::string name_;
    uint64_t id_;
    std::size_t frames_;
    Renderer renderer_;
    mutable std::once_flag once_;
    mutable std::vector<int16_t> samples_;
    mutable std::atomic<bool> rendered_{false};
};

}  // namespace engine
