/*
 * Tracks which page is on top and lets the menus be used from a keyboard. Each Update asks TopPage
 * for the page, swaps in the focus remembered for it when it has changed, handles the keys and
 * places the ring last. Keys go back, move the focus, step a slider or click a button. Focus is
 * kept as an ObjectRef and resolved at each use, so a widget that is gone or hidden counts as no
 * focus. The ad calls and two other hooks use a set function first and otherwise their default, if
 * they have one.
 */
#include "ui/UI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "ads/ManagerAds.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "framework/HatAnchors.h"
#include "ui/IScreen.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace ui {

UI* UI::Ins = nullptr;

// ---- Advertisements ------------------------------------------------------------------------

void AdHooks::ShowRewardedVideo(std::function<void(bool)> callback) const {
    // With neither a hook nor an ad manager the callback gets false, so a caller waiting for the
    // answer is not left hanging.
    if (showRewardedVideo) showRewardedVideo(std::move(callback));
    else if (auto* ads = ads::ManagerAds::Ins) ads->ShowRewardedVideo(std::move(callback));
    else if (callback) callback(false);
}
void AdHooks::ShowBanner() const {
    if (showBanner) showBanner();
    else if (auto* ads = ads::ManagerAds::Ins) ads->ShowBanner();
}
void AdHooks::HideBanner() const {
    if (hideBanner) hideBanner();
    else if (auto* ads = ads::ManagerAds::Ins) ads->HideBanner();
}
void AdHooks::MoreGame() const {
    if (moreGame) moreGame();
    else if (auto* ads = ads::ManagerAds::Ins) ads->MoreGame();
}
void AdHooks::RateApp() const {
    if (rateApp) rateApp();
    else if (auto* ads = ads::ManagerAds::Ins) ads->RateApp();
}

// ---- Pages ---------------------------------------------------------------------------------

namespace {
engine::TweenManager& Tweens(engine::Scene& scene) {
    // The scene's tween system is created on first use, so a popup can animate in a scene that has
    // none yet.
    if (auto* t = scene.GetSystem<engine::TweenManager>()) return *t;
    return scene.AddSystem<engine::TweenManager>(scene);
}
}  // namespace

void IPopup::OnShow() {
    gameObject().SetActive(true);
    // A short pop so a popup is noticed from across the table; unscaled, so it also plays while
    // a match is frozen.
    transform().SetLocalScale({0.86f, 0.86f});
    Tweens(scene()).Scale(transform(), 1.0f, 0.18f).SetEase(engine::Ease::OutBack).SetUpdate(true);
}

void IPopup::OnBack() {
    if (UI::Ins && UI::Ins->popup) UI::Ins->popup->In_InActiveState();
}

void IScreen::OnBack() {
    if (UI::Ins && UI::Ins->screen) UI::Ins->screen->JumpBack();
}

// ---- UI ------------------------------------------------------------------------------------

UI::UI() {
    // The first UI stays the shared one; a second neither replaces it nor, in the destructor,
    // clears it.
    if (!Ins) Ins = this;
}

UI::~UI() {
    if (Ins == this) Ins = nullptr;
}

void UI::SetUpControl(bool isAdventure) {
    if (setUpControl) setUpControl(isAdventure);
}

glm::vec3 UI::GetPosLocalHat(int hatIndex) const {
    return posLocalHat ? posLocalHat(hatIndex) : framework::HatAnchors::GetPosLocalHat(hatIndex);
}

// A popup hides the screen from input: while one is open, focus, widget lookup and presses all
// work on it. A screen counts only while its object is active. The result may be null, and callers
// check it.
engine::GameObject* UI::TopPage() const {
    if (popup)
        if (IPopup* p = popup->TopPopup()) return &p->gameObject();
    if (screen && screen->activeScreen && screen->activeScreen->gameObject().activeSelf())
        return &screen->activeScreen->gameObject();
    return nullptr;
}

engine::GameObject* UI::FindWidget(std::string_view name) const {
    engine::GameObject* page = TopPage();
    if (!page || !canvas) return nullptr;
    return canvas->FindWidget(name, page);
}

bool UI::Press(std::string_view name) {
    engine::GameObject* page = TopPage();
    // Presses are refused while a popup closes, as Back does, so one on its way out cannot be
    // acted on again.
    if (!page || !canvas || (popup && popup->IsClosing())) return false;
    return canvas->Press(name, page);
}

engine::GameObject* UI::Focused() const {
    engine::GameObject* o = scene().Resolve(focused_);
    return o && o->activeInHierarchy() ? o : nullptr;
}

// Setting a widget also shows the ring, and null clears both.
void UI::SetFocus(engine::GameObject* widget) {
    focused_ = widget ? widget->ref() : engine::ObjectRef{};
    showRing_ = widget != nullptr;
}

// Appends to focusable_ in depth-first order; the caller clears the list first. An inactive child
// is skipped with everything under it, and a disabled button is left out while its children are
// still searched.
void UI::CollectFocusable(engine::GameObject& o) {
    for (engine::GameObject* c : o.children()) {
        if (!c->activeSelf()) continue;
        auto* b = c->GetComponent<engine::Button>();
        auto* s = c->GetComponent<engine::Slider>();
        if ((b && b->interactable()) || (s && s->interactable)) focusable_.push_back(c);
        CollectFocusable(*c);
    }
}

// dx and dy are -1, 0 or 1, with y pointing up, and one of them is 0. If nothing lies in that
// direction the focus stays where it is.
void UI::MoveFocus(int dx, int dy) {
    engine::GameObject* page = TopPage();
    focusable_.clear();
    if (!page) return SetFocus(nullptr);
    // Positions as of now (a page shown this frame has not been laid out yet).
    if (auto* c = page->GetComponentInParent<engine::Canvas>())
        c->Layout(engine::UiSystem::Of(scene()).screen(scene()));
    CollectFocusable(*page);
    if (focusable_.empty()) return SetFocus(nullptr);
    auto centre = [](engine::GameObject* o) {
        auto* rt = o->GetComponent<engine::RectTransform>();
        return rt ? rt->canvasCenter() : glm::vec2(0.0f);
    };
    engine::GameObject* current = Focused();
    // A focus that is no longer usable, such as a button that was disabled, counts as none and the
    // search starts afresh.
    if (!current || std::find(focusable_.begin(), focusable_.end(), current) == focusable_.end()) {
        // The first press only shows where the focus is: the page's main button when it names
        // one, else the top-left widget.
        engine::GameObject* first = nullptr;
        if (popup && popup->TopPopup() && &popup->TopPopup()->gameObject() == page)
            first = popup->TopPopup()->FirstFocus();
        else if (screen && screen->activeScreen && &screen->activeScreen->gameObject() == page)
            first = screen->activeScreen->FirstFocus();
        // The page's own choice is taken only if it can be focused now; a hidden or disabled one
        // falls through to the search.
        if (first && std::find(focusable_.begin(), focusable_.end(), first) != focusable_.end())
            return SetFocus(first);
        engine::GameObject* best = focusable_.front();
        for (engine::GameObject* o : focusable_) {
            const glm::vec2 a = centre(o), b = centre(best);
            // Centres within 1 unit in height count as the same row, so a tiny layout difference
            // does not beat the left-to-right order.
            if (a.y > b.y + 1.0f || (std::abs(a.y - b.y) <= 1.0f && a.x < b.x)) best = o;
        }
        return SetFocus(best);
    }
    const glm::vec2 dir{static_cast<float>(dx), static_cast<float>(dy)};
    const glm::vec2 from = centre(current);
    engine::GameObject* best = nullptr;
    float bestScore = 0.0f;
    for (engine::GameObject* o : focusable_) {
        if (o == current) continue;
        const glm::vec2 d = centre(o) - from;
        // The dot product is the distance in the pressed direction and the cross product below it
        // the distance to the side. Widgets behind, or at most 1 unit ahead, are not candidates.
        const float along = glm::dot(d, dir);
        if (along <= 1.0f) continue;
        const float across = std::abs(d.x * dir.y - d.y * dir.x);
        // Across a row the nearest in line wins. Up and down go to the next row first, then the
        // nearest in it: weighing the sideways offset as heavily there let a wide slider row be
        // jumped for a button further down.
        const float score = dy != 0 ? along * 2.0f + across : along + across * 2.5f;
        if (!best || score < bestScore) best = o, bestScore = score;
    }
    if (best) SetFocus(best);
}

void UI::Back() {
    // While a popup is closing, a second press is dropped; otherwise it could close the popup
    // below or leave the screen.
    if (popup && popup->IsClosing()) return;
    if (popup)
        if (IPopup* p = popup->TopPopup()) return p->OnBack();
    if (screen && screen->activeScreen) screen->activeScreen->OnBack();
}

void UI::PlaceRing() {
    if (!focusRing) return;
    engine::GameObject* f = showRing_ ? Focused() : nullptr;
    engine::GameObject& ring = focusRing->gameObject();
    if (!f) {
        if (ring.activeSelf()) ring.SetActive(false);
        return;
    }
    auto* rt = f->GetComponent<engine::RectTransform>();
    auto* ringRect = ring.GetComponent<engine::RectTransform>();
    if (!rt || !ringRect) return;
    if (!ring.activeSelf()) ring.SetActive(true);
    // Unscaled time keeps the ring pulsing in a frozen game. The margin swings between 26 and 42
    // units in total.
    pulse_ += time().unscaledDeltaTime;
    const float grow = 34.0f + 8.0f * std::sin(pulse_ * 6.0f);
    // Anchored to the lower-left corner with a centred pivot, so the position can be the widget's
    // canvas centre as it is.
    ringRect->anchorMin = ringRect->anchorMax = {0.0f, 0.0f};
    ringRect->pivot = {0.5f, 0.5f};
    ringRect->SetAnchoredPosition(rt->canvasCenter());
    ringRect->sizeDelta = rt->size() + glm::vec2(grow);
}

// Updates the page's entry if there is one, so a page has at most one. At 24 entries the first
// added is dropped to make room.
void UI::RememberFocus(engine::ObjectRef page, engine::ObjectRef widget, bool ring) {
    for (PageFocus& f : pageFocus_)
        if (f.page == page) {
            f.widget = widget;
            f.ring = ring;
            return;
        }
    // A handful of pages is all one walk through the menus visits.
    if (pageFocus_.size() >= 24) pageFocus_.erase(pageFocus_.begin());
    pageFocus_.push_back({page, widget, ring});
}

void UI::Update() {
    engine::GameObject* page = TopPage();
    if (!page || page->ref() != focusPage_) {
        // Each page keeps its focus: back from a popup or the next screen, the ring is where it
        // was, not gone.
        if (focusPage_.valid()) RememberFocus(focusPage_, focused_, showRing_);
        focusPage_ = page ? page->ref() : engine::ObjectRef{};
        // Cleared before the lookup, so a page with no entry starts without focus and does not
        // inherit the last page's.
        focused_ = {};
        showRing_ = false;
        for (const PageFocus& f : pageFocus_)
            if (page && f.page == focusPage_) {
                focused_ = f.widget;
                // focused_ must be set first, since Focused reads it. The ring returns only if
                // that widget still exists and is visible.
                showRing_ = f.ring && Focused() != nullptr;
            }
    }
    if (input_) {
        using engine::Key;
        // In a match without a popup the arrows and Enter are left alone here; Escape still works.
        const bool inMatch =
            !(popup && popup->TopPopup()) && screen && screen->ActiveState() == ScreenState::GamePlay;
        if (input_->GetKeyDown(Key::Escape)) Back();
        else if (!inMatch) {
            engine::GameObject* f = Focused();
            auto* slider = f ? f->GetComponent<engine::Slider>() : nullptr;
            // Opposite keys pressed in the same frame cancel out.
            const int dx = (input_->GetKeyDown(Key::Right) ? 1 : 0) - (input_->GetKeyDown(Key::Left) ? 1 : 0);
            const int dy = (input_->GetKeyDown(Key::Up) ? 1 : 0) - (input_->GetKeyDown(Key::Down) ? 1 : 0);
            // Left and right step a focused slider by a tenth of its range, 10 on a 0 to 100 one,
            // so only up and down leave it. Unlike the fill in Setting::Start, this call does not
            // pass false.
            if (slider && dx != 0 && showRing_) {
                const float step = (slider->maxValue - slider->minValue) / 10.0f;
                slider->SetValue(slider->value() + step * static_cast<float>(dx));
            } else if (dx != 0 || dy != 0) {
                // A focus without a ring is only revealed by the first press; the next one moves
                // it. If both directions are pressed, the horizontal one wins.
                if (!showRing_ && f) showRing_ = true;
                else MoveFocus(dx != 0 ? dx : 0, dx != 0 ? 0 : dy);
            } else if ((input_->GetKeyDown(Key::Enter) || input_->GetKeyDown(Key::KeypadEnter)) && f &&
                       showRing_) {
                if (auto* b = f->GetComponent<engine::Button>()) b->Click();
            }
        }
    }
    // Comes after the keys, so the ring shows this frame's focus.
    PlaceRing();
}

}  // namespace ui
