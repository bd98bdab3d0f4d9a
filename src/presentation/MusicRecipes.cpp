#include <cstdlib>
#include <string>
#include <vector>

#include "presentation/SoundRecipes.h"

// The seven music loops. Each is written as a style: tempo, key, a chord progression, one-bar
// patterns for drums, bass, chords and arpeggio (16 steps, 'x' loud, 'o' soft, '-' hold, '.' rest),
// and a two-bar lead rhythm. The lead's pitches are drawn once, from a fixed seed, on chord tones
// for the beats and by small steps between them, in phrases A A' B A'' over eight bars, so every
// loop is a tune with a shape rather than a random line.

namespace presentation {

using engine::Note;
using engine::Song;
using engine::Track;
using engine::Voice;
using engine::Wave;

namespace {

Voice MakeVoice(Wave wave, float attack, float decay, float volume = 1.0f) {
    Voice v;
    v.wave = wave;
    v.attack = attack;
    v.decay = decay;
    v.volume = volume;
    return v;
}

struct Style {
    float bpm = 120.0f;
    int root = 60;
    std::vector<int> scale;
    std::vector<int> progression;  // scale degree of each bar's chord, cycling
    int bars = 16;
    std::string kick, snare, snareFill, hat;
    std::string bass, chords, arp;
    std::string lead;  // two bars (32 steps)
    Voice leadVoice, bassVoice, chordVoice, arpVoice;
    float leadGain = 0.45f, bassGain = 0.55f, chordGain = 0.16f, arpGain = 0.12f;
    float kickGain = 0.9f, snareGain = 0.45f, hatGain = 0.16f;
    int leadOctave = 0;  // octaves above the root
    uint32_t seed = 1;
};

struct Rng {
    uint32_t s;
    int Next(int n) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
    }
};

int Degree(const Style& st, int degree, int octave) {
    const int n = static_cast<int>(st.scale.size());
    int oct = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
    const int d = degree - oct * n;
    return st.root + 12 * (octave + oct) + st.scale[static_cast<std::size_t>(d)];
}

float Velocity(char c) { return c == 'o' ? 0.5f : 1.0f; }
bool Hit(char c) { return c == 'x' || c == 'o'; }

// Note lengths from a pattern: a hit holds through the '-' after it.
int HeldLength(const std::string& p, std::size_t i) {
    int len = 1;
    for (std::size_t j = i + 1; j < p.size() && p[j] == '-'; ++j) ++len;
    return len;
}

Track DrumTrack(const Voice& v, float gain) {
    Track t;
    t.voice = v;
    t.pitched = false;
    t.gain = gain;
    return t;
}

void AddDrums(Track& t, const std::string& pattern, int bar) {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (Hit(pattern[i]))
            t.notes.push_back(Note{bar * 16 + static_cast<int>(i), 1, 0, Velocity(pattern[i])});
}

// The lead's pitches for one two-bar phrase: degrees relative to the root at the lead octave.
std::vector<int> PhrasePitches(const Style& st, int firstBar, Rng& rng, int count, int& pos, bool endOnRoot) {
    std::vector<int> degrees;
    int k = 0;
    for (std::size_t i = 0; i < st.lead.size(); ++i) {
        if (!Hit(st.lead[i])) continue;
        const int bar = firstBar + static_cast<int>(i) / 16;
        const int chord = st.progression[static_cast<std::size_t>(bar) % st.progression.size()];
        const bool onBeat = (i % 4) == 0;
        if (endOnRoot && k == count - 1) {
            pos = pos > 3 ? 7 : 0;
        } else if (onBeat) {
            // Nearest chord tone to where the line is.
            int best = chord, bestDist = 99;
            for (int oct = -7; oct <= 14; oct += 7)
                for (int tone : {0, 2, 4}) {
                    const int d = chord + tone + oct;
                    if (d < -2 || d > 10) continue;
                    const int dist = std::abs(d - pos) * 2 + rng.Next(3);
                    if (dist < bestDist) bestDist = dist, best = d;
                }
            pos = best;
        } else {
            static const int moves[] = {-2, -1, -1, 1, 1, 2, 0};
            pos += moves[rng.Next(7)];
            if (pos < -2) pos = -1;
            if (pos > 10) pos = 9;
        }
        degrees.push_back(pos);
        ++k;
    }
    return degrees;
}

Song Compose(const Style& st) {
    Song song;
    song.bpm = st.bpm;
    song.stepsPerBeat = 4;
    song.steps = st.bars * 16;
    song.seed = st.seed;

    Voice kickV = MakeVoice(Wave::Sine, 0.001f, 0.2f);
    kickV.frequency = 150.0f;
    kickV.sustain = 0.02f;
    kickV.slide = -3.5f;
    kickV.punch = 1.0f;
    Voice snareV = MakeVoice(Wave::Noise, 0.001f, 0.16f);
    snareV.frequency = WHITE_NOISE;
    snareV.sustain = 0.01f;
    snareV.lowpass = 7000.0f;
    snareV.highpass = 800.0f;
    snareV.decayCurve = 1.5f;
    Voice snareBody = MakeVoice(Wave::Triangle, 0.001f, 0.08f, 0.7f);
    snareBody.frequency = 190.0f;
    snareBody.sustain = 0.01f;
    snareBody.slide = -1.0f;
    Voice hatV = MakeVoice(Wave::Noise, 0.0005f, 0.04f);
    hatV.frequency = WHITE_NOISE;
    hatV.sustain = 0.004f;
    hatV.highpass = 7000.0f;
    hatV.decayCurve = 2.0f;

    Track kick = DrumTrack(kickV, st.kickGain), snare = DrumTrack(snareV, st.snareGain),
          body = DrumTrack(snareBody, st.snareGain * 0.6f), hat = DrumTrack(hatV, st.hatGain);
    Track bass, chords, arp, lead;
    bass.voice = st.bassVoice;
    bass.gain = st.bassGain;
    chords.voice = st.chordVoice;
    chords.gain = st.chordGain;
    arp.voice = st.arpVoice;
    arp.gain = st.arpGain;
    lead.voice = st.leadVoice;
    lead.gain = st.leadGain;

    for (int bar = 0; bar < st.bars; ++bar) {
        const int chord = st.progression[static_cast<std::size_t>(bar) % st.progression.size()];
        AddDrums(kick, st.kick, bar);
        const std::string& sn = (bar % 4 == 3 && !st.snareFill.empty()) ? st.snareFill : st.snare;
        AddDrums(snare, sn, bar);
        AddDrums(body, sn, bar);
        AddDrums(hat, st.hat, bar);
        for (std::size_t i = 0; i < st.bass.size(); ++i) {
            const char c = st.bass[i];
            int pitch = 0;
            switch (c) {
                case 'R': pitch = Degree(st, chord, -2); break;
                case '3': pitch = Degree(st, chord + 2, -2); break;
                case '5': pitch = Degree(st, chord + 4, -2); break;
                case '8': pitch = Degree(st, chord, -1); break;
                default: continue;
            }
            bass.notes.push_back(Note{bar * 16 + static_cast<int>(i), HeldLength(st.bass, i), pitch, 1.0f});
        }
        for (std::size_t i = 0; i < st.chords.size(); ++i)
            if (Hit(st.chords[i]))
                for (int tone : {0, 2, 4})
                    chords.notes.push_back(Note{bar * 16 + static_cast<int>(i), HeldLength(st.chords, i),
                                                Degree(st, chord + tone, -1), Velocity(st.chords[i])});
        int a = 0;
        for (std::size_t i = 0; i < st.arp.size(); ++i)
            if (Hit(st.arp[i])) {
                static const int tones[] = {0, 2, 4, 7, 4, 2};
                arp.notes.push_back(Note{bar * 16 + static_cast<int>(i), HeldLength(st.arp, i),
                                         Degree(st, chord + tones[a++ % 6], st.leadOctave),
                                         Velocity(st.arp[i])});
            }
    }

    // The lead: eight bars of phrases A A' B A'', repeated over the song.
    Rng rng{st.seed * 2654435761u + 7u};
    int count = 0;
    for (char c : st.lead) count += Hit(c) ? 1 : 0;
    int pos = 2;
    std::vector<int> A = PhrasePitches(st, 0, rng, count, pos, false);
    int posA = pos;
    std::vector<int> A2 = A;
    {
        int p = posA;
        std::vector<int> tail = PhrasePitches(st, 2, rng, count, p, false);
        for (std::size_t i = A2.size() / 2; i < A2.size(); ++i) A2[i] = tail[i];
    }
    pos = 4;
    std::vector<int> B = PhrasePitches(st, 4, rng, count, pos, false);
    std::vector<int> A3 = A;
    if (!A3.empty()) A3.back() = A3.back() > 3 ? 7 : 0;
    const std::vector<int>* phrases[] = {&A, &A2, &B, &A3};
    for (int bar = 0; bar + 1 < st.bars; bar += 2) {
        const std::vector<int>& ph = *phrases[(bar / 2) % 4];
        int k = 0;
        for (std::size_t i = 0; i < st.lead.size(); ++i) {
            if (!Hit(st.lead[i])) continue;
            lead.notes.push_back(Note{bar * 16 + static_cast<int>(i), HeldLength(st.lead, i),
                                      Degree(st, ph[static_cast<std::size_t>(k)], st.leadOctave),
                                      Velocity(st.lead[i])});
            ++k;
        }
    }

    for (Track* t : {&kick, &snare, &body, &hat, &bass, &chords, &arp, &lead})
        if (!t->notes.empty()) song.tracks.push_back(std::move(*t));
    return song;
}

const std::vector<int> MAJOR = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> MINOR = {0, 2, 3, 5, 7, 8, 10};
const std::vector<int> MIXOLYDIAN = {0, 2, 4, 5, 7, 9, 10};

Voice Lead(Wave wave, float decay, float vibrato, float lowpass, float duty = 0.5f) {
    Voice v = MakeVoice(wave, 0.008f, decay);
    v.vibratoDepth = vibrato;
    v.vibratoRate = 5.5f;
    v.lowpass = lowpass;
    v.duty = duty;
    return v;
}

Style HomeStyle() {
    Style s;
    s.bpm = 100.0f;
    s.root = 60;
    s.scale = MAJOR;
    s.progression = {0, 4, 5, 3};
    s.bars = 12;
    s.kick = "x.......x.......";
    s.snare = "....x.......x...";
    s.hat = "..o...o...o...o.";
    s.bass = "R-..R...5-..R.5.";
    s.chords = "x---------------";
    s.arp = "o.o.o.o.o.o.o.o.";
    s.lead = "x--.x.x.x--.x...x--.x.x.x---....";
    s.leadVoice = Lead(Wave::Triangle, 0.15f, 0.2f, 0.0f);
    s.bassVoice = Lead(Wave::Triangle, 0.08f, 0.0f, 0.0f);
    s.chordVoice = Lead(Wave::Square, 0.3f, 0.0f, 900.0f, 0.3f);
    s.chordVoice.attack = 0.15f;
    s.arpVoice = Lead(Wave::Sine, 0.2f, 0.0f, 0.0f);
    s.kickGain = 0.6f;
    s.snareGain = 0.25f;
    s.seed = 11;
    return s;
}

Style IslandStyle() {
    Style s;
    s.bpm = 108.0f;
    s.root = 65;
    s.scale = MAJOR;
    s.progression = {0, 3, 4, 3};
    s.bars = 16;
    s.kick = "x.......x.......";
    s.snare = "........x.......";
    s.snareFill = "........x.....o.";
    s.hat = "o.oxo.oxo.oxo.ox";
    s.bass = "R..R..5.R..8..5.";
    s.chords = "..x-..x-..x-..x-";
    s.lead = "x.x.x--.x.x-x...x.x.x--.x-x-x---";
    s.leadVoice = Lead(Wave::Sine, 0.22f, 0.0f, 0.0f);
    s.leadVoice.sustain = 0.0f;
    s.bassVoice = Lead(Wave::Sine, 0.1f, 0.0f, 0.0f);
    s.chordVoice = Lead(Wave::Triangle, 0.12f, 0.0f, 0.0f);
    s.leadGain = 0.55f;
    s.chordGain = 0.2f;
    s.hatGain = 0.12f;
    s.leadOctave = 0;
    s.seed = 23;
    return s;
}

Style GhostGoldStyle() {
    Style s;
    s.bpm = 116.0f;
    s.root = 57;
    s.scale = MINOR;
    s.progression = {0, 5, 3, 4};
    s.bars = 16;
    s.kick = "x..x....x..x....";
    s.snare = "....x.......x...";
    s.snareFill = "....x.......x.oo";
    s.hat = "o.o.o.o.o.o.o.o.";
    s.bass = "R.R.5.R.R.R.5.8.";
    s.chords = "o---------------";
    s.arp = "x.xx.xx.x.xx.xx.";
    s.lead = "x.x.x...x.x.x-..x.x.x...xx.x.x--";
    s.leadVoice = Lead(Wave::Square, 0.08f, 0.35f, 2500.0f, 0.125f);
    s.bassVoice = Lead(Wave::Square, 0.05f, 0.0f, 700.0f, 0.5f);
    s.chordVoice = Lead(Wave::Saw, 0.4f, 0.0f, 700.0f);
    s.chordVoice.attack = 0.3f;
    s.arpVoice = Lead(Wave::Sine, 0.1f, 0.0f, 0.0f);
    s.leadOctave = 1;
    s.leadGain = 0.35f;
    s.seed = 37;
    return s;
}

Style FeverStyle() {
    Style s;
    s.bpm = 156.0f;
    s.root = 64;
    s.scale = MINOR;
    s.progression = {0, 5, 2, 6};
    s.bars = 20;
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x...";
    s.snareFill = "....x.......xoxx";
    s.hat = "xoxoxoxoxoxoxoxo";
    s.bass = "R.8.R.8.R.8.R.8.";
    s.chords = "x..x..x...x..x..";
    s.lead = "x.x.x-x.x.x.x---x.x.x-x.xx.x.x--";
    s.leadVoice = Lead(Wave::Square, 0.06f, 0.15f, 5000.0f, 0.5f);
    s.bassVoice = Lead(Wave::Saw, 0.05f, 0.0f, 900.0f);
    s.chordVoice = Lead(Wave::Square, 0.08f, 0.0f, 2500.0f, 0.25f);
    s.leadGain = 0.3f;
    s.chordGain = 0.12f;
    s.hatGain = 0.12f;
    s.seed = 41;
    return s;
}

Style InGameStyle() {
    Style s;
    s.bpm = 132.0f;
    s.root = 67;
    s.scale = MIXOLYDIAN;
    s.progression = {0, 6, 3, 0};
    s.bars = 16;
    s.kick = "x.....x...x.....";
    s.snare = "....x.......x..x";
    s.hat = "..x...x...x...x.";
    s.bass = "R.R..R.5R.R..8.5";
    s.chords = "x..x..x.........";
    s.arp = "..o...o...o...o.";
    s.lead = "x-.x-.x.x-.x-...x.x.x.x.x---....";
    s.leadVoice = Lead(Wave::Saw, 0.1f, 0.25f, 2200.0f);
    s.bassVoice = Lead(Wave::Square, 0.06f, 0.0f, 800.0f, 0.4f);
    s.chordVoice = Lead(Wave::Saw, 0.1f, 0.0f, 1800.0f);
    s.arpVoice = Lead(Wave::Triangle, 0.1f, 0.0f, 0.0f);
    s.leadGain = 0.35f;
    s.seed = 53;
    return s;
}

Style BattleStyle() {
    Style s;
    s.bpm = 140.0f;
    s.root = 62;
    s.scale = MINOR;
    s.progression = {0, 6, 5, 6};
    s.bars = 16;
    s.kick = "x..x..x...x..x..";
    s.snare = "....x.......x...";
    s.snareFill = "....x.......xxxx";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.bass = "RRRRRRRRRRRR8R5R";
    s.chords = "x-------x-------";
    s.arp = "oooooooooooooooo";
    s.lead = "x---x-x-x---x.x.x---x-x-x-x-x---";
    s.leadVoice = Lead(Wave::Square, 0.1f, 0.2f, 3500.0f, 0.25f);
    s.bassVoice = Lead(Wave::Saw, 0.03f, 0.0f, 600.0f);
    s.chordVoice = Lead(Wave::Saw, 0.3f, 0.0f, 1000.0f);
    s.chordVoice.attack = 0.05f;
    s.arpVoice = Lead(Wave::Square, 0.04f, 0.0f, 3000.0f, 0.5f);
    s.leadGain = 0.3f;
    s.bassGain = 0.4f;
    s.arpGain = 0.07f;
    s.leadOctave = 1;
    s.seed = 67;
    return s;
}

Style MainStyle() {
    Style s;
    s.bpm = 122.0f;
    s.root = 58;
    s.scale = MAJOR;
    s.progression = {0, 5, 3, 4};
    s.bars = 16;
    s.kick = "x...x...x...x...";
    s.snare = "....x.......x...";
    s.snareFill = "....x.......x.xo";
    s.hat = "..x...x...x...x.";
    s.bass = "R.R.R.R.5.5.8.8.";
    s.chords = "x..x..x.x..x..x.";
    s.lead = "x-x-x.x.x---x-x.x-x-x.x.x-----..";
    s.leadVoice = Lead(Wave::Square, 0.12f, 0.2f, 4000.0f, 0.5f);
    s.bassVoice = Lead(Wave::Triangle, 0.06f, 0.0f, 0.0f);
    s.chordVoice = Lead(Wave::Saw, 0.12f, 0.0f, 1600.0f);
    s.leadGain = 0.35f;
    s.leadOctave = 1;
    s.seed = 79;
    return s;
}

}  // namespace

Song MusicSongOf(MusicType type) {
    switch (type) {
        case MusicType::BGHome: return Compose(HomeStyle());
        case MusicType::BGIsland: return Compose(IslandStyle());
        case MusicType::BG1002: return Compose(GhostGoldStyle());
        case MusicType::BGFever: return Compose(FeverStyle());
        case MusicType::BGInGame: return Compose(InGameStyle());
        case MusicType::BGGame02: return Compose(BattleStyle());
        case MusicType::BGMusicMain: return Compose(MainStyle());
    }
    return {};
}

Song DiceRollSong() {
    // Clicks of dice against a cup at an uneven pace, over a one-second loop.
    Song song;
    song.bpm = 120.0f;
    song.stepsPerBeat = 16;
    song.steps = 32;
    song.seed = 91;
    Voice knock = MakeVoice(Wave::Triangle, 0.0005f, 0.035f);
    knock.frequency = 1250.0f;
    knock.sustain = 0.004f;
    knock.decayCurve = 2.0f;
    Voice knock2 = knock;
    knock2.frequency = 900.0f;
    Voice rattle = MakeVoice(Wave::Noise, 0.0005f, 0.02f, 0.6f);
    rattle.frequency = WHITE_NOISE;
    rattle.sustain = 0.002f;
    rattle.highpass = 2000.0f;
    Track a = DrumTrack(knock, 0.8f), b = DrumTrack(knock2, 0.7f), n = DrumTrack(rattle, 0.6f);
    const int hitsA[] = {0, 3, 9, 14, 19, 25, 28};
    const int hitsB[] = {1, 6, 11, 17, 22, 30};
    for (int s : hitsA)
        a.notes.push_back(Note{s, 1, 0, s % 2 ? 0.7f : 1.0f}), n.notes.push_back(Note{s, 1, 0, 1.0f});
    for (int s : hitsB) b.notes.push_back(Note{s, 1, 0, 0.8f}), n.notes.push_back(Note{s, 1, 0, 0.7f});
    song.tracks = {a, b, n};
    return song;
}

}  // namespace presentation
