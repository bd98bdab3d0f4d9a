#pragma once
// Shared pieces of the fuzz targets: a scratch data folder per process and quiet logging.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace fuzz {

// A scratch folder made once per fuzzing process (removed when it exits).
const std::filesystem::path& ScratchFolder();
// Empties the scratch folder.
void ClearScratch();
// Logging goes nowhere: a fuzzer's output is its own findings.
void Quiet();

inline std::string_view AsText(const uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
