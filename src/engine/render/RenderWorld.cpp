#include "engine/render/RenderWorld.h"

#include <algorithm>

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
        for (Renderer2D* r : sorted_) r->Emit(ctx);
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

void RenderWorld::Render(RenderDevice& device) {
    BuildFrame(frame_);
    graphics_->atlas().Sync(device);
    device.BeginFrame(clearColor);
    device.Draw(frame_);
    device.EndFrame();
}

}  // namespace engine
