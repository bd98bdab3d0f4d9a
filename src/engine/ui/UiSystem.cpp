/*
 * Passes a frame's touches to the scene's canvases and answers name lookups across them.
 * ProcessInput lays out the canvases, orders them into sorted_, then offers a new touch down that
 * order until one canvas takes it; later phases go by finger ownership. Lookups walk canvases_ in
 * order of registration instead. The canvas pointers are not owned, so a canvas has to be removed
 * before it is destroyed.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"

namespace engine {

UiSystem& UiSystem::Of(Scene& scene) {
    if (UiSystem* s = scene.GetSystem<UiSystem>()) return *s;
    return scene.AddSystem<UiSystem>();
}

ScreenInfo UiSystem::screen(Scene& scene) const {
    if (const RenderWorld* w = scene.GetSystem<RenderWorld>()) return w->screen();
    return screen_;
}

// A canvas already registered keeps its place, so adding it again neither duplicates it nor moves
// it to the top.
void UiSystem::Add(Canvas* c) {
    if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}

void UiSystem::Remove(Canvas* c) {
    auto it = std::find(canvases_.begin(), canvases_.end(), c);
    if (it != canvases_.end()) canvases_.erase(it);
}

// Canvases A(0), B(10), C(0), registered in that order, start as C, B, A and end as B, C, A. The
// strict comparison keeps C ahead of A.
void UiSystem::SortCanvases() {
    // Of equal sorting orders the later canvas is drawn last, so it is on top: start reversed.
    sorted_.assign(canvases_.rbegin(), canvases_.rend());
    // Topmost first: higher sorting order, then the later one (drawn last).
    // Stable insertion sort (few canvases; std::stable_sort would allocate every frame).
    for (std::size_t i = 1; i < sorted_.size(); ++i)
        for (std::size_t j = i; j > 0 && sorted_[j]->sortingOrder > sorted_[j - 1]->sortingOrder; --j)
            std::swap(sorted_[j], sorted_[j - 1]);
}

void UiSystem::ProcessInput(Scene& scene, const Input& input) {
    const ScreenInfo s = screen(scene);
    // Layout comes before the touches, so they are tested against this frame's screen.
    for (Canvas* c : canvases_) c->Layout(s);
    SortCanvases();
    for (int i = 0; i < input.touchCount(); ++i) {
        const Touch& t = input.GetTouch(i);
        switch (t.phase) {
            case TouchPhase::Began:
                for (Canvas* c : sorted_)
                    if (c->PointerDown(t.fingerId, t.position)) break;
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                // Chosen by ownership, not position: a finger dragged off its canvas still reports
                // to it.
                for (Canvas* c : sorted_)
                    if (c->Owns(t.fingerId)) c->PointerMove(t.fingerId, t.position);
                break;
            case TouchPhase::Ended:
                for (Canvas* c : sorted_)
                    if (c->Owns(t.fingerId)) c->PointerUp(t.fingerId, t.position);
                break;
            case TouchPhase::Canceled:
                for (Canvas* c : sorted_)
                    if (c->Owns(t.fingerId)) c->PointerCancel(t.fingerId);
                break;
        }
    }
}

bool UiSystem::IsPointerOverUI(glm::vec2 p) const {
    return std::any_of(canvases_.begin(), canvases_.end(),
                       [&](const Canvas* c) { return c->IsPointerOver(p); });
}

void UiSystem::InstallPointerQuery(Input& input) {
    input.SetPointerOverUiQuery([this](glm::vec2 p) { return IsPointerOverUI(p); });
}

GameObject* UiSystem::FindWidget(std::string_view name) const {
    for (const Canvas* c : canvases_)
        if (GameObject* o = c->FindWidget(name)) return o;
    return nullptr;
}

// The first canvas that finds the name decides: its result is returned even when false, and later
// canvases are not tried.
bool UiSystem::Press(std::string_view name) {
    for (Canvas* c : canvases_)
        if (c->FindWidget(name)) return c->Press(name);
    return false;
}

bool UiSystem::ScreenPointOf(std::string_view name, glm::vec2& out) const {
    for (const Canvas* c : canvases_)
        if (c->ScreenPointOf(name, out)) return true;
    return false;
}

}  // namespace engine
