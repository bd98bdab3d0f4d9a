#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <memory>

#include "adventure/AdventureTypes.h"
#include "engine/path/BezierPath.h"
#include "framework/FrameworkTypes.h"
#include "framework/ITakeItemable.h"
#include "framework/PlayerBase.h"

namespace engine {
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace adventure {

class Adventure;
class AdventureBox;
class AdventurePathFollow;
class HeldWeapon;

// Something bombs and bullets of the board hurt: health and keys.
class IAdventureDamageable {
public:
    virtual ~IAdventureDamageable() = default;
    virtual void TakeDamage(int damage, int key) = 0;
};

// The pawn of one seat on the board. A person steers it with the seat's stick (on-screen, keys or
// pad) along the paths; a computer pawn follows its route, except that with the keys for a cup it
// walks the shortest way along the paths to the chest, and afterwards back to its route. It counts the boxes
// it enters, stops when its steps are used up, and carries the seat's health, keys, cups, shield, poison and
// items (its DataPlayer record). It holds the three aimed weapons and fires them on a short tap.
class AdventurePlayer : public framework::PlayerBase,
                        public framework::ITakeItemable<AdventureBoxType>,
                        public IAdventureDamageable {
public:
    void OnEnable() override;
    void FixedUpdate() override;

    // A fresh pawn for a new adventure: idle, full starting record, its route for a computer.
    void OnShow(Adventure* adventure, bool isPlayerControl, int seat);

    int MaxDiceValue() const { return maxDiceValue; }
    // The steps of this turn; shown on the seat's panel as a new count.
    void SetMaxDiceValue(int value);
    int StepsLeft() const { return maxDiceValue - currentValue; }
    AdventurePlayerState State() const { return state; }
    void SetState(AdventurePlayerState s);
    bool IsShield() const { return dataPlayer.isShield; }
    void SetIsShield(bool on);
    bool IsToxicSmoke() const { return isToxicSmoke; }
    void SetIsToxicSmoke(bool on);
    int seat() const { return static_cast<int>(playerType); }
    bool isPerson() const { return typeControl == framework::TypeControl::PlayerControl; }

    // The turn begins: a poison dose first if poisoned, then free to move.
    void ActivePlayer(int value);
    // Sends the record to the board screen.
    void UpdateInfo();
    void UpdateHealth(int delta);
    void TakeDamage(int damage, int key) override;
    // One poison dose (5 health, 3 keys); the poison ends after the third.
    void ToxicSmoke();
    // Gives up keys to a magnet: all below adventureItemMagnetKey, else exactly that many.
    int LostKey();
    // Gives up one random held item; -1 when it holds none.
    int LostItem();
    void TakeKeyAndItem(int numberKey, int idxItem);
    // Moved by a swap or a revive.
    void ChangePos(glm::vec2 pos);
    // Starts using an item: health pack and shield act at once, the three weapons are held up to
    // aim (placed items never come here).
    void UseItem(framework::AdventureItemType type);
    void TakeHealth();
    void TakeShield();
    void ShortgunShoot();
    void RocketShoot();
    void MagnetSuck();
    // A box was entered: counts a step; the last step ends the move there.
    using framework::PlayerBase::TakeItem;
    void TakeItem(AdventureBoxType boxType) override;
    void OnDeath() override;
    void Revival();
    // A computer pawn moved off its route (a swap) walks back to the route's nearest point first
    // (off on its way to the chest during its own move, it plans that way again from there).
    void RejoinRoute();
    // What a computer pawn walks this move: to the chest's box by the paths when it holds the keys
    // for a cup, else back to its route by the paths when it left it for the chest, else its route.
    void PlanWalk();

    // Where a computer pawn walks when it is off its route.
    enum class Detour { None, Chest, Back };
    Detour detour() const { return detour_; }

    // The router's stick: a person's only (a computer pawn walks by its route).
    void Joystick(glm::vec3 dir) override;
    using framework::PlayerBase::Move;
    void Move(glm::vec3 dir) override;

    // The held weapon shown now (null: none).
    HeldWeapon* HeldNow() const;

    Adventure* controller = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    engine::Rigidbody2D* rb = nullptr;
    int maxDiceValue = 0;
    int currentValue = 0;
    AdventurePlayerState state = AdventurePlayerState::Idle;
    HeldWeapon* shortGun = nullptr;
    HeldWeapon* rocket = nullptr;
    HeldWeapon* magnet = nullptr;
    AdventurePathFollow* pathFollow = nullptr;
    float timeTap = 0.25f;
    float time_ = 0.0f;
    bool isTapped = false;
    bool isToxicSmoke = false;
    int numberToxicSmokeExcuted = 0;
    AdventureBox* currentBox = nullptr;
    AdventureBox* boxOvered = nullptr;
    engine::GameObject* shieldObj = nullptr;
    engine::GameObject* toxicSmokeFx = nullptr;
    bool isAllowMovePath = false;
    bool isSwapped = false;
    // How often the pawn has fallen and revived this adventure.
    int deaths = 0;
    glm::vec2 target{0.0f};
    // The board's box the pawn's centre stands on now (the board tracks it every step).
    AdventureBox* standingOn = nullptr;
    // The look that turns with the pawn (the character).
    engine::GameObject* look = nullptr;

    // A walk that ends on a box finishes on the box's middle: the pawn glides there.
    void SettleOn(glm::vec2 centre);

private:
    void StartDetour(Detour kind, const std::vector<int>& walk);
    void BackOnRoute();
    bool settling_ = false;
    glm::vec2 settleTo_{0.0f};
    Detour detour_ = Detour::None;
    // The walk of a detour (box centres from the pawn's place), followed as the route is.
    std::unique_ptr<engine::BezierPath> detourPath_;
};

}  // namespace adventure
