#include "presentation/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "presentation/SoundRecipes.h"

namespace presentation {

namespace {
// Every effect is brought to the same level at its loudest moment, so that the loudness factors
// alone set the mix (a dense square-wave pickup would otherwise drown an explosion whose energy
// sits in one spiky moment), with its peak kept clear of full scale. Music is levelled on its
// average and sits lower, so a full-volume loop leaves room for the effects on top of it.
constexpr float EFFECT_LEVEL = 0.32f;  // RMS of the loudest 50 ms, about -10 dB
constexpr float EFFECT_PEAK = 0.89f;
constexpr float MUSIC_LEVEL = 0.1f;  // RMS over the whole loop, -20 dB
constexpr float MUSIC_PEAK = 0.6f;
constexpr double WHOLE_CLIP = 1e9;  // a level window longer than any clip

std::vector<int16_t> EffectPcm(const std::vector<float>& buffer) {
    return engine::ToPcm16AtLevel(buffer, EFFECT_LEVEL, EFFECT_PEAK);
}
std::vector<int16_t> MusicPcm(const std::vector<float>& buffer) {
    return engine::ToPcm16AtLevel(buffer, MUSIC_LEVEL, MUSIC_PEAK, WHOLE_CLIP);
}
}  // namespace

const SoundBank& SoundBank::Get() {
    // Built once per process: every game (tests make many) shares the clips and their samples.
    static const SoundBank bank;
    return bank;
}

SoundBank::SoundBank() {
    for (int i = 0; i < SOUND_TYPE_COUNT; ++i) {
        const SoundType type = static_cast<SoundType>(i);
        SoundEntryRecipe entry = SoundRecipeOf(type);
        loudness_[static_cast<std::size_t>(i)] = entry.loudness;
        const std::size_t frames = engine::FramesOf(entry.recipe.Duration());
        sounds_[static_cast<std::size_t>(i)] = std::make_unique<engine::AudioClip>(
            SoundTypeName(type), frames,
            [recipe = std::move(entry.recipe)] { return EffectPcm(engine::Render(recipe)); });
    }
    for (int i = 0; i < MUSIC_TYPE_COUNT; ++i) {
        const MusicType type = static_cast<MusicType>(i);
        engine::Song song = MusicSongOf(type);
        const std::size_t frames = engine::SongFrames(song);
        music_[static_cast<std::size_t>(i)] = std::make_unique<engine::AudioClip>(
            MusicTypeName(type), frames,
            [song = std::move(song)] { return MusicPcm(engine::RenderSong(song)); });
    }
    {
        engine::Song song = DiceRollSong();
        const std::size_t frames = engine::SongFrames(song);
        diceRoll_ = std::make_unique<engine::AudioClip>(
            "DiceRollLoop", frames, [song = std::move(song)] { return EffectPcm(engine::RenderSong(song)); });
    }
    {
        const std::size_t frames = engine::FramesOf(CAR_ENGINE_LOOP_SECONDS);
        carEngine_ = std::make_unique<engine::AudioClip>("CarEngineLoop", frames, [frames] {
            std::vector<float> buffer = engine::Render(CarEngineRecipe());
            engine::MakeSeamlessLoop(buffer, frames, engine::FramesOf(CAR_ENGINE_FADE_SECONDS));
            return EffectPcm(buffer);
        });
    }
}

SoundBank::~SoundBank() = default;

namespace {
// What a value outside the enumeration gets: silence, never a read past the table.
const engine::AudioClip& Silence() {
    static const engine::AudioClip silence("", std::vector<int16_t>{});
    return silence;
}
}  // namespace

const engine::AudioClip& SoundBank::Sound(SoundType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < sounds_.size() ? *sounds_[i] : Silence();
}

float SoundBank::Loudness(SoundType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < loudness_.size() ? loudness_[i] : 0.0f;
}

const engine::AudioClip& SoundBank::Music(MusicType type) const {
    const auto i = static_cast<std::size_t>(type);
    return i < music_.size() ? *music_[i] : Silence();
}

namespace {
// The order clips are rendered in: the first screens' sounds first, the longest (music) spread out.
std::vector<const engine::AudioClip*> RenderOrder(const SoundBank& bank) {
    std::vector<const engine::AudioClip*> clips;
    clips.push_back(&bank.Music(MusicType::BGHome));
    for (int i = 0; i < SOUND_TYPE_COUNT; ++i) clips.push_back(&bank.Sound(static_cast<SoundType>(i)));
    for (int i = 0; i < MUSIC_TYPE_COUNT; ++i)
        if (static_cast<MusicType>(i) != MusicType::BGHome)
            clips.push_back(&bank.Music(static_cast<MusicType>(i)));
    clips.push_back(&bank.DiceRollLoop());
    clips.push_back(&bank.CarEngineLoop());
    return clips;
}
}  // namespace

void SoundBank::RenderAll() const {
    const std::vector<const engine::AudioClip*> clips = RenderOrder(*this);
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < clips.size(); i = next++) clips[i]->samples();
    };
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
}

void SoundBank::StartBackgroundRender() const {
    std::call_once(backgroundOnce_, [this] {
        // Quitting soon after start must not wait for the whole bank: the thread stops between clips.
        background_ = std::jthread([this](std::stop_token stop) {
            for (const engine::AudioClip* clip : RenderOrder(*this)) {
                if (stop.stop_requested()) return;
                clip->samples();
            }
        });
    });
}

}  // namespace presentation
