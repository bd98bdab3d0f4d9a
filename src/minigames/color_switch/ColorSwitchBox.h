#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "framework/FrameworkTypes.h"

namespace engine {
class CellGridRenderer;
}

namespace minigames {

// One tile of the Color Switch floor: a trigger tagged "Wall" that remembers which seat painted
// it. It has no picture of its own: its colour is one cell of the floor's grid renderer, so the
// whole floor is drawn in one batch however many tiles there are.
class ColorSwitchBox : public engine::Behaviour {
public:
    engine::CellGridRenderer* grid = nullptr;
    int row = 0;
    int column = 0;
    engine::Color startColor{0.92f, 0.90f, 0.86f, 1.0f};
    // The colours of seats 0 to 3 (color1 .. color4).
    std::array<engine::Color, 4> colors{};
    framework::PlayerType type = framework::PlayerType::Player1;
    bool isOwned = false;

    // Paints the tile in seat `type`'s colour and makes the seat its owner.
    void UpdateColor(int type);
    // Paints for points: false (and nothing changes) when the tile already belongs to `type`.
    bool ChangeScore(int type);
    // Neutral again, owned by nobody.
    void Refresh();
    // Cashes the tile in for `type`: when it owns it, the tile goes neutral and this is true.
    bool CheckScore(int type);
    // For the computer players: 3 neutral, 2 owned by a person's seat (seat <= highestPerson),
    // 1 owned by another computer seat, 0 owned by `type` itself.
    int CheckOnwer(int type, int highestPerson) const;
    bool OwnedBy(int seat) const { return isOwned && static_cast<int>(type) == seat; }

private:
    void Show(engine::Color c) const;
};

}  // namespace minigames
