/*
 * Fills one dialog with either of two faces and picks between them on every show: an offer to
 * resume when the adventure hands over a saved record, a notice when it does not. Build creates
 * the widgets of both faces once, and OnShow switches buttons on or off and writes the same text
 * into the near and far labels. Each button ends in Closing, which lets an action through only
 * while this popup is on top, and the adventure is called only after the popup has been told to
 * close.
 */
#include "adventure/AdventureResume.h"

#include <fmt/format.h>

#include <algorithm>

#include "adventure/Adventure.h"
#include "adventure/AdventureSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace adventure {

void AdventureResume::Build(ui::UiKit& kit) {
    engine::GameObject& page = gameObject();
    // Far larger than the dialog and a raycast target, so a press beside the dialog stops here
    // instead of reaching what lies beneath.
    kit.f.CreatePanel(page, "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, {0.05f, 0.04f, 0.10f, 0.55f})
        .raycastTarget = true;
    engine::Image& d = kit.Dialog(page, {1000, 640}, {0.23f, 0.20f, 0.30f, 1});
    engine::GameObject& dialog = d.gameObject();
    dialog_ = &dialog;
    // The text twice: for the near edge below the buttons, upside down for the far edge above.
    for (int half = 0; half < 2; ++half) {
        // Each half is 230 high and centred 190 from the middle, so it begins 75 away and leaves
        // the row of 120 high buttons (60 either way) free.
        engine::GameObject& h = kit.f.Group(dialog, half ? "Far" : "Near", {0.5f, 0.5f},
                                            {0, half ? 190.0f : -190.0f}, {960, 230});
        if (half) h.transform().SetLocalRotation(180.0f);
        titles[static_cast<std::size_t>(half)] = &kit.Label(
            h, fmt::format("ResumeTitle{}", half), "", {0.5f, 1}, {0, 0}, {940, 80}, 52, ui::palette::GOLD);
        engine::Text& t =
            kit.Label(h, fmt::format("ResumeText{}", half), "", {0.5f, 1}, {0, -86}, {940, 140}, 34);
        t.wrap = true;
        captions[static_cast<std::size_t>(half)] = &t;
    }
    resume = &kit.Button(
        dialog, "resumeAdventure", "RESUME", {0.5f, 0.5f}, {-250, 0}, {330, 120}, ui::palette::GREEN,
        [this] { ResumeClicked(); }, "icon_play");
    // Sits closer to the middle than its partner on the left: it ends at 115 + 165 = 280, which
    // leaves the right end of the row to the close button.
    abandon = &kit.Button(
        dialog, "abandonAdventure", "NEW", {0.5f, 0.5f}, {115, 0}, {330, 120}, ui::palette::ORANGE,
        [this] { NewClicked(); }, "icon_back");
    ok = &kit.Button(dialog, "okAdventure", "OK", {0.5f, 0.5f}, {0, 0}, {260, 120}, ui::palette::GREEN,
                     [this] { Later(); });
    for (engine::Button* b : {resume, abandon, ok}) ui::UiKit::LabelSize(*b, 48);
    // Beside the buttons, clear of both texts.
    later = &kit.Button(
        dialog, "laterAdventure", "", {1, 0.5f}, {-110, 0}, {100, 100}, ui::palette::RED, [this] { Later(); },
        "ui/close");
}

// Follows notice_, so it gives the right button only once OnShow has run; before Build it returns
// null.
engine::GameObject* AdventureResume::FirstFocus() const {
    engine::Button* b = notice_ ? ok : resume;
    return b ? &b->gameObject() : nullptr;
}

void AdventureResume::OnShow() {
    IPopup::OnShow();
    LayOut();
    std::optional<SavedAdventure> s = adventure_ ? adventure_->Saved() : std::nullopt;
    // Having no adventure set counts as having no record, so that case shows the notice as well.
    notice_ = !s;
    resume->gameObject().SetActive(!notice_);
    abandon->gameObject().SetActive(!notice_);
    ok->gameObject().SetActive(notice_);
    later->gameObject().SetActive(!notice_);
    std::string title, caption;
    if (notice_) {
        title = "ADVENTURE NOT RESUMED";
        caption =
            "The adventure left mid-way could not be read, so it was removed. Your coins, looks and "
            "settings are untouched.";
    } else {
        const ui::UI* u = ui::UI::Ins;
        const auto board = static_cast<std::size_t>(s->board);
        const std::string name = u && board < u->modes.adventureNames.size()
                                     ? u->modes.adventureNames[board]
                                     : fmt::format("BOARD {}", board + 1);
        // Only a strictly higher count takes the lead, so a tie goes to the lowest seat: cups of
        // 1, 2, 2, 0 give "Player 2 leads with 2 cups."
        int leader = 0;
        for (int k = 1; k < 4; ++k)
            if (s->seats[static_cast<std::size_t>(k)].numberCup >
                s->seats[static_cast<std::size_t>(leader)].numberCup)
                leader = k;
        const int most = s->seats[static_cast<std::size_t>(leader)].numberCup;
        // The enum counts from zero, so a stored 0 means one person.
        const int people = static_cast<int>(s->people) + 1;
        title = "ADVENTURE UNDER WAY";
        caption = fmt::format("{}  -  {} CUP{} TO WIN  -  {} PLAYER{}\n{}", name, s->numberCup,
                              s->numberCup == 1 ? "" : "S", people, people == 1 ? "" : "S",
                              most == 0 ? std::string("No cup won yet.")
                                        : fmt::format("Player {} leads with {} cup{}.", leader + 1, most,
                                                      most == 1 ? "" : "s"));
    }
    for (std::size_t e = 0; e < 2; ++e) {
        titles[e]->SetText(title);
        captions[e]->SetText(caption);
    }
}

// Laid out again on every update, so the dialog follows a canvas that is resized or turned while
// it is open.
void AdventureResume::Update() { LayOut(); }

void AdventureResume::LayOut() {
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    if (!canvas || !dialog_) return;
    const glm::vec2 size = canvas->size();
    // 1000 is the dialog's width in Build. A canvas 1500 wide and taller than that gives 1.41; one
    // 800 wide would give 0.75 and is held at 1, and one 2000 wide would give 1.88 and is held at
    // 1.8.
    const float scale = size.y > size.x ? std::clamp(size.x * 0.94f / 1000.0f, 1.0f, 1.8f) : 1.0f;
    dialog_->transform().SetLocalScale({scale, scale});
}

// Closes the popup and tells whether it did; callers must ask this first and act only on true, or
// a double press would run their action twice.
bool AdventureResume::Closing() {
    ui::UI* u = ui::UI::Ins;
    // Only while this popup is the one shown: a second press does nothing.
    if (!u || !u->popup || u->popup->TopPopup() != this) return false;
    u->popup->InActiveState(true, {});
    return true;
}

void AdventureResume::ResumeClicked() {
    if (!Closing() || !adventure_) return;
    adventure_->Resume();
}

void AdventureResume::NewClicked() {
    if (!Closing() || !adventure_) return;
    adventure_->Abandon();
}

// Shared by OK, the close button and Escape. For an offer it only closes and leaves the record
// alone; notice_ still holds the last OnShow's choice here.
void AdventureResume::Later() {
    if (!Closing()) return;
    // The notice is told once.
    if (notice_ && adventure_) adventure_->ForgetRefusal();
}

}  // namespace adventure
