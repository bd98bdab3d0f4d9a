/*
 * Writes a 44-byte header and then the samples, building each number byte by byte, lowest first,
 * so the file does not depend on the host's byte order.
 */
#include "engine/audio/WavFile.h"

#include <cstdint>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {
void Put32(std::ofstream& f, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
    const char b[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
    f.write(b, 2);
}
}  // namespace

bool WriteWav(const std::string& path, const AudioClip& clip) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const auto& samples = clip.samples();
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    // This size leaves out the file's first 8 bytes, hence 44 - 8 = 36 plus the data: 88236 for
    // one second at 44.1 kHz.
    Put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, AudioClip::SAMPLE_RATE);
    Put32(f, AudioClip::SAMPLE_RATE * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, dataBytes);
    for (int16_t s : samples) Put16(f, static_cast<uint16_t>(s));
    // Flushing first lets a late write failure show in the stream state returned.
    f.flush();
    return static_cast<bool>(f);
}

}  // namespace engine
