#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "minigames/shared/Carry.h"

namespace minigames {

class MyGoldController;

// A gold piece (tag "Gold", a trigger). Free (shown, nobody's), carried (hidden, the carrier's)
// or home (shown in a goal, that goal's seat's).
class Gold : public engine::Behaviour, public carry::ICarryable {
public:
    glm::vec3 startPos{0.0f};
    int type = 0;
    bool isOwned = false;

    // Back to its start spot, shown and nobody's.
    void ResetPos();
    void ActiveAtPos(glm::vec3 pos) override;
    void OnTaken() override;
    // True when seat `seat` may take it: nobody's, or another seat's.
    bool CheckOwner(int seat) const { return !isOwned || type != seat; }
    // Seat `seat` takes it: a former owner loses the point it counted for.
    void ChangeOwner(MyGoldController& controller, int seat);
};

// A seat's goal ("Goal" area): gold pieces brought home count for its seat while they lie there.
class MyGoldBox : public carry::CarryGoal {
public:
    int type() const { return owner; }
    // A point drawn uniformly inside the circle of radius 0.5 about the goal, z = 0.
    glm::vec3 GetRandomPos(engine::Random& random) const { return RandomDropPoint(random); }
};

}  // namespace minigames
