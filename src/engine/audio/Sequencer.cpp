/*
 * Mixes a song's tracks into one float buffer exactly one loop long. Each note becomes a voice
 * rendered by RenderVoice, cached by track, pitch and length, then added at its grid position with
 * its gain. A tail that reaches the end wraps to the front, so the buffer can repeat directly.
 */
#include "engine/audio/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace engine {

std::size_t SongFrames(const Song& song) { return FramesOf(song.Duration()); }

std::vector<float> RenderSong(const Song& song) {
    const std::size_t frames = SongFrames(song);
    std::vector<float> out(frames, 0.0f);
    if (frames == 0) return out;
    const double stepSeconds = song.StepSeconds();

    // A loop repeats the same notes many times: each distinct (track, pitch, length) is rendered once.
    std::map<std::tuple<std::size_t, int, int>, std::vector<float>> rendered;
    for (std::size_t ti = 0; ti < song.tracks.size(); ++ti) {
        const Track& track = song.tracks[ti];
        for (const Note& note : track.notes) {
            // Drum hits ignore pitch and length; zeros in the key let a whole drum track share one
            // rendering.
            const int pitch = track.pitched ? note.pitch : 0;
            const int length = track.pitched ? std::max(1, note.length) : 0;
            auto key = std::make_tuple(ti, pitch, length);
            auto it = rendered.find(key);
            if (it == rendered.end()) {
                Voice v = track.voice;
                v.delay = 0.0f;
                if (track.pitched) {
                    v.frequency = static_cast<float>(MidiToHz(pitch));
                    // Attack and sustain together fill the held steps, and the decay rings on
                    // after them: at 120 bpm and 4 steps per beat a step is 0.125 s, so length 2
                    // with a 0.005 s attack leaves 0.245 s of sustain.
                    v.sustain = std::max(0.0f, static_cast<float>(length * stepSeconds) - v.attack);
                }
                std::vector<float> buffer(FramesOf(v.Duration()), 0.0f);
                RenderVoice(v, song.seed + static_cast<uint32_t>(ti * 7919 + pitch * 31 + length), 1.0f,
                            buffer);
                it = rendered.emplace(key, std::move(buffer)).first;
            }
            const std::vector<float>& buffer = it->second;
            const std::size_t start = FramesOf(stepSeconds * std::clamp(note.step, 0, song.steps - 1));
            const float g = track.gain * note.velocity;
            // Past the end the note goes on at the start of the loop.
            std::size_t i = 0, at = start;
            // A buffer longer than the loop wraps more than once. The early return for zero frames
            // matters here: with no frames this would never advance.
            while (i < buffer.size()) {
                const std::size_t run = std::min(buffer.size() - i, frames - at);
                for (std::size_t k = 0; k < run; ++k) out[at + k] += buffer[i + k] * g;
                i += run;
                at = 0;
            }
        }
    }
    return out;
}

}  // namespace engine
