/*
 * Turns UTF-8 text into atlas sprites with pixel positions. Layout decodes the string, breaks and
 * measures it into lines, then walks those lines again to place glyphs, because alignment needs
 * the widest line first. Both walks go through GetGlyph, which rasterises a glyph on first use and
 * answers from a cache afterwards; Metrics caches in the same way. Without a rasterizer, glyphs
 * have neither sprite nor advance, and line heights come from estimates.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteAtlas.h"

namespace engine {

// The lead byte gives the length n and the first payload bits; each continuation byte adds six
// more. E2 82 AC builds 0x2, then 0x82, then 0x20AC.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A stray continuation byte, or a sequence cut off by the end of the string, costs one
        // U+FFFD and one byte.
        if (n == 0 || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        bool ok = true;
        for (int k = 1; k < n; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : char32_t{0xFFFD});
        // After a bad continuation byte only the lead is skipped, so a valid character right
        // behind it is still read.
        i += ok ? n : 1;
    }
}

FontLibrary::FontLibrary(SpriteAtlas& atlas, std::unique_ptr<GlyphRasterizer> rasterizer)
    : atlas_(atlas), rasterizer_(std::move(rasterizer)) {}
FontLibrary::~FontLibrary() = default;

FaceMetrics FontLibrary::Metrics(FontStyle style, int pixelSize) {
    const uint32_t key = (uint32_t(style) << 16) | uint32_t(pixelSize & 0xFFFF);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    FaceMetrics m;
    // The estimate is cached too, so a failed size is not asked for again. Size 20 gives ascent
    // 16, descent 4 and lineSkip 24.
    if (!rasterizer_ || !rasterizer_->Metrics(style, pixelSize, m)) {
        m.ascent = int(pixelSize * 0.8f);
        m.descent = pixelSize - m.ascent;
        m.lineSkip = int(pixelSize * 1.2f);
    }
    metrics_[key] = m;
    return m;
}

const FontLibrary::Glyph& FontLibrary::GetGlyph(FontStyle style, int pixelSize, int outline, char32_t cp) {
    const uint64_t key = (uint64_t(style) << 56) | (uint64_t(outline & 0xFF) << 48) |
                         (uint64_t(pixelSize & 0xFFFF) << 32) | uint64_t(cp);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    Glyph g;
    GlyphImage img;
    if (rasterizer_ && rasterizer_->Render(style, pixelSize, outline, cp, img)) {
        g.valid = true;
        g.advance = img.advance;
        g.offset = img.offset;
        // Trim the empty margins so glyphs take little atlas room.
        int x0 = img.pixels.width, y0 = img.pixels.height, x1 = -1, y1 = -1;
        // The box starts inside out (x1 = -1), so a glyph without visible pixels fails the x1 >=
        // x0 test and keeps its advance but no sprite.
        for (int y = 0; y < img.pixels.height; ++y)
            for (int x = 0; x < img.pixels.width; ++x)
                if (img.pixels.Row(y)[x * 4 + 3] != 0) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            Bitmap trimmed(x1 - x0 + 1, y1 - y0 + 1);
            trimmed.Blit(img.pixels, -x0, -y0);
            g.sprite = atlas_.AddAnonymous(trimmed);
            // Cutting x0 columns and y0 rows moves the top-left corner, so the offset takes them
            // up and the ink stays in place.
            g.offset += glm::ivec2(x0, y0);
        }
    }
    // Failed glyphs are stored as well, which avoids retrying them. References into an
    // unordered_map survive later inserts.
    return glyphs_.emplace(key, g).first->second;
}

void FontLibrary::Layout(std::string_view utf8, const TextStyle& style, TextLayout& out) {
    out.glyphs.clear();
    out.size = {0.0f, 0.0f};
    out.lines = 0;
    DecodeUtf8(utf8, codepoints_);
    const int px = std::max(1, style.pixelSize);
    const FaceMetrics m = Metrics(style.font, px);
    const float lineHeight = std::max(1.0f, m.lineSkip * style.lineSpacing);

    // First pass: break into lines (by '\n' and, with a width, at spaces) and measure them.
    std::vector<Line>& lines = lines_;
    lines.clear();
    auto advanceOf = [&](std::size_t i) {
        const Glyph& g = GetGlyph(style.font, px, 0, codepoints_[i]);
        float a = float(g.advance);
        if (i + 1 < codepoints_.size() && rasterizer_)
            a += float(rasterizer_->Kerning(style.font, px, codepoints_[i], codepoints_[i + 1]));
        return a;
    };
    std::size_t lineStart = 0, lastSpace = std::string_view::npos;
    float width = 0.0f, widthAtSpace = 0.0f;
    // Runs one step past the end so the last line is closed as if by '\n'. Empty text thus gives
    // one line, and lines.size() - 1 below cannot wrap around.
    for (std::size_t i = 0; i <= codepoints_.size(); ++i) {
        if (i == codepoints_.size() || codepoints_[i] == U'\n') {
            lines.push_back({lineStart, i, width});
            lineStart = i + 1;
            width = 0.0f;
            lastSpace = std::string_view::npos;
            continue;
        }
        if (codepoints_[i] == U' ') {
            lastSpace = i;
            widthAtSpace = width;
        }
        width += advanceOf(i);
        // With maxWidth 50 and 10-pixel glyphs, "abc def" overflows at 'e' (60): the line ends
        // before the space with width 30, and "de" is measured again as 20. A word with no space
        // before it stays whole.
        if (style.maxWidth > 0.0f && width > style.maxWidth && lastSpace != std::string_view::npos &&
            lastSpace > lineStart) {
            lines.push_back({lineStart, lastSpace, widthAtSpace});
            lineStart = lastSpace + 1;
            width = 0.0f;
            for (std::size_t k = lineStart; k <= i; ++k) width += advanceOf(k);
            lastSpace = std::string_view::npos;
        }
    }
    float maxW = 0.0f;
    for (const Line& l : lines) maxW = std::max(maxW, l.width);
    out.lines = static_cast<int>(lines.size());
    out.size = {maxW + 2.0f * style.outline,
                lineHeight * (lines.size() - 1) + m.ascent + m.descent + 2.0f * style.outline};

    // Second pass: place the glyphs; outlines first so every fill lies over every outline.
    for (int pass = style.outline > 0 ? 0 : 1; pass < 2; ++pass) {
        const int outline = pass == 0 ? style.outline : 0;
        for (std::size_t li = 0; li < lines.size(); ++li) {
            const Line& l = lines[li];
            float x = float(style.outline);
            // Advances and kerning are whole pixels, so only halving can leave a fraction; floor
            // drops it.
            if (style.align == TextAlign::Center) x += std::floor((maxW - l.width) * 0.5f);
            if (style.align == TextAlign::Right) x += maxW - l.width;
            const float baseline = float(style.outline) + m.ascent + lineHeight * li;
            for (std::size_t i = l.begin; i < l.end; ++i) {
                const Glyph& g = GetGlyph(style.font, px, outline, codepoints_[i]);
                if (g.sprite)
                    out.glyphs.push_back({g.sprite, {x + g.offset.x, baseline + g.offset.y}, pass == 0});
                x += advanceOf(i);
            }
        }
    }
}

}  // namespace engine
