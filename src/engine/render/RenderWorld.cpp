#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer2D.h"

namespace engine {

namespace {
template <class T>
void EraseValue(std::vector<T*>& v, T* x) {
    auto it = std::find(v.begin(), v.end(), x);
    if (it != v.end()) v.erase(it);
}
template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
    if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
}  // namespace

void RenderWorld::Add(Renderer2D* r) { AddOnce(renderers_, r); }
void RenderWorld::Remove(Renderer2D* r) { EraseValue(renderers_, r); }
void RenderWorld::Add(Light2D* l) { AddOnce(lights_, l); }
void RenderWorld::Remove(Light2D* l) { EraseValue(lights_, l); }
void RenderWorld::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderWorld::Remove(Camera* c) { EraseValue(cameras_, c); }
void RenderWorld::Add(ScreenLayer* s) { AddOnce(layers_, s); }
void RenderWorld::Remove(ScreenLayer* s) { EraseValue(layers_, s); }

void RenderWorld::BuildFrame(DrawList& list) {
    list.Clear();
    const Camera* cam = mainCamera();
    FrameContext ctx{list, *graphics_, screen_, cam, cam ? cam->WorldToDevice(screen_) : Affine2{}, lights_};
    if (cam) {
        sorted_.assign(renderers_.begin(), renderers_.end());
        std::sort(sorted_.begin(), sorted_.end(), [](const Renderer2D* a, const Renderer2D* b) {
            if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return a->serial() < b->serial();
        });
        // The big opaque pictures (floors) hide what sorts under them; small ones are not worth
        // the clipping.
        const DeviceRect screen{0.0f, 0.0f, screen_.width * screen_.pixelScale,
                                screen_.height * screen_.pixelScale};
        const float bigArea = 0.05f * screen.area();
        covers_.clear();
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            DeviceRect parts[Renderer2D::MAX_OPAQUE];
            const int n = sorted_[i]->OpaqueArea(ctx, parts);
            for (int k = 0; k < n; ++k)
                if (parts[k].area() >= bigArea) covers_.push_back({i, parts[k]});
        }
        std::size_t nextCover = 0;
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            Renderer2D& r = *sorted_[i];
            while (nextCover < covers_.size() && covers_[nextCover].index <= i) ++nextCover;
            DeviceRect drawn;
            if (nextCover == covers_.size() || !r.DrawnArea(ctx, drawn) || drawn.area() <= 0.0f) {
                r.Emit(ctx);
                continue;
            }
            EmitUncovered(r, ctx, drawn, nextCover, drawn.area() >= bigArea);
        }
    }
    // A stable insertion sort: there are few layers, and std::stable_sort would take a
    // temporary buffer from the heap every frame.
    sortedLayers_.assign(layers_.begin(), layers_.end());
    for (std::size_t i = 1; i < sortedLayers_.size(); ++i)
        for (std::size_t j = i; j > 0 && sortedLayers_[j]->layerOrder() < sortedLayers_[j - 1]->layerOrder();
             --j)
            std::swap(sortedLayers_[j], sortedLayers_[j - 1]);
    for (ScreenLayer* s : sortedLayers_) {
        list.SetClip({});
        s->EmitLayer(ctx);
    }
}

void RenderWorld::EmitUncovered(Renderer2D& r, FrameContext& ctx, const DeviceRect& drawn,
                                std::size_t firstCover, bool clip) {
    // What is left of the drawn area, in whole pixels on the screen, once every cover above it is
    // cut out: a few rectangles (each cut leaves at most four: above, below, left and right).
    constexpr int MAX_PIECES = 16;
    ClipRect pieces[MAX_PIECES], next[MAX_PIECES];
    const float sw = screen_.width * screen_.pixelScale, sh = screen_.height * screen_.pixelScale;
    const int x0 = int(std::floor(std::max(drawn.x0, 0.0f))), y0 = int(std::floor(std::max(drawn.y0, 0.0f)));
    const int x1 = int(std::ceil(std::min(drawn.x1, sw))), y1 = int(std::ceil(std::min(drawn.y1, sh)));
    if (x0 >= x1 || y0 >= y1) return;  // off the screen
    pieces[0] = {x0, y0, x1 - x0, y1 - y0, true};
    int n = 1;
    bool cut = false;
    for (std::size_t k = firstCover; k < covers_.size(); ++k) {
        const DeviceRect& c = covers_[k].area;
        int m = 0;
        bool overflow = false;
        for (int i = 0; i < n && !overflow; ++i) {
            const ClipRect& p = pieces[i];
            const int cx0 = std::clamp(int(c.x0), p.x, p.x + p.w),
                      cx1 = std::clamp(int(c.x1), p.x, p.x + p.w);
            const int cy0 = std::clamp(int(c.y0), p.y, p.y + p.h),
                      cy1 = std::clamp(int(c.y1), p.y, p.y + p.h);
            if (cx0 >= cx1 || cy0 >= cy1) {
                next[m++] = p;
                continue;
            }
            const ClipRect bands[4] = {{p.x, p.y, p.w, cy0 - p.y, true},
                                       {p.x, cy1, p.w, p.y + p.h - cy1, true},
                                       {p.x, cy0, cx0 - p.x, cy1 - cy0, true},
                                       {cx1, cy0, p.x + p.w - cx1, cy1 - cy0, true}};
            for (const ClipRect& b : bands)
                if (b.w > 0 && b.h > 0) {
                    if (m == MAX_PIECES) overflow = true;
                    else next[m++] = b;
                }
        }
        if (overflow) continue;  // too finely cut: this cover is not worth it
        cut = cut || m != n || (m == 1 && !(next[0] == pieces[0]));
        std::copy(next, next + m, pieces);
        n = m;
    }
    if (n == 0) return;  // hidden whole
    if (!cut || !clip) {
        r.Emit(ctx);
        return;
    }
    // Each piece draws the renderer whole, clipped, so every pixel that shows keeps its colour.
    const ClipRect before = ctx.list.clip();
    for (int i = 0; i < n; ++i) {
        ctx.list.SetClip(pieces[i]);
        r.Emit(ctx);
    }
    ctx.list.SetClip(before);
}

void RenderWorld::Render(RenderDevice& device) {
    BuildFrame(frame_);
    graphics_->atlas().Sync(device);
    device.BeginFrame(clearColor);
    device.Draw(frame_);
    device.EndFrame();
}

}  // namespace engine
