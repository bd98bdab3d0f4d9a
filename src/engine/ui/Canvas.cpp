/*
 * Lays out a tree of widgets, draws it and routes fingers to it. Layout sets the scale and
 * collects the raycast targets in drawing order; hit tests, coordinate conversion and pointer
 * routing then work from that last result. A press stores a capture that ties the finger to a
 * handler, and moves, lifts and cancels go through it, whatever lies under the finger by then.
 * Name lookup walks the same tree and can click a widget without any pointer.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnEnable() {
    world_ = scene().GetSystem<RenderWorld>();
    if (world_) world_->Add(this);
    system_ = &UiSystem::Of(scene());
    system_->Add(this);
    // Laying out at once gives pointer calls and lookups a valid scale and hit list before the
    // first EmitLayer.
    Layout(system_->screen(scene()));
}

void Canvas::OnDisable() {
    if (world_) world_->Remove(this);
    if (system_) system_->Remove(this);
    for (const Capture& c : captures_)
        if (IPointerHandler* h = LiveHandler(c)) h->OnPointerCancel(c.fingerId);
    captures_.clear();
}

void Canvas::Layout(const ScreenInfo& screen) {
    screen_ = screen;
    // The floor of 1 keeps scale_ above zero for an empty safe area, since the size here and
    // ScreenToCanvas divide by it.
    const glm::vec2 safe{std::max(1.0f, screen.safeArea.z), std::max(1.0f, screen.safeArea.w)};
    // A 1440 x 1080 safe area gives ratios 0.75 and 1, so the scale is 0.75 and the canvas 1920 x
    // 1440 units.
    scale_ = std::min(safe.x / referenceResolution.x, safe.y / referenceResolution.y);
    size_ = safe / scale_;
    hits_.clear();
    for (GameObject* child : gameObject().children())
        if (child->activeSelf()) LayoutNode(*child, Affine2{}, {0.0f, 0.0f}, size_, true);
}

// Parents are recorded before children and siblings in order, as in EmitNode, so the last entry in
// hits_ is the topmost. An object without a RectTransform hands its parent's frame on to its
// children unchanged.
void Canvas::LayoutNode(GameObject& o, const Affine2& m, glm::vec2 min, glm::vec2 size, bool collect) {
    Affine2 childM = m;
    glm::vec2 childMin = min, childSize = size;
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (rt) {
        rt->Layout(m, min, size);
        childM = rt->localToCanvas();
        childMin = rt->localMin();
        childSize = rt->size();
        if (collect)
            for (const auto& c : o.components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && g->enabled())
                    hits_.push_back({g, rt});
    }
    for (GameObject* child : o.children())
        if (child->activeSelf()) LayoutNode(*child, childM, childMin, childSize, collect);
}

void Canvas::EmitLayer(FrameContext& ctx) {
    // Repeated for each emit, so widgets moved, shown or hidden since the last one are drawn and
    // hit where they are now.
    Layout(ctx.screen);
    const float k = scale_ * ctx.screen.pixelScale;
    const float px = ctx.screen.pixelScale;
    // Canvas y runs up and device y down, hence the -k and an origin at the bottom of the safe
    // area. With scale 0.5, pixelScale 2, height 1080 and no inset, k is 1: canvas y 0 lands on
    // device y 1080, and y 1080 on 0.
    UiDrawContext ui{ctx.list, ctx.graphics,
                     Affine2{k, 0.0f, 0.0f, -k, px * ctx.screen.safeArea.x,
                             px * (ctx.screen.safeArea.y + size_.y * scale_)},
                     k};
    for (GameObject* child : gameObject().children())
        if (child->activeSelf()) EmitNode(*child, ui);
    ctx.list.SetClip({});
}

void Canvas::EmitNode(GameObject& o, UiDrawContext& ctx) {
    // Graphics on an object without a RectTransform are not drawn, but its children are still
    // visited.
    if (RectTransform* rt = o.GetComponent<RectTransform>())
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) g->EmitUi(ctx, *rt);
    for (GameObject* child : o.children())
        if (child->activeSelf()) EmitNode(*child, ctx);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
    // Measured from the safe area's corner, with y flipped: at scale 0.5 and height 1080, a point
    // 540 pixels below the top gives canvas y 0.
    return {(p.x - screen_.safeArea.x) / scale_, size_.y - (p.y - screen_.safeArea.y) / scale_};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 c) const {
    return {screen_.safeArea.x + c.x * scale_, screen_.safeArea.y + (size_.y - c.y) * scale_};
}

const Canvas::Hit* Canvas::HitTest(glm::vec2 canvasPoint) const {
    // Walks backwards to meet the topmost first, and checks the active state again because a
    // widget may have been hidden since the layout.
    for (auto it = hits_.rbegin(); it != hits_.rend(); ++it)
        if (it->graphic->isActiveAndEnabled() && it->rect->ContainsCanvasPoint(canvasPoint)) return &*it;
    return nullptr;
}

std::pair<IPointerHandler*, GameObject*> Canvas::HandlerFor(GameObject* o) const {
    // The climb stops short of the canvas's own object, so a handler placed there gets no presses.
    for (; o && o != &gameObject(); o = o->parent())
        for (const auto& c : o->components())
            if (auto* h = dynamic_cast<IPointerHandler*>(c.get()); h && c->isActiveAndEnabled())
                return {h, o};
    return {nullptr, nullptr};
}

Canvas::Capture* Canvas::FindCapture(int fingerId) {
    for (Capture& c : captures_)
        if (c.fingerId == fingerId) return &c;
    return nullptr;
}

bool Canvas::Owns(int fingerId) const {
    return std::any_of(captures_.begin(), captures_.end(),
                       [&](const Capture& c) { return c.fingerId == fingerId; });
}

IPointerHandler* Canvas::LiveHandler(const Capture& c) const {
    // The widget may have been hidden or destroyed while the finger was down.
    GameObject* o = scene().Resolve(c.object);
    if (!o || !o->activeInHierarchy()) return nullptr;
    // The stored pointer is compared with the components the object has now and returned on a
    // match, so a handler removed during the press is not called.
    for (const auto& comp : o->components())
        if (dynamic_cast<IPointerHandler*>(comp.get()) == c.handler) return c.handler;
    return nullptr;
}

bool Canvas::PointerDown(int fingerId, glm::vec2 screenPos) {
    PointerCancel(fingerId);  // a finger never owns two widgets
    const glm::vec2 cp = ScreenToCanvas(screenPos);
    const Hit* hit = HitTest(cp);
    if (!hit) return false;
    auto [handler, owner] = HandlerFor(&hit->graphic->gameObject());
    // A finger on a panel without a handler is still over the interface: it is captured with
    // no handler so the world below does not see it.
    captures_.push_back({fingerId, owner ? owner->ref() : ObjectRef{}, handler, cp});
    if (handler) handler->OnPointerDown({fingerId, screenPos, cp, cp, this});
    return true;
}

void Canvas::PointerMove(int fingerId, glm::vec2 screenPos) {
    Capture* c = FindCapture(fingerId);
    if (!c || !c->handler) return;
    if (IPointerHandler* h = LiveHandler(*c))
        h->OnDrag({fingerId, screenPos, ScreenToCanvas(screenPos), c->pressCanvas, this});
}

void Canvas::PointerUp(int fingerId, glm::vec2 screenPos) {
    Capture* c = FindCapture(fingerId);
    if (!c) return;
    // The capture is copied and erased before the handler runs, because the handler may change
    // captures_ (by disabling this canvas, for instance), which would leave c dangling.
    const Capture cap = *c;
    captures_.erase(captures_.begin() + (c - captures_.data()));
    IPointerHandler* h = cap.handler ? LiveHandler(cap) : nullptr;
    if (!h) return;
    const glm::vec2 cp = ScreenToCanvas(screenPos);
    const Hit* hit = HitTest(cp);
    // Handlers are compared, not graphics: lifting over a button's label still counts as over the
    // button, while lifting where another widget covers it does not.
    const bool overSelf = hit && HandlerFor(&hit->graphic->gameObject()).first == h;
    h->OnPointerUp({fingerId, screenPos, cp, cap.pressCanvas, this}, overSelf);
}

// Does nothing for a finger without a capture, so PointerDown can call it unconditionally.
void Canvas::PointerCancel(int fingerId) {
    Capture* c = FindCapture(fingerId);
    if (!c) return;
    const Capture cap = *c;
    captures_.erase(captures_.begin() + (c - captures_.data()));
    if (IPointerHandler* h = cap.handler ? LiveHandler(cap) : nullptr) h->OnPointerCancel(fingerId);
}

bool Canvas::IsPointerOver(glm::vec2 screenPos) const {
    return HitTest(ScreenToCanvas(screenPos)) != nullptr;
}

namespace {
// Depth first: an object is tested before its own children, and an inactive one is skipped with
// everything below it. The starting object itself is not tested.
GameObject* FindByName(GameObject& o, std::string_view name) {
    for (GameObject* c : o.children()) {
        if (!c->activeSelf()) continue;
        if (c->name() == name) return c;
        if (GameObject* f = FindByName(*c, name)) return f;
    }
    return nullptr;
}
}  // namespace

GameObject* Canvas::FindWidget(std::string_view name, GameObject* page) const {
    GameObject& root = page ? *page : gameObject();
    const std::size_t slash = name.find('/');
    if (slash == std::string_view::npos) {
        GameObject* o = FindByName(root, name);
        return o && o->activeInHierarchy() ? o : nullptr;  // also when the page given is hidden
    }
    // A path: its first name anywhere below the root, the rest from there down.
    GameObject* first = FindByName(root, name.substr(0, slash));
    // Only the first match for the leading name is tried. "Setting/Panel/Close" finds "Setting"
    // and passes "Panel/Close" to FindChild; if that fails, the result is null even when a later
    // "Setting" has such a child.
    GameObject* o = first ? first->FindChild(name.substr(slash + 1)) : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
}

bool Canvas::Press(std::string_view name, GameObject* page) {
    GameObject* o = FindWidget(name, page);
    if (!o || !o->activeInHierarchy()) return false;
    // An active Button decides the result: when its Click returns false, a Toggle on the same
    // object is not tried.
    if (auto* b = o->GetComponent<Button>(); b && b->isActiveAndEnabled()) return b->Click();
    if (auto* t = o->GetComponent<Toggle>(); t && t->isActiveAndEnabled()) return t->Click();
    return false;
}

bool Canvas::ScreenPointOf(std::string_view name, glm::vec2& out, GameObject* page) const {
    const GameObject* o = FindWidget(name, page);
    const RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) return false;
    out = CanvasToScreen(rt->canvasCenter());
    return true;
}

}  // namespace engine
