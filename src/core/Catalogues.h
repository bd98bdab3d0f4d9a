#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <filesystem>

#include "core/Data7Days.h"
#include "core/GameData.h"
#include "core/ShopData.h"

namespace core {

// The authored catalogues, read from the content folder once at start-up. A file that is missing
// or damaged gives its built-in catalogue with one warning.
struct Catalogues {
    GameData gameData = GameData::Default();
    ShopData shopData = ShopData::Default();
    Data7Days data7Days = Data7Days::Default();
    // The spawn point of each seat (GameController.Pos); "seatPositions" of the game catalogue.
    // Seats 0 and 3 sit at one long edge, seats 1 and 2 at the other.
    std::array<glm::vec3, 4> seatPositions{glm::vec3(-6.0f, -3.0f, 0.0f), glm::vec3(-6.0f, 3.0f, 0.0f),
                                           glm::vec3(6.0f, 3.0f, 0.0f), glm::vec3(6.0f, -3.0f, 0.0f)};

    static Catalogues Load(const std::filesystem::path& contentDir);
};

}  // namespace core
