#pragma once
#include <glm/vec3.hpp>

#include "minigames/shared/Carry.h"

namespace minigames {

class Gold;
class MyGoldAI;
class MyGoldBox;
class MyGoldController;

// A seat of My Gold. It picks up one gold piece at a time (any not its own seat's), carries it and
// drops it in its own goal; another seat's goal it passes through keeps nothing of it.
class MyGoldPlayer : public carry::CarryPlayer {
public:
    engine::GameObject* goldHolder = nullptr;
    MyGoldController* controller = nullptr;
    Gold* currentGold = nullptr;
    MyGoldAI* bot = nullptr;

    void OnShow(MyGoldController* myGold, bool isPlayerControl, int type, MyGoldBox* goal);
    // The seat goes over to the computer from now on.
    void HandToComputer();
    // A computer seat's stick, once per fixed step.
    void FixedUpdate() override;

protected:
    void OnGoalEnter(carry::CarryGoal& goal) override;
    void OnOtherTriggerEnter(engine::Collider2D& other) override;

private:
    MyGoldBox* goal_ = nullptr;
};

}  // namespace minigames
