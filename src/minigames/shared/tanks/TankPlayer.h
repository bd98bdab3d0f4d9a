#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "framework/FrameworkTypes.h"
#include "framework/IDamageable.h"
#include "framework/ITakeItemable.h"
#include "framework/PlayerBase.h"
#include "minigames/shared/tanks/TypeItem.h"
#include "presentation/SoundType.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class Transform;
struct Prefab;
}  // namespace engine

namespace framework {
class PlayerAnimController;
struct MatchContext;
}  // namespace framework

namespace minigames {

class TankAI;

// The one-button tank both tank games drive: it spins on the spot; a press stops the spin, fires
// once (three shots with the triple shot) and drives straight ahead along the tank's right axis;
// the release stops it and it spins again the other way. Five shots, then a reload. Power-ups
// each run their own timer, so two of a kind overlap. A game derives its tank to decide what a
// hit, a shot's ignore list and its sounds are.
class TankPlayer : public framework::PlayerBase,
                   public framework::IDamageable,
                   public framework::ITakeItemable<TypeItem> {
public:
    // Spin steps are given per 1/60 s and applied on the fixed step, so the turning speed is
    // the same at any frame rate.
    static constexpr float SPIN_FRAME = 1.0f / 60.0f;
    static constexpr float TRIPLE_ANGLE = 15.0f;
    static constexpr float SPEED_BONUS = 1.5f;
    static constexpr float SMALL_SCALE = 0.5f;

    engine::Rigidbody2D* rb = nullptr;
    const engine::Prefab* bullet = nullptr;
    engine::Transform* posSpawnBullet = nullptr;
    framework::PlayerAnimController* animController = nullptr;
    engine::GameObject* shieldObj = nullptr;
    const framework::MatchContext* match = nullptr;
    TankAI* bot = nullptr;

    int numberBullets = 0;
    bool isAllowRotate = true;
    // Degrees per 1/60 s; the sign is the spin direction.
    float speedRotate = 2.0f;
    float speed = 2.0f;
    bool isShield = false;
    bool isTrippleBullet = false;
    bool isDeath = false;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    // The seat's colour: its shots are drawn in it.
    engine::Color seatColor = engine::colors::White;

    int NumberBullets() const { return numberBullets; }
    // Stores the count and shows it on the seat's shot counter.
    void SetNumberBullets(int value);
    bool IsShield() const { return isShield; }
    // Stores the shield and shows or hides its bubble.
    void SetIsShield(bool value);

    void UpdatePlayer(int indexPlayer) override;
    void Shoot() override;
    void Move() override;
    void UnTab() override;
    using framework::PlayerBase::TakeItem;
    void TakeItem(TypeItem type) override;

    // A press: ignored while the match is frozen at its start (nothing moves then) or won.
    void Tab() override;

    void FixedUpdate() override;

    // The seat is played by the computer from now on.
    void HandToComputer();

    int seat() const { return static_cast<int>(playerType); }
    bool driving() const { return !isAllowRotate; }

protected:
    // Shared set-up of a pooled tank for a new match: full shots, spinning, no power-ups.
    void ResetTank(const framework::MatchContext* context, framework::PlayerType type, bool isPlayerControl,
                   int maxBullets, float baseSpeed);
    // The list of transforms the shots of one press pass through; the shots are added to it.
    // Its storage is reserved for VOLLEY_ROOM entries when the tank is set up, so a shot
    // allocates nothing.
    virtual std::vector<engine::Transform*>& ShotIgnores() = 0;
    static constexpr std::size_t VOLLEY_ROOM = 8;
    virtual presentation::SoundType ShootSound() const = 0;
    virtual presentation::SoundType EmptySound() const = 0;
    virtual float ReloadSeconds() const = 0;
    virtual int ReloadedBullets() const = 0;
    // The press starts the drive: by default the velocity is set once, at the press.
    virtual void StartDrive();
    // Power-up looks (effects at pick-up); none by default.
    virtual void PowerUpLook(TypeItem type) { (void)type; }
    // A computer player fitted to this tank (made on the first computer match).
    virtual TankAI& EnsureBot() = 0;
    void Drive();
    void SetScaleOf(float s);
    float BaseSpeed() const { return baseSpeed_; }

private:
    engine::Routine SpawnMaxBullet();
    engine::Routine LevelUp();
    engine::Routine AliveShield();
    engine::Routine InsSpeed();
    engine::Routine DesSize();
    // A volley: up to three shots.
    struct Volley {
        std::array<framework::PoolItem*, 3> shots{};
        int count = 0;
    };
    void FireOne(glm::vec2 direction, std::vector<engine::Transform*>& list, Volley& volley);

    float baseSpeed_ = 2.0f;
};

}  // namespace minigames
