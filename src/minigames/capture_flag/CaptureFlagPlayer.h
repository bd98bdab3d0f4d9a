#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <memory>
#include <vector>

#include "framework/ComputerPlayer.h"
#include "framework/FrameworkTypes.h"
#include "minigames/shared/tanks/TankAI.h"
#include "minigames/shared/tanks/TankPlayer.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace framework {
class MiniGameController;
}

namespace minigames {

class CaptureFlagController;
class CaptureFlagPlayer;

// Something a flag or a goal can hand itself to: a flag asks with its team and isGoal false (the
// answer says whether it was taken), a goal with its team and isGoal true.
class ITakeFlagable {
public:
    virtual ~ITakeFlagable() = default;
    virtual bool TakeItem(framework::PlayerTeam team, bool isGoal) = 0;
};

// Capture Flag's computer seat. Easy: the tank games' tapping rule, but only tanks of the other
// team (not a team-mate, not an own shot) are worth a press. Normal and Hard go for the flag,
// bring it home, shoot enemies that come close and keep out of the other team's beams and
// cannons.
class CaptureFlagAI : public TankAI {
public:
    // An enemy this close to our flag is dealt with before anything else.
    static constexpr float THREAT_RADIUS = 3.5f;
    // Keep out of a cannon's reach: it fires the moment a tank comes in.
    static constexpr float CANNON_BERTH = 2.0f;

    CaptureFlagPlayer* captureFlagPlayer = nullptr;

protected:
    bool IsEnemy(const engine::Collider2D& collider) const override;
    bool ChooseGoal(Goal& goal) override;
    bool Dangerous(glm::vec2 from, glm::vec2 to) const override;
    bool SurelyClear(glm::vec2 from, glm::vec2 direction, float length) const override;
    bool EnemyMayBeNear(glm::vec2 a, glm::vec2 b, float room) const override;
};

// A tank of Capture Flag. A hit without a shield sends it back to its start spot after 2 s, with
// full shots and no power-ups, dropping a flag it carried where it was hit.
class CaptureFlagPlayer : public TankPlayer, public ITakeFlagable {
public:
    // The drive starts once the attack pose has played, and is renewed at each repeat of it.
    static constexpr float ATTACK_SECONDS = 0.25f;

    CaptureFlagController* controller = nullptr;
    // The flag drawn on the tank while it carries one.
    engine::SpriteRenderer* flag = nullptr;
    // A ring under the tank in its team's colour.
    engine::SpriteRenderer* teamRing = nullptr;
    // Entry t: the picture of the flag a tank of team t carries.
    std::array<const engine::Sprite*, 2> flags{};
    framework::PlayerTeam team = framework::PlayerTeam::TeamBlue;
    glm::vec2 startPos{0.0f};
    const engine::Prefab* deathFx = nullptr;
    float driveDelay = 0.0f;
    // The spin's first direction is given once; later matches keep what the last press left.
    bool spinSet = false;

    framework::PlayerTeam Team() const { return team; }
    bool HasFlag() const;

    void OnShow(CaptureFlagController* owner, bool isPlayerControl, framework::PlayerType type,
                framework::PlayerTeam side);

    void TakeDamage(int damage) override;
    void OnDeath() override;
    using TankPlayer::TakeItem;
    bool TakeItem(framework::PlayerTeam flagTeam, bool isGoal) override;
    // True when `t` is not in the tank's own team list (neither a team-mate nor an own shot).
    bool BotCheck(const engine::Transform* t) const;

    void FixedUpdate() override;

protected:
    std::vector<engine::Transform*>& ShotIgnores() override;
    presentation::SoundType ShootSound() const override { return presentation::SoundType::CapShoot; }
    presentation::SoundType EmptySound() const override { return presentation::SoundType::CapNoneBullet; }
    float ReloadSeconds() const override;
    int ReloadedBullets() const override;
    void StartDrive() override;
    TankAI& EnsureBot() override;

private:
    std::vector<engine::Transform*> volley_;
};

// The simple scripted player: drives (holds the button) whenever its spinning tank points at
// the other team's flag, and once it carries the flag, at its own base.
std::unique_ptr<framework::ComputerPlayer> MakeCaptureFlagSimplePlayer(framework::MiniGameController& game,
                                                                       int seat);

}  // namespace minigames
