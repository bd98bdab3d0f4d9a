#include "engine/render/PngWriter.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[n] = c;
    }
    return t;
}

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
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutU32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

uint32_t Crc32(const uint8_t* data, std::size_t size, uint32_t crc) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

uint32_t Adler32(const uint8_t* data, std::size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    for (std::size_t i = 0; i < size;) {
        // 5552 bytes is the most that can be summed before the 32-bit sums may overflow.
        const std::size_t n = std::min<std::size_t>(5552, size - i);
        for (std::size_t k = 0; k < n; ++k, ++i) {
            a += data[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> EncodePng(const Bitmap& image) {
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> ihdr;
    PutU32(ihdr, static_cast<uint32_t>(image.width));
    PutU32(ihdr, static_cast<uint32_t>(image.height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
    PutChunk(out, "IHDR", ihdr);

    // Raw scanlines, each led by filter byte 0 (none).
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * image.height);
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), image.Row(y), image.Row(y) + rowBytes);
    }
    std::vector<uint8_t> z = {0x78, 0x01};
    const std::size_t maxBlock = 65535;
    std::size_t pos = 0;
    do {
        const std::size_t n = std::min(maxBlock, raw.size() - pos);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<uint8_t>(n & 0xFF));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n & 0xFF));
        z.push_back(static_cast<uint8_t>((~n >> 8) & 0xFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
        pos += n;
    } while (pos < raw.size());
    PutU32(z, Adler32(raw.data(), raw.size()));
    PutChunk(out, "IDAT", z);
    PutChunk(out, "IEND", {});
    return out;
}

bool WritePng(const Bitmap& image, const std::string& path) {
    const std::vector<uint8_t> bytes = EncodePng(image);
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
        Log::Warning("Could not write the picture {}", path);
        return false;
    }
    return true;
}

Bitmap DecodeStoredPng(const std::vector<uint8_t>& bytes) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), sig, 8) != 0) return {};
    std::size_t pos = 8;
    int w = 0, h = 0;
    std::vector<uint8_t> z;
    while (pos + 12 <= bytes.size()) {
        const uint32_t len = GetU32(&bytes[pos]);
        if (pos + 12 + len > bytes.size()) return {};
        const char* type = reinterpret_cast<const char*>(&bytes[pos + 4]);
        const uint8_t* data = &bytes[pos + 8];
        if (Crc32(&bytes[pos + 4], len + 4) != GetU32(data + len)) return {};
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len < 13 || data[8] != 8 || data[9] != 6) return {};
            w = static_cast<int>(GetU32(data));
            h = static_cast<int>(GetU32(data + 4));
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            z.insert(z.end(), data, data + len);
        }
        pos += 12 + len;
    }
    if (w <= 0 || h <= 0 || z.size() < 6) return {};
    std::vector<uint8_t> raw;
    std::size_t p = 2;
    for (;;) {
        if (p + 5 > z.size()) return {};
        const uint8_t header = z[p];
        if ((header & 0x06) != 0) return {};  // only stored blocks
        const std::size_t n = z[p + 1] | (z[p + 2] << 8);
        p += 5;
        if (p + n > z.size()) return {};
        raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(p), z.begin() + static_cast<std::ptrdiff_t>(p + n));
        p += n;
        if (header & 1) break;
    }
    if (p + 4 > z.size() || GetU32(&z[p]) != Adler32(raw.data(), raw.size())) return {};
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    if (raw.size() != (rowBytes + 1) * h) return {};
    Bitmap img(w, h);
    for (int y = 0; y < h; ++y) {
        if (raw[y * (rowBytes + 1)] != 0) return {};
        std::memcpy(img.Row(y), &raw[y * (rowBytes + 1) + 1], rowBytes);
    }
    return img;
}

}  // namespace engine
