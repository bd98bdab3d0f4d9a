#pragma once
#include <glm/vec3.hpp>

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace minigames {

class ShockWaveBox;
class ShockWaveController;
class ShockWavePlayer;

// The computer on a Shockwave seat: on every warning it waits a moment (0 to 1 s), then runs to
// the nearest safe tile and stops on it. It holds the seat's stick; the player moves as a
// person's would with the same stick.
class ShockWaveAIPlayer : public engine::Behaviour {
public:
    ShockWavePlayer* player = nullptr;
    // The tile it runs to (null before the first warning).
    const ShockWaveBox* posNearest = nullptr;
    bool isAllowMove = false;
    // The stick it holds for its seat.
    glm::vec3 stick{0.0f};

    // Starts listening to the controller's warnings (the object is already shown).
    void Begin(ShockWaveController& controller);
    // Listener of the warnings: the safe tiles of the new wave.
    void CheckPos(const std::vector<ShockWaveBox*>& shockWaveBoxes);

    void FixedUpdate() override;
    void OnDisable() override;

private:
    engine::Routine IReact(float delay);
    engine::ScopedConnection warning_;
    engine::RoutineHandle reactCt_;
    std::vector<const ShockWaveBox*> saves_;
};

}  // namespace minigames
