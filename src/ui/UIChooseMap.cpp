/*
 * Shows the maps of the chosen mini-game, or the boards when the play mode is Adventure, and
 * starts what the player taps. Build makes a fixed set of hidden tiles once; each OnShow fills in
 * the header, then reuses as many tiles as there are pictures. MapItem::Click hands the tile's
 * index on, either to the board hook or to GameController::PlayGame. When there are no pictures,
 * OnShow itself starts the match and no tile is shown.
 */
#include "ui/UIChooseMap.h"

#include <fmt/format.h>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/ButtonCallBack.h"
#include "ui/GameTiles.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

// Undoes the hiding done by Build and by UIChooseMap::OnShow; the index given here is what Click
// later passes on.
void MapItem::OnShow(int idx, const engine::Sprite* iconSprite) {
    index = idx;
    iconMap->sprite = iconSprite;
    gameObject().SetActive(true);
}

void MapItem::Click() {
    core::GameController* gc = core::GameController::Ins;
    UI* ui = UI::Ins;
    if (!gc || !ui) return;
    // In the adventure the index names a board, so currentMap is left alone and no match starts
    // here. The screen layer is put away before the tutorial popup opens, and the board hook is
    // called last.
    if (gc->playMode == core::PlayMode::Adventure) {
        ui->screen->InActiveState();
        ui->popup->OnShow(PopupState::AdventureTutorial, false);
        ui->popup->ExcuteOnUpdateAdventureRankDefault();
        if (ui->modes.showBoard) ui->modes.showBoard(index);
        return;
    }
    gc->currentMap = index;
    gc->PlayGame(gc->currentGameState, gc->currentMap);
}

void UIChooseMap::Build(UiKit& kit) {
    engine::GameObject& page = gameObject();
    kit.Background(page, {0.45f, 0.85f, 0.95f, 1}, {0.28f, 0.45f, 0.92f, 1});
    kit.Title(page, "CHOOSE A MAP");
    kit.BackButton(page, [] { UI::Ins->screen->JumpBack(); });

    engine::Image& info =
        kit.f.CreatePanel(page, "GameInfo", {0.5f, 1.0f}, {0, -190}, {1300, 230}, palette::WHITE);
    gameIcon = &kit.f.CreateImage(info.gameObject(), "GameIcon", "", {0, 0.5f}, {24, 4}, {180, 180});
    gameIcon->raycastTarget = false;
    gameName = &kit.Plain(info.gameObject(), "GameName", "", {0, 1}, {230, -24}, {1040, 80}, 60, true);
    gameName->align = engine::TextAlign::Left;
    howToPlay = &kit.Plain(info.gameObject(), "HowToPlay", "", {0, 0}, {230, 30}, {1040, 100}, 40);
    howToPlay->align = engine::TextAlign::Left;
    howToPlay->wrap = true;

    for (int m = 0; m < MAX_MAPS; ++m) {
        // Tiles are 410 wide at a pitch of 440, which leaves gaps of 30. The four start at -660,
        // -220, 220 and 660; OnShow moves the ones it uses.
        const float x = (static_cast<float>(m) - 1.5f) * 440.0f;
        engine::Button& b = kit.f.CreateButton(page, fmt::format("MapItem:{}", m + 1), "", {0.5f, 0.5f},
                                               {x, -170}, {410, 320}, palette::WHITE);
        auto& item = b.gameObject().AddComponent<MapItem>();
        item.button = &b;
        item.index = m;
        item.iconMap = &kit.f.CreateImage(b.gameObject(), fmt::format("iconMap:{}", m + 1), "", {0.5f, 1.0f},
                                          {0, -20}, {370, 231});
        item.iconMap->raycastTarget = false;
        item.mapName = &kit.Plain(b.gameObject(), fmt::format("MapName:{}", m + 1),
                                  fmt::format("MAP {}", m + 1), {0.5f, 0}, {0, 14}, {390, 56}, 40, true);
        ButtonCallBack::AddListener(b, [&item] { item.Click(); });
        b.gameObject().SetActive(false);
        items.push_back(&item);
    }
}

void UIChooseMap::OnShow() {
    IScreen::OnShow();
    core::GameController* gc = core::GameController::Ins;
    core::GameManager* gm = core::GameManager::Ins;
    UI* ui = UI::Ins;
    if (!gc || !gm || !ui) return;
    const bool adventure = gc->playMode == core::PlayMode::Adventure;
    // May be null, so each later use checks it; the header then falls back to the GameTile text
    // and the map list to the empty one.
    const core::GameDataItem* item = gm->gameData.GetDataItem(gc->currentGameState);
    if (adventure) {
        // The boards, not the mini-game last played.
        gameName->SetText("Adventure");
        howToPlay->SetText("Pick a board: roll, walk the paths, gather keys and buy cups at the chest");
        gameIcon->sprite = ui->graphics ? EnsureSprite(*ui->graphics, "icon_key") : nullptr;
    } else {
        const GameTileText t = GameTile(gc->currentGameState);
        gameName->SetText(item && !item->strName.empty() ? item->strName : t.title);
        howToPlay->SetText(t.howToPlay);
        gameIcon->sprite = item && ui->graphics ? ui->graphics->GetSprite(item->icon) : nullptr;
    }

    // A named list rather than a temporary, so every arm of the choice below is an lvalue and
    // icons refers to an existing list without copying it.
    const std::vector<std::string> empty;
    const std::vector<std::string>& icons = gc->playMode == core::PlayMode::Adventure
                                                ? ui->modes.adventureIcons
                                                : (item ? item->mapIcons : empty);
    // Hides all tiles first, because an earlier show may have used more: after a game with four
    // maps, one with two would otherwise keep tiles 3 and 4.
    for (MapItem* m : items) m->gameObject().SetActive(false);
    if (icons.empty()) {
        // Runs while the page is still being shown, with currentMap as it stands, since there was
        // no tile to choose it.
        gc->PlayGame(gc->currentGameState, gc->currentMap);
        return;
    }
    // The tiles sit centred, however many maps there are.
    const int n = std::min(static_cast<int>(icons.size()), static_cast<int>(items.size()));
    // n is capped by the tiles made in Build, so pictures beyond MAX_MAPS are ignored.
    for (int i = 0; i < n; ++i) {
        MapItem* m = items[static_cast<std::size_t>(i)];
        m->OnShow(i,
                  ui->graphics ? EnsureSprite(*ui->graphics, icons[static_cast<std::size_t>(i)]) : nullptr);
        const auto k = static_cast<std::size_t>(i);
        // A board with no name of its own falls back to its number, as a map does.
        if (m->mapName)
            m->mapName->SetText(adventure && k < ui->modes.adventureNames.size()
                                    ? ui->modes.adventureNames[k]
                                    : fmt::format("MAP {}", i + 1));
        // Half the span is taken off so the row is centred: two maps sit at -220 and 220, three at
        // -440, 0 and 440. The height repeats the -170 used in Build.
        m->transform().SetLocalPosition(
            {(static_cast<float>(i) - (static_cast<float>(n) - 1.0f) * 0.5f) * 440.0f, -170.0f});
    }
}

}  // namespace ui
