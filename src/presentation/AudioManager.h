#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "presentation/SoundType.h"

namespace engine {
class AudioChannel;
class AudioClip;
class AudioDevice;
}  // namespace engine

namespace presentation {

// One entry of the sound table: the clip of a SoundType and its own loudness factor (0..1).
struct AudioInfo {
    SoundType type = SoundType::Click;
    const engine::AudioClip* clip = nullptr;
    float volume = 0.0f;
};

// Where the player's volumes (0..100) come from. The profile plugs in here; unset functions read 100,
// the value of a first start.
struct VolumeSource {
    std::function<int()> musicVolume;
    std::function<int()> soundVolume;
};

// The game's one sound service: a looping music channel chosen by MusicType, a small pool of
// one-shot channels for SoundType sounds, a per-seat dice-roll loop and a per-seat car-engine loop.
// Reached through AudioManager::Ins while it lives. All calls come from the main thread.
class AudioManager {
public:
    static AudioManager* Ins;
    static constexpr int SEAT_COUNT = 4;

    // The device must outlive the manager. The clips come from the process-wide sound bank.
    explicit AudioManager(engine::AudioDevice& device, VolumeSource volumes = {});
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // Lets the profile supply the volumes once it exists.
    void SetVolumeSource(VolumeSource volumes);

    void PlaySound(SoundType type);
    void PlayMusic(MusicType type);
    // Starts the music channel again with its current clip (replay).
    void OnMusic();
    void OffMusic();
    // volume 0..100. The sound volume only changes sounds already playing (every PlaySound applies
    // the profile's value again); the music volume applies at once.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    void SetUpMute(bool isMuteSound, bool isMuteMusic);
    // Stops every one-shot channel that is playing.
    void TurnOffSound();
    void PlaySoundRoll(int idxSound);
    void TurnOffSoundRoll(int idxSound);
    // Starts the seat's engine loop unless it is already playing.
    void PlaySoundRacing(int idx);
    void TurnOffSoundRacing(int idx);
    // Plays on a dedicated channel, cutting off what it played before, at the entry's volume x 0.7.
    void PlaySoundCompulsory(SoundType type);
    // The first entry of infors for type, or an empty entry (no clip, volume 0).
    AudioInfo GetClip(SoundType type) const;
    // A free channel of the one-shot pool (growing it up to maxAudioSource), or null.
    engine::AudioChannel* GetAudioSource();

    // State, named as the rest of the game knows it.
    std::vector<AudioInfo> infors;
    int maxAudioSource = 6;
    // The one-shot pool, in the order it grew (the channels live in channelStore_).
    std::vector<engine::AudioChannel*> audios;
    std::unique_ptr<engine::AudioChannel> musicAudio;
    bool isMuteSound = false;
    bool isMuteMusic = false;
    MusicType type = MusicType::BGMusicMain;
    const engine::AudioClip* BGHome = nullptr;
    const engine::AudioClip* BGIsland = nullptr;
    const engine::AudioClip* BG1002 = nullptr;
    const engine::AudioClip* BGFever = nullptr;
    const engine::AudioClip* BGInGame = nullptr;
    const engine::AudioClip* BGGame02 = nullptr;
    const engine::AudioClip* BGMusicMain = nullptr;
    std::unique_ptr<engine::AudioChannel> audioSourceCompul;
    std::array<std::unique_ptr<engine::AudioChannel>, SEAT_COUNT> rollSource;
    std::array<std::unique_ptr<engine::AudioChannel>, SEAT_COUNT> racingSources;

private:
    int MusicVolume() const;
    int SoundVolume() const;
    const engine::AudioClip* MusicClip(MusicType music) const;
    void StopRacingLoops();
    void StartLoop(engine::AudioChannel* channel, float loudness);

    engine::AudioDevice* device_;
    VolumeSource volumes_;
    float rollVolume_ = 1.0f;
    float racingVolume_ = 1.0f;
    // Storage for the one-shot channels, made empty with the manager and filled as the pool grows.
    std::unique_ptr<std::optional<engine::AudioChannel>[]> channelStore_;
    int storeSize_ = 0;
};

}  // namespace presentation
