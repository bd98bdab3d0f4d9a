#pragma once
#include <glm/vec3.hpp>

#include <memory>

#include "engine/core/Color.h"
#include "framework/FrameworkTypes.h"
#include "framework/IDamageable.h"
#include "framework/ITakeItemable.h"
#include "framework/PlayerBase.h"
#include "minigames/warzone/WarzonePieces.h"

namespace engine {
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
struct Prefab;
}  // namespace engine

namespace minigames {

class WarzoneAI;
class WarzoneController;

// What a Warzone player holds: health, rockets (0 or 1) and a shield (0 or 1).
struct WarzonePlayerData {
    int health = 0;
    int numberRestBullet = 0;
    int numberShieldValid = 0;
};

// The launcher on the tank: it fires along its right axis, which is the tank's facing.
class WarzoneWeapon {
public:
    engine::Transform* bulletHolder = nullptr;
    const engine::Prefab* bullet = nullptr;
    // The aiming line and the rocket drawn on the launcher, shown while a rocket is held.
    engine::GameObject* laser = nullptr;
    engine::GameObject* bulletStart = nullptr;
    WarzoneController* controller = nullptr;
    const engine::Transform* owner = nullptr;

    void SetActiveBullet(bool value);
    // Launches one rocket from the muzzle.
    void Shoot();
};

// A seat's tank in Warzone. The stick turns it and it drives forward along its facing while the
// stick is pushed; letting go stops it and fires the rocket it holds.
class WarzonePlayer : public framework::PlayerBase,
                      public framework::IDamageable,
                      public framework::ITakeItemable<TypeWarzoneItem> {
public:
    static constexpr float MAX_SPEED = 2.0f;

    WarzonePlayer();
    ~WarzonePlayer() override;

    engine::Rigidbody2D* rb = nullptr;
    WarzoneWeapon weapon;
    float rotateSpeed = 5.0f;
    WarzoneController* controller = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    WarzonePlayerData data;
    // The computer player of this seat's current match (null for a person's seat).
    WarzoneAI* bot = nullptr;
    bool isMoved = false;
    const engine::Prefab* restoreHealthFx = nullptr;
    const engine::Prefab* rocketFx = nullptr;
    const engine::Prefab* shieldFx = nullptr;
    const engine::Prefab* deathFx = nullptr;
    engine::GameObject* shieldObj = nullptr;
    float timeShieldValid = 5.0f;
    // The seat's colour: the aiming line is drawn in it.
    engine::Color seatColor = engine::colors::White;
    engine::SpriteRenderer* laserSprite = nullptr;

    // Resets a pooled player for a new match.
    void OnShow(WarzoneController* owner, bool isPlayerControl, framework::PlayerType type);
    // The seat is played by the computer from now on.
    void HandToComputer();

    void UpdatePlayer(int indexPlayer) override;
    void Move(glm::vec3 dir) override;
    void Shoot() override;
    void TakeDamage(int damage) override;
    void OnDeath() override;
    using framework::PlayerBase::TakeItem;
    void TakeItem(TypeWarzoneItem type) override;
    void TakeRoketItem();
    void TakeHealthItem();
    void TakeShieldItem();

    void FixedUpdate() override;

    int seat() const { return static_cast<int>(playerType); }
    int maxHealth() const;

private:
    void ActiveShield();
    engine::Routine IActiveShield();
    void Effect(const engine::Prefab* fx);
    void ShowHealth();
    engine::RoutineHandle activeShieldCt;
    std::unique_ptr<WarzoneAI> mind_;
};

}  // namespace minigames
