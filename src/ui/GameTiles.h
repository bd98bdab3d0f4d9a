#pragma once
#include <string>

#include "core/GameEnums.h"

namespace ui {

// What a game tile says about its mini-game: its name and a line on how to play, from the game's
// descriptor; a game this build does not have yet keeps the catalogue's name and says so.
struct GameTileText {
    std::string title;
    std::string howToPlay;
    bool built = false;
};

GameTileText GameTile(core::GameState state);

}  // namespace ui
