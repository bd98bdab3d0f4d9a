#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/render/Font.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// Glyphs from TrueType files through SDL_ttf: one open face per style, resized as needed.
class TtfGlyphRasterizer : public GlyphRasterizer {
public:
    // Opens DejaVuSans.ttf and DejaVuSans-Bold.ttf in fontDir. Missing files: texts draw nothing.
    static std::unique_ptr<TtfGlyphRasterizer> Open(const std::string& fontDir);
    ~TtfGlyphRasterizer() override;

    bool Metrics(FontStyle style, int pixelSize, FaceMetrics& out) override;
    bool Render(FontStyle style, int pixelSize, int outline, char32_t codepoint, GlyphImage& out) override;
    int Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) override;

private:
    TTF_Font* Face(FontStyle style, int pixelSize, int outline);
    struct FaceSlot {
        TTF_Font* font = nullptr;
        int size = 0;
        int outline = 0;
    };
    std::string paths_[2];
    FaceSlot faces_[2][2];  // style x (plain, outlined)
    bool ownsInit_ = false;
};

// The folder of the bundled fonts: the content folder's fonts/.
std::string DefaultFontDir();

}  // namespace engine
