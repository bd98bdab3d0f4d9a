/*
 * Turns a Bitmap into PNG bytes and back, with zlib doing the compression and the checksums.
 * Encoding lays the rows out as one buffer, deflates it and wraps the result in length-prefixed,
 * checksummed chunks. Decoding walks those chunks, gathers the compressed data, inflates it and
 * undoes the row filters from the top row down. Failure is reported by an empty result, which
 * WritePng turns into a warning and false.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Most significant byte first, whatever the host's byte order: 1280 becomes 0, 0, 5, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

uint32_t GetU32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The checksum starts at the type, so the length just written stays out of it.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Passing an earlier result as `crc` continues that checksum over further data.
uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc) {
    return static_cast<uint32_t>(crc32_z(crc, data, size));
}

uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler) {
    return static_cast<uint32_t>(adler32_z(adler, data, size));
}

std::vector<uint8_t> EncodePng(const Bitmap& image) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(image.width));
    PutU32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
    PutChunk(out, "IHDR", ihdr);

    // Raw scanlines, each led by filter byte 0 (none): the flat areas of game art compress well
    // without filtering, and the fastest zlib level keeps a screenshot to a few milliseconds.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.Row(y), image.Row(y) + rowBytes);
    }
    // `size` goes in as the room available and comes back as the bytes used, hence the resize
    // below.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> z(size);
    if (compress2(z.data(), &size, raw.data(), static_cast<uLong>(raw.size()), 1) != Z_OK) return {};
    z.resize(size);
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const Bitmap& image, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    // unique_ptr skips its deleter for null, so a failed fopen never reaches fclose.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (bytes.empty() || !f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        Log::Warning("Could not write the picture {}", path);
        return false;
    }
    return true;
}

Bitmap DecodePng(const std::vector<uint8_t>& bytes) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), sig, 8) != 0) return {};
    std::size_t pos = 8;
    int w = 0, h = 0;
    std::vector<uint8_t> z;
    // Length, type and checksum take 12 bytes, so a chunk without data still fits exactly.
    while (pos + 12 <= bytes.size()) {
        const uint32_t len = GetU32(&bytes[pos]);
        if (pos + 12 + len > bytes.size()) return {};
        const char* type = reinterpret_cast<const char*>(&bytes[pos + 4]);
        const uint8_t* data = &bytes[pos + 8];
        if (Crc32(&bytes[pos + 4], len + 4) != GetU32(data + len)) return {};
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // 8-bit RGBA, not interlaced.
            if (len < 13 || data[8] != 8 || data[9] != 6 || data[12] != 0) return {};
            w = static_cast<int>(GetU32(data));
            h = static_cast<int>(GetU32(data + 4));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The picture may be split over several IDAT chunks; joined in order they form one
            // zlib stream.
            z.insert(z.end(), data, data + len);
        }
        pos += 12 + len;
    }
    // Also catches a missing IHDR, which leaves both at 0, and sizes that turned negative in the
    // cast to int. The upper limit bounds the buffer allocated next to about 1 GiB.
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(h));
    uLongf size = static_cast<uLongf>(raw.size());
    // The stream must fill the buffer exactly: a longer one makes uncompress fail, a shorter one
    // leaves `size` too small.
    if (uncompress(raw.data(), &size, z.data(), static_cast<uLong>(z.size())) != Z_OK || size != raw.size())
        return {};
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* line = &raw[static_cast<std::size_t>(y) * (rowBytes + 1)];
        const uint8_t filter = line[0];
        uint8_t* row = img.Row(y);
        const uint8_t* up = y > 0 ? img.Row(y - 1) : nullptr;
        for (std::size_t x = 0; x < rowBytes; ++x) {
            // Left, above and above-left, one pixel (4 bytes) apart, read from rows already
            // decoded; neighbours outside the picture count as 0.
            const int a = x >= 4 ? row[x - 4] : 0, b = up ? up[x] : 0, c = up && x >= 4 ? up[x - 4] : 0;
            int pred = 0;
            switch (filter) {
                case 0: break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: {
                    // Takes the neighbour nearest to a + b - c, ties going to a, then b. With a =
                    // 10, b = 20, c = 15 the distances are 5, 5 and 0, so c is taken.
                    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                    pred = pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
                    break;
                }
                default: return {};
            }
            // The sum wraps modulo 256, as the filters require: 250 + 10 gives 4.
            row[x] = static_cast<uint8_t>(line[1 + x] + pred);
        }
    }
    return img;
}

}  // namespace engine
