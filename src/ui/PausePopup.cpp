/*
 * Drives the overlay that stops game time over a running match. Build makes one panel per table
 * edge with three groups (menu, rules, leave question), and ShowPanel shows the same one of them
 * on both edges. OnShow fills in the current game's texts, goes to the menu and stops the clock,
 * LateUpdate holds it stopped, and OnHide lets it run. Build has to come first, as the later calls
 * use the stored widgets without checking them. Leaving takes two steps: AskLeave opens the
 * question, and ConfirmLeave closes the popup and then tells the match page to go home.
 */
#include "ui/PausePopup.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/MiniGameDescriptor.h"
#include "ui/UI.h"
#include "ui/UIGamePlay.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

namespace {

// Null when there is no controller or no game matches its state, so the caller needs a fallback
// text.
const framework::MiniGameDescriptor* CurrentGame() {
    const core::GameController* gc = core::GameController::Ins;
    return gc ? framework::MiniGames::Find(gc->currentGameState) : nullptr;
}

// Whether the running match is still in its start-of-game freeze.
bool InStartFreeze() {
    const core::GameController* gc = core::GameController::Ins;
    // A missing controller or no active game counts as not frozen, so OnHide then starts the
    // clock.
    const core::GamePlay* g = gc && gc->gamePlayController ? gc->gamePlayController->activeState : nullptr;
    return g && g->IsPreparing();
}

}  // namespace

void PausePopup::Build(UiKit& kit) {
    for (int edge = 0; edge < 2; ++edge) {
        const bool far = edge == 1;
        // Far copies of a button carry their own names, so each edge's buttons can be told apart.
        const std::string sfx = far ? "Far" : "";
        engine::Image& panel = kit.f.CreatePanel(gameObject(), far ? "PanelFar" : "Panel", {0.5f, 0.5f},
                                                 {0, 0}, {1400, 510}, {0.23f, 0.25f, 0.36f, 1}, "panel_dark");
        auto* rt = panel.gameObject().GetComponent<engine::RectTransform>();
        // The middle pivot lets the far panel make its half turn in place. Centred 275 from the
        // middle and 510 high, each panel stops 275 - 255 = 20 short of it, which leaves a gap of
        // 40 between the two.
        rt->pivot = {0.5f, 0.5f};
        rt->SetAnchoredPosition({0, far ? 275.0f : -275.0f});
        if (far) panel.gameObject().transform().SetLocalRotation(180.0f);
        engine::GameObject& p = panel.gameObject();
        titles_[static_cast<std::size_t>(edge)] =
            &kit.Label(p, "Title" + sfx, "PAUSED", {0.5f, 1}, {0, -58}, {1300, 96}, 68, palette::GOLD);

        engine::GameObject& menu = kit.f.Group(p, "Menu" + sfx);
        menu_[static_cast<std::size_t>(edge)] = &menu;
        // The click handlers capture just this, not the loop's locals, which are gone by the time
        // a button is pressed.
        auto button = [&](engine::GameObject& parent, const std::string& name, const char* label, float x,
                          engine::Color c, std::function<void()> onClick, const char* icon) {
            engine::Button& b = kit.Button(parent, name + sfx, label, {0.5f, 0}, {x, 40}, {380, 130}, c,
                                           std::move(onClick), icon);
            UiKit::LabelSize(b, 44);
            return &b.gameObject();
        };
        // Buttons 380 wide and 420 apart leave gaps of 40 and take up 1220 of the panel's 1400.
        engine::GameObject* resume = button(
            menu, "resume", "RESUME", -420, palette::GREEN, [this] { Resume(); }, "icon_play");
        button(
            menu, "howToPlay", "RULES", 0, palette::BLUE, [this] { ShowHowToPlay(true); }, "icon_star");
        button(
            menu, "leave", "LEAVE", 420, palette::ORANGE, [this] { AskLeave(); }, "icon_home");

        engine::GameObject& ask = kit.f.Group(p, "Ask" + sfx);
        ask_[static_cast<std::size_t>(edge)] = &ask;
        kit.Label(ask, "AskText" + sfx, "Leave the match? It will not count.", {0.5f, 0.5f}, {0, 35},
                  {1200, 80}, 50);
        button(
            ask, "leaveYes", "LEAVE", -220, palette::ORANGE, [this] { ConfirmLeave(); }, "icon_check");
        engine::GameObject* stay = button(
            ask, "leaveNo", "STAY", 220, palette::GREEN, [this] { CancelLeave(); }, "icon_back");

        engine::GameObject& rules = kit.f.Group(p, "Rules" + sfx);
        rulesPanel_[static_cast<std::size_t>(edge)] = &rules;
        engine::Text& text =
            kit.Label(rules, "RulesText" + sfx, "", {0.5f, 0.5f}, {110, 35}, {1100, 230}, 36, palette::WHITE);
        // The text is the game's own and is set in OnShow, so its length is not known here.
        text.wrap = true;
        rules_[static_cast<std::size_t>(edge)] = &text;
        engine::Image& control =
            kit.f.CreateImage(rules, "Control" + sfx, "joystick_base", {0, 0.5f}, {40, 35}, {150, 150});
        control.raycastTarget = false;
        controls_[static_cast<std::size_t>(edge)] = &control;
        engine::GameObject* back = button(
            rules, "rulesBack", "BACK", 0, palette::BLUE, [this] { ShowHowToPlay(false); }, "icon_back");
        // The order must match the panel numbers in ShowPanel (0 menu, 1 rules, 2 question),
        // because FirstFocus uses panel_ as the index.
        if (!far) first_ = {resume, back, stay};
    }
}

void PausePopup::ShowPanel(int panel) {
    // The focus follows into the new panel (its old button is hidden now).
    const bool hadFocus = UI::Ins && UI::Ins->Focused();
    // Set before the focus moves below, since FirstFocus picks the button by panel_.
    panel_ = panel;
    for (std::size_t e = 0; e < 2; ++e) {
        menu_[e]->SetActive(panel == 0);
        rulesPanel_[e]->SetActive(panel == 1);
        ask_[e]->SetActive(panel == 2);
    }
    // If nothing had the focus before the switch, none is given now.
    if (hadFocus) UI::Ins->SetFocus(FirstFocus());
}

void PausePopup::OnShow() {
    IPopup::OnShow();
    // The same popup is shown again for later pauses. Left set, this flag would make Resume and
    // ConfirmLeave return at once.
    leaving_ = false;
    const framework::MiniGameDescriptor* d = CurrentGame();
    const std::string title = d ? fmt::format("PAUSED: {}", d->name) : std::string("PAUSED");
    const std::string rules =
        d ? fmt::format("{}\n{}", d->howToPlay,
                        d->usesTab()
                            ? "One button: Space, Enter, right Shift, keypad 0, a pad's A, or touch it."
                            : "Move: WASD, arrows, IJKL, keypad 8456, a pad, or the touch stick.")
          : std::string("Be the last one standing.");
    // The same usesTab test picks the control picture here and the control line above, so the two
    // agree. Without a known game both fall back to the joystick picture and the general rule.
    for (std::size_t e = 0; e < 2; ++e) {
        titles_[e]->SetText(title);
        rules_[e]->SetText(rules);
        if (UI::Ins && UI::Ins->graphics)
            controls_[e]->sprite =
                UI::Ins->graphics->GetSprite(d && d->usesTab() ? "tab_base" : "joystick_base");
    }
    // The last pause may have ended on the question, so start from the menu again.
    ShowPanel(0);
    time().timeScale = 0.0f;
}

void PausePopup::OnHide() {
    IPopup::OnHide();
    // Game time runs again, unless the start freeze still has time to run (it lifts it itself).
    if (!InStartFreeze()) time().timeScale = 1.0f;
}

void PausePopup::LateUpdate() {
    // The start freeze may end under the overlay (its routine runs after Update) and set the clock
    // running: hold it before the next frame's time is counted.
    time().timeScale = 0.0f;
}

void PausePopup::OnBack() {
    if (panel_ != 0) return ShowPanel(0);
    Resume();
}

void PausePopup::Resume() {
    // After a confirmed leave the popup is already closing, so it must not be closed a second
    // time.
    if (leaving_) return;
    UI::Ins->popup->InActiveState(true, {});
}

void PausePopup::ShowHowToPlay(bool show) { ShowPanel(show ? 1 : 0); }
void PausePopup::AskLeave() { ShowPanel(2); }
void PausePopup::CancelLeave() { ShowPanel(0); }

void PausePopup::ConfirmLeave() {
    // Works just from the open question, and once per showing, so a repeated press cannot send the
    // page home twice.
    if (leaving_ || panel_ != 2) return;
    leaving_ = true;
    UI::Ins->popup->InActiveState(true, {});
    // The cast gives null if the registered page is of another type, and then the popup closes
    // without going home.
    if (auto* page = dynamic_cast<UIGamePlay*>(UI::Ins->screen->Get(ScreenState::GamePlay)))
        page->In_GoHome();
}

// ShowPanel is called with 0, 1 or 2 only, so the index stays inside the three entries.
engine::GameObject* PausePopup::FirstFocus() const { return first_[static_cast<std::size_t>(panel_)]; }

bool PausePopup::IsAsking() const { return panel_ == 2; }
bool PausePopup::IsShowingRules() const { return panel_ == 1; }

}  // namespace ui
