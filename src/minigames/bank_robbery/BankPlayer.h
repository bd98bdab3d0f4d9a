#pragma once
#include <glm/vec3.hpp>

#include <string_view>

#include "engine/core/Routine.h"
#include "minigames/shared/Carry.h"

namespace engine {
class Transform;
}

namespace minigames {

class BankAI;
class BankBoat;
class BankRobberyController;

// Whether a computer robber runs or stands.
enum class BankPlayerState : int { Idle = 0, FindTarget = 1 };

// A seat's robber. It takes a bag of money at the bank, carries it (shown by `money`) and drops
// it in a boat: the point goes to that boat's seat. A car knocks it down for bankTimeStun seconds
// (it keeps the bag), after which it is immune for bankTimeSuper seconds (the clip
// "BankPlayer_Immunity": it blinks).
class BankPlayer : public carry::CarryPlayer {
public:
    static constexpr std::string_view ANIM_IMMUNITY = "BankPlayer_Immunity";
    // The robber's body (world units).
    static constexpr float RADIUS = 0.36f;

    engine::GameObject* money = nullptr;
    engine::GameObject* stunFx = nullptr;
    // The ring that blinks about the robber while it is immune.
    engine::GameObject* immunityFx = nullptr;
    BankBoat* boat = nullptr;
    BankRobberyController* controller = nullptr;
    BankAI* bot = nullptr;
    glm::vec3 dir{0.0f};
    float speed = 0.0f;
    bool isKeepingMoney = false;
    bool isImmunity = false;
    BankPlayerState state = BankPlayerState::Idle;

    bool IsStunned() const { return isStuned_; }
    void SetStunned(bool stunned);

    void OnShow(BankRobberyController* bank, bool isPlayerControl, int type, BankBoat* ownBoat);
    // The seat goes over to the computer from now on.
    void HandToComputer();

    void Move(glm::vec3 direction) override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDeath() override;

    // How many stuns are running (a second car during a stun starts a second timer).
    int stunsRunning() const { return stuns_; }

protected:
    void OnGoalEnter(carry::CarryGoal& goal) override;
    void OnOtherTriggerEnter(engine::Collider2D& other) override;

private:
    engine::Routine IStun();
    bool isStuned_ = false;
    int stuns_ = 0;
    // Seconds of the immunity clip played so far (it blinks the robber).
    float immunityClip_ = -1.0f;
};

}  // namespace minigames
