#pragma once
#include <string>

namespace engine {
class Graphics;
}

namespace tournament {

// The tournament's own pictures, drawn from shape recipes into the atlas (once per atlas):
//   "tournament/crown", "tournament/bulb" (a lit chase light), "tournament/bulb_off",
//   "tournament/eyes" (the seats' heads), "tournament/lever_knob",
//   "tournament/lever_rod", "tournament/slot" (the roulette's mode tile), "tournament/tank" (the
//   tank battle's), "tournament/podium",
//   and "map_icon/Alive/<n>" for the tank battle's arenas the map screen does not show.
void EnsureTournamentArt(engine::Graphics& graphics);
// The picture of a tank-battle arena (Alive's map thumbnails, under the catalogue's names).
std::string TankArenaSprite(int arena);

}  // namespace tournament
