#pragma once
#include <memory>

namespace engine {

class AudioClip;

// The sound output: a fixed set of channels, each playing at most one clip at a time, once or
// looping, at its own volume (0..1). Channel ids are small integers handed out by CreateChannel.
// Calls come from the main thread. A channel id that the device never handed out is ignored.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A new channel, or -1 when the device has none left (a play on -1 is dropped).
    virtual int CreateChannel() = 0;
    // Stops the channel and gives it back for a later CreateChannel.
    virtual void ReleaseChannel(int channel) = 0;
    // Starts clip from its beginning on the channel, cutting what it played before.
    // A null clip only stops the channel.
    virtual void Play(int channel, const AudioClip* clip, bool loop) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // 0..1; applies at once, also to a clip already playing.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual float GetVolume(int channel) const = 0;
    // Advances the device's clock by seconds (the silent device ends clips by it; a sound card
    // keeps its own time and ignores it).
    virtual void Advance(double seconds) = 0;
    // True when sound really comes out of a speaker.
    virtual bool IsAudible() const = 0;
};

// Opens the sound card through SDL_mixer, or, when headless is set or the card cannot be opened,
// the silent device (logging one line in the second case).
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless);

}  // namespace engine
