#pragma once
#include <array>
#include <memory>
#include <mutex>
#include <thread>

#include "presentation/SoundType.h"

namespace engine {
class AudioClip;
}

namespace presentation {

// Every clip of the game, synthesised by the program: one per SoundType (with its loudness factor),
// the seven music loops, the dice-roll loop and the car-engine loop. The bank is made once per
// process and shared by every AudioManager; each clip knows its length at once and renders its
// samples the first time they are asked for (a silent device never asks).
class SoundBank {
public:
    static const SoundBank& Get();

    // A value outside the enumeration gets an empty clip (and a loudness of 0).
    const engine::AudioClip& Sound(SoundType type) const;
    // The sound's own loudness factor, 0..1.
    float Loudness(SoundType type) const;
    const engine::AudioClip& Music(MusicType type) const;
    const engine::AudioClip& DiceRollLoop() const { return *diceRoll_; }
    const engine::AudioClip& CarEngineLoop() const { return *carEngine_; }
    static constexpr float DICE_ROLL_LOUDNESS = 0.6f;
    static constexpr float CAR_ENGINE_LOUDNESS = 0.35f;

    // Renders every clip now, on a few threads (for exporting, and for tests that check every clip).
    void RenderAll() const;
    // Renders every clip on a background thread and returns at once: a sound card starts playing
    // without waiting for the whole bank (a clip asked for before its turn is rendered on the spot,
    // or waited for while the background thread makes it). Later calls do nothing.
    void StartBackgroundRender() const;

    SoundBank();
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

private:
    std::array<std::unique_ptr<engine::AudioClip>, SOUND_TYPE_COUNT> sounds_;
    std::array<float, SOUND_TYPE_COUNT> loudness_{};
    std::array<std::unique_ptr<engine::AudioClip>, MUSIC_TYPE_COUNT> music_;
    std::unique_ptr<engine::AudioClip> diceRoll_;
    std::unique_ptr<engine::AudioClip> carEngine_;
    mutable std::once_flag backgroundOnce_;
    mutable std::jthread background_;  // last: joined before the clips it renders go away
};

}  // namespace presentation
