#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "adventure/AdventureTypes.h"
#include "engine/core/Color.h"

namespace adventure {

// One box of a board as authored: where it is, what it does, and the land it belongs to (the
// indices of the boxes of the same land, itself included; empty for every other kind).
struct BoxLayout {
    glm::vec2 pos{0.0f};
    AdventureBoxType type = AdventureBoxType::Arrow;
    std::vector<int> land;
};

// A path between two node boxes: the boxes along it in walking order, both ends included.
struct PathLayout {
    std::vector<int> boxes;
};

// One board as authored in content/adventure/boards.json: its boxes and the paths joining them,
// the cup boxes the chest may stand on, the seats' start positions, the revive points, the
// computer players' routes (box centres in walking order, looping) and the look of the island.
struct BoardLayout {
    std::string name;
    glm::vec2 size{28.4f, 16.0f};
    engine::Color water{0.25f, 0.71f, 0.91f, 1.0f};
    engine::Color waterDeep{0.16f, 0.56f, 0.82f, 1.0f};
    engine::Color shore{0.96f, 0.86f, 0.60f, 1.0f};
    engine::Color ground{0.50f, 0.82f, 0.42f, 1.0f};
    engine::Color groundAlt{0.42f, 0.75f, 0.35f, 1.0f};
    engine::Color path{0.95f, 0.89f, 0.72f, 1.0f};
    engine::Color pathEdge{0.79f, 0.66f, 0.42f, 1.0f};
    // "palm" or "pine".
    std::string decor = "palm";
    glm::vec2 islandHalfSize{10.9f, 6.5f};
    float islandCorner = 3.2f;

    std::vector<BoxLayout> boxes;
    std::vector<PathLayout> paths;
    std::vector<int> cups;
    std::array<glm::vec2, 4> start{};
    glm::vec2 startPadFrom{0.0f}, startPadTo{0.0f};
    float startPadHalfWidth = 1.0f;
    std::vector<glm::vec2> revive;
    std::vector<std::vector<glm::vec2>> routes;
    std::vector<glm::vec2> decorations;
};

struct BoardsContent {
    float boxSize = 1.0f;
    float pathHalfWidth = 0.62f;
    float routeSpeed = 2.0f;
    std::vector<BoardLayout> boards;

    // Reads `contentDir`/adventure/boards.json. A missing or damaged file gives no boards (and one
    // warning); a damaged board, path or route is left out with a warning, the rest stands.
    static BoardsContent Load(const std::filesystem::path& contentDir);
    // The same from the file's text (tests).
    static BoardsContent Parse(const std::string& text);
};

// The letter of a box kind in the file ("C" cup, "A" arrow, "S" star, "X" cursed, "W" land,
// "H" health, "K" key); false for any other letter.
bool BoxTypeFromLetter(char letter, AdventureBoxType& out);

}  // namespace adventure
