/*
 * Defines the colour type with a few constants, and makes colours from 8-bit channels or hex text.
 * Both ways divide by 255, so 0 and 255 become exactly 0 and 1.
 */
#pragma once
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
using Color = glm::vec4;

namespace colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

inline Color ColorFromRGBA8(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Parses "#RGB", "#RRGGBB" or "#RRGGBBAA" (the '#' is required). Gives nothing for other text.
inline std::optional<Color> ParseHtmlColor(std::string_view text) {
    if (text.size() < 2 || text[0] != '#') return std::nullopt;
    text.remove_prefix(1);
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Every character is checked here, so the -1 of hex never reaches the sums below.
    for (char c : text)
        if (hex(c) < 0) return std::nullopt;
    // Times 17 doubles a digit: F gives 255 and 8 gives 136, the same as "88".
    if (text.size() == 3)
        return Color{hex(text[0]) * 17 / 255.0f, hex(text[1]) * 17 / 255.0f, hex(text[2]) * 17 / 255.0f,
                     1.0f};
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // i is the index of a pair's first digit; "80" gives 128 / 255. Without a fourth pair alpha is
    // 1.
    auto byte = [&](int i) { return (hex(text[i]) * 16 + hex(text[i + 1])) / 255.0f; };
    return Color{byte(0), byte(2), byte(4), text.size() == 8 ? byte(6) : 1.0f};
}

}  // namespace engine
