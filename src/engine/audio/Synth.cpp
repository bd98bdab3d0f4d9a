/*
 * Turns voice descriptions into samples. Render sizes a buffer from the recipe's duration, lets
 * RenderVoice add each voice into it, then lays the echoes on top. RenderVoice runs oscillator,
 * low-pass, high-pass and level in that order for each sample and keeps its state in locals, so
 * equal arguments give equal output. The float result has no fixed peak; ToPcm16 or ToPcm16AtLevel
 * brings it to a chosen level, and MakeSeamlessLoop has to run before that conversion because it
 * works on floats.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr double RATE = AudioClip::SAMPLE_RATE;

struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        // Xorshift maps zero to zero, so a zero state would repeat the same value forever.
        if (state == 0) state = 0x1234567u;
    }
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// Band-limiting correction at a waveform's jump (polynomial step), keeps high notes from aliasing.
double Blep(double t, double dt) {
    // Here t is the phase since the jump and dt the phase step per sample, so only the samples
    // next to the jump change. At t = 0 the result is -1, which moves a square's +1 to the
    // midpoint 0; it fades to 0 at t = dt.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Two-pole state-variable low-pass (trapezoidal form: stable at every cutoff).
struct LowPass {
    double ic1 = 0, ic2 = 0, a1 = 1, a2 = 0, a3 = 0;
    void Set(double cutoff, double resonance) {
        // The upper bound keeps tan below its pole at half the sample rate, and the resonance cap
        // leaves k at 0.1 or more, so some damping remains. The integrator states are not touched,
        // so a sweep can call this mid-sound.
        cutoff = std::clamp(cutoff, 20.0, RATE * 0.45);
        const double g = std::tan(PI * cutoff / RATE);
        const double k = 2.0 - 2.0 * std::clamp(resonance, 0.0, 0.95);
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    double Process(double x) {
        const double v3 = x - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return v2;
    }
};

// Each stage's length is subtracted from t before the next is tested. A stage of zero length fails
// its comparison and so never reaches its division. With punch 0.5 the level halfway through the
// sustain is 1.25; with decayCurve 2 it is 0.25 halfway through the decay.
double Envelope(const Voice& v, double t) {
    if (t < 0.0) return 0.0;
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.sustain) return 1.0 + v.punch * (1.0 - t / v.sustain);
    t -= v.sustain;
    if (t < v.decay) return std::pow(1.0 - t / v.decay, static_cast<double>(v.decayCurve));
    return 0.0;
}

}  // namespace

std::size_t FramesOf(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::llround(seconds * RATE));
}

double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

float SoundRecipe::Duration() const {
    float d = 0.0f;
    for (const Voice& v : voices) d = std::max(d, v.Duration());
    // Leaves room for the last echo: 0.5 s of voices with 3 echoes 0.2 s apart gives 1.1 s.
    return d + static_cast<float>(std::max(0, echoCount)) * echoDelay;
}

void RenderVoice(const Voice& v, uint32_t seed, float gain, std::vector<float>& out, std::size_t offset) {
    const std::size_t start = offset + FramesOf(v.delay);
    const std::size_t length = FramesOf(v.attack + v.sustain + v.decay);
    if (start >= out.size() || length == 0) return;
    const std::size_t end = std::min(out.size(), start + length);

    Noise noise(seed);
    LowPass lp;
    const bool filtered = v.lowpass > 0.0f;
    const bool sweeping = filtered && v.lowpassSweep != 0.0f;
    if (filtered) lp.Set(v.lowpass, v.resonance);
    const double hpA = v.highpass > 0.0f ? 1.0 / (1.0 + 2.0 * PI * v.highpass / RATE) : 0.0;
    double hpY = 0.0, hpX = 0.0;

    double phase = 0.0;
    double duty = v.duty;
    float held = noise.Next();
    const double level = static_cast<double>(gain) * v.volume;
    const std::size_t arpCount = v.arpeggio.size();

    // Pitch, filter sweep and level move at a control rate of one value per CONTROL samples (the
    // level is interpolated in between): envelopes and vibrato stay smooth at a fraction of the cost.
    constexpr std::size_t CONTROL = 16;
    auto frequencyAt = [&](double t) {
        // The slide is integrated over time, so slide 2 with slideAccel -1 has risen 1.5 octaves
        // after one second. Only this part is clamped; arpeggio and vibrato come afterwards and
        // may pass the limits.
        const double octaves = v.slide * t + 0.5 * v.slideAccel * t * t;
        double f = std::clamp(v.frequency * std::exp2(octaves), static_cast<double>(v.minFrequency),
                              static_cast<double>(v.maxFrequency));
        double semis = 0.0;
        if (arpCount > 0 && v.arpStep > 0.0f)
            semis += v.arpeggio[static_cast<std::size_t>(t / v.arpStep) % arpCount];
        if (v.vibratoDepth != 0.0f) semis += v.vibratoDepth * std::sin(2.0 * PI * v.vibratoRate * t);
        if (semis != 0.0) f *= std::exp2(semis / 12.0);
        return f;
    };
    auto levelAt = [&](double t) {
        double amp = Envelope(v, t);
        if (v.tremoloDepth > 0.0f)
            amp *= 1.0 - v.tremoloDepth * (0.5 + 0.5 * std::sin(2.0 * PI * v.tremoloRate * t));
        return amp * level;
    };

    double ampNext = levelAt(0.0);
    for (std::size_t block = start; block < end; block += CONTROL) {
        const std::size_t blockEnd = std::min(end, block + CONTROL);
        const double t0 = static_cast<double>(block - start) / RATE;
        // Measured to the end of a full block even when the last one is cut short, because ampStep
        // divides by CONTROL.
        const double t1 = static_cast<double>(block + CONTROL - start) / RATE;
        const double amp0 = ampNext;
        ampNext = levelAt(t1);
        const double ampStep = (ampNext - amp0) / CONTROL;
        // Capping the step at half a period lets a single subtraction wrap the phase and keeps the
        // two ranges in Blep apart.
        const double dt = std::min(frequencyAt(t0) / RATE, 0.5);
        if (sweeping) lp.Set(v.lowpass * std::exp2(v.lowpassSweep * t0), v.resonance);
        const double d = std::clamp(duty, 0.05, 0.95);
        duty += v.dutySweep * CONTROL / RATE;
        double amp = amp0;

        for (std::size_t i = block; i < blockEnd; ++i, amp += ampStep) {
            double s = 0.0;
            switch (v.wave) {
                case Wave::Square: {
                    // Phase since the falling edge: with d = 0.25 and phase 0.25 the sum is 1 and
                    // wraps to 0, where that edge's correction is strongest.
                    double fall = phase + 1.0 - d;
                    if (fall >= 1.0) fall -= 1.0;
                    s = (phase < d ? 1.0 : -1.0) + Blep(phase, dt) - Blep(fall, dt);
                    break;
                }
                case Wave::Saw: s = 2.0 * phase - 1.0 - Blep(phase, dt); break;
                case Wave::Triangle: s = 1.0 - 4.0 * std::abs(phase - 0.5); break;
                case Wave::Sine: s = std::sin(2.0 * PI * phase); break;
                case Wave::Noise: s = held; break;
            }
            const double before = phase;
            // Noise takes a new value at each half period, so 440 Hz gives 880 values per second.
            phase += dt;
            if (v.wave == Wave::Noise && (phase >= 1.0 || (before < 0.5 && phase >= 0.5)))
                held = noise.Next();
            if (phase >= 1.0) phase -= 1.0;
            if (filtered) s = lp.Process(s);
            if (hpA > 0.0) {
                hpY = hpA * (hpY + s - hpX);
                hpX = s;
                s = hpY;
            }
            out[i] += static_cast<float>(s * amp);
        }
    }
}

std::vector<float> Render(const SoundRecipe& recipe) {
    const std::size_t frames = FramesOf(recipe.Duration());
    std::vector<float> out(frames, 0.0f);
    uint32_t seed = recipe.seed;
    // Each voice gets its own seed, so layered noise voices do not repeat one another.
    for (const Voice& v : recipe.voices) RenderVoice(v, seed++, 1.0f, out);
    if (recipe.echoCount > 0 && recipe.echoDelay > 0.0f) {
        const std::size_t step = FramesOf(recipe.echoDelay);
        // Echoes read this copy, so one echo never feeds the next: echoGain 0.5 gives levels 0.5,
        // 0.25, 0.125.
        const std::vector<float> dry = out;
        float g = recipe.echoGain;
        for (int e = 1; e <= recipe.echoCount; ++e, g *= recipe.echoGain)
            for (std::size_t i = 0; i + step * e < frames; ++i) out[i + step * e] += dry[i] * g;
    }
    return out;
}

std::vector<int16_t> ToPcm16(const std::vector<float>& buffer, float peak) {
    float max = 0.0f;
    for (float s : buffer) max = std::max(max, std::abs(s));
    const float scale = max > 0.0f ? peak / max : 0.0f;
    std::vector<int16_t> pcm(buffer.size());
    for (std::size_t i = 0; i < buffer.size(); ++i)
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(buffer[i] * scale, -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

float LoudestRms(const std::vector<float>& buffer, double windowSeconds) {
    if (buffer.empty()) return 0.0f;
    const std::size_t window = std::clamp<std::size_t>(FramesOf(windowSeconds), 1, buffer.size());
    // A running sum of squares over the window (in double: the sum of a long clip stays exact).
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        sum += static_cast<double>(buffer[i]) * buffer[i];
        // Drops the sample that has just left the window; sums are compared only once the window
        // is full.
        if (i >= window) sum -= static_cast<double>(buffer[i - window]) * buffer[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(window)));
}

std::vector<int16_t> ToPcm16AtLevel(const std::vector<float>& buffer, float rms, float peakLimit,
                                    double windowSeconds) {
    float max = 0.0f;
    for (float s : buffer) max = std::max(max, std::abs(s));
    const float level = LoudestRms(buffer, windowSeconds);
    if (max <= 0.0f || level <= 0.0f) return ToPcm16(buffer, 0.0f);
    // With max 0.8, level 0.4 and rms 0.2 the peak becomes 0.4, halving the whole buffer.
    const float peak = std::min(peakLimit, max * (rms / level));
    return ToPcm16(buffer, peak);
}

void MakeSeamlessLoop(std::vector<float>& buffer, std::size_t loopFrames, std::size_t fadeFrames) {
    // The fade shrinks to the overhang present and to the loop length, so both indices stay inside
    // the buffer. A buffer shorter than loopFrames gets no fade, and the resize pads it with
    // zeros.
    fadeFrames = std::min(fadeFrames, buffer.size() > loopFrames ? buffer.size() - loopFrames : 0);
    fadeFrames = std::min(fadeFrames, loopFrames);
    for (std::size_t i = 0; i < fadeFrames; ++i) {
        // Equal-power: the start fades in while the overhang (what would follow the end) fades out.
        const double x = (static_cast<double>(i) + 0.5) / static_cast<double>(fadeFrames);
        const double in = std::sin(0.5 * PI * x), out = std::cos(0.5 * PI * x);
        buffer[i] = static_cast<float>(buffer[i] * in + buffer[loopFrames + i] * out);
    }
    buffer.resize(loopFrames);
}

}  // namespace engine
