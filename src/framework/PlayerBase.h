#pragma once
#include <glm/vec3.hpp>

#include "framework/DataPlayer.h"
#include "framework/FrameworkTypes.h"
#include "framework/PoolItem.h"

namespace engine {
struct Prefab;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace core {
struct JsonPlayerData;
struct ShopData;
}  // namespace core

namespace framework {

class ComputerPlayer;
class MixAndMatch;

// Every figure a seat controls derives from this: the seat's control type, its looks (colour,
// hat, trail and death effect from the seat's cosmetics) and the hooks through which the input
// router and the mini-game's computer player drive it. A player is pooled and reused across
// matches, so a mini-game calls UpdatePlayer(seat) every time it takes one.
class PlayerBase : public PoolItem {
public:
    TypeControl typeControl = TypeControl::AIControl;
    MixAndMatch* mixAndMatch = nullptr;
    engine::SpriteRenderer* hat = nullptr;
    DataPlayer dataPlayer;
    engine::Transform* effectHolder = nullptr;
    const engine::Prefab* effectDeath = nullptr;
    // The trail taken for effectHolder by the last UpdatePlayer (null: none).
    PoolItem* effectMove = nullptr;

    // Dresses the player in the cosmetics of seat `indexPlayer` (GameManager's profile).
    virtual void UpdatePlayer(int indexPlayer);
    virtual void TakeItem() {}
    virtual void ReleaseItem() {}
    virtual void TransFigure() {}
    // Spawns the death effect from the pool where the player stands, unrotated.
    virtual void OnDeath();
    virtual void ChangeState() {}
    virtual void PlayerAI() {}
    // The action button went down: Shoot() then Move(), unless the match is won.
    virtual void Tab();
    virtual void UnTab() {}
    virtual void Move() {}
    virtual void Shoot() {}
    // The joystick of the seat, every physics step: Move(dir) unless the match is won. A seat with
    // a computer mind takes only the sticks its mind gives (DriveByComputer).
    virtual void Joystick(glm::vec3 dir);
    virtual void Move(glm::vec3 dir) { (void)dir; }
    virtual void Shoot(glm::vec3 dir) { (void)dir; }

    // The computer seat's mind (owned by the mini-game's player; null for none).
    ComputerPlayer* computer = nullptr;
    // The last stick the seat gave (a person's or the computer's), for tests and the display.
    glm::vec3 lastJoystick{0.0f};
    // One fixed step of a computer seat: asks `computer` and feeds its stick and button through
    // Joystick and Tab/UnTab, as a person's controls would. Nothing without a computer.
    void DriveByComputer(float dt);

    // The dressing itself, for a given look and catalogue (UpdatePlayer reads the profile).
    void ApplyLooks(const core::JsonPlayerData& looks, const core::ShopData& shop);

protected:
    // True once the mini-game has its result: input is ignored from then on.
    static bool IsWin();
    // True inside DriveByComputer: the stick being delivered is the computer seat's own.
    bool computerDriving() const { return computerDriving_; }

private:
    bool computerTabDown_ = false;
    bool computerDriving_ = false;
};

}  // namespace framework
