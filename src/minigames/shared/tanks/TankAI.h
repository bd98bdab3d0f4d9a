#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Collider2D;
}

namespace minigames {

class TankPlayer;

// The computer seat of a tank game, acting only through the seat's button. Each fixed step while
// no press is under way it looks ten units straight ahead: an enemy there starts a press after a
// reaction of 1-2 s. Besides, it presses now and then on its own (every 1-5 s). A press is held
// for 0-3 s, then released.
class TankAI : public engine::Behaviour {
public:
    static constexpr float LOOK_AHEAD = 10.0f;

    TankPlayer* tank = nullptr;
    // A press is in progress.
    bool isTabbing = false;
    // Seconds until the next press made without a target; 0 when the component is added.
    float timePerTab = 0.0f;

    // A press that a destruction interrupted ends when the tank comes back.
    void OnEnable() override { isTabbing = false; }
    void FixedUpdate() override;

    // Press after `timeDelay` seconds, hold, release.
    void Tab(float timeDelay);
    // Releases the button and ends the press.
    void UnTab();

protected:
    // A collider the look-ahead ray found worth shooting at: a tank (games narrow it to enemies).
    virtual bool IsEnemy(const engine::Collider2D& collider) const;

private:
    engine::Routine ITab(float timeDelay);
};

}  // namespace minigames
