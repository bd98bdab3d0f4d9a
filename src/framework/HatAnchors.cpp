#include "framework/HatAnchors.h"

namespace framework {

namespace {
// Anchor entry per hat index 0-24.
constexpr std::array<int, HatAnchors::HAT_COUNT> ENTRY_OF_HAT = {
    0, 0, 0,        // cap, beanie, top hat
    1, 1,           // cowboy hat, crown
    2, 2, 2, 2, 2,  // party, wizard, chef, pirate, viking
    3, 3, 3,        // beret, bunny ears, cat ears
    0,              // headphones
    3,              // propeller cap
    4,              // flower crown
    3,              // halo
    5,              // devil horns
    4, 4,           // santa hat, sombrero
    6,              // knight helmet
    4, 4,           // astronaut helmet, ninja band
    3, 3,           // unicorn horn, graduation cap
};
}  // namespace

const std::array<glm::vec3, 7>& HatAnchors::posLocalHat() {
    static const std::array<glm::vec3, 7> anchors = {
        glm::vec3(0, 65, 0), glm::vec3(0, 20, 0),  glm::vec3(0, 30, 0), glm::vec3(0, 50, 0),
        glm::vec3(0, 10, 0), glm::vec3(25, 50, 0), glm::vec3(0, -20, 0)};
    return anchors;
}

glm::vec3 HatAnchors::GetPosLocalHat(int idxHat) {
    if (idxHat < 0 || idxHat >= HAT_COUNT) return glm::vec3(0.0f);
    return posLocalHat()[static_cast<std::size_t>(ENTRY_OF_HAT[static_cast<std::size_t>(idxHat)])];
}

}  // namespace framework
