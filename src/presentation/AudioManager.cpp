/*
 * Plays the game's sounds and music, with volumes read from the profile's callbacks when something
 * starts. The constructor fills the clip table from the sound bank, creates the music and seat
 * channels and reserves room for the one-shot pool. A one-shot sound looks up its table entry,
 * takes an idle pool channel and is dropped if there is none. Music, the seat loops and the
 * compulsory sound have channels of their own, so they never compete for the pool. The mute flags
 * are tested when a one-shot, compulsory or music request arrives and do not stop what is already
 * playing.
 */
#include "presentation/AudioManager.h"

#include <optional>

#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "presentation/SoundBank.h"

namespace presentation {

AudioManager* AudioManager::Ins = nullptr;

namespace {
constexpr int DEFAULT_VOLUME = 100;  // the profile's value on a first start
constexpr float COMPULSORY_FACTOR = 0.7f;
}  // namespace

AudioManager::AudioManager(engine::AudioDevice& device, VolumeSource volumes)
    : device_(&device), volumes_(std::move(volumes)) {
    // The first manager keeps the slot: a second one made while it lives works, but is not
    // reachable through Ins.
    if (Ins == nullptr) Ins = this;
    const SoundBank& bank = SoundBank::Get();
    // A silent device only needs the clips' lengths; a card gets the samples made in the background.
    if (device.IsAudible()) bank.StartBackgroundRender();
    infors.reserve(SOUND_TYPE_COUNT);
    // Casting 0 to SOUND_TYPE_COUNT - 1 relies on the SoundType values being contiguous from 0.
    for (int i = 0; i < SOUND_TYPE_COUNT; ++i) {
        const SoundType t = static_cast<SoundType>(i);
        infors.push_back(AudioInfo{t, &bank.Sound(t), bank.Loudness(t)});
    }
    BGHome = &bank.Music(MusicType::BGHome);
    BGIsland = &bank.Music(MusicType::BGIsland);
    BG1002 = &bank.Music(MusicType::BG1002);
    BGFever = &bank.Music(MusicType::BGFever);
    BGInGame = &bank.Music(MusicType::BGInGame);
    BGGame02 = &bank.Music(MusicType::BGGame02);
    BGMusicMain = &bank.Music(MusicType::BGMusicMain);

    musicAudio = std::make_unique<engine::AudioChannel>(device);
    musicAudio->SetLoop(true);
    musicAudio->SetVolume(MusicVolume() / 100.0f);
    // The seat loops come with the scene: one per seat, set to loop, started and stopped on demand.
    rollVolume_ = SoundBank::DICE_ROLL_LOUDNESS;
    racingVolume_ = SoundBank::CAR_ENGINE_LOUDNESS;
    for (int s = 0; s < SEAT_COUNT; ++s) {
        rollSource[s] = std::make_unique<engine::AudioChannel>(device);
        rollSource[s]->SetClip(&bank.DiceRollLoop());
        rollSource[s]->SetLoop(true);
        racingSources[s] = std::make_unique<engine::AudioChannel>(device);
        racingSources[s]->SetClip(&bank.CarEngineLoop());
        racingSources[s]->SetLoop(true);
    }
    // Room for the whole one-shot pool, so that growing it during play allocates nothing.
    channelStore_ =
        std::make_unique<std::optional<engine::AudioChannel>[]>(static_cast<std::size_t>(maxAudioSource));
    // maxAudioSource is public and can change later, so the real array length is kept separately
    // to bound the pool.
    storeSize_ = maxAudioSource;
    audios.reserve(static_cast<std::size_t>(maxAudioSource));
}

AudioManager::~AudioManager() {
    if (Ins == this) Ins = nullptr;
}

void AudioManager::SetVolumeSource(VolumeSource volumes) { volumes_ = std::move(volumes); }

int AudioManager::MusicVolume() const {
    return volumes_.musicVolume ? volumes_.musicVolume() : DEFAULT_VOLUME;
}
int AudioManager::SoundVolume() const {
    return volumes_.soundVolume ? volumes_.soundVolume() : DEFAULT_VOLUME;
}

const engine::AudioClip* AudioManager::MusicClip(MusicType music) const {
    switch (music) {
        case MusicType::BGHome: return BGHome;
        case MusicType::BGIsland: return BGIsland;
        case MusicType::BG1002: return BG1002;
        case MusicType::BGFever: return BGFever;
        case MusicType::BGInGame: return BGInGame;
        case MusicType::BGGame02: return BGGame02;
        case MusicType::BGMusicMain: return BGMusicMain;
    }
    return nullptr;
}

void AudioManager::StopRacingLoops() {
    for (int s = 0; s < SEAT_COUNT; ++s) TurnOffSoundRacing(s);
}

void AudioManager::PlaySound(SoundType soundType) {
    if (isMuteSound) return;
    // This comes before the search for a channel, so the music and engines stop even when the pool
    // is full and the sound itself is dropped.
    if (soundType == SoundType::EndMinigame) {
        musicAudio->Stop();
        StopRacingLoops();
    }
    engine::AudioChannel* channel = GetAudioSource();
    if (channel == nullptr) return;  // every channel busy: the sound is dropped
    const AudioInfo info = GetClip(soundType);
    // Loudness 0.8 with a player volume of 50 gives 0.8 * 50 / 100 = 0.4.
    channel->SetVolume(info.volume * static_cast<float>(SoundVolume()) / 100.0f);
    channel->PlayOneShot(info.clip);
}

void AudioManager::PlayMusic(MusicType musicType) {
    if (isMuteMusic) return;
    // Entering any screen with music silences the car engines, even if the music goes on.
    StopRacingLoops();
    // Both tests are needed: after OffMusic the type still matches, but the silent channel must be
    // started again.
    if (musicType == type && musicAudio->isPlaying()) return;
    type = musicType;
    const engine::AudioClip* clip = MusicClip(musicType);
    if (clip == nullptr) return;  // not a music type: remembered, nothing else changes
    musicAudio->SetClip(clip);
    musicAudio->SetLoop(true);
    musicAudio->SetVolume(static_cast<float>(MusicVolume()) / 100.0f);
    musicAudio->Play();
}

void AudioManager::OnMusic() { musicAudio->Play(); }

void AudioManager::OffMusic() { musicAudio->Stop(); }

void AudioManager::SetSoundVolume(float volume) {
    for (auto& channel : audios) channel->SetVolume(volume / 100.0f);
}

void AudioManager::SetMusicVolume(float volume) { musicAudio->SetVolume(volume / 100.0f); }

void AudioManager::SetUpMute(bool muteSound, bool muteMusic) {
    isMuteSound = muteSound;
    isMuteMusic = muteMusic;
}

// Reaches the pool only; music, seat loops and the compulsory channel play on.
void AudioManager::TurnOffSound() {
    for (auto& channel : audios)
        if (channel->isPlaying()) channel->Stop();
}

// The player's volume is read once here, so a running loop keeps its level until it is started
// again.
void AudioManager::StartLoop(engine::AudioChannel* channel, float loudness) {
    channel->SetVolume(loudness * static_cast<float>(SoundVolume()) / 100.0f);
    channel->Play();
}

void AudioManager::PlaySoundRoll(int idxSound) {
    if (idxSound < 0 || idxSound >= SEAT_COUNT) return;
    StartLoop(rollSource[idxSound].get(), rollVolume_);
}

void AudioManager::TurnOffSoundRoll(int idxSound) {
    if (idxSound < 0 || idxSound >= SEAT_COUNT) return;
    rollSource[idxSound]->Stop();
}

void AudioManager::PlaySoundRacing(int idx) {
    if (idx < 0 || idx >= SEAT_COUNT) return;
    // Returning early keeps a repeated call from restarting the loop or changing its volume.
    if (racingSources[idx]->isPlaying()) return;
    StartLoop(racingSources[idx].get(), racingVolume_);
}

void AudioManager::TurnOffSoundRacing(int idx) {
    if (idx < 0 || idx >= SEAT_COUNT) return;
    racingSources[idx]->Stop();
}

void AudioManager::PlaySoundCompulsory(SoundType soundType) {
    if (isMuteSound) return;
    // Created on first use and kept outside audios, so this sound gets a channel even when all
    // pool channels are busy.
    if (audioSourceCompul == nullptr) audioSourceCompul = std::make_unique<engine::AudioChannel>(*device_);
    audioSourceCompul->Stop();
    const AudioInfo info = GetClip(soundType);
    // The player's volume plays no part here: loudness 0.5 gives 0.5 * 0.7 = 0.35 at any setting.
    audioSourceCompul->SetVolume(info.volume * COMPULSORY_FACTOR);
    audioSourceCompul->PlayOneShot(info.clip);
}

AudioInfo AudioManager::GetClip(SoundType soundType) const {
    for (const AudioInfo& info : infors)
        if (info.type == soundType) return info;
    return AudioInfo{soundType, nullptr, 0.0f};
}

// Does not reserve the channel: until the caller starts it, another call can return the same one.
// With the default limit of 6, a seventh simultaneous sound gets null.
engine::AudioChannel* AudioManager::GetAudioSource() {
    for (engine::AudioChannel* channel : audios)
        if (!channel->isPlaying()) return channel;
    const int made = static_cast<int>(audios.size());
    if (made < maxAudioSource && made < storeSize_) {
        // Channels are never removed, so the pool size is also the index of the next empty slot.
        // Building in place in a fixed array keeps the pointers in audios valid as the pool grows.
        audios.push_back(&channelStore_[static_cast<std::size_t>(made)].emplace(*device_));
        return audios.back();
    }
    return nullptr;
}

}  // namespace presentation
