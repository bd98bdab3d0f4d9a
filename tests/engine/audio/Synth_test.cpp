/*
 * Renders short sounds and songs into float buffers and measures them instead of comparing them
 * with stored audio. Pitch is judged by counting zero crossings, level by root mean square, and
 * brightness by the steps between samples. Small builders make one-voice recipes, which Render
 * turns into samples; later cases pass such buffers on to the level, loop and 16-bit conversion
 * functions. Songs go through RenderSong, and the final case reads a written WAV file back byte by
 * byte.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

constexpr double RATE = AudioClip::SAMPLE_RATE;

// Zero crossings per second over [from, to) seconds: twice the frequency of a plain tone.
double CrossingRate(const std::vector<float>& b, double from, double to) {
    // The buffer must reach as far as the end of the window. A 440 Hz tone over 0.8 s gives about
    // 704 crossings, and 704 / 0.8 = 880.
    const auto a = static_cast<std::size_t>(from * RATE), e = static_cast<std::size_t>(to * RATE);
    int n = 0;
    for (std::size_t i = a + 1; i < e; ++i)
        if ((b[i - 1] < 0.0f) != (b[i] < 0.0f)) ++n;
    return n / (to - from);
}

double Rms(const std::vector<float>& b, std::size_t from, std::size_t to) {
    double s = 0.0;
    for (std::size_t i = from; i < to; ++i) s += double(b[i]) * b[i];
    return std::sqrt(s / double(to - from));
}

// Energy of the sample-to-sample differences: high when the sound is bright.
double Brightness(const std::vector<float>& b) {
    // This grows with the square of the level as well as with pitch, so sounds of unequal level
    // cannot be compared by it alone.
    double s = 0.0;
    for (std::size_t i = 1; i < b.size(); ++i) s += double(b[i] - b[i - 1]) * (b[i] - b[i - 1]);
    return s / double(b.size());
}

Voice Tone(Wave wave, float f, float seconds) {
    Voice v;
    v.wave = wave;
    v.frequency = f;
    v.attack = 0.0f;
    v.sustain = seconds;
    v.decay = 0.0f;
    return v;
}

SoundRecipe One(const Voice& v, uint32_t seed = 1) {
    SoundRecipe r;
    r.voices = {v};
    r.seed = seed;
    return r;
}

}  // namespace

TEST(SynthTest, EveryWaveSoundsAtItsPitch) {
    for (Wave w : {Wave::Square, Wave::Saw, Wave::Triangle, Wave::Sine}) {
        const std::vector<float> b = Render(One(Tone(w, 440.0f, 1.0f)));
        ASSERT_EQ(b.size(), 44100u);
        EXPECT_NEAR(CrossingRate(b, 0.1, 0.9), 880.0, 15.0) << static_cast<int>(w);
        EXPECT_GT(Rms(b, 0, b.size()), 0.4);
    }
}

TEST(SynthTest, SlideVibratoAndArpeggioMoveThePitch) {
    Voice up = Tone(Wave::Sine, 200.0f, 1.0f);
    up.slide = 2.0f;  // two octaves per second: 200 Hz at the start, 800 Hz at the end
    const std::vector<float> b = Render(One(up));
    // The average over a window lies near the pitch at its middle. At 0.05 s that is 200 * 2^0.1,
    // about 214 Hz; at 0.95 s it is 800 * 2^-0.1, about 746 Hz.
    EXPECT_NEAR(CrossingRate(b, 0.0, 0.1), 2 * 200.0 * std::exp2(0.1), 20.0);
    EXPECT_NEAR(CrossingRate(b, 0.9, 1.0), 2 * 800.0 * std::exp2(-0.1), 40.0);

    Voice arp = Tone(Wave::Sine, 440.0f, 0.4f);
    arp.arpeggio = {0.0f, 12.0f};
    arp.arpStep = 0.2f;
    const std::vector<float> a = Render(One(arp));
    EXPECT_NEAR(CrossingRate(a, 0.02, 0.18), 880.0, 20.0);
    EXPECT_NEAR(CrossingRate(a, 0.22, 0.38), 1760.0, 30.0);

    Voice vib = Tone(Wave::Sine, 440.0f, 1.0f);
    vib.vibratoDepth = 2.0f;
    vib.vibratoRate = 2.0f;  // sharp in the first quarter of each half-second, flat in the third
    const std::vector<float> v = Render(One(vib));
    // A swing of two cycles a second peaks at 0.125 s and is lowest at 0.375 s, so the two windows
    // sit round those moments.
    EXPECT_GT(CrossingRate(v, 0.08, 0.17), 880.0 * 1.08);
    EXPECT_LT(CrossingRate(v, 0.33, 0.42), 880.0 / 1.08);
}

TEST(SynthTest, EnvelopeShapesTheLevelAndDelayLeavesSilence) {
    Voice v = Tone(Wave::Square, 300.0f, 0.2f);
    v.delay = 0.1f;
    v.attack = 0.1f;
    v.decay = 0.2f;
    const std::vector<float> b = Render(One(v));
    // The length is 0.1 delay + 0.1 attack + 0.2 sustain + 0.2 decay. The windows below lie in the
    // delay, the first half of the attack, the sustain and the last quarter of the decay.
    ASSERT_EQ(b.size(), FramesOf(0.6));
    EXPECT_EQ(Rms(b, 0, FramesOf(0.1)), 0.0);
    const double rising = Rms(b, FramesOf(0.1), FramesOf(0.15));
    const double full = Rms(b, FramesOf(0.25), FramesOf(0.3));
    const double tail = Rms(b, FramesOf(0.55), FramesOf(0.6));
    EXPECT_LT(rising, full * 0.5);
    EXPECT_NEAR(full, 1.0, 0.05);
    EXPECT_LT(tail, full * 0.2);
}

TEST(SynthTest, LowPassDarkensAndNoiseFollowsTheSeed) {
    const Voice white = Tone(Wave::Noise, 22050.0f, 0.5f);
    Voice dark = white;
    dark.lowpass = 500.0f;
    const std::vector<float> w = Render(One(white)), d = Render(One(dark));
    EXPECT_GT(Rms(w, 0, w.size()), 0.3);
    // The filter lowers the level as well, so both sides are divided by their Rms; otherwise a
    // merely quieter sound could pass for a darker one.
    EXPECT_LT(Brightness(d) / Rms(d, 0, d.size()), 0.1 * Brightness(w) / Rms(w, 0, w.size()));

    EXPECT_EQ(Render(One(white, 5)), Render(One(white, 5)));
    EXPECT_NE(Render(One(white, 5)), Render(One(white, 6)));
}

TEST(SynthTest, EchoRepeatsTheSoundLater) {
    SoundRecipe r = One(Tone(Wave::Sine, 500.0f, 0.05f));
    r.echoCount = 2;
    r.echoDelay = 0.2f;
    r.echoGain = 0.5f;
    EXPECT_FLOAT_EQ(r.Duration(), 0.45f);
    const std::vector<float> b = Render(r);
    const double dry = Rms(b, 0, FramesOf(0.05));
    EXPECT_NEAR(Rms(b, FramesOf(0.2), FramesOf(0.25)) / dry, 0.5, 0.02);
    EXPECT_NEAR(Rms(b, FramesOf(0.4), FramesOf(0.45)) / dry, 0.25, 0.02);
    EXPECT_LT(Rms(b, FramesOf(0.1), FramesOf(0.15)), 1e-6);
}

TEST(SynthTest, Pcm16NormalisesBelowFullScaleAndKeepsSilence) {
    // One factor serves the whole buffer: the largest magnitude, 6, lands on half of full scale,
    // so 3 becomes a quarter and 1.5 an eighth, with signs kept. Silence has no peak to scale by
    // and must stay zero.
    const std::vector<int16_t> pcm = ToPcm16({0.0f, 3.0f, -6.0f, 1.5f}, 0.5f);
    EXPECT_EQ(pcm, (std::vector<int16_t>{0, 8192, -16384, 4096}));
    EXPECT_EQ(ToPcm16({0.0f, 0.0f}), (std::vector<int16_t>{0, 0}));
}

TEST(SynthTest, LevelIsJudgedByTheLoudestMomentAndCappedByThePeak) {
    // A long silence and then 0.1 s of a tone at 0.5: its loudest 50 ms is the tone's own level.
    std::vector<float> b(FramesOf(1.0), 0.0f);
    std::vector<float> tone = Render(One(Tone(Wave::Sine, 500.0f, 0.1f)));
    for (float& x : tone) b.push_back(0.5f * x);
    EXPECT_NEAR(LoudestRms(b, 0.05), 0.5 / std::sqrt(2.0), 0.01);
    // A window longer than the clip falls back to its full 1.1 s, of which only 0.1 s sounds,
    // hence the factor sqrt(0.1 / 1.1).
    EXPECT_NEAR(LoudestRms(b, 100.0), 0.5 / std::sqrt(2.0) * std::sqrt(0.1 / 1.1), 0.01);  // the whole clip
    EXPECT_EQ(LoudestRms({}, 0.05), 0.0f);

    // A dense tone is brought to the level asked for...
    std::vector<int16_t> pcm = ToPcm16AtLevel(b, 0.2f, 0.9f);
    std::vector<float> back(pcm.begin(), pcm.end());
    for (float& x : back) x /= 32767.0f;
    EXPECT_NEAR(LoudestRms(back, 0.05), 0.2, 0.005);
    // ...a lone spike only up to the peak limit.
    std::vector<float> spike(FramesOf(0.2), 0.0f);
    spike[100] = 0.01f;
    // A single sample barely raises the measured level, so reaching 0.3 would take a huge gain.
    // The peak limit stops it at 0.8 * 32767, rounded to 26214.
    pcm = ToPcm16AtLevel(spike, 0.3f, 0.8f);
    EXPECT_EQ(pcm[100], static_cast<int16_t>(std::lround(0.8 * 32767)));
    EXPECT_EQ(ToPcm16AtLevel(std::vector<float>(10, 0.0f), 0.3f, 0.8f), std::vector<int16_t>(10, 0));
}

TEST(SynthTest, SeamlessLoopHasNoJumpWhereItWraps) {
    // 0.5 s of a 440 Hz tone is not a whole number of periods: cut plainly, it clicks.
    const std::size_t loop = FramesOf(0.5), fade = FramesOf(0.05);
    // The render is one fade longer than the loop. At 441.3 Hz, 0.5 s holds 220.65 periods, so a
    // plain cut wraps in the middle of a swing.
    std::vector<float> b = Render(One(Tone(Wave::Sine, 441.3f, 0.55f)));
    // The steepest step between neighbouring samples of a unit sine is 2 * pi * f / rate, here
    // about 0.063, with 5 percent to spare.
    const float maxStep = static_cast<float>(2.0 * 3.1416 * 441.3 / RATE) * 1.05f;
    EXPECT_GT(std::abs(b[0] - b[loop - 1]), 4 * maxStep);
    MakeSeamlessLoop(b, loop, fade);
    ASSERT_EQ(b.size(), loop);
    EXPECT_LT(std::abs(b[0] - b[loop - 1]), maxStep);
    // The cross-fade keeps most of the level (two tones out of phase dip a little).
    EXPECT_GT(Rms(b, 0, fade), 0.7 * Rms(b, fade, loop));
}

TEST(SequencerTest, NotesLandOnTheirStepsAndRingOnAcrossTheLoopPoint) {
    Song song;
    song.bpm = 120.0f;
    song.stepsPerBeat = 4;  // 0.125 s a step
    song.steps = 16;        // 2 s
    Track t;
    t.voice = Tone(Wave::Sine, 0.0f, 0.0f);
    t.voice.decay = 0.01f;
    // The first note runs from 0.5 s to 0.75 s. The second starts at 1.875 s and lasts 0.5 s, so
    // it wraps and sounds until 0.375 s at the start, plus the 0.01 s decay. The silent windows
    // below lie between these spans.
    t.notes = {Note{4, 2, 69, 1.0f}, Note{15, 4, 81, 0.5f}};
    song.tracks = {t};
    ASSERT_EQ(SongFrames(song), FramesOf(2.0));
    const std::vector<float> b = RenderSong(song);
    EXPECT_EQ(Rms(b, FramesOf(0.4), FramesOf(0.49)), 0.0);
    EXPECT_NEAR(CrossingRate(b, 0.52, 0.73), 880.0, 20.0);  // step 4: A4 for two steps
    EXPECT_EQ(Rms(b, FramesOf(0.8), FramesOf(1.85)), 0.0);
    EXPECT_NEAR(CrossingRate(b, 1.9, 1.99), 1760.0, 40.0);   // step 15: A5...
    EXPECT_NEAR(CrossingRate(b, 0.01, 0.35), 1760.0, 30.0);  // ...held on past the end, at the start
    EXPECT_NEAR(Rms(b, FramesOf(0.05), FramesOf(0.3)) / Rms(b, FramesOf(0.55), FramesOf(0.7)), 0.5, 0.03);
}

TEST(SequencerTest, DrumHitsIgnorePitchAndRepeatAlike) {
    Song song;
    song.steps = 8;
    Track drum;
    drum.pitched = false;
    drum.voice = Tone(Wave::Noise, 22050.0f, 0.02f);
    drum.notes = {Note{0, 1, 10, 1.0f}, Note{4, 3, 90, 1.0f}};
    song.tracks = {drum};
    const std::vector<float> b = RenderSong(song);
    const std::size_t at = FramesOf(4 * song.StepSeconds()), len = FramesOf(0.02);
    // Rules out silence first, since two silent hits would also compare equal.
    ASSERT_GT(Rms(b, 0, len), 0.1);
    for (std::size_t i = 0; i < len; ++i) ASSERT_EQ(b[i], b[at + i]);
}

TEST(WavFileTest, WritesAPlayableMonoPcmFile) {
    testing_support::TempDir dir;
    AudioClip clip("c", std::vector<int16_t>{0, 1000, -1000, 32767});
    const std::string path = (dir.path() / "c.wav").string();
    ASSERT_TRUE(WriteWav(path, clip));
    std::ifstream f(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A header of 44 bytes and four samples of two bytes each, so the second sample starts at byte
    // 46, low byte first.
    ASSERT_EQ(bytes.size(), 44u + 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    auto u32 = [&](int at) {
        return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
    };
    EXPECT_EQ(u32(24), 44100);  // sample rate
    EXPECT_EQ(bytes[22], 1);    // mono
    EXPECT_EQ(bytes[34], 16);   // bits
    EXPECT_EQ(u32(40), 8);      // data bytes
    EXPECT_EQ(int16_t(bytes[46] | bytes[47] << 8), 1000);
    EXPECT_FALSE(WriteWav((dir.path() / "missing" / "c.wav").string(), clip));
}
