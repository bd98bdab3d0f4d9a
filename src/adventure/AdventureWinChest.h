#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class Image;
}

namespace adventure {

// The chest a winner takes home: it swells up over the winning pawn, then flies to the seat's
// panel and is gone. Lives on the board screen, in canvas units, so it flies over the board and
// lands on the panel whatever the board's camera does meanwhile.
class AdventureWinChest : public engine::Behaviour {
public:
    static constexpr float GROW_TIME = 0.5f;
    static constexpr float FLY_TIME = 1.5f;
    // Canvas units across at full size.
    static constexpr float SIZE = 220.0f;

    void Update() override;
    // Starts the flight from `from` to `to` (canvas points); the object shows until it lands.
    void OnShow(glm::vec2 from, glm::vec2 to);
    void Hide();
    bool IsFlying() const { return age_ >= 0.0f; }
    // Where the chest is now (canvas point) and its scale (0 to 1).
    glm::vec2 Position() const;
    float Scale() const;

    engine::Image* image = nullptr;

private:
    glm::vec2 from_{0.0f}, to_{0.0f};
    float age_ = -1.0f;
};

}  // namespace adventure
