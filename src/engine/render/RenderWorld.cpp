#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    // The run baked now costs at most what was drawn into the layer lately for its changes
    // (patches cost far less than the changes would if each redrew the layer).
    float fill = 0.0f, changes = 0.0f, best = SAVING, kept = -1.0f;
    std::size_t bestCount = 0, keptCount = 0;
    for (std::size_t i = 0; i < sorted_.size(); ++i) {
        const Renderer2D::Stillness& st = sorted_[i]->still_;
        if (st.seen != stillFrame_ - 1 || st.live) break;
        fill += st.fill;
        if (stillFrame_ - 1 - st.changed < QUIET_FRAMES) changes += st.changeRate;
        if (st.baked && (i + 1 == sorted_.size() || !sorted_[i + 1]->still_.baked)) {
            kept = fill - 1.0f - std::min(fill * changes, layerCost_);
            keptCount = i + 1;
        }
        if (changes >= 1.0f) {
            if (st.baked) continue;  // still within the run baked now
            break;
        }
        const float saving = fill - 1.0f - fill * changes;
        if (saving > best) {
            best = saving;
            bestCount = i + 1;
        }
    }
    return kept >= SAVING && kept + SAVING >= best ? keptCount : bestCount;
}

namespace {
// The commands of a and b agree on their triangles before index i.
bool LowerCommandsSame(const DrawList& a, const DrawList& b, std::size_t i) {
    std::size_t k = 0;
    for (; k < a.commands().size() && std::size_t(a.commands()[k].firstIndex) < i; ++k) {
        if (k >= b.commands().size()) return false;
        const DrawCommand &p = a.commands()[k], &q = b.commands()[k];
        const std::size_t pe = std::min(i, std::size_t(p.firstIndex + p.indexCount)),
                          qe = std::min(i, std::size_t(q.firstIndex + q.indexCount));
        if (p.page != q.page || !(p.clip == q.clip) || p.blend != q.blend || p.firstIndex != q.firstIndex ||
            pe != qe)
            return false;
    }
    return k == b.commands().size() || std::size_t(b.commands()[k].firstIndex) >= i;
}
bool Overlap(int ax0, int ay0, int ax1, int ay1, int bx0, int by0, int bx1, int by1) {
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}
}  // namespace

bool RenderWorld::FindPatches(float sw, float sh) {
    patches_.clear();
    const DrawList &now = stage_, &was = bakedWhat_;
    if (now.vertices().size() != was.vertices().size() || now.indices() != was.indices() ||
        now.commands().size() != was.commands().size())
        return false;
    for (std::size_t i = 0; i < now.commands().size(); ++i) {
        const DrawCommand &a = now.commands()[i], &b = was.commands()[i];
        if (a.page != b.page || !(a.clip == b.clip) || a.blend != b.blend || a.firstIndex != b.firstIndex ||
            a.indexCount != b.indexCount)
            return false;
    }
    const std::size_t lowerV = stageStartV_[lowerCount_], lowerI = stageStartI_[lowerCount_];
    const auto& nv = now.vertices();
    const auto& ov = was.vertices();
    vertexChanged_.assign(nv.size(), 0);
    bool any = false;
    for (std::size_t i = 0; i < nv.size(); ++i)
        if (std::memcmp(&nv[i], &ov[i], sizeof(DrawVertex)) != 0) {
            if (i < lowerV) return false;  // the lower part changed
            vertexChanged_[i] = 1;
            any = true;
        }
    if (!any) return false;
    const int W = int(std::lround(sw)), H = int(std::lround(sh));
    // A triangle's pixels, a pixel more on every side, inside the screen and its clip.
    auto box = [&](const std::vector<DrawVertex>& v, const DrawCommand& c, std::size_t i, PixelBox& out) {
        const auto& idx = now.indices();
        const glm::vec2 a = v[std::size_t(idx[i])].pos, b = v[std::size_t(idx[i + 1])].pos,
                        d = v[std::size_t(idx[i + 2])].pos;
        int x0 = int(std::floor(std::min({a.x, b.x, d.x}))) - 1,
            y0 = int(std::floor(std::min({a.y, b.y, d.y}))) - 1;
        int x1 = int(std::ceil(std::max({a.x, b.x, d.x}))) + 1,
            y1 = int(std::ceil(std::max({a.y, b.y, d.y}))) + 1;
        x0 = std::max(x0, 0);
        y0 = std::max(y0, 0);
        x1 = std::min(x1, W);
        y1 = std::min(y1, H);
        if (c.clip.enabled) {
            x0 = std::max(x0, c.clip.x);
            y0 = std::max(y0, c.clip.y);
            x1 = std::min(x1, c.clip.x + c.clip.w);
            y1 = std::min(y1, c.clip.y + c.clip.h);
        }
        out = {x0, y0, x1, y1};
        return x1 > x0 && y1 > y0;
    };
    constexpr std::size_t MAX_RECTS = 8;
    auto mergeAll = [&] {
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < patches_.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < patches_.size() && !merged; ++j) {
                    PixelBox &p = patches_[i], &q = patches_[j];
                    if (!Overlap(p.x0, p.y0, p.x1, p.y1, q.x0, q.y0, q.x1, q.y1)) continue;
                    p = {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1),
                         std::max(p.y1, q.y1)};
                    patches_.erase(patches_.begin() + std::ptrdiff_t(j));
                    merged = true;
                }
        }
        while (patches_.size() > MAX_RECTS) {  // too many: the last joins the one before it
            PixelBox q = patches_.back();
            patches_.pop_back();
            PixelBox& p = patches_.back();
            p = {std::min(p.x0, q.x0), std::min(p.y0, q.y0), std::max(p.x1, q.x1), std::max(p.y1, q.y1)};
        }
    };
    for (const DrawCommand& c : now.commands())
        for (std::size_t i = std::max(std::size_t(c.firstIndex), lowerI);
             i + 2 < std::size_t(c.firstIndex + c.indexCount); i += 3) {
            const auto& idx = now.indices();
            if (!vertexChanged_[std::size_t(idx[i])] && !vertexChanged_[std::size_t(idx[i + 1])] &&
                !vertexChanged_[std::size_t(idx[i + 2])])
                continue;
            PixelBox b;
            if (box(ov, c, i, b)) patches_.push_back(b);
            if (box(nv, c, i, b)) patches_.push_back(b);
            mergeAll();
        }
    // Grown until every triangle is either wholly inside a rectangle or outside them all.
    for (int round = 0;; ++round) {
        if (round == 16) return false;
        bool grown = false;
        for (const DrawCommand& c : now.commands())
            for (std::size_t i = std::max(std::size_t(c.firstIndex), lowerI);
                 i + 2 < std::size_t(c.firstIndex + c.indexCount); i += 3) {
                PixelBox b;
                if (!box(nv, c, i, b)) continue;
                for (PixelBox& p : patches_)
                    if (Overlap(p.x0, p.y0, p.x1, p.y1, b.x0, b.y0, b.x1, b.y1) &&
                        !(b.x0 >= p.x0 && b.y0 >= p.y0 && b.x1 <= p.x1 && b.y1 <= p.y1)) {
                        p = {std::min(p.x0, b.x0), std::min(p.y0, b.y0), std::max(p.x1, b.x1),
                             std::max(p.y1, b.y1)};
                        grown = true;
                    }
            }
        mergeAll();
        if (!grown) break;
    }
    double area = 0.0;
    for (const PixelBox& p : patches_) area += double(p.x1 - p.x0) * double(p.y1 - p.y0);
    return !patches_.empty() && area <= double(MAX_PATCH) * double(W) * double(H);
}

void RenderWorld::EmitRange(FrameContext& ctx, std::size_t begin, std::size_t end, std::size_t endCover,
                            bool track, bool stage) {
    const DeviceRect screen{0.0f, 0.0f, screen_.width * screen_.pixelScale,
                            screen_.height * screen_.pixelScale};
    const float bigArea = 0.05f * screen.area();
    std::size_t nextCover = 0;
    for (std::size_t i = begin; i < end; ++i) {
        Renderer2D& r = *sorted_[i];
        const std::size_t v0 = ctx.list.vertices().size(), i0 = ctx.list.indices().size(),
                          c0 = ctx.list.commands().size();
        if (stage) {
            stageStartV_.push_back(v0);
            stageStartI_.push_back(i0);
        }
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
    const std::size_t wasBaked = bakedCount_;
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
            // The bottom renderers that had rested a while before this frame.
            std::size_t quiet = 0;
            while (quiet < still && stillFrame_ - 1 - sorted_[quiet]->still_.changed >= QUIET_FRAMES) ++quiet;
            stage_.Clear();
            stageStartV_.clear();
            stageStartI_.clear();
            FrameContext stageCtx{stage_,     ctx.graphics,      ctx.screen,
                                  ctx.camera, ctx.worldToDevice, ctx.lights};
            EmitRange(stageCtx, 0, still, stillCovers, true, true);
            stageStartV_.push_back(stage_.vertices().size());
            stageStartI_.push_back(stage_.indices().size());
            if (ScreensOf(stage_, 0, sw, sh) >= 1.0f + SAVING) {
                const uint64_t replaced = graphics_->atlas().replacements();
                const int w = int(std::lround(sw)), h = int(std::lround(sh));
                const bool same = kept && replaced == bakedReplacements_ && clearColor.r == bakedClear_.r &&
                                  clearColor.g == bakedClear_.g && clearColor.b == bakedClear_.b &&
                                  w == bakedW_ && h == bakedH_;
                redraw = !same || !bakedWhat_.SameAs(stage_);
                if (redraw) {
                    PrepareBake(*bake, same, still, quiet, sw, sh);
                    bakedWhat_ = stage_;
                    bakedReplacements_ = replaced;
                    bakedClear_ = clearColor;
                    bakedW_ = w;
                    bakedH_ = h;
                }
                // What the changes of the run cost (taking another run is not one of its changes).
                const float cost = redraw && wasBaked == still
                                       ? ScreensOf(*bake, 0, sw, sh) +
                                             (lowerRedraw_ ? ScreensOf(lowerList_, 0, sw, sh) : 0.0f)
                                       : 0.0f;
                layerCost_ += (cost - layerCost_) / 8.0f;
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

void RenderWorld::PrepareBake(DrawList& bake, bool kept, std::size_t still, std::size_t quiet, float sw,
                              float sh) {
    bake.Clear();
    lowerRedraw_ = patched_ = false;
    if (kept && split_ && lowerCount_ < still && FindPatches(sw, sh)) {
        const std::size_t v = stageStartV_[lowerCount_], i = stageStartI_[lowerCount_];
        for (const PixelBox& p : patches_) {
            const ClipRect r{p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0, true};
            bake.SetClip(r);
            bake.AddLowerLayer(sw, sh);
            bake.AppendRange(stage_, v, i, stage_.indices().size(), r);
        }
        bake.SetClip({});
        patched_ = true;
        return;
    }
    // Whole. The `quiet` renderers at the bottom, which have rested a while, make the lower
    // part, when there are some and some above them changed lately (else there is nothing to
    // patch).
    const std::size_t k = quiet;
    if (k == 0 || k == still) {
        split_ = false;
        bake = stage_;
        return;
    }
    const std::size_t v = stageStartV_[k], i = stageStartI_[k];
    // The lower part is drawn again only when it is not what the device holds.
    const bool lowerSame = kept && split_ && lowerCount_ == k && bakedWhat_.vertices().size() >= v &&
                           bakedWhat_.indices().size() >= i &&
                           std::equal(stage_.indices().begin(), stage_.indices().begin() + std::ptrdiff_t(i),
                                      bakedWhat_.indices().begin()) &&
                           (v == 0 || std::memcmp(stage_.vertices().data(), bakedWhat_.vertices().data(),
                                                  v * sizeof(DrawVertex)) == 0) &&
                           LowerCommandsSame(stage_, bakedWhat_, i);
    if (!lowerSame) {
        lowerList_.Clear();
        lowerList_.AppendRange(stage_, 0, 0, i);
        lowerRedraw_ = true;
    }
    split_ = true;
    lowerCount_ = k;
    bake.AddLowerLayer(sw, sh);
    bake.AppendRange(stage_, v, i, stage_.indices().size());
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
            bakeTicket_ = 0;
            const DrawList* lower = bakeLower();
            if (!lower || device.BakeLower(*lower, clearColor))
                bakeTicket_ =
                    patched_ ? device.PatchLayer(bakeList_) : device.BakeLayer(bakeList_, clearColor);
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
