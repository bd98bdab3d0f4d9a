/*
 * Turns single characters into white images with their coverage in alpha, and supplies the metrics
 * and kerning to place them, through SDL_ttf. Open starts the font library and checks that both
 * font files can be read; a font itself is opened by the first call to Face that needs it.
 * Metrics, Render and Kerning all get their font from Face, which changes size and outline in
 * place, so a font pointer is good only until the next Face call on the same slot.
 */
#include "engine/backend/sdl/TtfGlyphRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/sdl/SdlLibraries.h"
#include "engine/storage/ContentFolder.h"

namespace engine {

std::string DefaultFontDir() { return (ContentFolder::Resolve() / "fonts").string(); }

// Gives null, after a warning, when the library cannot be loaded or started or when either font
// file cannot be read.
std::unique_ptr<TtfGlyphRasterizer> TtfGlyphRasterizer::Open(const std::string& fontDir) {
    // SDL_ttf is opened here, the first time a run draws text.
    std::string error;
    if (!sdl::LoadFonts(&error)) {
        Log::Warning("Texts are not drawn: {}", error);
        return nullptr;
    }
    if (sdl::Fonts().Init() != 0) {
        Log::Warning("Could not start the font library: {}", sdl::Video().GetError());
        return nullptr;
    }
    auto r = std::make_unique<TtfGlyphRasterizer>();
    // Set before the file checks: if one fails, r is destroyed on return and its destructor then
    // balances the Init above.
    r->ownsInit_ = true;
    r->paths_[0] = fontDir + "/DejaVuSans.ttf";
    r->paths_[1] = fontDir + "/DejaVuSans-Bold.ttf";
    for (const auto& p : r->paths_) {
        if (FILE* f = std::fopen(p.c_str(), "rb")) {
            std::fclose(f);
        } else {
            Log::Warning("The font {} is missing; texts are not drawn", p);
            return nullptr;
        }
    }
    return r;
}

TtfGlyphRasterizer::~TtfGlyphRasterizer() {
    // Fonts are closed first, while the library is still running.
    for (auto& style : faces_)
        for (auto& f : style)
            if (f.font) sdl::Fonts().CloseFont(f.font);
    if (ownsInit_) sdl::Fonts().Quit();  // SDL_ttf counts its users
}

TTF_Font* TtfGlyphRasterizer::Face(FontStyle style, int pixelSize, int outline) {
    const int s = style == FontStyle::Bold ? 1 : 0;
    // All outline widths share one slot per style. Plain text has its own, so measuring a glyph
    // and then drawing its outline does not switch one font back and forth, which would drop
    // SDL_ttf's cached glyphs each time.
    FaceSlot& f = faces_[s][outline > 0 ? 1 : 0];
    if (!f.font) {
        f.font = sdl::Fonts().OpenFont(paths_[s].c_str(), pixelSize);
        if (!f.font) return nullptr;
        sdl::Fonts().SetFontHinting(f.font, TTF_HINTING_LIGHT);
        f.size = pixelSize;
        f.outline = 0;
    }
    if (f.size != pixelSize) {
        sdl::Fonts().SetFontSize(f.font, pixelSize);
        f.size = pixelSize;
    }
    if (f.outline != outline) {
        sdl::Fonts().SetFontOutline(f.font, outline);
        f.outline = outline;
    }
    return f.font;
}

bool TtfGlyphRasterizer::Metrics(FontStyle style, int pixelSize, FaceMetrics& out) {
    TTF_Font* f = Face(style, pixelSize, 0);
    if (!f) return false;
    out.ascent = sdl::Fonts().FontAscent(f);
    // SDL_ttf gives the descent as a negative number below the baseline; out.descent is the
    // positive distance, so -5 becomes 5.
    out.descent = -sdl::Fonts().FontDescent(f);
    out.lineSkip = sdl::Fonts().FontLineSkip(f);
    return true;
}

// False means that there is no font or that it lacks the character. A blank or failed image still
// gives true, with the advance set and the bitmap empty, so the pen moves on.
bool TtfGlyphRasterizer::Render(FontStyle style, int pixelSize, int outline, char32_t cp, GlyphImage& out) {
    TTF_Font* plain = Face(style, pixelSize, 0);
    if (!plain || !sdl::Fonts().GlyphIsProvided32(plain, cp)) return false;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    sdl::Fonts().GlyphMetrics32(plain, cp, &minx, &maxx, &miny, &maxy, &advance);
    const int ascent = sdl::Fonts().FontAscent(plain);
    out.advance = advance;
    out.pixels = Bitmap();
    out.offset = {0, 0};
    if (cp == U' ' || maxx <= minx) return true;
    TTF_Font* f = Face(style, pixelSize, outline);
    SDL_Surface* s = sdl::Fonts().RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!s) return true;
    // On a little-endian machine this format lies in memory as R, G, B, A, which is why the loop
    // reads alpha from byte 3.
    SDL_Surface* rgba = sdl::Video().ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    sdl::Video().FreeSurface(s);
    if (!rgba) return true;
    out.pixels = Bitmap(rgba->w, rgba->h);
    sdl::Video().LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are found by pitch, since a surface row may be longer than w * 4 bytes.
        const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        uint8_t* dst = out.pixels.Row(y);
        for (int x = 0; x < rgba->w; ++x) {
            dst[x * 4 + 0] = 255;
            dst[x * 4 + 1] = 255;
            dst[x * 4 + 2] = 255;
            dst[x * 4 + 3] = src[x * 4 + 3];
        }
    }
    sdl::Video().UnlockSurface(rgba);
    sdl::Video().FreeSurface(rgba);
    // The rendered surface's top is `ascent` above the baseline, its left edge at the pen (less
    // a negative left bearing); an outline grows it by `outline` on every side.
    out.offset = {std::min(0, minx) - outline, -ascent - outline};
    return true;
}

int TtfGlyphRasterizer::Kerning(FontStyle style, int pixelSize, char32_t left, char32_t right) {
    TTF_Font* f = Face(style, pixelSize, 0);
    return f ? sdl::Fonts().GetFontKerningSizeGlyphs32(f, left, right) : 0;
}

}  // namespace engine
