#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

// A small PNG encoder (RGBA8, zlib stored blocks, CRC-32, Adler-32); no library needed.
// The files are larger than a compressing encoder's, which screenshots can afford.
std::vector<uint8_t> EncodePng(const Bitmap& image);
// Writes the PNG; gives false (and logs a warning) when the file cannot be written.
bool WritePng(const Bitmap& image, const std::string& path);

// Reads back a PNG written by EncodePng (stored blocks only); for tests and tools. Gives an
// empty bitmap for anything else.
Bitmap DecodeStoredPng(const std::vector<uint8_t>& bytes);

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler = 1);

}  // namespace engine
