/*
 * Exports the whole sound bank to a temporary folder and reads the files back as raw bytes.
 * WavSamples doubles as the format check: it returns samples only when the header is exactly the
 * expected one, so an empty result means a bad file. Named files are compared with their clips in
 * the bank, then the full folder is checked for format, repeats and counts.
 */
#include "app/ExportSounds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "presentation/SoundBank.h"
#include "support/TempDir.h"

using presentation::MusicType;
using presentation::SoundBank;
using presentation::SoundType;

namespace {

// The samples of a 16-bit mono 44.1 kHz WAV file as we write it; empty when it is not one.
std::vector<int16_t> WavSamples(const std::vector<unsigned char>& b) {
    // WAV numbers are stored low byte first: the bytes 0x44, 0xAC read as 0xAC44, which is 44100.
    auto u16 = [&](std::size_t at) { return static_cast<uint32_t>(b[at] | b[at + 1] << 8); };
    auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    // The size test must come first, since the later reads go up to byte 43 and rely on the short
    // circuit. The two length fields must match the file size, so the samples have to fill
    // everything after the 44-byte header.
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt " || u16(20) != 1 || u16(22) != 1 ||
        u32(24) != engine::AudioClip::SAMPLE_RATE || u16(34) != 16 || u32(40) != b.size() - 44 ||
        u32(4) != b.size() - 8)
        return {};
    std::vector<int16_t> s((b.size() - 44) / 2);
    // The cast brings back the sign: a stored 65535 becomes -1.
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(u16(44 + 2 * i));
    return s;
}

}  // namespace

TEST(ExportSoundsTest, WritesEveryClipOnceAsItsOwnWavFile) {
    testing_support::TempDir dir;
    const auto out = dir.path() / "sounds";
    ASSERT_EQ(app::RunExportSounds(out.string()), 0);

    const SoundBank& bank = SoundBank::Get();
    // Sound numbers have two digits, music numbers one, and loops none. First, middle and last
    // entries are picked so that a shifted numbering would show.
    std::vector<std::pair<std::string, const engine::AudioClip*>> expected = {
        {"sound_00_Click.wav", &bank.Sound(SoundType::Click)},
        {"sound_42_ChickenSound.wav", &bank.Sound(SoundType::ChickenSound)},
        {"sound_86_WinTournament.wav", &bank.Sound(SoundType::WinTournament)},
        {"music_0_BGHome.wav", &bank.Music(MusicType::BGHome)},
        {"music_6_BGMusicMain.wav", &bank.Music(MusicType::BGMusicMain)},
        {"loop_DiceRoll.wav", &bank.DiceRollLoop()},
        {"loop_CarEngine.wav", &bank.CarEngineLoop()},
    };
    for (const auto& [name, clip] : expected) {
        const std::vector<int16_t> samples = WavSamples(testing_support::ReadFileBytes(out / name));
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_EQ(samples, clip->samples()) << name;
    }

    // 87 sounds, 7 music loops and the 2 seat loops, no two files alike.
    std::set<std::vector<unsigned char>> contents;
    int sounds = 0, music = 0, loops = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        const std::string name = entry.path().filename().string();
        const std::vector<unsigned char> bytes = testing_support::ReadFileBytes(entry.path());
        EXPECT_FALSE(WavSamples(bytes).empty()) << name;
        // The set holds whole file contents, so insert reports false when another file had the
        // very same bytes.
        EXPECT_TRUE(contents.insert(bytes).second) << name << " repeats another file";
        // Each test adds 0 or 1 to its counter.
        sounds += name.starts_with("sound_");
        music += name.starts_with("music_");
        loops += name.starts_with("loop_");
    }
    EXPECT_EQ(sounds, presentation::SOUND_TYPE_COUNT);
    EXPECT_EQ(music, presentation::MUSIC_TYPE_COUNT);
    EXPECT_EQ(loops, 2);
}

TEST(ExportSoundsTest, AFolderThatCannotBeMadeFails) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "taken";
    // A plain file takes the name, so no folder can be made below it or in its place; both calls
    // must return 1.
    std::ofstream(file) << "not a folder";
    EXPECT_EQ(app::RunExportSounds((file / "sounds").string()), 1);
    EXPECT_EQ(app::RunExportSounds(file.string()), 1);
}
