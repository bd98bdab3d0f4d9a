#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer2D.h"
#include "engine/render/SpriteAtlas.h"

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

void RenderWorld::Add(Renderer2D* r) {
    r->still_ = {};  // drawn anew: it has to rest again before it is baked
    AddOnce(renderers_, r);
}
void RenderWorld::Remove(Renderer2D* r) { EraseValue(renderers_, r); }
void RenderWorld::Add(Light2D* l) { AddOnce(lights_, l); }
void RenderWorld::Remove(Light2D* l) { EraseValue(lights_, l); }
void RenderWorld::Add(Camera* c) { AddOnce(cameras_, c); }
void RenderWorld::Remove(Camera* c) { EraseValue(cameras_, c); }
void RenderWorld::Add(ScreenLayer* s) { AddOnce(layers_, s); }
void RenderWorld::Remove(ScreenLayer* s) { EraseValue(layers_, s); }

namespace {
// A hash of what one renderer wrote into `l` from vertex v0, index i0 and command c0 on: its
// vertices, its indices (from its first vertex) and the texture, clip and blend of each run.
uint64_t HashOutput(const DrawList& l, std::size_t v0, std::size_t i0, std::size_t c0,
                    const SpriteAtlas& atlas, bool& live) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t x) {
        h ^= x + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    };
    const auto& v = l.vertices();
    const auto& idx = l.indices();
    const auto& cmds = l.commands();
    static_assert(sizeof(DrawVertex) % 4 == 0);
    const std::size_t words = (v.size() - v0) * sizeof(DrawVertex) / 4;
    const auto* w = reinterpret_cast<const uint32_t*>(v.data() + v0);
    for (std::size_t i = 0; i < words; ++i) mix(w[i]);
    for (std::size_t i = i0; i < idx.size(); ++i) mix(uint64_t(uint32_t(idx[i] - int(v0))));
    // The run this renderer's first triangles joined may have begun before it.
    std::size_t k = c0;
    if (k > 0 && std::size_t(cmds[k - 1].firstIndex + cmds[k - 1].indexCount) > i0) --k;
    for (; k < cmds.size(); ++k) {
        const DrawCommand& c = cmds[k];
        const int first = std::max(c.firstIndex, int(i0));
        mix(uint64_t(uint32_t(c.page)) | uint64_t(c.blend) << 32 | uint64_t(c.clip.enabled) << 40);
        mix(uint64_t(uint32_t(c.clip.x)) | uint64_t(uint32_t(c.clip.y)) << 32);
        mix(uint64_t(uint32_t(c.clip.w)) | uint64_t(uint32_t(c.clip.h)) << 32);
        mix(uint64_t(uint32_t(c.firstIndex + c.indexCount - first)));
        live = live || atlas.IsDynamicPage(c.page);
    }
    return h;
}

// Roughly how many screens of pixels the list's triangles from index i0 on fill (each triangle's
// box on the screen and in its clip, halved).
float ScreensOf(const DrawList& l, std::size_t i0, float sw, float sh) {
    const auto& v = l.vertices();
    const auto& idx = l.indices();
    double area = 0.0;
    for (const DrawCommand& c : l.commands()) {
        if (std::size_t(c.firstIndex + c.indexCount) <= i0) continue;
        float x0 = 0.0f, y0 = 0.0f, x1 = sw, y1 = sh;
        if (c.clip.enabled) {
            x0 = std::max(x0, float(c.clip.x));
            y0 = std::max(y0, float(c.clip.y));
            x1 = std::min(x1, float(c.clip.x + c.clip.w));
            y1 = std::min(y1, float(c.clip.y + c.clip.h));
        }
        for (int i = std::max(c.firstIndex, int(i0)); i + 2 < c.firstIndex + c.indexCount; i += 3) {
            const glm::vec2 a = v[idx[i]].pos, b = v[idx[i + 1]].pos, d = v[idx[i + 2]].pos;
            const float bx0 = std::max(x0, std::min({a.x, b.x, d.x})),
                        bx1 = std::min(x1, std::max({a.x, b.x, d.x}));
            const float by0 = std::max(y0, std::min({a.y, b.y, d.y})),
                        by1 = std::min(y1, std::max({a.y, b.y, d.y}));
            if (bx1 > bx0 && by1 > by0) area += 0.5 * double(bx1 - bx0) * double(by1 - by0);
        }
    }
    return float(area / (double(sw) * double(sh)));
}
}  // namespace

void RenderWorld::BuildFrame(DrawList& list) { Build(list, nullptr, false); }

bool RenderWorld::BuildFrame(DrawList& list, DrawList& bake, bool kept) { return Build(list, &bake, kept); }

std::size_t RenderWorld::ChooseBaked() const {
    // Per frame, the layer costs its copy (a screen) and, when something in it changed, drawing it
    // again; drawn directly its renderers cost what they fill. Of the bottom runs of renderers
    // drawn last frame, the one that saves most, if it saves anything; the run baked last frame
    // keeps its place unless another saves clearly more (each change of run redraws the layer).
    float fill = 0.0f, changes = 0.0f, best = SAVING, kept = -1.0f;
    std::size_t bestCount = 0, keptCount = 0;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        const Renderer2D::Stillness& st = sorted_[i]->still_;
        if (st.seen != stillFrame_ - 1 || st.live) break;
        fill += st.fill;
        if (stillFrame_ - 1 - st.changed < QUIET_FRAMES) changes += st.changeRate;
        if (changes >= 1.0f) break;
        const float saving = fill - 1.0f - fill * changes;
        if (saving > best) {
            best = saving;
            bestCount = i + 1;
        }
        if (st.baked && (i + 1 == sorted_.size() || !sorted_[i + 1]->still_.baked)) {
            kept = saving;
            keptCount = i + 1;
        }
    }
    return kept >= SAVING && kept + SAVING >= best ? keptCount : bestCount;
}

void RenderWorld::EmitRange(FrameContext& ctx, std::size_t begin, std::size_t end, std::size_t endCover,
                            bool track) {
    const DeviceRect screen{0.0f, 0.0f, screen_.width * screen_.pixelScale,
                            screen_.height * screen_.pixelScale};
    const float bigArea = 0.05f * screen.area();
    std::size_t nextCover = 0;
    for (std::size_t i = begin; i < end; ++i) {
        Renderer2D& r = *sorted_[i];
        const std::size_t v0 = ctx.list.vertices().size(), i0 = ctx.list.indices().size(),
                          c0 = ctx.list.commands().size();
        while (nextCover < endCover && covers_[nextCover].index <= i) ++nextCover;
        DeviceRect drawn;
        if (nextCover == endCover || !r.DrawnArea(ctx, drawn) || drawn.area() <= 0.0f) r.Emit(ctx);
        else EmitUncovered(r, ctx, drawn, nextCover, endCover, drawn.area() >= bigArea);
        if (!track) continue;
        Renderer2D::Stillness& s = r.still_;
        bool live = false;
        const uint64_t h = HashOutput(ctx.list, v0, i0, c0, graphics_->atlas(), live);
        // How often it changes: a running mean over the last frames or so (new: every frame).
        if (s.seen != stillFrame_ - 1) {
            s.changeRate = 1.0f;
            s.changed = stillFrame_;
        } else if (h != s.hash) {
            s.changeRate += (1.0f - s.changeRate) / 8.0f;
            s.changed = stillFrame_;
        } else {
            s.changeRate -= s.changeRate / 8.0f;
        }
        s.fill = ScreensOf(ctx.list, i0, screen.x1, screen.y1);
        s.hash = h;
        s.seen = stillFrame_;
        s.live = live;
        s.baked = false;
    }
}

bool RenderWorld::Build(DrawList& list, DrawList* bake, bool kept) {
    list.Clear();
    bool redraw = false;
    bakedCount_ = 0;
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
        const float sw = screen_.width * screen_.pixelScale, sh = screen_.height * screen_.pixelScale;
        const float bigArea = 0.05f * sw * sh;
        covers_.clear();
        for (std::size_t i = 0; i < sorted_.size(); ++i) {
            DeviceRect parts[Renderer2D::MAX_OPAQUE];
            const int n = sorted_[i]->OpaqueArea(ctx, parts);
            for (int k = 0; k < n; ++k)
                if (parts[k].area() >= bigArea) covers_.push_back({i, parts[k]});
        }
        std::size_t still = 0;
        if (bake) {
            ++stillFrame_;
            still = ChooseBaked();
        }
        if (still > 0) {
            // The resting bottom layers, left out only where layers among them hide them (so
            // what moves over them does not change the picture).
            std::size_t stillCovers = 0;
            while (stillCovers < covers_.size() && covers_[stillCovers].index < still) ++stillCovers;
            stage_.Clear();
            FrameContext stageCtx{stage_,     ctx.graphics,      ctx.screen,
                                  ctx.camera, ctx.worldToDevice, ctx.lights};
            EmitRange(stageCtx, 0, still, stillCovers, true);
            if (ScreensOf(stage_, 0, sw, sh) >= 1.0f + SAVING) {
                const uint64_t replaced = graphics_->atlas().replacements();
                const int w = int(std::lround(sw)), h = int(std::lround(sh));
                redraw = !kept || !bakedWhat_.SameAs(stage_) || replaced != bakedReplacements_ ||
                         !(clearColor.r == bakedClear_.r && clearColor.g == bakedClear_.g &&
                           clearColor.b == bakedClear_.b) ||
                         w != bakedW_ || h != bakedH_;
                if (redraw) {
                    bakedWhat_ = stage_;
                    *bake = stage_;
                    bakedReplacements_ = replaced;
                    bakedClear_ = clearColor;
                    bakedW_ = w;
                    bakedH_ = h;
                }
                list.AddBakedLayer(sw, sh);
                bakedCount_ = still;
                for (std::size_t i = 0; i < still; ++i) sorted_[i]->still_.baked = true;
            } else {
                list.Append(stage_);
            }
        }
        EmitRange(ctx, still, sorted_.size(), covers_.size(), bake != nullptr);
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
    return redraw;
}

void RenderWorld::EmitUncovered(Renderer2D& r, FrameContext& ctx, const DeviceRect& drawn,
                                std::size_t firstCover, std::size_t endCover, bool clip) {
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
    for (std::size_t k = firstCover; k < endCover; ++k) {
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
    if (bakeStaticLayers && device.canBake()) {
        const bool kept = bakeTicket_ != 0 && device.bakedLayer() == bakeTicket_;
        const bool redraw = BuildFrame(frame_, bakeList_, kept);
        graphics_->atlas().Sync(device);
        if (redraw) {
            bakeTicket_ = device.BakeLayer(bakeList_, clearColor);
            if (bakeTicket_ == 0) BuildFrame(frame_);  // the device could not keep the layer after all
        }
    } else {
        BuildFrame(frame_);
        graphics_->atlas().Sync(device);
    }
    device.BeginFrame(clearColor);
    device.Draw(frame_);
    device.EndFrame();
}

}  // namespace engine
