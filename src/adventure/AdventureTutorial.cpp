/*
 * Shows the rules as a stack of pages in one dialog, of which one is visible at a time, and starts
 * the adventure when the player is done. Build turns each entry of Pages() into a page object,
 * OnShow goes back to the first, and the arrows move through SetCurrentTutorial, the one place
 * that changes page and arrow visibility. StartAdventure closes the popup and then has the
 * adventure place its chest, so the start can be made from any page.
 */
#include "adventure/AdventureTutorial.h"

#include <fmt/format.h>

#include "adventure/Adventure.h"
#include "adventure/UIAdventure.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace adventure {

// Built on the first call and kept for the whole run, so the returned reference stays valid. Build
// and the arrows take their count from this list, so a new page needs only a new entry here.
const std::vector<AdventureTutorial::Page>& AdventureTutorial::Pages() {
    static const std::vector<Page> pages = {
        {"THE TREASURE HUNT",
         "Roll the die on your turn and walk your pawn along the paths, one box per step. The first "
         "to win the chosen number of cups wins the adventure."},
        {"KEYS AND THE CHEST",
         "Gather keys on the board and in the mini-games. Walk into the chest with 50 keys to buy a "
         "cup; then the chest moves to another place."},
        {"THE BOXES",
         "Key boxes give keys, hearts give health, stars give an item. Cursed squares and the lands "
         "of others cost keys or health. At zero health you wake at the nearest camp."},
        {"MINI-GAMES",
         "After every round all four play a mini-game. Its ranking is the next turn order: better "
         "placings win more keys, and the first two win an item."},
    };
    return pages;
}

// Appends to `tutorials`, so it counts on running once per popup; a second run would add every
// page again.
void AdventureTutorial::Build(ui::UiKit& kit) {
    engine::GameObject& page = gameObject();
    kit.f.CreatePanel(page, "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, {0.05f, 0.04f, 0.10f, 0.55f})
        .raycastTarget = true;
    // The board can be left from here too, as from the board screen.
    kit.Button(
        page, "home", "", {0.5f, 1.0f}, {0, -20}, {110, 110}, ui::palette::PURPLE,
        [] {
            // Looked up at the moment of the press, with each link tested, so the button does
            // nothing when no adventure screen exists.
            core::GameController* gc = core::GameController::Ins;
            if (gc && gc->adventure && gc->adventure->uIAdventure) gc->adventure->uIAdventure->In_GoHome();
        },
        "icon_home");
    engine::Image& d = kit.Dialog(page, {1040, 760}, {0.23f, 0.20f, 0.30f, 1});
    engine::GameObject& dialog = d.gameObject();
    // Each page twice: for the near edge in the lower half, upside down for the far edge above.
    for (std::size_t i = 0; i < Pages().size(); ++i) {
        // All pages lie on the same spot and are kept apart only by which one is active.
        engine::GameObject& p =
            kit.f.Group(dialog, fmt::format("Tutorial:{}", i), {0.5f, 0.5f}, {0, 0}, {1000, 740});
        for (int half = 0; half < 2; ++half) {
            // A half is 290 high and centred 215 from the middle, so it begins 70 away, clear of
            // the 110 high buttons, which reach 55.
            engine::GameObject& h = kit.f.Group(p, fmt::format("{}{}", half ? "Far" : "Near", i),
                                                {0.5f, 0.5f}, {0, half ? 215.0f : -215.0f}, {1000, 290});
            if (half) h.transform().SetLocalRotation(180.0f);
            kit.Label(h, fmt::format("TutorialTitle{}:{}", half, i), Pages()[i].title, {0.5f, 1}, {0, 0},
                      {960, 80}, 50, ui::palette::GOLD);
            engine::Text& t = kit.Label(h, fmt::format("TutorialText{}:{}", half, i), Pages()[i].text,
                                        {0.5f, 1}, {0, -80}, {960, 200}, 34);
            t.wrap = true;
        }
        // The place in this list is the page number that SetCurrentTutorial takes.
        tutorials.push_back(&p);
    }
    // The buttons in the middle, between the two halves.
    leftButton = &kit.Button(dialog, "leftButton", "<", {0.5f, 0.5f}, {-380, 0}, {150, 110},
                             ui::palette::BLUE, [this] { SetCurrentTutorial(currentTutorial - 1); });
    rightButton = &kit.Button(dialog, "rightButton", ">", {0.5f, 0.5f}, {380, 0}, {150, 110},
                              ui::palette::BLUE, [this] { SetCurrentTutorial(currentTutorial + 1); });
    button = &kit.Button(dialog, "button", "GO!", {0.5f, 0.5f}, {0, 0}, {260, 110}, ui::palette::GREEN,
                         [this] { StartAdventure(); });
}

engine::GameObject* AdventureTutorial::FirstFocus() const { return button ? &button->gameObject() : nullptr; }

void AdventureTutorial::OnShow() {
    IPopup::OnShow();
    // SetCurrentTutorial ignores the page it is already on, and the field starts at 0. Without the
    // -1, the first show would return early and leave all the pages active on top of each other.
    currentTutorial = -1;
    SetCurrentTutorial(0);
}

void AdventureTutorial::SetCurrentTutorial(int value) {
    if (value < 0 || value >= static_cast<int>(tutorials.size()) || value == currentTutorial) return;
    currentTutorial = value;
    // An arrow is hidden where it would lead nowhere: with four pages, page 0 hides the left one
    // and page 3 the right one, since 3 + 1 is not below 4.
    leftButton->gameObject().SetActive(value > 0);
    rightButton->gameObject().SetActive(value + 1 < static_cast<int>(tutorials.size()));
    for (std::size_t i = 0; i < tutorials.size(); ++i) tutorials[i]->SetActive(static_cast<int>(i) == value);
}

// Reached from the start button and from Escape. Without a controller or an adventure the popup
// still closes, and no chest is placed.
void AdventureTutorial::StartAdventure() {
    ui::UI* u = ui::UI::Ins;
    // Only while this popup is the one shown: a second press does not place a second chest.
    if (!u || !u->popup || u->popup->TopPopup() != this) return;
    u->popup->InActiveState(true, {});
    core::GameController* gc = core::GameController::Ins;
    if (gc && gc->adventure) gc->adventure->RandomChest();
}

}  // namespace adventure
