#pragma once
#include <memory>
#include <vector>

#include "framework/ComputerPlayer.h"
#include "minigames/shared/tanks/TankAI.h"
#include "minigames/shared/tanks/TankPlayer.h"

namespace engine {
struct Prefab;
}

namespace framework {
class MiniGameController;
}

namespace minigames {

class AliveController;

// Alive's computer seat. Easy: the tank games' tapping rule (any tank ahead is a target).
// Normal and Hard shoot the nearest tank they can see, aiming ahead of it, and otherwise drive
// round the walls toward the nearest tank.
class AliveAI : public TankAI {
public:
    // Farther than this a shot is rarely worth it.
    static constexpr float SHOOT_RANGE = 5.0f;
    static constexpr float ITEM_RANGE = 4.0f;

protected:
    bool ChooseGoal(Goal& goal) override;
};

// A tank of Alive. A hit without a shield destroys it for the rest of the match.
class AlivePlayer : public TankPlayer {
public:
    AliveController* controller = nullptr;
    // The burst of a destroyed tank and the puff of a power-up (looks only).
    const engine::Prefab* deathFx = nullptr;
    const engine::Prefab* powerFx = nullptr;
    // Hits this match, a shield's included (the time limit places by them).
    int hitsTaken = 0;

    // Resets a pooled tank for a new match.
    void OnShow(AliveController* owner, bool isPlayerControl, framework::PlayerType type);

    void TakeDamage(int damage) override;
    void OnDeath() override;

protected:
    std::vector<engine::Transform*>& ShotIgnores() override;
    presentation::SoundType ShootSound() const override { return presentation::SoundType::AliveShoot; }
    presentation::SoundType EmptySound() const override { return presentation::SoundType::AliveNoneBullet; }
    float ReloadSeconds() const override;
    int ReloadedBullets() const override;
    void PowerUpLook(TypeItem type) override;
    TankAI& EnsureBot() override;

private:
    // A new list per press: the tank and that press's shots.
    std::vector<engine::Transform*> volley_;
};

// The simple scripted player: taps (fires) whenever its spinning tank points at the nearest
// tank still in play.
std::unique_ptr<framework::ComputerPlayer> MakeAliveSimplePlayer(framework::MiniGameController& game,
                                                                 int seat);

}  // namespace minigames
