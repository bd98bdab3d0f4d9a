/*
 * Fills the page where a mini-game is picked and decides what a tap on a tile leads to. Build
 * makes a tile per game, and each tap goes through GameItem::Click, which splits on the play mode:
 * outside a tournament it stores the game and opens the player count screen, in a tournament it
 * adds the game to the page's list. The list and the numbers on the tiles are two records of the
 * same picks, so they have to be emptied together. Update refits the grid whenever the canvas size
 * changes.
 */
#include "ui/UIChooseGame.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/GameController.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/GamePlayController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonCallBack.h"
#include "ui/GameTiles.h"
#include "ui/UI.h"
#include "ui/UIGameSelected.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

// Needs icon and nameGame to be made already, since a null one is skipped and not filled in later.
// An entry with an empty strName shows the built-in title of its game.
void GameItem::SetUp(UIChooseGame* screen, const core::GameDataItem& item) {
    chooseGame = screen;
    state = item.gameState;
    if (icon && UI::Ins && UI::Ins->graphics) icon->sprite = UI::Ins->graphics->GetSprite(item.icon);
    const GameTileText t = GameTile(item.gameState);
    if (nameGame) nameGame->SetText(item.strName.empty() ? t.title : item.strName);
}

void GameItem::Click() {
    const core::GameController* gc = core::GameController::Ins;
    if (gc && gc->playMode == core::PlayMode::Tournament) {
        // On the fifth pick UpdateListGameState has already asked for the next screen by the time
        // SelectActive runs here.
        SelectActive(chooseGame->UpdateListGameState(state));
        return;
    }
    if (auto* c = core::GameController::Ins) c->currentGameState = state;
    UI::Ins->screen->SetActiveState(ScreenState::NumberPlayer, false);
}

void GameItem::SelectActive(int n) {
    // A refused pick leaves the tile as it was: tapping the tile numbered 2 again gives 0, and it
    // keeps its 2.
    if (n == 0) return;
    border->SetActive(true);
    selected->SetActive(true);
    numberSelect->SetText(fmt::format("{}", n));
}

void GameItem::SelectInActive() {
    // OnEnable calls this too, and both pointers are null until Build has made the border and the
    // badge, hence the checks.
    if (border) border->SetActive(false);
    if (selected) selected->SetActive(false);
}

void UIChooseGame::Build(UiKit& kit) {
    engine::GameObject& page = gameObject();
    kit.Background(page, {1.0f, 0.70f, 0.35f, 1}, {0.92f, 0.36f, 0.52f, 1});
    kit.Title(page, "CHOOSE A GAME");
    kit.BackButton(page, [] { UI::Ins->screen->JumpBack(); });

    engine::GameObject& grid = kit.f.Group(page, "Grid", {0.5f, 0.5f}, {0, -70}, {1840, 880});
    grid_ = &grid;
    const core::GameData* data = core::GameManager::Ins ? &core::GameManager::Ins->gameData : nullptr;
    for (int g = 0; g < core::GAME_COUNT; ++g) {
        const glm::vec2 pos = TilePosition(g, 5);
        const GameTileText t = GameTile(static_cast<core::GameState>(g));
        const std::string key = core::GameStateName(static_cast<core::GameState>(g));
        const std::string name = "GameItem:" + key;
        // The object name carries the game's key, so UI::FindWidget and UI::Press can address a
        // tile as "GameItem:" plus that key.
        engine::Button& b = kit.f.CreateButton(grid, name, "", {0.5f, 0.5f}, pos, {348, 200}, palette::WHITE);
        engine::GameObject& o = b.gameObject();
        auto& item = o.AddComponent<GameItem>();
        item.button = &b;
        // The tile's colour band and its icon.
        kit.f.CreatePanel(o, "Band:" + key, {0, 0.5f}, {10, 4}, {150, 178}, GameColor(g), "ui/bar")
            .raycastTarget = false;
        item.icon = &kit.f.CreateImage(o, "icon:" + key, "", {0, 0.5f}, {14, 8}, {140, 140});
        item.icon->raycastTarget = false;
        item.icon->preserveAspect = true;
        item.nameGame =
            &kit.Plain(o, "nameGame:" + key, std::string(t.title), {1, 1}, {-10, -14}, {172, 74}, 31, true);
        item.nameGame->wrap = true;
        item.nameGame->lineSpacing = 0.9f;
        // A long single word ("Shockwave") shrinks to stay clear of the icon band.
        item.nameGame->bestFit = true;
        item.nameGame->minFontSize = 20.0f;
        engine::Text& how = kit.Plain(o, "HowToPlay:" + key, t.howToPlay, {1, 0}, {-10, 16}, {172, 100}, 20);
        how.wrap = true;
        how.bestFit = true;
        how.minFontSize = 14.0f;
        how.color = {0.30f, 0.30f, 0.40f, 1};
        // The border is 24 units larger than the 348 by 200 tile both ways, so 12 units of it show
        // on each side.
        engine::Image& border = kit.f.CreatePanel(o, "border:" + key, {0.5f, 0.5f}, {0, 0}, {372, 224},
                                                  palette::GOLD, "ui/focus");
        border.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        border.raycastTarget = false;
        item.border = &border.gameObject();
        engine::Image& sel =
            kit.f.CreateImage(o, "selected:" + key, "circle", {1, 1}, {10, 10}, {80, 80}, palette::GREEN);
        sel.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
        sel.raycastTarget = false;
        item.selected = &sel.gameObject();
        item.numberSelect =
            &kit.Label(sel.gameObject(), "numberSelect:" + key, "1", {0.5f, 0.5f}, {0, 0}, {70, 70}, 46);
        // Entries are matched to tiles by position. The band colour, the how-to-play line and the
        // object names come from g, while SetUp takes state, icon and title from the entry, so the
        // entries must stand in GameState order for a tile to agree with itself. A tile past the
        // end of the data keeps its built-in title and gets its state from g.
        if (data && g < static_cast<int>(data->gameDataItems.size()))
            item.SetUp(this, data->gameDataItems[static_cast<std::size_t>(g)]);
        else {
            item.chooseGame = this;
            item.state = static_cast<core::GameState>(g);
        }
        item.SelectInActive();
        gameItems[static_cast<std::size_t>(g)] = &item;
        // The capture refers to the component itself, not to the loop's local name, so it stays
        // valid after the loop for as long as the tile exists.
        ButtonCallBack::AddListener(b, [&item] { item.Click(); });
    }

    engine::Image& champ =
        kit.f.CreatePanel(page, "champion", {1, 1}, {-30, -30}, {520, 130}, palette::WHITE);
    champion = &champ.gameObject();
    kit.f.CreateImage(champ.gameObject(), "Cup", "icon_cup", {0, 0.5f}, {16, 4}, {96, 96}).raycastTarget =
        false;
    numberGameSelected =
        &kit.Plain(champ.gameObject(), "numberGameSelected", "0/5", {0, 0.5f}, {120, 4}, {150, 80}, 52, true);
    clear = &kit.Button(champ.gameObject(), "clear", "CLEAR", {1, 0.5f}, {-16, 4}, {220, 100}, palette::RED,
                        [this] { Clear(); });
}

glm::vec2 UIChooseGame::TilePosition(int index, int columns) {
    // Rounds up so that a part-filled last row counts: 20 games in 3 columns give (20 + 2) / 3 = 7
    // rows.
    const int rows = (core::GAME_COUNT + columns - 1) / columns;
    const int col = index % columns, row = index / columns;
    // Centres the grid on its parent's middle, with row 0 on top. For 20 games in 5 columns, index
    // 7 is column 2, row 1, which gives x = 0 and y = (1.5 - 1) * 214 = 107.
    return {(static_cast<float>(col) - static_cast<float>(columns - 1) * 0.5f) * TILE_PITCH.x,
            (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * TILE_PITCH.y};
}

UIChooseGame::GridShape UIChooseGame::ShapeFor(glm::vec2 canvasSize) {
    // The room below the title (and the championship counter), less a margin at every side.
    const glm::vec2 room = canvasSize - glm::vec2(80.0f, 200.0f);
    GridShape best;
    // Goes from wide to narrow, and each candidate must beat the best so far by a tenth. A 1080 by
    // 1920 canvas leaves 1000 by 1720: 5 columns give 0.55, 4 give 0.69, 3 give 0.92 and 2 only
    // 0.80, so 3 columns win. On a canvas too small to leave any room nothing is accepted, and the
    // default 5 columns end up at the lower clamp of 0.5.
    for (int columns = 5; columns >= 2; --columns) {
        const int rows = (core::GAME_COUNT + columns - 1) / columns;
        const float scale = std::min(room.x / (static_cast<float>(columns) * TILE_PITCH.x),
                                     room.y / (static_cast<float>(rows) * TILE_PITCH.y));
        // Fewer, larger columns only when they are clearly larger (the wide layout is the usual one).
        if (scale > best.scale * 1.1f) best = {columns, scale};
    }
    // Texts are drawn sharpest at the canvas's own scale: the wide layout keeps it when it fits.
    best.scale = best.columns == 5 && best.scale >= 1.0f ? 1.0f : std::clamp(best.scale, 0.5f, 2.5f);
    return best;
}

void UIChooseGame::Update() {
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    // laidOutFor_ starts at zero, so the first update on a canvas of real size does the layout;
    // after that the work is done only when the size differs.
    if (!canvas || !grid_ || canvas->size() == laidOutFor_) return;
    laidOutFor_ = canvas->size();
    // A tall window gets fewer, larger columns instead of five columns of tiny text.
    const GridShape shape = ShapeFor(laidOutFor_);
    for (int g = 0; g < core::GAME_COUNT; ++g)
        if (GameItem* item = gameItems[static_cast<std::size_t>(g)])
            item->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
                TilePosition(g, shape.columns));
    // The scale goes on the grid and not on the tiles, so TilePosition can stay in unscaled units.
    grid_->transform().SetLocalScale({shape.scale, shape.scale});
}

bool UIChooseGame::IsChampionship() const {
    const core::GameController* gc = core::GameController::Ins;
    const UI* ui = UI::Ins;
    return gc && gc->playMode == core::PlayMode::Tournament && ui && ui->modes.isChampionship &&
           ui->modes.isChampionship();
}

void UIChooseGame::OnShow() {
    IScreen::OnShow();
    list.clear();
    // A game this build does not have shows its tile, but cannot be picked.
    const core::GameController* gc = core::GameController::Ins;
    // Without a controller or its gamePlayController every tile is disabled. This is redone on
    // each show, from the state SetUp or Build gave the tile.
    for (GameItem* item : gameItems)
        if (item && item->button)
            item->button->SetInteractable(gc && gc->gamePlayController &&
                                          gc->gamePlayController->Get(item->state));
    if (IsChampionship()) {
        champion->SetActive(true);
        numberGameSelected->SetText("0/5");
    } else {
        champion->SetActive(false);
    }
}

int UIChooseGame::UpdateListGameState(core::GameState state) {
    // The limit is tested as well as the repeat, so the list can't grow past five even if a tap
    // arrives after the fifth pick.
    if (static_cast<int>(list.size()) >= CHAMPIONSHIP_GAMES ||
        std::find(list.begin(), list.end(), state) != list.end())
        return 0;
    list.push_back(state);
    const int n = static_cast<int>(list.size());
    // The 5 is written out in this text and in Build, OnShow and Clear, so a change to
    // CHAMPIONSHIP_GAMES has to be made there too.
    numberGameSelected->SetText(fmt::format("{}/5", n));
    // The tournament and the next screen both get the full list before the switch, so that screen
    // has its games when it appears. The list itself stays full until OnShow or Clear empties it.
    if (n == CHAMPIONSHIP_GAMES) {
        UI* ui = UI::Ins;
        if (ui->modes.updateStack) ui->modes.updateStack(list);
        if (auto* selectedScreen = ui->screen->Get<UIGameSelected>(ScreenState::GameSelected))
            selectedScreen->SetUp(list);
        ui->screen->SetActiveState(ScreenState::GameSelected, false);
    }
    return n;
}

void UIChooseGame::Clear() {
    list.clear();
    numberGameSelected->SetText("0/5");
    // The tiles stay on screen here, so OnEnable won't reset them and each must be deselected by
    // hand.
    for (GameItem* item : gameItems)
        if (item) item->SelectInActive();
}

}  // namespace ui
