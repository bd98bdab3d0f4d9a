#pragma once
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/ShapeRecipe.h"
#include "minigames/shared/ArenaContent.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

// The tank games' arenas: a floor with cut corners (the screen corners stay free for the seats'
// buttons), an outer wall, and straight inner walls; all of it baked into one picture, colliders
// beside it.
namespace minigames::tank_arena {

// One straight wall piece: centre, full size and rotation (degrees), world units.
using Wall = arena::Wall;

struct Shape {
    glm::vec2 halfSize{6.6f, 4.35f};
    float corner = 2.0f;
    float wallThickness = 0.4f;

    // The straight sides and the four cut corners.
    std::vector<Wall> OuterWalls() const;
    // True when `p` lies on the floor at least `margin` from the outline.
    bool Inside(glm::vec2 p, float margin) const;
};

struct Look {
    engine::Color backdrop{0.20f, 0.24f, 0.22f, 1.0f};
    engine::Color floor{0.80f, 0.70f, 0.50f, 1.0f};
    engine::Color floorAlt{0.76f, 0.65f, 0.45f, 1.0f};
    engine::Color wall{0.42f, 0.36f, 0.30f, 1.0f};
    engine::Color wallTop{0.62f, 0.55f, 0.46f, 1.0f};
};

// The picture's frame: world units to its pixels, centred on the arena.
struct Frame {
    glm::vec2 half{7.4f, 5.0f};
    float ppu = 64.0f;
    int width() const;
    int height() const;
    glm::vec2 Px(glm::vec2 w) const;
};
Frame FrameOf(const Shape& shape);

// Paints extra things into the floor picture (goals, bases, marks) before the walls go on.
using Painter = std::function<void(engine::ShapeRecipe&, const Frame&)>;

// The floor, its decoration, the inner walls and the outer wall as one picture.
engine::ShapeRecipe FloorRecipe(const Shape& shape, const Look& look, const std::vector<Wall>& inner,
                                const Painter& paint = {});
// The map screen's picture (320 x 200): the arena small, and whatever `paint` adds (in its frame).
engine::ShapeRecipe MapIcon(const Shape& shape, const Look& look, const std::vector<Wall>& inner,
                            const Painter& paint = {});

// Static wall colliders tagged "Wall" under `parent`.
void BuildWalls(engine::Scene& scene, engine::GameObject& parent, const std::vector<Wall>& walls);

// Readers of the authored arena file: a missing or damaged field keeps the fallback.
Wall WallOf(const nlohmann::json& j);
std::vector<Wall> WallsOf(const nlohmann::json& j, const char* name);
Look LookOf(const nlohmann::json& j, const Look& fallback);
Shape ShapeOf(const nlohmann::json& j, const Shape& fallback);

}  // namespace minigames::tank_arena
