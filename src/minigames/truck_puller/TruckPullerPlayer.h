#pragma once
#include <glm/vec3.hpp>

#include <functional>
#include <memory>

#include "framework/FrameworkTypes.h"
#include "framework/PlayerBase.h"
#include "minigames/truck_puller/TruckPullerComputer.h"

namespace engine {
class SpriteRenderer;
}

namespace framework {
class PlayerAnimController;
}

namespace minigames {

class TruckPullerController;

// One seat of Truck Puller: a character hauling its truck along the lane toward +x. Every tap
// adds pull speed; the speed bleeds away by one unit per second.
class TruckPullerPlayer : public framework::PlayerBase {
public:
    static constexpr float TAP_SPEED = 0.2f;
    static constexpr float SPEED_LOSS = 1.0f;

    TruckPullerController* truckPullerController = nullptr;
    float speed = 0.0f;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    glm::vec3 starPos{0.0f};
    bool isChecked = false;
    // The truck's body, painted in the seat's colour.
    engine::SpriteRenderer* truck = nullptr;
    framework::PlayerAnimController* anim = nullptr;
    // Builds the character on the first match: its pictures exist only once the game has started.
    std::function<void(TruckPullerPlayer&)> buildLook;

    void Awake() override;
    void ResetPos();
    void OnShow(bool isPlayerControl, TruckPullerController* controller, framework::PlayerType type);
    // The seat taps as the computer from now on, at the level the match gives it.
    void HandToComputer();
    ~TruckPullerPlayer() override;
    void UpdatePlayer(int indexPlayer) override;
    // One tap.
    void Move() override;
    float CheckDistance() const;

    // The pull and the finish line on the fixed step; the walk animation per frame.
    void FixedUpdate() override;
    void Update() override;

    int seat() const { return static_cast<int>(playerType); }

private:
    std::unique_ptr<TruckPullerComputer> mind_;
};

}  // namespace minigames
