#pragma once

namespace engine {

class AudioClip;
class AudioDevice;

// One channel of a device with the clip it is set to play, its loop flag and volume, in the way
// game code thinks of a sound source: set a clip, Play, Stop, ask whether it is playing.
class AudioChannel {
public:
    explicit AudioChannel(AudioDevice& device);
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;
    ~AudioChannel();

    const AudioClip* clip() const { return clip_; }
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1, applied at once.
    void SetVolume(float volume);

    // Plays the channel's clip from its beginning (looping when loop is set); no clip: silence.
    void Play();
    // Plays clip once without changing the channel's own clip.
    void PlayOneShot(const AudioClip* clip);
    void Stop();
    bool isPlaying() const;
    // The device channel, -1 when the device had none left (then the channel stays silent).
    int id() const { return id_; }

private:
    AudioDevice* device_;
    int id_;
    const AudioClip* clip_ = nullptr;
    bool loop_ = false;
    float volume_ = 1.0f;
};

}  // namespace engine
