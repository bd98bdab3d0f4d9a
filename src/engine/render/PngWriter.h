#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// A small PNG encoder (RGBA8, unfiltered rows compressed by zlib at its fastest level): a 1280 x
// 720 screenshot of the game takes a few milliseconds and well under a megabyte.
std::vector<uint8_t> EncodePng(const Bitmap& image);
// Writes the PNG; gives false (and logs a warning) when the file cannot be written.
bool WritePng(const Bitmap& image, const std::string& path);

// Reads back an 8-bit RGBA, non-interlaced PNG (what EncodePng writes, any row filter); for tests
// and tools. Gives an empty bitmap for anything else or a damaged file.
Bitmap DecodePng(const std::vector<uint8_t>& bytes);

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler = 1);

}  // namespace engine
