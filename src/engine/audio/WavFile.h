#pragma once
#include <string>

namespace engine {

class AudioClip;

// Writes the clip as a 16-bit mono PCM WAV file; false when the file cannot be written.
bool WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace engine
