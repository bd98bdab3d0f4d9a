#pragma once
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "presentation/SoundType.h"

// The recipes behind the sound bank: what each clip is made of.

namespace presentation {

struct SoundEntryRecipe {
    engine::SoundRecipe recipe;
    float loudness = 1.0f;  // the entry's own volume factor
};

SoundEntryRecipe SoundRecipeOf(SoundType type);
engine::Song MusicSongOf(MusicType type);
// Dice rattling in a cup, looping.
engine::Song DiceRollSong();
// An idling-to-cruising car engine, looping: the recipe is rendered past the loop length and the
// overhang is cross-faded into the start.
engine::SoundRecipe CarEngineRecipe();
// A noise voice at this "frequency" is white noise.
inline constexpr float WHITE_NOISE = 22050.0f;
inline constexpr float CAR_ENGINE_LOOP_SECONDS = 2.0f;
inline constexpr float CAR_ENGINE_FADE_SECONDS = 0.25f;

}  // namespace presentation
