/*
 * Shows the line-up of a championship as five tiles and then hands over to the first game. Build
 * makes the tiles empty, SetUp fills them from a list of game states, and OnShow starts a timed
 * routine that calls the mode layer's nextGame. OnShow does not fill the tiles, so SetUp has to
 * run for the right games to be seen.
 */
#include "ui/UIGameSelected.h"

#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/GameTiles.h"
#include "ui/UI.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

void UIGameSelected::Build(UiKit& kit) {
    engine::GameObject& page = gameObject();
    kit.Background(page, {0.98f, 0.78f, 0.30f, 1}, {0.95f, 0.42f, 0.30f, 1});
    kit.Title(page, "YOUR CHAMPIONSHIP");
    kit.Label(page, "GetReady", "GET READY!", {0.5f, 0.0f}, {0, 120}, {1000, 120}, 80, palette::GOLD);
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the page: i = 0 gives -700, i = 2 gives 0 and i = 4 gives 700. A step
        // of 350 leaves 30 between tiles 320 wide.
        const float x = (static_cast<float>(i) - 2.0f) * 350.0f;
        engine::Image& tile = kit.f.CreatePanel(page, "GameSelectedItem:" + std::to_string(i + 1),
                                                {0.5f, 0.5f}, {x, 20}, {320, 380}, palette::WHITE, "ui/tile");
        kit.Label(tile.gameObject(), "Order:" + std::to_string(i + 1), std::to_string(i + 1), {0.5f, 1},
                  {0, -10}, {100, 70}, 56, palette::GOLD);
        GameSelectedItem item;
        item.icon = &kit.f.CreateImage(tile.gameObject(), "icon:" + std::to_string(i + 1), "", {0.5f, 0.5f},
                                       {0, 20}, {200, 200});
        item.nameGame = &kit.Plain(tile.gameObject(), "nameGame:" + std::to_string(i + 1), "", {0.5f, 0},
                                   {0, 24}, {290, 90}, 36, true);
        item.nameGame->wrap = true;
        items.push_back(item);
    }
}

// Walks the tiles, not the list: a shorter list blanks the remaining tiles, and states past the
// last tile are ignored.
void UIGameSelected::SetUp(const std::vector<core::GameState>& states) {
    const core::GameManager* gm = core::GameManager::Ins;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool has = i < states.size() && gm;
        const core::GameDataItem* d = has ? gm->gameData.GetDataItem(states[i]) : nullptr;
        items[i].icon->sprite =
            d && UI::Ins && UI::Ins->graphics ? UI::Ins->graphics->GetSprite(d->icon) : nullptr;
        // An icon without game data turns fully transparent, since an image with no sprite could
        // still draw as a plain block.
        items[i].icon->color = d ? palette::WHITE : engine::Color{0, 0, 0, 0};
        items[i].nameGame->SetText(d ? d->strName : "");
    }
}

void UIGameSelected::OnShow() {
    IScreen::OnShow();
    StartRoutine(IStart());
}

engine::Routine UIGameSelected::IStart() {
    co_await engine::WaitForSeconds(WAIT_SECONDS);
    if (UI::Ins && UI::Ins->modes.nextGame) UI::Ins->modes.nextGame();
}

}  // namespace ui
