/*
 * Asks how many people play and, in adventure mode, how many cups are needed to win. Each of the
 * four big buttons carries a ChooseNumberPlayer component, whose Click stores the choice in
 * GameController and opens the next screen. The play mode set earlier on GameController decides
 * both that next screen and whether the cup selector is visible. The cup count travels separately,
 * through the mode layer's setNumberCup hook.
 */
#include "ui/UINumberPlayer.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonCallBack.h"
#include "ui/UI.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

void ChooseNumberPlayer::Click() {
    core::GameController* gc = core::GameController::Ins;
    if (!gc) return;
    // Without the board's maps there is no board to go to: say so and stay, rather than start a
    // mini-game that would pay on the board's scale and leave nothing to return to.
    if (gc->playMode == core::PlayMode::Adventure && UI::Ins->modes.adventureIcons.empty()) {
        engine::Log::Warning("The adventure's boards are missing from the content");
        return;
    }
    // Stored before the switch, so the next screen can already read the player count while it is
    // being shown. A tournament goes to its own setup screen; the other modes go on to choosing a
    // map.
    gc->typeNumberPlayer = type;
    UI::Ins->screen->SetActiveState(
        gc->playMode == core::PlayMode::Tournament ? ScreenState::TournamentMode : ScreenState::ChooseMap,
        false);
}

void UINumberPlayer::Build(UiKit& kit) {
    engine::GameObject& page = gameObject();
    kit.Background(page, {0.36f, 0.80f, 0.60f, 1}, {0.16f, 0.55f, 0.75f, 1});
    kit.Title(page, "HOW MANY PLAYERS?");
    kit.BackButton(page, [] { UI::Ins->screen->JumpBack(); });
    kit.Label(page, "Hint", "The computer plays the empty seats", {0.5f, 1.0f}, {0, -150}, {1200, 60}, 40);
    // Used only as suffixes that tell the four buttons' objects apart; the visible captions are
    // made from n.
    static const char* keys[4] = {"One", "Two", "Three", "Four"};
    for (int n = 0; n < 4; ++n) {
        // Spreads four buttons evenly about the middle: -630, -210, 210 and 630.
        const float x = (static_cast<float>(n) - 1.5f) * 420.0f;
        engine::Button& b = kit.f.CreateButton(page, fmt::format("ChooseNumberPlayer:{}", keys[n]), "",
                                               {0.5f, 0.5f}, {x, 60}, {380, 400}, palette::WHITE);
        // The people who play, in their seat colours; the computer takes the rest.
        for (int s = 0; s <= n; ++s) {
            // Centres the figures on the button whatever their number: one sits at 0, two at -39
            // and 39, three at -78, 0 and 78.
            const float px = (static_cast<float>(s) - static_cast<float>(n) * 0.5f) * 78.0f;
            const engine::Color c =
                core::GameManager::Ins ? core::GameManager::Ins->GetColorPlayer(s) : DefaultSeatColor(s);
            // A seat colour with zero alpha counts as not set and falls back to the default, as
            // the figure would otherwise be invisible.
            kit.f
                .CreateImage(b.gameObject(), fmt::format("Seat{}:{}", s + 1, keys[n]), "ui/person",
                             {0.5f, 0.5f}, {px, 50}, {84, 98}, c.a > 0.0f ? c : DefaultSeatColor(s))
                .raycastTarget = false;
        }
        kit.Label(b.gameObject(), fmt::format("Number:{}", keys[n]), fmt::format("{}", n + 1), {0.5f, 0.5f},
                  {0, -80}, {300, 130}, 120, palette::GOLD);
        kit.Plain(b.gameObject(), fmt::format("Caption:{}", keys[n]), n == 0 ? "PLAYER" : "PLAYERS",
                  {0.5f, 0.0f}, {0, 24}, {300, 50}, 34, true);
        // The loop index is cast straight to the enum, so TypeNumberPlayer must keep its values
        // for one to four players at 0 to 3, in that order.
        auto& chooser =
            b.gameObject().AddComponent<ChooseNumberPlayer>(static_cast<core::TypeNumberPlayer>(n), &b);
        choosers[static_cast<std::size_t>(n)] = &chooser;
        // Capturing the reference is sound after the loop turn ends, because it refers to the
        // component held by the button's object and not to a local copy.
        ButtonCallBack::AddListener(b, [&chooser] { chooser.Click(); });
    }

    computerLevelTxt = &kit.Label(page, "computerLevelTxt", "Computer: Normal", {0.5f, 0.5f}, {0, -200},
                                  {900, 70}, 48, palette::WHITE);

    engine::Image& group =
        kit.f.CreatePanel(page, "adventureGroup", {0.5f, 0.0f}, {0, 60}, {980, 170}, palette::WHITE);
    adventureGroup = &group.gameObject();
    kit.f.CreateImage(group.gameObject(), "Cup", "icon_cup", {0, 0.5f}, {24, 4}, {120, 120}).raycastTarget =
        false;
    kit.Plain(group.gameObject(), "CupCaption", "CUPS TO WIN", {0, 0.5f}, {150, 4}, {330, 60}, 40, true)
        .align = engine::TextAlign::Left;
    // Both arrows simply ask for the next value; SetNumberCup refuses one outside the range, so a
    // tap at either end leaves the count alone.
    desNumberCup = &kit.Button(
        group.gameObject(), "desNumberCup", "", {1, 0.5f}, {-270, 4}, {110, 110}, palette::RED,
        [this] { SetNumberCup(NumberCup() - 1); }, "icon_arrow_left");
    numberCupTxt = &kit.Label(group.gameObject(), "numberCupTxt", "1", {1, 0.5f}, {-160, 4}, {100, 100}, 72,
                              palette::GOLD);
    insNumberCup = &kit.Button(
        group.gameObject(), "insNumberCup", "", {1, 0.5f}, {-30, 4}, {110, 110}, palette::GREEN,
        [this] { SetNumberCup(NumberCup() + 1); }, "icon_arrow_right");
}

// Each visit starts again from one cup, and the call also passes that value to the mode layer, so
// a count from an earlier visit does not linger. The computer's level is read again too, as it may
// have changed since the last showing.
void UINumberPlayer::OnShow() {
    IScreen::OnShow();
    SetNumberCup(1);
    const core::ComputerLevel level =
        core::GameManager::Ins ? core::GameManager::Ins->ComputerLevel() : core::ComputerLevel::Normal;
    computerLevelTxt->SetText(fmt::format("Computer: {}", core::ComputerLevelName(level)));
    const core::GameController* gc = core::GameController::Ins;
    adventureGroup->SetActive(gc && gc->playMode == core::PlayMode::Adventure);
}

// A value out of range is ignored, not clamped: the old count, the text and the mode layer all
// stay as they were. An accepted value updates all three together, so they agree.
void UINumberPlayer::SetNumberCup(int value) {
    if (value < MIN_CUP || value > MAX_CUP) return;
    _numberCup = value;
    numberCupTxt->SetText(fmt::format("{}", value));
    if (UI::Ins && UI::Ins->modes.setNumberCup) UI::Ins->modes.setNumberCup(value);
}

}  // namespace ui
