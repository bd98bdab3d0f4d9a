#include "engine/backend/sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/SdlLibraries.h"

namespace engine {

namespace {
SDL_Texture* MakePageTexture(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = sdl::Video().CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) {
        sdl::Video().SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        sdl::Video().SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}
}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int w, int h) {
    auto d = std::make_unique<SdlRenderDevice>();
    d->surface_ = sdl::Video().CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (!d->surface_) {
        Log::Warning("Could not make an offscreen surface: {}", sdl::Video().GetError());
        return d;
    }
    d->renderer_ = sdl::Video().CreateSoftwareRenderer(d->surface_);
    if (!d->renderer_) Log::Warning("Could not make the software renderer: {}", sdl::Video().GetError());
    return d;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateForWindow(SDL_Window* window, bool vsync) {
    auto d = std::make_unique<SdlRenderDevice>();
    d->present_ = true;
    d->renderer_ = sdl::Video().CreateRenderer(
        window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!d->renderer_) d->renderer_ = sdl::Video().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->renderer_) {
        Log::Warning("Could not make a renderer: {}", sdl::Video().GetError());
        return d;
    }
    SDL_RendererInfo info{};
    if (sdl::Video().GetRendererInfo(d->renderer_, &info) == 0)
        Log::Debug("Drawing with SDL's {} renderer{}", info.name,
                   (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 ? ", in step with the display" : "");
    return d;
}

SdlRenderDevice::~SdlRenderDevice() {
    for (SDL_Texture* t : pages_)
        if (t) sdl::Video().DestroyTexture(t);
    if (bake_) sdl::Video().DestroyTexture(bake_);
    if (lower_) sdl::Video().DestroyTexture(lower_);
    if (renderer_) sdl::Video().DestroyRenderer(renderer_);
    if (surface_) sdl::Video().FreeSurface(surface_);
}

bool SdlRenderDevice::waitsForDisplay() const {
    SDL_RendererInfo info{};
    return present_ && renderer_ && sdl::Video().GetRendererInfo(renderer_, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int SdlRenderDevice::pixelWidth() const {
    int w = 0, h = 0;
    if (renderer_) sdl::Video().GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderDevice::pixelHeight() const {
    int w = 0, h = 0;
    if (renderer_) sdl::Video().GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

namespace {
bool PowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }
}  // namespace

void SdlRenderDevice::UploadPage(int page, const Bitmap& pixels, int x, int y, int w, int h) {
    if (!renderer_ || page < 0) return;
    const auto i = static_cast<std::size_t>(page);
    if (i >= pages_.size()) {
        pages_.resize(i + 1, nullptr);
        pageHeights_.resize(i + 1, 0);
        vScale_.resize(i + 1, 1.0f);
    }
    if (w <= 0 || h <= 0) x = y = 0, w = pixels.width, h = pixels.height;
    // A page whose height is a power of two gets a texture only as tall as its rows in use need
    // (a power of two too, so the texture coordinates scale exactly): making a texture costs
    // the driver its whole size, and the first page is mostly empty on the first frames. It is
    // remade taller, with every row above sent again, when a picture lands lower.
    int rows = pixels.height;
    if (PowerOfTwo(pixels.height)) {
        rows = std::min(pixels.height, MIN_TEXTURE_ROWS);
        while (rows < y + h) rows *= 2;
    }
    SDL_Texture*& t = pages_[i];
    if (t) {
        int tw = 0, th = 0;
        const bool samePage = sdl::Video().QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 &&
                              tw == pixels.width && pageHeights_[i] == pixels.height;
        if (!samePage || th < y + h) {
            if (samePage) h += y, y = 0, x = 0, w = pixels.width;  // taller: the rows above again
            sdl::Video().DestroyTexture(t);
            t = nullptr;
        }
    }
    if (!t) {
        t = MakePageTexture(renderer_, pixels.width, rows);
        if (!t) return;
        pageHeights_[i] = pixels.height;
        vScale_[i] = static_cast<float>(pixels.height) / static_cast<float>(rows);
    }
    const SDL_Rect r{x, y, w, h};
    sdl::Video().UpdateTexture(t, &r, pixels.Row(y) + x * 4, pixels.width * 4);
}

void SdlRenderDevice::BeginFrame(Color c) {
    kept_ = {};  // a kept picture is of the frame before; reading now means this one
    if (!renderer_) return;
    sdl::Video().SetRenderDrawColor(renderer_, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
    sdl::Video().RenderClear(renderer_);
}

void SdlRenderDevice::Draw(const DrawList& list) {
    lastCalls_ = 0;
    if (!renderer_) return;
    DrawCommands(list);
}

void SdlRenderDevice::DrawCommands(const DrawList& list) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    if (verts.empty()) return;
    const char* base = reinterpret_cast<const char*>(verts.data());
    const int stride = static_cast<int>(sizeof(DrawVertex));
    for (const DrawCommand& cmd : list.commands()) {
        if (cmd.indexCount <= 0) continue;
        if (cmd.clip.enabled) {
            const SDL_Rect r{cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h};
            sdl::Video().RenderSetClipRect(renderer_, &r);
        } else {
            sdl::Video().RenderSetClipRect(renderer_, nullptr);
        }
        if (cmd.page == DrawCommand::BAKED_LAYER) {
            // Pixel for pixel: the same size, no blending, nearest texels.
            if (bake_ && baked_ != 0) sdl::Video().RenderCopy(renderer_, bake_, nullptr, nullptr);
            ++lastCalls_;
            continue;
        }
        if (cmd.page == DrawCommand::LOWER_LAYER) {
            // The same, from the lower part's picture, inside the command's clip rectangle.
            if (lower_) sdl::Video().RenderCopy(renderer_, lower_, nullptr, nullptr);
            ++lastCalls_;
            continue;
        }
        SDL_Texture* tex = (cmd.page >= 0 && static_cast<std::size_t>(cmd.page) < pages_.size())
                               ? pages_[static_cast<std::size_t>(cmd.page)]
                               : nullptr;
        if (tex)
            sdl::Video().SetTextureBlendMode(
                tex, cmd.blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        const float* uv = reinterpret_cast<const float*>(base + offsetof(DrawVertex, uv));
        int uvStride = stride;
        // A page on a shorter texture: the command's vertices with their v scaled to it.
        if (const float scale = tex ? vScale_[static_cast<std::size_t>(cmd.page)] : 1.0f; scale != 1.0f) {
            if (scaledUv_.size() < verts.size() * 2) scaledUv_.resize(verts.size() * 2);
            for (int k = 0; k < cmd.indexCount; ++k) {
                const auto v = static_cast<std::size_t>(idx[static_cast<std::size_t>(cmd.firstIndex + k)]);
                scaledUv_[v * 2] = verts[v].uv.x;
                scaledUv_[v * 2 + 1] = verts[v].uv.y * scale;
            }
            uv = scaledUv_.data();
            uvStride = static_cast<int>(sizeof(float) * 2);
        }
        sdl::Video().RenderGeometryRaw(
            renderer_, tex, reinterpret_cast<const float*>(base + offsetof(DrawVertex, pos)), stride,
            reinterpret_cast<const SDL_Color*>(base + offsetof(DrawVertex, r)), stride, uv, uvStride,
            static_cast<int>(verts.size()), idx.data() + cmd.firstIndex, cmd.indexCount, 4);
        ++lastCalls_;
    }
    sdl::Video().RenderSetClipRect(renderer_, nullptr);
}

bool SdlRenderDevice::canBake() const {
    SDL_RendererInfo info{};
    if (!renderer_ || bakeFailed_ || sdl::Video().GetRendererInfo(renderer_, &info) != 0 ||
        (info.flags & SDL_RENDERER_TARGETTEXTURE) == 0)
        return false;
    // Only the software renderer draws into a texture exactly as on its output. GL draws into a
    // texture with its rows the other way up from the window, and a scaled picture's texels then
    // blend a shade apart here and there (a few pixels a frame on some arenas), so there every
    // layer is drawn each frame as before.
    return std::string_view(info.name) == "software";
}

bool SdlRenderDevice::DrawInto(SDL_Texture*& tex, const DrawList& list, Color c, bool clearFirst) {
    const int w = pixelWidth(), h = pixelHeight();
    if (tex && (bakeW_ != w || bakeH_ != h)) {
        sdl::Video().DestroyTexture(tex);
        tex = nullptr;
    }
    if (!tex) {
        if (!clearFirst) return false;  // nothing there to draw over
        // The output's own format (the memory picture's, or the window's), so that drawing into it
        // takes the same blending code, with the same rounding, as drawing on the output.
        Uint32 format = SDL_PIXELFORMAT_ABGR8888;
        if (surface_) format = surface_->format->format;
        else if (SDL_Window* window = sdl::Video().RenderGetWindow(renderer_))
            format = sdl::Video().GetWindowPixelFormat(window);
        if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ABGR8888;
        tex = sdl::Video().CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!tex) {
            Log::Debug("No baked layer: {}", sdl::Video().GetError());
            bakeFailed_ = true;
            return false;
        }
        sdl::Video().SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        sdl::Video().SetTextureScaleMode(tex, SDL_ScaleModeNearest);
        Log::Debug("Static layers are baked into a {} x {} picture", w, h);
    }
    if (sdl::Video().SetRenderTarget(renderer_, tex) != 0) {
        Log::Debug("No baked layer: {}", sdl::Video().GetError());
        bakeFailed_ = true;
        return false;
    }
    if (clearFirst) {
        sdl::Video().SetRenderDrawColor(renderer_, Uint8(c.r * 255), Uint8(c.g * 255), Uint8(c.b * 255), 255);
        sdl::Video().RenderSetClipRect(renderer_, nullptr);
        sdl::Video().RenderClear(renderer_);
    }
    const int calls = lastCalls_;
    DrawCommands(list);
    lastCalls_ = calls;
    sdl::Video().SetRenderTarget(renderer_, nullptr);
    return true;
}

uint64_t SdlRenderDevice::BakeLayer(const DrawList& list, Color c) {
    baked_ = 0;
    if (!canBake()) return 0;
    const int w = pixelWidth(), h = pixelHeight();
    const bool resized = bakeW_ != w || bakeH_ != h;
    if (!DrawInto(bake_, list, c, true)) return 0;
    if (resized && lower_) {  // of the old size: gone
        sdl::Video().DestroyTexture(lower_);
        lower_ = nullptr;
    }
    bakeW_ = w;
    bakeH_ = h;
    baked_ = ++bakeSerial_;
    return baked_;
}

bool SdlRenderDevice::BakeLower(const DrawList& list, Color c) {
    if (!canBake()) return false;
    const int w = pixelWidth(), h = pixelHeight();
    if (bakeW_ != w || bakeH_ != h) {  // the layer itself is of the old size: drawn anew after this
        baked_ = 0;
        if (bake_) sdl::Video().DestroyTexture(bake_);
        bake_ = nullptr;
        if (lower_) sdl::Video().DestroyTexture(lower_);
        lower_ = nullptr;
        bakeW_ = w;
        bakeH_ = h;
    }
    return DrawInto(lower_, list, c, true);
}

uint64_t SdlRenderDevice::PatchLayer(const DrawList& list) {
    if (!canBake() || baked_ == 0 || !bake_) return 0;
    if (!DrawInto(bake_, list, {}, false)) {
        baked_ = 0;
        return 0;
    }
    baked_ = ++bakeSerial_;
    return baked_;
}

void SdlRenderDevice::EndFrame() {
    if (!renderer_) return;
    if (!present_) {
        sdl::Video().RenderFlush(renderer_);
        return;
    }
    if (keepNext_) {
        keepNext_ = false;
        present_ = false;  // read the drawing target itself
        kept_ = ReadPixels();
        present_ = true;
    }
    sdl::Video().RenderPresent(renderer_);
}

Bitmap SdlRenderDevice::ReadPixels() {
    if (!renderer_) return {};
    if (present_ && kept_.width > 0) return kept_;
    const int w = pixelWidth(), h = pixelHeight();
    Bitmap out(w, h);
    if (sdl::Video().RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(),
                                      w * 4) != 0)
        return {};
    for (std::size_t i = 3; i < out.pixels.size(); i += 4) out.pixels[i] = 255;  // the frame is opaque
    return out;
}

}  // namespace engine
