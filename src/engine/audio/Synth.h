#pragma once
#include <cstdint>
#include <vector>

// A small synthesiser for the game's sound effects: one or more voices, each an oscillator with an
// attack / sustain / decay envelope, pitch slide, vibrato, arpeggio, tremolo and filters, mixed into
// a mono buffer at AudioClip::SAMPLE_RATE. Rendering is deterministic: the noise of a voice comes
// from the recipe's seed.

namespace engine {

enum class Wave { Square, Saw, Triangle, Sine, Noise };

struct Voice {
    Wave wave = Wave::Square;
    float delay = 0.0f;          // seconds from the start of the sound to the voice's attack
    float frequency = 440.0f;    // Hz at the start; for noise, twice this is the rate of new values
    float slide = 0.0f;          // pitch slide, octaves per second
    float slideAccel = 0.0f;     // change of the slide, octaves per second squared
    float minFrequency = 20.0f;  // the slide is held inside [min, max]
    float maxFrequency = 20000.0f;
    float duty = 0.5f;            // square wave: fraction of the period that is high
    float dutySweep = 0.0f;       // per second
    float vibratoDepth = 0.0f;    // semitones
    float vibratoRate = 0.0f;     // Hz
    std::vector<float> arpeggio;  // semitone offsets, each held arpStep seconds, cycling
    float arpStep = 0.1f;
    float attack = 0.005f;      // seconds, linear rise
    float sustain = 0.1f;       // seconds at full level (starting at 1 + punch)
    float decay = 0.1f;         // seconds of fall to silence
    float punch = 0.0f;         // extra level at the start of the sustain
    float decayCurve = 1.0f;    // 1 linear; larger falls faster at first
    float tremoloDepth = 0.0f;  // 0..1 amplitude wobble
    float tremoloRate = 0.0f;   // Hz
    float lowpass = 0.0f;       // cutoff Hz, 0 = open
    float lowpassSweep = 0.0f;  // octaves per second
    float resonance = 0.0f;     // 0..0.95
    float highpass = 0.0f;      // cutoff Hz of a gentle one-pole high-pass, 0 = off
    float volume = 1.0f;

    float Duration() const { return delay + attack + sustain + decay; }
};

struct SoundRecipe {
    std::vector<Voice> voices;
    int echoCount = 0;       // repeats of the whole sound
    float echoDelay = 0.0f;  // seconds between repeats
    float echoGain = 0.5f;   // level of the first repeat; each next one is multiplied again
    uint32_t seed = 1;

    float Duration() const;
};

// Frames of a duration at the sample rate.
std::size_t FramesOf(double seconds);
double MidiToHz(double note);

// Adds the voice, times gain, into out[offset...] (samples past the end are dropped).
void RenderVoice(const Voice& voice, uint32_t seed, float gain, std::vector<float>& out,
                 std::size_t offset = 0);
// The whole recipe, FramesOf(recipe.Duration()) long, unscaled (peaks may exceed 1).
std::vector<float> Render(const SoundRecipe& recipe);
// Scales the buffer so its peak is `peak` of full scale (a silent buffer stays silent) and converts.
std::vector<int16_t> ToPcm16(const std::vector<float>& buffer, float peak = 0.89f);
// The root-mean-square level of the loudest stretch of windowSeconds in the buffer (the whole
// buffer when it is shorter); 0 for silence. Ears judge a short sound by its loudest moment, not
// by its peak sample nor by its average over a long tail.
float LoudestRms(const std::vector<float>& buffer, double windowSeconds);
// Scales the buffer so its loudest stretch has the level `rms`, but never lets a sample pass
// `peakLimit` of full scale (a spiky sound then stays a little quieter), and converts.
std::vector<int16_t> ToPcm16AtLevel(const std::vector<float>& buffer, float rms, float peakLimit,
                                    double windowSeconds = 0.05);
// Makes buffer[0, loopFrames) loop without a seam: the part past loopFrames is cross-faded into
// the start, then cut. The buffer must hold loopFrames + fadeFrames samples.
void MakeSeamlessLoop(std::vector<float>& buffer, std::size_t loopFrames, std::size_t fadeFrames);

}  // namespace engine
