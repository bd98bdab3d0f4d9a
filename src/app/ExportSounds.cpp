/*
 * Renders the whole sound bank before writing anything, so the reported time covers synthesis
 * alone and not the disk. The sound and music enums are then walked by index and the two loops
 * added by name, all through one lambda that counts successes and failures. A failed write is
 * logged and the rest still go out, but the exit code is then 1.
 */
#include "app/ExportSounds.h"

#include <fmt/format.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "presentation/SoundBank.h"

namespace app {

int RunExportSounds(const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A folder that already exists leaves ec clear; the error_code overload reports failure
    // without throwing.
    fs::create_directories(dir, ec);
    if (ec) {
        engine::Log::Error("Cannot make the folder {}: {}", dir, ec.message());
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    const presentation::SoundBank& bank = presentation::SoundBank::Get();
    bank.RenderAll();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    int written = 0, failed = 0;
    auto write = [&](const std::string& name, const engine::AudioClip& clip) {
        const fs::path path = fs::path(dir) / name;
        if (engine::WriteWav(path.string(), clip)) {
            ++written;
        } else {
            ++failed;
            engine::Log::Error("Cannot write {}", path.string());
        }
    };
    for (int i = 0; i < presentation::SOUND_TYPE_COUNT; ++i) {
        const auto t = static_cast<presentation::SoundType>(i);
        // Two-digit padding makes index 7 "sound_07_", so files sort in enum order.
        write(fmt::format("sound_{:02}_{}.wav", i, presentation::SoundTypeName(t)), bank.Sound(t));
    }
    for (int i = 0; i < presentation::MUSIC_TYPE_COUNT; ++i) {
        const auto t = static_cast<presentation::MusicType>(i);
        write(fmt::format("music_{}_{}.wav", i, presentation::MusicTypeName(t)), bank.Music(t));
    }
    write("loop_DiceRoll.wav", bank.DiceRollLoop());
    write("loop_CarEngine.wav", bank.CarEngineLoop());
    fmt::print("Synthesised the sound bank in {:.3f} s; wrote {} WAV files to {}\n", seconds, written, dir);
    return failed == 0 ? 0 : 1;
}

}  // namespace app
