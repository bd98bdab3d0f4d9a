#include "ui/GameTiles.h"

#include <array>

namespace ui {

const GameTileText& GameTile(int g) {
    static const std::array<GameTileText, 20> tiles = {{
        {"Ghost Attack", "Stick: run from the ghosts, last one standing wins", true},
        {"Truck Puller", "Tap fast: pull your truck over the line first", false},
        {"Soccer", "Stick: two against two, score more goals", true},
        {"Shockwave", "Stick: dodge the shock rings, stay on the floor", true},
        {"Stick Ball", "Stick: move your paddle, keep the ball out of your goal", true},
        {"Color Switch", "Stick: paint the most tiles in your colour", true},
        {"Ninja Warrior", "Tap: throw stars, be the last ninja up", false},
        {"Chicken Catch", "Stick: herd the most chickens into your pen", true},
        {"Alive", "Stick: spin, shoot and be the last tank", true},
        {"Dynamite", "Stick: pass the lit dynamite on before it blows", true},
        {"Run", "Tap to jump: keep running, don't get caught", false},
        {"Faster", "Tap: slap the boxes faster than the rest", false},
        {"Bank Robbery", "Stick: grab the most cash from the vault", true},
        {"Capture Flag", "Stick: take the other team's flag home", true},
        {"Paint Ball", "Stick: splash the others with paint", true},
        {"Snow Ball", "Stick: roll a big snowball, knock the rest out", true},
        {"My Gold", "Tap: steal gold, keep the biggest pile", false},
        {"Racing", "Tap to steer: three laps, first over the line", false},
        {"Slam Dunk", "Tap: jump and dunk the most baskets", false},
        {"Warzone", "Stick: fight in the shrinking zone, survive", true},
    }};
    static const GameTileText none{"", "", false};
    return g >= 0 && g < 20 ? tiles[static_cast<std::size_t>(g)] : none;
}

}  // namespace ui
