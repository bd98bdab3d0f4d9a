/*
 * Asks a player to pay a price in keys or in health and hands the choice to the board. UpdateItems
 * has to run for every new question: it stores both prices, writes them on the buttons and allows
 * an answer again. The button handlers read the stored prices when pressed, accept the first press
 * only, close the popup and then tell the current board.
 */
#include "adventure/AdventureChooseWisely.h"

#include <fmt/format.h>

#include "adventure/Adventure.h"
#include "adventure/BoardLinks.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "presentation/AudioManager.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace adventure {

namespace {
// One answer: a big button with its icon and the price.
engine::Text& Answer(ui::UiKit& kit, engine::GameObject& parent, const char* name, glm::vec2 pos,
                     engine::Color color, const char* icon, engine::Button** button,
                     std::function<void()> onClick) {
    // The button goes out through the pointer parameter and the price label through the return
    // value, because UpdateItems rewrites that label for each question.
    engine::Button& b =
        kit.Button(parent, name, "", {0.5f, 0.0f}, pos, {300, 150}, color, std::move(onClick));
    // Neither the icon nor the label takes raycasts, so a tap on them reaches the button
    // underneath.
    kit.f.CreateImage(b.gameObject(), fmt::format("{}Icon", name), icon, {0.5f, 0.5f}, {-70, 0}, {90, 90})
        .raycastTarget = false;
    engine::Text& t =
        kit.Label(b.gameObject(), fmt::format("{}Txt", name), "-0", {0.5f, 0.5f}, {50, 0}, {170, 110}, 72);
    t.raycastTarget = false;
    *button = &b;
    return t;
}
}  // namespace

void AdventureChooseWisely::Build(ui::UiKit& kit) {
    engine::Image& d = kit.Dialog(gameObject(), {1000, 620}, {0.23f, 0.20f, 0.30f, 1});
    dialog = &d.gameObject();
    titleTxt = &kit.Label(*dialog, "Title", "CHOOSE WISELY", {0.5f, 1.0f}, {0, -40}, {900, 100}, 58,
                          ui::palette::GOLD);
    descriptTxt = &kit.Label(*dialog, "descriptTxt", skunBoxText, {0.5f, 1.0f}, {0, -150}, {880, 240}, 38);
    descriptTxt->wrap = true;
    // The handler captures `this` and reads numberKey at the press, so one button built once
    // serves every later price.
    numberKeyTxt = &Answer(kit, *dialog, "keyBtn", {-180, 50}, ui::palette::ORANGE, "icon_key", &keyBtn,
                           [this] { ChangeNumberKey(numberKey); });
    numberHealthTxt = &Answer(kit, *dialog, "healthBtn", {180, 50}, ui::palette::RED, "icon_heart",
                              &healthBtn, [this] { ChangeHealth(numberHealth); });
}

void AdventureChooseWisely::UpdateItems(AdventureBoxType boxType, int seat, int key, int health) {
    // Without this reset both buttons would stay dead after the first answer.
    isChecked = false;
    numberKey = key;
    numberHealth = health;
    const bool cursed = boxType == AdventureBoxType::Skullcap;
    // Seats count from 0 and the title from 1, so seat 0 reads PLAYER 1.
    titleTxt->SetText(fmt::format("PLAYER {}: {}", seat + 1, cursed ? "CURSED LAND!" : "YOUR LAND"));
    descriptTxt->SetText(cursed ? skunBoxText : attackBox1Text);
    numberKeyTxt->SetText(fmt::format("-{}", key));
    numberHealthTxt->SetText(fmt::format("-{}", health));
    engine::UiFactory::FaceSeat(*dialog, seat);
}

void AdventureChooseWisely::ChangeNumberKey(int value) {
    // A second press, on this button or the other, is dropped, so a question is paid for once.
    if (isChecked) return;
    isChecked = true;
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::Skull_Take);
    if (ui::UI::Ins && ui::UI::Ins->popup) ui::UI::Ins->popup->InActiveState(true, {});
    // The value goes over as stored; the minus sign exists only in the label, so a price of 2
    // shows as -2 and arrives as 2.
    if (Adventure* a = CurrentBoard()) a->UpdateKeyPlayer(value);
}

// Shares isChecked with ChangeNumberKey, so the two answers exclude each other.
void AdventureChooseWisely::ChangeHealth(int value) {
    if (isChecked) return;
    isChecked = true;
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::Skull_Take);
    if (ui::UI::Ins && ui::UI::Ins->popup) ui::UI::Ins->popup->InActiveState(true, {});
    if (Adventure* a = CurrentBoard()) a->UpdateHealthPlayer(value);
}

}  // namespace adventure
