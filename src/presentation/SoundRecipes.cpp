#include "presentation/SoundRecipes.h"

#include <initializer_list>
#include <vector>

namespace presentation {

using engine::SoundRecipe;
using engine::Voice;
using engine::Wave;

namespace {

// A voice written as a chain: V(Wave::Square, 988).Env(0.001f, 0.06f, 0.3f).Arp({0, 5}, 0.07f)
struct V {
    Voice v;
    V(Wave wave, float frequency) {
        v.wave = wave;
        v.frequency = frequency;
    }
    V& At(float delay) {
        v.delay = delay;
        return *this;
    }
    V& Env(float attack, float sustain, float decay) {
        v.attack = attack;
        v.sustain = sustain;
        v.decay = decay;
        return *this;
    }
    V& Punch(float p) {
        v.punch = p;
        return *this;
    }
    V& Curve(float c) {
        v.decayCurve = c;
        return *this;
    }
    V& Slide(float octavesPerSecond, float accel = 0.0f) {
        v.slide = octavesPerSecond;
        v.slideAccel = accel;
        return *this;
    }
    V& Range(float lo, float hi) {
        v.minFrequency = lo;
        v.maxFrequency = hi;
        return *this;
    }
    V& Duty(float d, float sweep = 0.0f) {
        v.duty = d;
        v.dutySweep = sweep;
        return *this;
    }
    V& Vib(float semitones, float rate) {
        v.vibratoDepth = semitones;
        v.vibratoRate = rate;
        return *this;
    }
    V& Arp(std::vector<float> semitones, float step) {
        v.arpeggio = std::move(semitones);
        v.arpStep = step;
        return *this;
    }
    V& Trem(float depth, float rate) {
        v.tremoloDepth = depth;
        v.tremoloRate = rate;
        return *this;
    }
    V& Lp(float cutoff, float sweep = 0.0f, float resonance = 0.0f) {
        v.lowpass = cutoff;
        v.lowpassSweep = sweep;
        v.resonance = resonance;
        return *this;
    }
    V& Hp(float cutoff) {
        v.highpass = cutoff;
        return *this;
    }
    V& Vol(float volume) {
        v.volume = volume;
        return *this;
    }
    operator Voice() const { return v; }
};

SoundRecipe R(std::initializer_list<Voice> voices) {
    SoundRecipe r;
    r.voices.assign(voices.begin(), voices.end());
    return r;
}

SoundRecipe Echo(SoundRecipe r, int count, float delay, float gain) {
    r.echoCount = count;
    r.echoDelay = delay;
    r.echoGain = gain;
    return r;
}

// A run of notes on one instrument: each note starts `step` after the previous one.
void Notes(SoundRecipe& r, const V& instrument, std::initializer_list<float> midi, float step,
           float start = 0.0f) {
    float t = start;
    for (float n : midi) {
        V note = instrument;
        note.v.frequency = static_cast<float>(engine::MidiToHz(n));
        note.v.delay = t;
        r.voices.push_back(note);
        t += step;
    }
}

// The noise-and-thump family of blasts; size 0..1 scales length, weight and depth.
SoundRecipe Blast(float size, float crack = 4000.0f) {
    SoundRecipe r = R({
        V(Wave::Noise, WHITE_NOISE)
            .Env(0.001f, 0.04f + 0.08f * size, 0.3f + 1.1f * size)
            .Punch(1.0f)
            .Curve(2.0f)
            .Lp(crack, -1.5f - size),
        V(Wave::Noise, 2000.0f)
            .Env(0.01f, 0.1f + 0.2f * size, 0.4f + 0.9f * size)
            .Curve(1.5f)
            .Lp(260.0f)
            .Vol(0.9f),
        V(Wave::Sine, 110.0f - 50.0f * size)
            .Env(0.001f, 0.05f, 0.25f + 0.5f * size)
            .Slide(-1.6f)
            .Punch(0.8f)
            .Vol(0.8f),
    });
    return r;
}

SoundRecipe Shot(float pitch, float size) {
    return R({
        V(Wave::Noise, WHITE_NOISE)
            .Env(0.001f, 0.02f, 0.15f + 0.3f * size)
            .Punch(1.2f)
            .Curve(2.0f)
            .Lp(3000.0f * pitch, -3.0f),
        V(Wave::Sine, 140.0f * pitch).Env(0.001f, 0.02f, 0.12f + 0.25f * size).Slide(-2.5f).Punch(1.0f),
        V(Wave::Square, 420.0f * pitch).Env(0.001f, 0.005f, 0.04f).Slide(-5.0f).Lp(2200.0f).Vol(0.35f),
    });
}

SoundRecipe Coin(float note, float upInterval) {
    return Echo(R({V(Wave::Square, static_cast<float>(engine::MidiToHz(note)))
                       .Env(0.001f, 0.06f, 0.28f)
                       .Arp({0.0f, upInterval}, 0.065f)
                       .Duty(0.5f)
                       .Lp(7000.0f)}),
                1, 0.09f, 0.25f);
}

SoundRecipe Pickup(float note, std::initializer_list<float> arp, float step, Wave wave = Wave::Square) {
    std::vector<float> a(arp);
    return R({V(wave, static_cast<float>(engine::MidiToHz(note)))
                  .Env(0.002f, step * static_cast<float>(a.size()), 0.12f)
                  .Arp(a, step)
                  .Duty(0.25f)
                  .Lp(6500.0f)});
}

SoundRecipe Fanfare(std::initializer_list<float> notes, float step, float hold, float root) {
    SoundRecipe r;
    const V brass = V(Wave::Saw, 0).Env(0.01f, step * 0.7f, step * 0.5f).Lp(2400.0f, 0.0f, 0.3f).Vol(0.7f);
    Notes(r, brass, notes, step);
    const float end = step * static_cast<float>(notes.size());
    for (float n : {root, root + 4.0f, root + 7.0f, root + 12.0f}) {
        r.voices.push_back(V(Wave::Saw, static_cast<float>(engine::MidiToHz(n)))
                               .At(end)
                               .Env(0.02f, hold, hold * 0.8f)
                               .Vib(0.15f, 5.5f)
                               .Lp(2000.0f, -0.3f, 0.2f)
                               .Vol(0.45f));
    }
    r.voices.push_back(V(Wave::Triangle, static_cast<float>(engine::MidiToHz(root - 24.0f)))
                           .At(end)
                           .Env(0.01f, hold, hold * 0.7f)
                           .Vol(0.6f));
    return r;
}

SoundRecipe Tread(float base, float rate) {
    return R({
        V(Wave::Square, base).Env(0.05f, 0.55f, 0.2f).Trem(0.7f, rate).Lp(280.0f),
        V(Wave::Noise, 1500.0f).Env(0.05f, 0.55f, 0.2f).Trem(0.6f, rate).Lp(500.0f).Vol(0.6f),
        V(Wave::Noise, WHITE_NOISE).Env(0.05f, 0.55f, 0.2f).Trem(0.9f, rate * 2.0f).Hp(2500.0f).Vol(0.15f),
    });
}

SoundRecipe DryFire(float pitch) {
    return R({
        V(Wave::Square, 1800.0f * pitch).Env(0.0005f, 0.004f, 0.02f).Lp(6000.0f),
        V(Wave::Noise, WHITE_NOISE).Env(0.0005f, 0.003f, 0.02f).Hp(3000.0f).Vol(0.6f),
        V(Wave::Square, 1400.0f * pitch).At(0.07f).Env(0.0005f, 0.004f, 0.03f).Lp(5000.0f).Vol(0.8f),
        V(Wave::Noise, WHITE_NOISE).At(0.07f).Env(0.0005f, 0.003f, 0.03f).Hp(3000.0f).Vol(0.5f),
    });
}

SoundRecipe Heal(float note) {
    SoundRecipe r;
    Notes(r, V(Wave::Sine, 0).Env(0.005f, 0.05f, 0.3f).Vib(0.2f, 7.0f), {note, note + 4, note + 7, note + 12},
          0.07f);
    r.voices.push_back(V(Wave::Triangle, static_cast<float>(engine::MidiToHz(note - 12)))
                           .Env(0.02f, 0.2f, 0.25f)
                           .Slide(1.2f)
                           .Vol(0.5f));
    return r;
}

SoundRecipe Shield(float base) {
    return R({
        V(Wave::Triangle, base).Env(0.03f, 0.35f, 0.35f).Slide(1.0f).Vib(0.5f, 11.0f),
        V(Wave::Sine, base * 2.0f)
            .Env(0.02f, 0.3f, 0.4f)
            .Arp({0.0f, 7.0f, 12.0f, 19.0f}, 0.06f)
            .Trem(0.4f, 14.0f)
            .Vol(0.5f),
        V(Wave::Square, base * 0.5f).Env(0.05f, 0.3f, 0.3f).Duty(0.15f, 0.8f).Lp(1800.0f).Vol(0.3f),
    });
}

SoundRecipe SpinWheelTicks() {
    SoundRecipe r;
    float t = 0.0f, gap = 0.045f;
    while (t < 4.2f) {
        r.voices.push_back(
            V(Wave::Square, 2300.0f).At(t).Env(0.0005f, 0.004f, 0.025f).Duty(0.3f).Lp(7000.0f));
        r.voices.push_back(
            V(Wave::Noise, WHITE_NOISE).At(t).Env(0.0005f, 0.002f, 0.015f).Hp(3000.0f).Vol(0.7f));
        t += gap;
        gap *= 1.055f;
    }
    return r;
}

SoundRecipe DiceRattle() {
    SoundRecipe r;
    const float times[] = {0.0f, 0.05f, 0.09f, 0.16f, 0.21f, 0.3f, 0.36f, 0.47f, 0.6f};
    float pitch = 1300.0f;
    for (float t : times) {
        r.voices.push_back(V(Wave::Triangle, pitch).At(t).Env(0.0005f, 0.006f, 0.04f).Curve(2.0f));
        r.voices.push_back(
            V(Wave::Noise, WHITE_NOISE).At(t).Env(0.0005f, 0.003f, 0.02f).Hp(2000.0f).Vol(0.6f));
        pitch = pitch > 1000.0f ? pitch * 0.8f : pitch * 1.45f;
    }
    return r;
}

SoundRecipe Squawks() {
    SoundRecipe r;
    const float at[] = {0.0f, 0.15f, 0.31f};
    const float len[] = {0.07f, 0.07f, 0.22f};
    for (int i = 0; i < 3; ++i) {
        r.voices.push_back(V(Wave::Saw, 720.0f + 60.0f * i)
                               .At(at[i])
                               .Env(0.005f, len[i], 0.05f)
                               .Slide(2.0f, -14.0f)
                               .Vib(2.5f, 38.0f)
                               .Lp(2600.0f, 0.0f, 0.6f)
                               .Hp(300.0f));
        r.voices.push_back(
            V(Wave::Noise, 6000.0f).At(at[i]).Env(0.005f, len[i] * 0.5f, 0.04f).Lp(3000.0f).Vol(0.25f));
    }
    return r;
}

SoundRecipe Barks() {
    SoundRecipe r;
    for (float t : {0.0f, 0.24f}) {
        r.voices.push_back(V(Wave::Saw, 420.0f)
                               .At(t)
                               .Env(0.004f, 0.04f, 0.11f)
                               .Slide(-2.8f)
                               .Lp(1500.0f, -1.0f, 0.35f)
                               .Punch(0.6f));
        r.voices.push_back(
            V(Wave::Square, 210.0f).At(t).Env(0.004f, 0.03f, 0.09f).Slide(-2.0f).Lp(900.0f).Vol(0.5f));
        r.voices.push_back(V(Wave::Noise, 5000.0f).At(t).Env(0.002f, 0.03f, 0.06f).Lp(1600.0f).Vol(0.35f));
    }
    return r;
}

SoundRecipe WahWah() {
    SoundRecipe r;
    const V horn = V(Wave::Saw, 0).Env(0.03f, 0.28f, 0.12f).Slide(-0.15f).Lp(1100.0f, 0.0f, 0.4f);
    Notes(r, horn, {67, 66, 65}, 0.45f);
    r.voices.push_back(V(Wave::Saw, static_cast<float>(engine::MidiToHz(64)))
                           .At(1.35f)
                           .Env(0.03f, 0.7f, 0.4f)
                           .Slide(-0.1f)
                           .Vib(0.6f, 5.0f)
                           .Lp(1000.0f, -0.5f, 0.4f));
    return r;
}

SoundRecipe Table(SoundType type, float& loudness) {
    switch (type) {
        case SoundType::Click:
            loudness = 0.5f;
            return R({V(Wave::Square, 1500.0f).Env(0.001f, 0.008f, 0.03f).Duty(0.3f).Lp(6000.0f),
                      V(Wave::Sine, 800.0f).Env(0.001f, 0.005f, 0.02f).Vol(0.6f)});
        case SoundType::EndMinigame: {
            loudness = 0.8f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.003f, 0.06f, 0.08f).Duty(0.25f).Lp(5000.0f), {67, 72, 76},
                  0.1f);
            r.voices.push_back(V(Wave::Square, static_cast<float>(engine::MidiToHz(79)))
                                   .At(0.3f)
                                   .Env(0.003f, 0.35f, 0.35f)
                                   .Duty(0.25f)
                                   .Vib(0.2f, 6.0f)
                                   .Lp(5000.0f));
            r.voices.push_back(V(Wave::Triangle, static_cast<float>(engine::MidiToHz(48)))
                                   .At(0.3f)
                                   .Env(0.005f, 0.35f, 0.3f));
            return r;
        }
        case SoundType::InsCoin: loudness = 0.6f; return Coin(83, 5);
        case SoundType::Back:
            loudness = 0.5f;
            return R(
                {V(Wave::Square, 900.0f).Env(0.001f, 0.03f, 0.06f).Slide(-3.0f).Duty(0.25f).Lp(5000.0f)});
        case SoundType::SpinWheel: loudness = 0.6f; return SpinWheelTicks();
        case SoundType::Dickens: {
            loudness = 0.6f;
            SoundRecipe r;
            Notes(r, V(Wave::Triangle, 0).Env(0.002f, 0.05f, 0.1f), {76, 72, 67, 72, 71, 74, 79}, 0.13f);
            Notes(r, V(Wave::Square, 0).Env(0.002f, 0.02f, 0.06f).Duty(0.2f).Lp(1500.0f).Vol(0.4f),
                  {48, 55, 47, 55}, 0.26f);
            return r;
        }
        case SoundType::Win: loudness = 0.8f; return Fanfare({72, 76, 79}, 0.12f, 0.5f, 72);
        case SoundType::Lose: loudness = 0.7f; return WahWah();
        case SoundType::TimeEnd: {
            loudness = 0.7f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.002f, 0.08f, 0.02f).Lp(4000.0f), {81, 81, 81}, 0.25f);
            r.voices.push_back(
                V(Wave::Saw, 220.0f).At(0.75f).Env(0.005f, 0.55f, 0.1f).Lp(1800.0f).Trem(0.3f, 30.0f));
            r.voices.push_back(
                V(Wave::Square, 233.0f).At(0.75f).Env(0.005f, 0.55f, 0.1f).Lp(1500.0f).Vol(0.6f));
            return r;
        }
        case SoundType::LevelUp: {
            loudness = 0.8f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.002f, 0.05f, 0.12f).Duty(0.25f).Lp(6000.0f),
                  {72, 76, 79, 84, 88}, 0.07f);
            r.voices.push_back(V(Wave::Square, static_cast<float>(engine::MidiToHz(91)))
                                   .At(0.35f)
                                   .Env(0.002f, 0.3f, 0.4f)
                                   .Duty(0.25f)
                                   .Vib(0.25f, 7.0f)
                                   .Lp(6000.0f));
            r.voices.push_back(
                V(Wave::Sine, 2600.0f).At(0.35f).Env(0.01f, 0.1f, 0.5f).Arp({0, 5, 12}, 0.05f).Vol(0.3f));
            return r;
        }
        case SoundType::Tab:
            loudness = 0.5f;
            return R({V(Wave::Sine, 320.0f).Env(0.001f, 0.01f, 0.06f).Slide(-4.0f).Punch(0.5f),
                      V(Wave::Noise, WHITE_NOISE).Env(0.0005f, 0.002f, 0.01f).Lp(5000.0f).Vol(0.4f)});
        case SoundType::Plane_Item:
            loudness = 0.7f;
            return R({V(Wave::Saw, 95.0f).Env(0.35f, 0.5f, 0.6f).Slide(-0.35f).Trem(0.75f, 27.0f).Lp(1300.0f),
                      V(Wave::Noise, 4000.0f).Env(0.4f, 0.4f, 0.6f).Lp(900.0f).Vol(0.5f)});
        case SoundType::RestoreHealth_Item: loudness = 0.7f; return Heal(84);
        case SoundType::Shortgun_Item: {
            loudness = 0.8f;
            SoundRecipe r = Shot(0.8f, 0.8f);
            for (float t : {0.45f, 0.6f}) {
                r.voices.push_back(
                    V(Wave::Noise, WHITE_NOISE).At(t).Env(0.001f, 0.01f, 0.04f).Lp(3500.0f).Vol(0.5f));
                r.voices.push_back(
                    V(Wave::Square, 700.0f).At(t).Env(0.001f, 0.005f, 0.03f).Lp(2500.0f).Vol(0.4f));
            }
            return r;
        }
        case SoundType::Magnet_Item:
            loudness = 0.6f;
            return R({V(Wave::Sine, 130.0f).Env(0.1f, 0.5f, 0.3f).Slide(1.0f).Vib(1.5f, 6.0f),
                      V(Wave::Square, 260.0f)
                          .Env(0.1f, 0.5f, 0.3f)
                          .Slide(1.0f)
                          .Trem(0.6f, 12.0f)
                          .Lp(700.0f)
                          .Vol(0.5f)});
        case SoundType::Swap_Item:
            loudness = 0.6f;
            return R({V(Wave::Sine, 400.0f).Env(0.01f, 0.15f, 0.06f).Slide(3.0f),
                      V(Wave::Sine, 1600.0f).At(0.2f).Env(0.01f, 0.15f, 0.08f).Slide(-3.0f),
                      V(Wave::Noise, WHITE_NOISE).Env(0.1f, 0.15f, 0.2f).Lp(1500.0f, 2.0f, 0.4f).Vol(0.4f)});
        case SoundType::Shield_Item: loudness = 0.6f; return Shield(600.0f);
        case SoundType::Smoke_Item:
            loudness = 0.6f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.02f, 0.1f, 0.8f).Lp(2500.0f, -2.5f).Curve(1.5f),
                      V(Wave::Noise, 3000.0f).Env(0.05f, 0.2f, 0.6f).Lp(400.0f).Vol(0.6f)});
        case SoundType::Rocket_Item:
            loudness = 0.8f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.05f, 0.4f, 0.5f).Lp(600.0f, 2.0f, 0.3f),
                      V(Wave::Saw, 150.0f).Env(0.05f, 0.4f, 0.4f).Slide(2.0f).Lp(1500.0f).Vol(0.5f)});
        case SoundType::DiceRoll: loudness = 0.6f; return DiceRattle();
        case SoundType::Cup_Take: {
            loudness = 0.8f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.003f, 0.08f, 0.5f).Duty(0.25f).Lp(6000.0f).Vol(0.7f),
                  {79, 83, 86, 91}, 0.08f);
            r.voices.push_back(
                V(Wave::Sine, 3136.0f).At(0.32f).Env(0.01f, 0.2f, 0.6f).Trem(0.5f, 16.0f).Vol(0.4f));
            return Echo(r, 2, 0.15f, 0.3f);
        }
        case SoundType::Health_Take: loudness = 0.6f; return Pickup(72, {0, 4, 7, 12}, 0.05f);
        case SoundType::Key_Take: {
            loudness = 0.7f;
            SoundRecipe r;
            for (int i = 0; i < 4; ++i)
                r.voices.push_back(V(Wave::Sine, i % 2 ? 3520.0f : 2637.0f)
                                       .At(0.06f * i)
                                       .Env(0.001f, 0.01f, 0.25f)
                                       .Curve(2.0f)
                                       .Vib(0.1f, 40.0f));
            r.voices.push_back(
                V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.2f, 0.05f).Hp(6000.0f).Trem(0.9f, 17.0f).Vol(0.2f));
            return r;
        }
        case SoundType::Sword_Take:
            loudness = 0.7f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.02f, 0.35f).Hp(4000.0f).Curve(2.0f),
                      V(Wave::Sine, 3000.0f).Env(0.005f, 0.05f, 0.5f).Vib(0.3f, 30.0f).Vol(0.6f),
                      V(Wave::Sine, 4500.0f).Env(0.005f, 0.03f, 0.4f).Vol(0.35f)});
        case SoundType::Skull_Take:
            loudness = 0.7f;
            return R({V(Wave::Saw, 220.0f)
                          .Env(0.05f, 0.4f, 0.5f)
                          .Slide(-1.0f)
                          .Vib(0.6f, 5.0f)
                          .Lp(800.0f, 0.0f, 0.5f),
                      V(Wave::Sine, 110.0f).Env(0.05f, 0.5f, 0.4f).Slide(-0.8f),
                      V(Wave::Square, 233.0f).Env(0.05f, 0.4f, 0.5f).Slide(-1.0f).Lp(500.0f).Vol(0.4f)});
        case SoundType::Rare_Item: {
            loudness = 0.7f;
            SoundRecipe r;
            Notes(r, V(Wave::Sine, 0).Env(0.003f, 0.04f, 0.3f).Vib(0.15f, 8.0f),
                  {72, 76, 79, 83, 84, 88, 91, 96}, 0.06f);
            r.voices.push_back(V(Wave::Triangle, 523.0f).Env(0.05f, 0.4f, 0.4f).Trem(0.5f, 9.0f).Vol(0.4f));
            return Echo(r, 3, 0.12f, 0.4f);
        }
        case SoundType::Player_Move:
            loudness = 0.4f;
            return R({V(Wave::Triangle, 300.0f).Env(0.002f, 0.04f, 0.08f).Slide(2.0f)});
        case SoundType::PlayerOverBox:
            loudness = 0.6f;
            return R({V(Wave::Sine, 180.0f).Env(0.001f, 0.02f, 0.1f).Slide(-3.0f).Punch(0.8f),
                      V(Wave::Square, 660.0f)
                          .At(0.05f)
                          .Env(0.002f, 0.05f, 0.1f)
                          .Duty(0.25f)
                          .Lp(5000.0f)
                          .Vol(0.5f)});
        case SoundType::StarGame: {
            loudness = 0.7f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.003f, 0.14f, 0.06f).Duty(0.5f).Lp(5000.0f), {76, 76}, 0.5f);
            r.voices.push_back(V(Wave::Square, static_cast<float>(engine::MidiToHz(88)))
                                   .At(1.0f)
                                   .Env(0.003f, 0.35f, 0.2f)
                                   .Lp(6000.0f));
            return r;
        }
        case SoundType::Ghost:
            loudness = 0.8f;
            return R({V(Wave::Sine, 250.0f).Env(0.3f, 0.8f, 0.7f).Slide(0.9f, -1.4f).Vib(1.2f, 4.5f),
                      V(Wave::Triangle, 125.0f)
                          .Env(0.3f, 0.8f, 0.7f)
                          .Slide(0.9f, -1.4f)
                          .Vib(1.2f, 4.5f)
                          .Lp(900.0f)
                          .Vol(0.5f),
                      V(Wave::Noise, 8000.0f).Env(0.4f, 0.6f, 0.6f).Lp(450.0f).Vol(0.08f)});
        case SoundType::Thunder:
            loudness = 1.0f;
            return R({V(Wave::Noise, WHITE_NOISE)
                          .Env(0.001f, 0.04f, 0.5f)
                          .Punch(1.0f)
                          .Curve(2.0f)
                          .Lp(7000.0f, -3.0f),
                      V(Wave::Noise, 1200.0f).Env(0.05f, 0.7f, 1.8f).Lp(320.0f, -0.3f).Trem(0.5f, 5.0f),
                      V(Wave::Noise, 900.0f).At(0.4f).Env(0.1f, 0.4f, 1.5f).Lp(220.0f).Trem(0.4f, 3.0f),
                      V(Wave::Sine, 45.0f).Env(0.05f, 0.5f, 1.5f).Vol(0.6f)});
        case SoundType::WallUpdate:
            loudness = 0.7f;
            return R({V(Wave::Noise, 3000.0f).Env(0.05f, 0.6f, 0.3f).Lp(450.0f).Trem(0.6f, 18.0f),
                      V(Wave::Square, 55.0f).Env(0.05f, 0.6f, 0.3f).Lp(300.0f).Vol(0.7f)});
        case SoundType::Bounce:
            loudness = 0.6f;
            return R({V(Wave::Sine, 220.0f).Env(0.001f, 0.05f, 0.3f).Slide(2.5f, -6.0f).Vib(1.5f, 18.0f)});
        case SoundType::PlayerGoal: {
            loudness = 0.9f;
            SoundRecipe r = Fanfare({72, 76, 79}, 0.1f, 0.5f, 72);
            r.voices.push_back(V(Wave::Noise, WHITE_NOISE)
                                   .Env(0.15f, 0.8f, 0.8f)
                                   .Lp(2200.0f)
                                   .Hp(400.0f)
                                   .Trem(0.3f, 7.0f)
                                   .Vol(0.5f));
            return r;
        }
        case SoundType::EnemyGoal: {
            loudness = 0.7f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.005f, 0.18f, 0.12f).Duty(0.35f).Lp(2000.0f), {67, 63, 60},
                  0.25f);
            r.voices.back().sustain = 0.35f;
            return r;
        }
        case SoundType::ShockWaveExplode: {
            loudness = 0.9f;
            SoundRecipe r = Blast(0.4f, 5000.0f);
            r.voices.push_back(V(Wave::Saw, 800.0f)
                                   .Env(0.001f, 0.05f, 0.4f)
                                   .Slide(-4.0f)
                                   .Lp(3000.0f, -2.0f, 0.6f)
                                   .Vol(0.5f));
            return r;
        }
        case SoundType::StickBallBounce:
            loudness = 0.5f;
            return R({V(Wave::Square, 880.0f).Env(0.001f, 0.03f, 0.08f).Lp(4000.0f)});
        case SoundType::ColorSwitchOverBox:
            loudness = 0.4f;
            return R({V(Wave::Sine, 600.0f).Env(0.001f, 0.02f, 0.06f).Slide(4.0f)});
        case SoundType::ColorSwitchExplode: {
            loudness = 0.8f;
            SoundRecipe r = Blast(0.2f, 3000.0f);
            r.voices.push_back(
                V(Wave::Square, 200.0f).Env(0.001f, 0.05f, 0.25f).Slide(-3.0f).Lp(2000.0f).Vol(0.5f));
            return r;
        }
        case SoundType::ColorSwitchShoot:
            loudness = 0.5f;
            return R(
                {V(Wave::Square, 1200.0f).Env(0.001f, 0.02f, 0.15f).Slide(-4.0f).Duty(0.25f).Lp(6000.0f)});
        case SoundType::NinjaDart:
            loudness = 0.5f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.02f, 0.05f, 0.12f).Hp(3000.0f).Lp(9000.0f, -1.0f),
                      V(Wave::Sine, 2400.0f).Env(0.005f, 0.03f, 0.08f).Slide(-2.0f).Vol(0.4f)});
        case SoundType::NinjaAttack:
            loudness = 0.7f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.03f, 0.05f, 0.1f).Lp(1500.0f, 4.0f, 0.5f),
                      V(Wave::Sine, 160.0f).At(0.1f).Env(0.001f, 0.03f, 0.12f).Slide(-3.0f).Punch(1.0f),
                      V(Wave::Noise, WHITE_NOISE).At(0.1f).Env(0.001f, 0.01f, 0.06f).Lp(3000.0f).Vol(0.6f)});
        case SoundType::ChickenSound: loudness = 0.7f; return Squawks();
        case SoundType::AliveShoot: loudness = 0.7f; return Shot(1.0f, 0.6f);
        case SoundType::AliveMove: loudness = 0.5f; return Tread(45.0f, 14.0f);
        case SoundType::AliveNoneBullet: loudness = 0.5f; return DryFire(1.0f);
        case SoundType::AlivePlane:
            loudness = 0.8f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.6f, 0.4f, 1.0f).Lp(700.0f, 0.5f, 0.3f),
                      V(Wave::Saw, 320.0f)
                          .Env(0.6f, 0.4f, 1.0f)
                          .Slide(-0.6f)
                          .Vib(0.2f, 3.0f)
                          .Lp(1500.0f)
                          .Vol(0.35f)});
        case SoundType::DynamiteExplode: loudness = 1.0f; return Blast(1.0f, 5000.0f);
        case SoundType::DynamiteMoveBomb:
            loudness = 0.6f;
            return R(
                {V(Wave::Noise, WHITE_NOISE).Env(0.01f, 0.3f, 0.1f).Hp(5000.0f).Trem(0.5f, 40.0f).Vol(0.5f),
                 V(Wave::Sine, 500.0f).Env(0.01f, 0.1f, 0.15f).Slide(1.5f).Vol(0.6f),
                 V(Wave::Noise, WHITE_NOISE).Env(0.05f, 0.05f, 0.15f).Lp(1200.0f, 3.0f, 0.5f).Vol(0.5f)});
        case SoundType::RunDog: loudness = 0.8f; return Barks();
        case SoundType::RunDetectBox: {
            loudness = 0.6f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.002f, 0.05f, 0.02f).Lp(5000.0f), {88, 88}, 0.1f);
            return r;
        }
        case SoundType::FasterBomb: loudness = 0.9f; return Blast(0.55f, 4000.0f);
        case SoundType::FasterCoin: {
            // Coins spilling out of a slapped box: three quick rising blips.
            loudness = 0.6f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.001f, 0.035f, 0.12f).Duty(0.25f).Lp(7000.0f), {86, 91, 98},
                  0.055f);
            return r;
        }
        case SoundType::FasterHit:
            loudness = 0.6f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.005f, 0.08f).Punch(1.0f).Lp(5000.0f),
                      V(Wave::Sine, 220.0f).Env(0.001f, 0.01f, 0.08f).Slide(-3.0f)});
        case SoundType::BankTakeMoney:
            loudness = 0.7f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.03f, 0.05f).Hp(2000.0f).Vol(0.6f),
                      V(Wave::Sine, 2093.0f).At(0.08f).Env(0.001f, 0.05f, 0.6f).Curve(1.5f),
                      V(Wave::Sine, 2637.0f).At(0.09f).Env(0.001f, 0.05f, 0.6f).Curve(1.5f).Vol(0.8f),
                      V(Wave::Sine, 3136.0f)
                          .At(0.1f)
                          .Env(0.001f, 0.05f, 0.6f)
                          .Curve(1.5f)
                          .Trem(0.3f, 20.0f)
                          .Vol(0.6f)});
        case SoundType::BankBoatHit:
            loudness = 0.8f;
            return R(
                {V(Wave::Sine, 110.0f).Env(0.001f, 0.05f, 0.25f).Slide(-1.0f).Punch(1.0f),
                 V(Wave::Triangle, 240.0f).Env(0.001f, 0.02f, 0.15f).Slide(-1.5f).Vol(0.5f),
                 V(Wave::Noise, WHITE_NOISE).At(0.03f).Env(0.02f, 0.1f, 0.5f).Lp(1500.0f, -1.0f).Vol(0.7f),
                 V(Wave::Sine, 600.0f).At(0.2f).Env(0.005f, 0.02f, 0.06f).Slide(3.0f).Vol(0.3f)});
        case SoundType::BankCarHit:
            loudness = 0.8f;
            return R(
                {V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.05f, 0.5f).Punch(1.0f).Lp(6000.0f, -1.5f),
                 V(Wave::Square, 330.0f).Env(0.001f, 0.05f, 0.55f).Vib(0.4f, 23.0f).Lp(2500.0f).Vol(0.35f),
                 V(Wave::Square, 471.0f).Env(0.001f, 0.05f, 0.45f).Vib(0.5f, 31.0f).Lp(2500.0f).Vol(0.3f),
                 V(Wave::Sine, 80.0f).Env(0.001f, 0.05f, 0.2f).Slide(-1.0f).Vol(0.7f)});
        case SoundType::CapShoot: loudness = 0.7f; return Shot(1.2f, 0.4f);
        case SoundType::CapMove: loudness = 0.5f; return Tread(55.0f, 18.0f);
        case SoundType::CapNoneBullet: {
            // The flag tanks' empty barrel: a heavy latch falls, then a low "denied" buzz.
            loudness = 0.5f;
            return R(
                {V(Wave::Square, 700.0f).Env(0.0005f, 0.006f, 0.03f).Lp(3500.0f),
                 V(Wave::Noise, WHITE_NOISE).Env(0.0005f, 0.004f, 0.03f).Lp(2500.0f).Hp(600.0f).Vol(0.7f),
                 V(Wave::Square, 150.0f).At(0.06f).Env(0.005f, 0.1f, 0.05f).Duty(0.3f).Lp(900.0f).Vol(0.7f),
                 V(Wave::Square, 141.0f).At(0.06f).Env(0.005f, 0.1f, 0.05f).Duty(0.3f).Lp(900.0f).Vol(0.5f)});
        }
        case SoundType::CapTakeFlag: {
            loudness = 0.7f;
            SoundRecipe r;
            Notes(r, V(Wave::Square, 0).Env(0.003f, 0.08f, 0.15f).Duty(0.3f).Lp(5000.0f), {79, 84, 88}, 0.1f);
            r.voices.back().sustain = 0.25f;
            r.voices.push_back(
                V(Wave::Noise, WHITE_NOISE).Env(0.05f, 0.3f, 0.2f).Lp(1500.0f).Trem(0.8f, 12.0f).Vol(0.35f));
            return r;
        }
        case SoundType::CapCanonShoot: {
            loudness = 1.0f;
            SoundRecipe r = Shot(0.6f, 1.0f);
            r.voices.push_back(V(Wave::Noise, 2000.0f).Env(0.01f, 0.2f, 0.8f).Lp(200.0f).Vol(0.8f));
            r.voices.push_back(V(Wave::Sine, 55.0f).Env(0.001f, 0.1f, 0.6f).Slide(-1.0f).Punch(1.0f));
            return r;
        }
        case SoundType::PaintShoot:
            loudness = 0.5f;
            return R({V(Wave::Sine, 500.0f).Env(0.001f, 0.02f, 0.1f).Slide(-3.0f),
                      V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.01f, 0.05f).Lp(1500.0f).Vol(0.6f)});
        case SoundType::PaintHitBia:
            loudness = 0.6f;
            return R(
                {V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.03f, 0.2f).Lp(1800.0f, -2.0f, 0.4f),
                 V(Wave::Sine, 200.0f).Env(0.001f, 0.02f, 0.1f).Slide(-2.0f).Vib(2.0f, 25.0f).Vol(0.7f)});
        case SoundType::PaintHitWall:
            loudness = 0.5f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.02f, 0.18f).Lp(2500.0f, -3.0f),
                      V(Wave::Triangle, 150.0f).Env(0.001f, 0.02f, 0.08f).Slide(-1.0f).Vol(0.6f)});
        case SoundType::PaintNoneBullet:
            loudness = 0.5f;
            return R({V(Wave::Square, 1200.0f).Env(0.0005f, 0.005f, 0.02f).Lp(5000.0f),
                      V(Wave::Noise, WHITE_NOISE).At(0.02f).Env(0.01f, 0.03f, 0.08f).Hp(4000.0f).Vol(0.5f)});
        case SoundType::SnowBallRoll:
            loudness = 0.6f;
            return R(
                {V(Wave::Noise, 6000.0f).Env(0.1f, 0.6f, 0.3f).Lp(1200.0f).Trem(0.8f, 9.0f),
                 V(Wave::Noise, WHITE_NOISE).Env(0.1f, 0.6f, 0.3f).Hp(3000.0f).Trem(0.9f, 23.0f).Vol(0.25f)});
        case SoundType::SnowBallPlayerHit:
            loudness = 0.7f;
            return R({V(Wave::Sine, 140.0f).Env(0.001f, 0.05f, 0.15f).Slide(-2.0f).Punch(1.0f),
                      V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.03f, 0.3f).Lp(3000.0f, -2.0f).Vol(0.8f)});
        case SoundType::SnowBallHit:
            loudness = 0.6f;
            return R(
                {V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.02f, 0.2f).Lp(4000.0f, -1.5f).Trem(0.5f, 60.0f)});
        case SoundType::MyGoldTakeGold: {
            loudness = 0.6f;
            SoundRecipe r;
            const float pitches[] = {1760.0f, 2217.0f, 2637.0f, 2217.0f};
            for (int i = 0; i < 4; ++i)
                r.voices.push_back(
                    V(Wave::Triangle, pitches[i]).At(0.055f * i).Env(0.001f, 0.01f, 0.18f).Curve(2.0f));
            return r;
        }
        case SoundType::MyGoldTakeTarget:
            loudness = 0.7f;
            return R({V(Wave::Sine, 1047.0f).Env(0.002f, 0.05f, 0.5f).Curve(1.5f),
                      V(Wave::Sine, 1568.0f).At(0.15f).Env(0.002f, 0.05f, 0.6f).Curve(1.5f),
                      V(Wave::Triangle, 523.0f).At(0.15f).Env(0.002f, 0.05f, 0.4f).Vol(0.4f)});
        case SoundType::CarInsSpeed1:
            loudness = 0.6f;
            return R({V(Wave::Saw, 80.0f).Env(0.02f, 0.45f, 0.15f).Slide(1.2f).Lp(900.0f).Trem(0.3f, 30.0f)});
        case SoundType::CarInsSpeed2:
            loudness = 0.6f;
            return R(
                {V(Wave::Saw, 120.0f).Env(0.02f, 0.45f, 0.15f).Slide(1.5f).Lp(1400.0f).Trem(0.3f, 40.0f)});
        case SoundType::CarDesSpeed:
            loudness = 0.6f;
            return R({V(Wave::Saw, 160.0f).Env(0.02f, 0.5f, 0.2f).Slide(-1.2f).Lp(900.0f).Trem(0.3f, 25.0f)});
        case SoundType::CarDrift:
            loudness = 0.7f;
            return R({V(Wave::Saw, 1750.0f)
                          .Env(0.05f, 0.5f, 0.3f)
                          .Vib(0.4f, 7.0f)
                          .Lp(2000.0f, 0.0f, 0.85f)
                          .Vol(0.6f),
                      V(Wave::Sine, 1700.0f).Env(0.05f, 0.5f, 0.3f).Vib(0.5f, 6.0f).Vol(0.5f),
                      V(Wave::Noise, WHITE_NOISE)
                          .Env(0.05f, 0.5f, 0.3f)
                          .Hp(2500.0f)
                          .Lp(7000.0f)
                          .Trem(0.4f, 13.0f)
                          .Vol(0.15f)});
        case SoundType::CarBounce:
            loudness = 0.6f;
            return R(
                {V(Wave::Sine, 90.0f).Env(0.001f, 0.04f, 0.2f).Slide(-1.0f).Punch(1.0f),
                 V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.02f, 0.1f).Lp(800.0f),
                 V(Wave::Square, 400.0f).Env(0.001f, 0.01f, 0.1f).Vib(0.6f, 27.0f).Lp(2000.0f).Vol(0.3f)});
        case SoundType::NotifiRound: {
            loudness = 0.7f;
            SoundRecipe r;
            Notes(r, V(Wave::Triangle, 0).Env(0.003f, 0.05f, 0.3f), {79, 84, 88}, 0.12f);
            return r;
        }
        case SoundType::SlamDunkTakeBall:
            loudness = 0.6f;
            return R({V(Wave::Sine, 120.0f).Env(0.001f, 0.02f, 0.12f).Slide(-2.0f).Punch(1.0f),
                      V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.01f, 0.03f).Lp(1500.0f).Vol(0.5f)});
        case SoundType::SlamDunkThrew:
            loudness = 0.5f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.05f, 0.05f, 0.2f).Lp(800.0f, 3.0f, 0.5f),
                      V(Wave::Sine, 300.0f).Env(0.02f, 0.05f, 0.15f).Slide(1.0f).Vol(0.4f)});
        case SoundType::SlamDunkGoal: {
            loudness = 0.9f;
            SoundRecipe r =
                R({V(Wave::Noise, WHITE_NOISE).Env(0.05f, 0.1f, 0.3f).Hp(3000.0f).Trem(0.5f, 30.0f)});
            for (float n : {57.0f, 61.0f, 64.0f})
                r.voices.push_back(V(Wave::Saw, static_cast<float>(engine::MidiToHz(n)))
                                       .At(0.35f)
                                       .Env(0.01f, 0.6f, 0.2f)
                                       .Lp(1400.0f, 0.0f, 0.3f)
                                       .Vol(0.5f));
            return r;
        }
        case SoundType::Warzone_Rocket:
            loudness = 0.8f;
            return R({V(Wave::Noise, WHITE_NOISE).Env(0.02f, 0.3f, 0.4f).Lp(700.0f, 1.5f, 0.3f),
                      V(Wave::Saw, 200.0f).Env(0.02f, 0.3f, 0.3f).Slide(1.5f).Lp(1200.0f).Vol(0.5f)});
        case SoundType::Warzone_Health: {
            // A tank patched up on the battlefield: two wrench clanks, then the rising heal chime.
            loudness = 0.6f;
            SoundRecipe r;
            for (float t : {0.0f, 0.11f}) {
                r.voices.push_back(V(Wave::Square, 1250.0f)
                                       .At(t)
                                       .Env(0.0005f, 0.01f, 0.07f)
                                       .Vib(0.7f, 45.0f)
                                       .Lp(5000.0f)
                                       .Vol(0.5f));
                r.voices.push_back(
                    V(Wave::Square, 1873.0f).At(t).Env(0.0005f, 0.01f, 0.06f).Lp(6000.0f).Vol(0.35f));
                r.voices.push_back(
                    V(Wave::Noise, WHITE_NOISE).At(t).Env(0.0005f, 0.005f, 0.03f).Hp(2500.0f).Vol(0.4f));
            }
            r.voices.push_back(V(Wave::Sine, static_cast<float>(engine::MidiToHz(67)))
                                   .At(0.24f)
                                   .Env(0.01f, 0.2f, 0.25f)
                                   .Slide(2.0f)
                                   .Arp({0, 4, 7}, 0.05f)
                                   .Vol(0.8f));
            return r;
        }
        case SoundType::Warzone_Shield:
            // An energy dome closing over a tank: a resonant sweep up and a low steady hum.
            loudness = 0.6f;
            return R({V(Wave::Saw, 110.0f).Env(0.02f, 0.45f, 0.3f).Lp(300.0f, 3.0f, 0.85f),
                      V(Wave::Saw, 111.5f).Env(0.02f, 0.45f, 0.3f).Lp(300.0f, 3.0f, 0.8f).Vol(0.7f),
                      V(Wave::Sine, 55.0f).Env(0.05f, 0.5f, 0.25f).Trem(0.3f, 8.0f).Vol(0.6f),
                      V(Wave::Sine, 1760.0f).At(0.3f).Env(0.005f, 0.05f, 0.3f).Vol(0.25f)});
        case SoundType::Warzone_NTN: loudness = 1.0f; return Blast(0.8f, 4500.0f);
        case SoundType::WarzoneTakeItem: loudness = 0.6f; return Pickup(76, {0, 12}, 0.05f);
        case SoundType::Warzone_WoodBox: {
            loudness = 0.7f;
            SoundRecipe r = R({V(Wave::Noise, WHITE_NOISE).Env(0.001f, 0.01f, 0.12f).Lp(3000.0f).Punch(1.0f),
                               V(Wave::Triangle, 180.0f).Env(0.001f, 0.02f, 0.15f).Slide(-1.0f)});
            for (float t : {0.05f, 0.09f, 0.14f})
                r.voices.push_back(V(Wave::Noise, WHITE_NOISE)
                                       .At(t)
                                       .Env(0.001f, 0.005f, 0.04f)
                                       .Lp(4000.0f)
                                       .Hp(800.0f)
                                       .Vol(0.5f));
            return r;
        }
        case SoundType::WinTournament: {
            loudness = 0.9f;
            SoundRecipe r = Fanfare({72, 72, 72, 76, 79}, 0.11f, 1.0f, 72);
            r.voices.push_back(V(Wave::Noise, WHITE_NOISE)
                                   .At(0.55f)
                                   .Env(0.002f, 0.1f, 1.5f)
                                   .Hp(6000.0f)
                                   .Curve(1.5f)
                                   .Vol(0.35f));
            return r;
        }
    }
    loudness = 0.0f;
    return {};
}

}  // namespace

SoundEntryRecipe SoundRecipeOf(SoundType type) {
    SoundEntryRecipe e;
    e.recipe = Table(type, e.loudness);
    e.recipe.seed = 1000u + static_cast<uint32_t>(type);
    return e;
}

engine::SoundRecipe CarEngineRecipe() {
    const float total = CAR_ENGINE_LOOP_SECONDS + CAR_ENGINE_FADE_SECONDS;
    SoundRecipe r = R({
        V(Wave::Saw, 62.0f).Env(0.0f, total, 0.0f).Trem(0.55f, 31.0f).Vib(0.15f, 1.5f).Lp(700.0f, 0.0f, 0.3f),
        V(Wave::Square, 124.0f).Env(0.0f, total, 0.0f).Duty(0.3f).Trem(0.4f, 31.0f).Lp(500.0f).Vol(0.5f),
        V(Wave::Noise, 3000.0f).Env(0.0f, total, 0.0f).Lp(600.0f).Trem(0.6f, 15.5f).Vol(0.35f),
    });
    r.seed = 77;
    return r;
}

}  // namespace presentation
