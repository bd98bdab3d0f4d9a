/*
 * Finds a game's tile text: a registered descriptor supplies all of it, otherwise the title comes
 * from the catalogue or, failing that, the state's name.
 */
#include "ui/GameTiles.h"

#include "core/GameManager.h"
#include "framework/MiniGameDescriptor.h"

namespace ui {

GameTileText GameTile(core::GameState state) {
    if (const framework::MiniGameDescriptor* d = framework::MiniGames::Find(state))
        return {std::string(d->name), std::string(d->howToPlay), true};
    GameTileText t;
    const core::GameManager* gm = core::GameManager::Ins;
    const int i = static_cast<int>(state);
    // The state's number serves as the catalogue index, so it is range-checked first.
    if (gm && i >= 0 && i < static_cast<int>(gm->gameData.gameDataItems.size()))
        t.title = gm->gameData.gameDataItems[static_cast<std::size_t>(i)].strName;
    if (t.title.empty()) t.title = core::GameStateName(state);
    t.howToPlay = "Coming soon";
    return t;
}

}  // namespace ui
