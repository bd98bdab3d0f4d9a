#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/Synth.h"

// A step sequencer for music loops: tracks of notes (an instrument voice played at a pitch for some
// steps) or drum hits (the voice as it is) on a grid of steps at a tempo. The song loops: a note that
// rings past the last step carries on at the start, so the loop has no seam.

namespace engine {

struct Note {
    int step = 0;    // grid position, 0..steps-1
    int length = 1;  // steps the note is held (pitched tracks)
    int pitch = 60;  // MIDI note (pitched tracks)
    float velocity = 1.0f;
};

struct Track {
    Voice voice;  // pitched: frequency and sustain are set per note; decay is the release
    bool pitched = true;
    float gain = 1.0f;
    std::vector<Note> notes;
};

struct Song {
    float bpm = 120.0f;
    int stepsPerBeat = 4;
    int steps = 64;
    std::vector<Track> tracks;
    uint32_t seed = 1;

    double StepSeconds() const { return 60.0 / (static_cast<double>(bpm) * stepsPerBeat); }
    double Duration() const { return StepSeconds() * steps; }
};

std::size_t SongFrames(const Song& song);
// The whole loop, SongFrames(song) long, unscaled.
std::vector<float> RenderSong(const Song& song);

}  // namespace engine
