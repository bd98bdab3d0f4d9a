/*
 * Builds and runs the dice page in two modes. The order roll shows four dice, gathers one value
 * for each seat in diceValues and, once all are in, passes them to the board after a delay; the
 * step roll shows only the centre die, which reports to the board itself. Build must come first,
 * since both show methods use the dice and labels it makes. Update keeps the order dice in place
 * for the canvas size and turns seat input into taps.
 */
#include "adventure/DicePopup.h"

#include <fmt/format.h>

#include <algorithm>

#include "adventure/Adventure.h"
#include "adventure/Dice.h"
#include "adventure/UIAdventure.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "ui/ButtonCallBack.h"
#include "ui/UI.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace adventure {

namespace {
constexpr float ORDER_DIE = 250.0f;
constexpr float CENTER_DIE = 330.0f;

// Seats from 0 up to this one belong to people, those above it to the computer. Without a
// controller the answer is 0, so seat 0 alone is a person's.
int HighestPerson() {
    const core::GameController* gc = core::GameController::Ins;
    return gc ? gc->HighestPersonSeat() : 0;
}

// A die: a button of the seat's colour with its face number, and a caption toward its seat.
Dice& MakeDie(ui::UiKit& kit, engine::GameObject& parent, const std::string& name, glm::vec2 pos, float size,
              engine::Text** caption, const std::string& captionText) {
    // The holder takes the place on the page and the turn toward the seat, while the button inside
    // it takes the wobble that Dice::Update writes as rotation and scale. With one object for
    // both, each frame would wipe out the turn. The caption hangs on the holder, so it faces the
    // seat but stays still as the die rolls.
    engine::GameObject& holder = kit.f.Group(parent, name + "Holder", {0.5f, 0.5f}, pos, {size, size});
    engine::Button& b =
        kit.f.CreateButton(holder, name, "", {0.5f, 0.5f}, {0, 0}, {size, size}, engine::colors::White, "");
    auto* img = b.gameObject().GetComponent<engine::Image>();
    if (img) img->sprite = kit.Sprite("adv/die");
    auto& die = b.gameObject().AddComponent<Dice>();
    die.button = &b;
    die.diceImg = img;
    die.diceValueTxt = &kit.Label(b.gameObject(), name + "Txt", "1", {0.5f, 0.5f}, {0, 4},
                                  {size, size * 0.7f}, size * 0.46f, engine::colors::White);
    // Taps on the number must reach the button beneath it.
    die.diceValueTxt->raycastTarget = false;
    *caption =
        &kit.Label(holder, name + "Caption", captionText, {0.5f, 0.0f}, {0, -54}, {size * 2.2f, 60}, 40);
    return die;
}
}  // namespace

void DicePopup::Build(ui::UiKit& kit) {
    engine::GameObject& page = gameObject();
    // The order dice sit in the four quarters, each by its seat, the far seats' turned to them.
    static const glm::vec2 QUARTER[4] = {{-520, -250}, {-520, 250}, {520, 250}, {520, -250}};
    for (int s = 0; s < 4; ++s) {
        engine::Text* caption = nullptr;
        Dice& die = MakeDie(kit, page, fmt::format("Dice:{}", s), QUARTER[s], ORDER_DIE, &caption,
                            fmt::format("PLAYER {}", s + 1));
        captions[static_cast<std::size_t>(s)] = caption;
        die.playerType = framework::PlayerType(s);
        engine::UiFactory::FaceSeat(*die.gameObject().parent(), s);
        dices[static_cast<std::size_t>(s)] = &die;
        ui::ButtonCallBack::AddListener(*die.button, [&die] { die.Select(); });
    }
    engine::Text* caption = nullptr;
    diceCenter = &MakeDie(kit, page, "DiceCenter", {0, 0}, CENTER_DIE, &caption, "");
    diceCenter->isCenter = true;
    centerCaption = caption;
    caption->gameObject().GetComponent<engine::RectTransform>()->sizeDelta = {900, 70};
    ui::ButtonCallBack::AddListener(*diceCenter->button, [this] { diceCenter->SelectCenter(); });
    // The board can be left at any moment, dice rolling or not.
    kit.Button(
        page, "home", "", {0.5f, 1.0f}, {0, -20}, {110, 110}, ui::palette::PURPLE,
        [] {
            core::GameController* gc = core::GameController::Ins;
            if (gc && gc->adventure && gc->adventure->uIAdventure) gc->adventure->uIAdventure->In_GoHome();
        },
        "icon_home");
    // The title reads from both edges of the table.
    engine::GameObject& title = kit.f.Group(page, "DiceTitle", {0.5f, 0.5f}, {0, 0}, {900, 260});
    titleTxt = &kit.Label(title, "DiceTitleNear", "WHO GOES FIRST?", {0.5f, 0.5f}, {0, -62}, {900, 100}, 66,
                          ui::palette::GOLD);
    kit.Label(title, "DiceTitleFar", "WHO GOES FIRST?", {0.5f, 0.5f}, {0, 62}, {900, 100}, 66,
              ui::palette::GOLD)
        .transform()
        .SetLocalRotation(180.0f);
}

void DicePopup::OnShow() {
    IPopup::OnShow();
    centerMode_ = false;
    // Holders are switched, not the dice alone, so each caption comes and goes with its die.
    diceCenter->gameObject().parent()->SetActive(false);
    titleTxt->gameObject().parent()->SetActive(true);
    diceValues = {0, 0, 0, 0};
    count = 0;
    const int people = HighestPerson();
    for (int s = 0; s < 4; ++s) {
        Dice* d = dices[static_cast<std::size_t>(s)];
        d->gameObject().parent()->SetActive(true);
        // The -1 keeps the seat that Build gave this die.
        d->OnShow(this, -1, s <= people);
        captions[static_cast<std::size_t>(s)]->SetText(s <= people ? fmt::format("PLAYER {}: TAP!", s + 1)
                                                                   : fmt::format("PLAYER {}", s + 1));
    }
    // SelectDiceCenter counts this down once a step roll, so the next four step rolls give at
    // least 3.
    countStart = 4;
}

// countStart is left alone here, so its count runs on across turns.
void DicePopup::OnShowDiceCenter(int seat) {
    IPopup::OnShow();
    centerMode_ = true;
    titleTxt->gameObject().parent()->SetActive(false);
    for (Dice* d : dices) d->gameObject().parent()->SetActive(false);
    engine::GameObject& holder = *diceCenter->gameObject().parent();
    holder.SetActive(true);
    // The caption reads from the seat's own edge of the table.
    engine::UiFactory::FaceSeat(holder, seat);
    const bool person = seat <= HighestPerson();
    centerCaption->SetText(person ? fmt::format("PLAYER {}: TAP TO STOP!", seat + 1)
                                  : fmt::format("PLAYER {} ROLLS", seat + 1));
    diceCenter->OnShow(this, seat, person);
}

engine::Routine DicePopup::IDeliver() {
    co_await engine::WaitForSeconds(2.0f);
    // Looked up after the wait, since the board may have been left in the meantime.
    core::GameController* gc = core::GameController::Ins;
    if (gc && gc->adventure) gc->adventure->UpdateDiceValues({diceValues.begin(), diceValues.end()}, true);
}

void DicePopup::UpdateDiceValue(int seat, int value) {
    if (seat < 0 || seat > 3) return;
    diceValues[static_cast<std::size_t>(seat)] = value;
    // A die reports once a roll, so count reaches 4 when the last seat is in. The equality starts
    // a single delivery, and OnShow sets count back to 0.
    if (++count == static_cast<int>(dices.size())) StartRoutine(IDeliver());
}

void DicePopup::LayOut() {
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas) return;
    // Each order die by its seat's corner: on a tall screen further up and down the long side,
    // clear of the board's middle and of the seats' panels and sticks.
    const glm::vec2 size = canvas->size();
    // Half the width less 200 keeps a die off the side edge on narrow screens: a 1080 by 1920
    // canvas gives x 340 and y 480, a 1920 by 1080 one gives x 520 and y 250.
    const float x = std::min(520.0f, size.x * 0.5f - 200.0f);
    const float y = size.y > size.x ? size.y * 0.25f : 250.0f;
    static const glm::vec2 SIDE[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (int s = 0; s < 4; ++s)
        if (auto* rt = dices[static_cast<std::size_t>(s)]
                           ->gameObject()
                           .parent()
                           ->GetComponent<engine::RectTransform>())
            rt->SetAnchoredPosition(SIDE[s] * glm::vec2(x, y));
}

void DicePopup::Update() {
    // Comes before the input check, so the layout follows the screen even when there is no input
    // to read.
    LayOut();
    // A seat's action key or pad button stops its own die, as a tap on it does.
    const ui::UI* u = ui::UI::Ins;
    const engine::Input* in = u ? u->input() : nullptr;
    if (!in) return;
    for (int s = 0; s < 4; ++s) {
        if (!in->Seat(s).tabPressed) continue;
        if (centerMode_) {
            // Only the seat whose turn it is can stop the centre die; Select and SelectCenter
            // themselves turn away a computer's seat.
            if (static_cast<int>(diceCenter->playerType) == s) diceCenter->SelectCenter();
        } else {
            dices[static_cast<std::size_t>(s)]->Select();
        }
    }
}

}  // namespace adventure
