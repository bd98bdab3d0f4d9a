#pragma once
#include <string_view>

namespace ui {

// What a game tile says about its mini-game: the control ("stick" or "tap") and the goal in a
// few words, shown on the tile and again on the map screen before the match.
struct GameTileText {
    std::string_view title;
    std::string_view howToPlay;
    bool usesStick;
};

// For GameState values 0..19 (any other value gives an empty entry).
const GameTileText& GameTile(int gameState);

}  // namespace ui
