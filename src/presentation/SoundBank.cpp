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
// Effects are normalised near full scale and set apart by their loudness factors; music sits
// lower so a full-volume loop leaves room for the effects on top of it.
constexpr float EFFECT_PEAK = 0.89f;
constexpr float MUSIC_PEAK = 0.55f;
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
            [recipe = std::move(entry.recipe)] { return engine::ToPcm16(engine::Render(recipe), EFFECT_PEAK); });
    }
    for (int i = 0; i < MUSIC_TYPE_COUNT; ++i) {
        const MusicType type = static_cast<MusicType>(i);
        engine::Song song = MusicSongOf(type);
        const std::size_t frames = engine::SongFrames(song);
        music_[static_cast<std::size_t>(i)] = std::make_unique<engine::AudioClip>(
            MusicTypeName(type), frames,
            [song = std::move(song)] { return engine::ToPcm16(engine::RenderSong(song), MUSIC_PEAK); });
    }
    {
        engine::Song song = DiceRollSong();
        const std::size_t frames = engine::SongFrames(song);
        diceRoll_ = std::make_unique<engine::AudioClip>(
            "DiceRollLoop", frames, [song = std::move(song)] { return engine::ToPcm16(engine::RenderSong(song), EFFECT_PEAK); });
    }
    {
        const std::size_t frames = engine::FramesOf(CAR_ENGINE_LOOP_SECONDS);
        carEngine_ = std::make_unique<engine::AudioClip>("CarEngineLoop", frames, [frames] {
            std::vector<float> buffer = engine::Render(CarEngineRecipe());
            engine::MakeSeamlessLoop(buffer, frames, engine::FramesOf(CAR_ENGINE_FADE_SECONDS));
            return engine::ToPcm16(buffer, EFFECT_PEAK);
        });
    }
}

SoundBank::~SoundBank() = default;

const engine::AudioClip& SoundBank::Sound(SoundType type) const {
    return *sounds_[static_cast<std::size_t>(type)];
}

float SoundBank::Loudness(SoundType type) const { return loudness_[static_cast<std::size_t>(type)]; }

const engine::AudioClip& SoundBank::Music(MusicType type) const {
    return *music_[static_cast<std::size_t>(type)];
}

namespace {
// The order clips are rendered in: the first screens' sounds first, the longest (music) spread out.
std::vector<const engine::AudioClip*> RenderOrder(const SoundBank& bank) {
    std::vector<const engine::AudioClip*> clips;
    clips.push_back(&bank.Music(MusicType::BGHome));
    for (int i = 0; i < SOUND_TYPE_COUNT; ++i) clips.push_back(&bank.Sound(static_cast<SoundType>(i)));
    for (int i = 0; i < MUSIC_TYPE_COUNT; ++i)
        if (static_cast<MusicType>(i) != MusicType::BGHome) clips.push_back(&bank.Music(static_cast<MusicType>(i)));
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
        background_ = std::jthread([this] {
            for (const engine::AudioClip* clip : RenderOrder(*this)) clip->samples();
        });
    });
}

}  // namespace presentation
