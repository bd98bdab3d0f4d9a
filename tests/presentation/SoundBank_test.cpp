/*
 * Measures the bank's generated clips from their samples: peak, level, length, likeness to each
 * other and the seam of each loop. All clips are rendered once before the first test, and the
 * helpers turn samples into levels in decibels or into a coarse fingerprint. The tests then walk
 * the tables by enum value, so a newly added sound or music type is held to the same limits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synth.h"
#include "presentation/SoundBank.h"

using presentation::MusicType;
using presentation::SoundBank;
using presentation::SoundType;

namespace {

// The clip belongs to the bank; this only points at it.
struct Named {
    std::string name;
    const engine::AudioClip* clip;
};

std::vector<Named> EveryClip() {
    const SoundBank& bank = SoundBank::Get();
    std::vector<Named> all;
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i)
        all.push_back({presentation::SoundTypeName(SoundType(i)), &bank.Sound(SoundType(i))});
    for (int i = 0; i < presentation::MUSIC_TYPE_COUNT; ++i)
        all.push_back({presentation::MusicTypeName(MusicType(i)), &bank.Music(MusicType(i))});
    all.push_back({"dice roll loop", &bank.DiceRollLoop()});
    all.push_back({"car engine loop", &bank.CarEngineLoop()});
    return all;
}

// Root mean square over [from, to), as a share of full scale: a steady 16384 gives 0.5. The range
// must not be empty, or it divides by zero.
double Rms(const std::vector<int16_t>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from)) / 32768.0;
}

// The typical size of one sample step in the clip, for judging the jump at a loop's seam.
double MeanStep(const std::vector<int16_t>& s) {
    // Needs at least two samples. For 0, 100, 50 the steps are 100 and 50, so the mean is 75.
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) sum += std::abs(int(s[i]) - int(s[i - 1]));
    return sum / double(s.size() - 1);
}

std::vector<float> AsFloat(const std::vector<int16_t>& s) {
    std::vector<float> f(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) f[i] = float(s[i]) / 32767.0f;
    return f;
}

// Halving a level takes off about 6 dB. A level of 0 gives minus infinity, so silence needs a
// floor added before the call.
double Db(double level) { return 20.0 * std::log10(level); }

// A coarse picture of a sound: its length, and in each of 16 slices its level and how often it
// crosses zero (roughly its pitch or brightness).
struct Fingerprint {
    static constexpr int SLICES = 16;
    double octavesLong = 0.0;
    double levelDb[SLICES] = {};
    double crossingOctaves[SLICES] = {};

    explicit Fingerprint(const std::vector<int16_t>& s) {
        // On a log scale, doubling the length adds exactly 1, whatever the length was.
        octavesLong = std::log2(double(s.size()));
        for (int k = 0; k < SLICES; ++k) {
            // Slices share out the rounding: with 100 samples, slice 1 covers 6 to 12. The max
            // keeps at least one sample in a slice of a very short clip, so neither Rms nor the
            // rate below divides by zero.
            const std::size_t a = s.size() * k / SLICES, b = std::max(a + 1, s.size() * (k + 1) / SLICES);
            // The small addition puts silence at -100 dB instead of minus infinity.
            levelDb[k] = Db(Rms(s, a, b) + 1e-5);
            int crossings = 0;
            // Each change of sign counts as 1, and zero counts as positive.
            for (std::size_t i = a + 1; i < b; ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
            const double perSecond = crossings * double(engine::AudioClip::SAMPLE_RATE) / double(b - a);
            // A wave crosses zero twice per cycle, so half the rate is its frequency. The added 20
            // keeps the logarithm finite for a slice without crossings and damps differences
            // between very low pitches.
            crossingOctaves[k] = std::log2(perSecond / 2 + 20);
        }
    }
    // About 0 for copies; a change of length by half, of the whole envelope by 6 dB or of the
    // pitch by an octave each add 1.
    double Distance(const Fingerprint& o) const {
        // Level and pitch differences are averaged over the slices: 12 dB in just one of the 16
        // adds 2 / 16 = 0.125, while 6 dB in all of them adds 1.
        double d = std::abs(octavesLong - o.octavesLong);
        for (int k = 0; k < SLICES; ++k)
            d += (std::abs(levelDb[k] - o.levelDb[k]) / 6.0 +
                  std::abs(crossingOctaves[k] - o.crossingOctaves[k])) /
                 SLICES;
        return d;
    }
};

class SoundBankTest : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the rendering is not repeated for each test.
    static void SetUpTestSuite() { SoundBank::Get().RenderAll(); }
};

}  // namespace

TEST_F(SoundBankTest, EveryClipIsAudibleAndNeverClips) {
    for (const Named& n : EveryClip()) {
        const auto& s = n.clip->samples();
        ASSERT_FALSE(s.empty()) << n.name;
        EXPECT_EQ(s.size(), n.clip->frames()) << n.name;
        int peak = 0;
        // Widened to int first because the negative of -32768 does not fit in 16 bits.
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        // A peak at the very top of the range would suggest a waveform cut flat, so it has to stay
        // below.
        EXPECT_LT(peak, 32767) << n.name;
        EXPECT_GT(peak, 32767 / 4) << n.name;
        EXPECT_GT(Rms(s, 0, s.size()), 0.02) << n.name;
    }
}

TEST_F(SoundBankTest, EveryClipIsItsOwnSoundWithItsOwnName) {
    std::map<std::vector<int16_t>, std::string> seen;
    for (const Named& n : EveryClip()) {
        // The samples themselves are the key, so only an exact copy is refused; the iterator then
        // points at the earlier clip and gives its name.
        auto [it, fresh] = seen.emplace(n.clip->samples(), n.name);
        EXPECT_TRUE(fresh) << n.name << " sounds exactly like " << it->second;
    }
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i) {
        const auto t = SoundType(i);
        EXPECT_EQ(SoundBank::Get().Sound(t).name(), presentation::SoundTypeName(t));
        EXPECT_GT(SoundBank::Get().Loudness(t), 0.0f) << i;
        EXPECT_LE(SoundBank::Get().Loudness(t), 1.0f) << i;
    }
    // A value from outside the table is silence, not a crash.
    EXPECT_EQ(SoundBank::Get().Sound(SoundType(87)).frames(), 0u);
    EXPECT_EQ(SoundBank::Get().Sound(SoundType(-1)).frames(), 0u);
    EXPECT_EQ(SoundBank::Get().Loudness(SoundType(200)), 0.0f);
    EXPECT_EQ(SoundBank::Get().Music(MusicType(7)).frames(), 0u);
}

TEST_F(SoundBankTest, NoTwoEffectsAreNearCopiesOfEachOther) {
    // Sounds of one family (two coins, two heals) may share a style but must not be one sound
    // shifted a little in pitch.
    const SoundBank& bank = SoundBank::Get();
    // Filled in enum order, so an index here is also the SoundType value used in the messages
    // below.
    std::vector<Fingerprint> prints;
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i)
        prints.emplace_back(bank.Sound(SoundType(i)).samples());
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i)
        for (int j = i + 1; j < presentation::SOUND_TYPE_COUNT; ++j)
            EXPECT_GT(prints[i].Distance(prints[j]), 0.3)
                << presentation::SoundTypeName(SoundType(i)) << " and "
                << presentation::SoundTypeName(SoundType(j));
}

TEST_F(SoundBankTest, EffectsShareOneLevelSoTheLoudnessFactorsSetTheMix) {
    const SoundBank& bank = SoundBank::Get();
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i) {
        // Takes the loudest stretch of 0.05 s rather than the whole clip, so a long fading tail
        // does not make an effect count as quiet. The limits of -14 and -9.5 dB are about 0.2 and
        // 0.33 of full scale.
        const double level = Db(engine::LoudestRms(AsFloat(bank.Sound(SoundType(i)).samples()), 0.05));
        EXPECT_GT(level, -14.0) << presentation::SoundTypeName(SoundType(i));
        EXPECT_LT(level, -9.5) << presentation::SoundTypeName(SoundType(i));
    }
    // An explosion is one of the loudest things in the game, a click one of the softest.
    EXPECT_GT(bank.Loudness(SoundType::DynamiteExplode), bank.Loudness(SoundType::Health_Take));
    EXPECT_GT(bank.Loudness(SoundType::Thunder), bank.Loudness(SoundType::Click));
    // Music loops sit at one average level, well under the effects.
    for (int i = 0; i < presentation::MUSIC_TYPE_COUNT; ++i) {
        const auto& s = bank.Music(MusicType(i)).samples();
        // Music is averaged over the whole loop; -20 dB is a tenth of full scale.
        EXPECT_NEAR(Db(Rms(s, 0, s.size())), -20.0, 1.0) << presentation::MusicTypeName(MusicType(i));
    }
}

TEST_F(SoundBankTest, EffectsAreShortAndMusicLoopsLastHalfAMinute) {
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i) {
        const float len = SoundBank::Get().Sound(SoundType(i)).length();
        EXPECT_GT(len, 0.02f) << presentation::SoundTypeName(SoundType(i));
        EXPECT_LT(len, 5.0f) << presentation::SoundTypeName(SoundType(i));
    }
    for (int i = 0; i < presentation::MUSIC_TYPE_COUNT; ++i) {
        const float len = SoundBank::Get().Music(MusicType(i)).length();
        EXPECT_GE(len, 20.0f) << presentation::MusicTypeName(MusicType(i));
        EXPECT_LE(len, 40.0f) << presentation::MusicTypeName(MusicType(i));
    }
}

TEST_F(SoundBankTest, LoopsStartAndEndAtMatchingLevelsWithoutAClick) {
    const SoundBank& bank = SoundBank::Get();
    std::vector<Named> loops;
    for (int i = 0; i < presentation::MUSIC_TYPE_COUNT; ++i)
        loops.push_back({presentation::MusicTypeName(MusicType(i)), &bank.Music(MusicType(i))});
    loops.push_back({"dice roll loop", &bank.DiceRollLoop()});
    loops.push_back({"car engine loop", &bank.CarEngineLoop()});
    for (const Named& n : loops) {
        const auto& s = n.clip->samples();
        // A quarter of a second at each end. The loop must be at least that long, or the
        // subtraction below wraps around.
        const std::size_t window = engine::AudioClip::SAMPLE_RATE / 4;
        const double head = Rms(s, 0, window), tail = Rms(s, s.size() - window, s.size());
        // Dividing the larger by the smaller catches a jump in either direction; 2.5 is about 8
        // dB.
        EXPECT_LT(std::max(head, tail) / std::min(head, tail), 2.5) << n.name << " " << head << " " << tail;
        const double seam = std::abs(int(s.front()) - int(s.back()));
        // The step from the last sample back to the first is compared with the clip's usual step,
        // since a noisy loop hides a bigger jump. A mean of 100 allows 864; the constant 64 leaves
        // room for very smooth loops.
        EXPECT_LT(seam, 8.0 * MeanStep(s) + 64.0) << n.name;
    }
}
