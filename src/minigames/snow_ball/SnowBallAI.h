#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"

namespace minigames {

class SnowBallPlayer;

// The computer on a Snow Ball seat: it wanders, picking a new direction every 0.5 s, and runs
// straight away from a snowball that comes within 1 unit. It holds the seat's stick.
class SnowBallAI : public engine::Behaviour {
public:
    static constexpr float DODGE_RADIUS = 1.0f;
    static constexpr float WANDER_SECONDS = 0.5f;

    SnowBallPlayer* player = nullptr;
    // The wanted direction.
    glm::vec3 dirMove{0.0f};
    bool isDodgeBall = false;
    // The stick it holds for its seat.
    glm::vec3 stick{0.0f};

    // Starts wandering (the object is already shown).
    void Begin();
    // Points the stick along dirMove.
    void Rotate();

    void FixedUpdate() override;
    void OnDisable() override;

private:
    engine::Routine Wandering();
    engine::RoutineHandle wanderCt_;
};

}  // namespace minigames
