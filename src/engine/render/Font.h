#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Bitmap.h"

namespace engine {

class SpriteAtlas;
struct Sprite;

enum class FontStyle : uint8_t { Regular, Bold };

struct FaceMetrics {
    int ascent = 0;    // pixels above the baseline
    int descent = 0;   // pixels below the baseline (positive)
    int lineSkip = 0;  // distance between baselines
};

// One glyph as a picture: `offset` places its top-left corner relative to the pen on the baseline
// (y down); `advance` moves the pen.
struct GlyphImage {
    Bitmap pixels;  // white with coverage in alpha
    glm::ivec2 offset{0};
    int advance = 0;
};

// Turns font files into glyph pictures (SDL_ttf in the SDL backend).
class GlyphRasterizer {
public:
    virtual ~GlyphRasterizer() = default;
    virtual bool Metrics(FontStyle style, int pixelSize, FaceMetrics& out) = 0;
    // outline > 0 gives the glyph grown by that many pixels (for dark text borders).
    virtual bool Render(FontStyle style, int pixelSize, int outline, char32_t codepoint, GlyphImage& out) = 0;
    virtual int Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) = 0;
};

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct TextStyle {
    FontStyle font = FontStyle::Regular;
    int pixelSize = 24;
    int outline = 0;  // pixels
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    float maxWidth = 0.0f;  // wrap words past this width in pixels (0: no wrapping)
    float lineSpacing = 1.0f;
};

struct PlacedGlyph {
    const Sprite* sprite = nullptr;
    glm::vec2 pos{0.0f};   // top-left, pixels, relative to the box's top-left (y down)
    bool outline = false;  // drawn first, in the outline colour
};

// A laid-out text: glyphs placed inside a box of `size` pixels whose top-left is the origin.
struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    glm::vec2 size{0.0f};
    int lines = 0;
};

// Glyphs by font, size and outline, rasterised once into the sprite atlas, and the text layout
// that places them (UTF-8, kerning, '\n', word wrapping, alignment).
class FontLibrary {
public:
    FontLibrary(SpriteAtlas& atlas, std::unique_ptr<GlyphRasterizer> rasterizer);
    ~FontLibrary();

    // Lays out into `out` (its storage is reused). Glyphs missing from the font are skipped.
    void Layout(std::string_view utf8, const TextStyle& style, TextLayout& out);
    FaceMetrics Metrics(FontStyle style, int pixelSize);
    bool available() const { return rasterizer_ != nullptr; }

private:
    struct Glyph {
        const Sprite* sprite = nullptr;  // null for blank glyphs (space)
        glm::ivec2 offset{0};
        int advance = 0;
        bool valid = false;
    };
    const Glyph& GetGlyph(FontStyle style, int pixelSize, int outline, char32_t cp);
    struct Line {
        std::size_t begin, end;
        float width;
    };

    SpriteAtlas& atlas_;
    std::unique_ptr<GlyphRasterizer> rasterizer_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint32_t, FaceMetrics> metrics_;
    std::vector<char32_t> codepoints_;
    std::vector<Line> lines_;  // kept between layouts: a changing label allocates nothing
};

// Decodes UTF-8 (invalid bytes become U+FFFD).
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
