#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"

namespace engine {
class GameObject;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace adventure {

class Adventure;
class AdventurePlayer;

// What a computer seat means to use this move, and on whom (null for the health pack and shield).
struct ItemPlan {
    framework::AdventureItemType type = framework::AdventureItemType::HealthRestore;
    const AdventurePlayer* target = nullptr;
};

// A computer seat's choice of item for its move: heal when its health is low, put up a shield when
// another seat holds something that hurts, otherwise go for the leader (most cups, then keys) with
// a bomber plane or poison smoke, shoot or rob whoever stands within a weapon's reach, and swap
// places with a pawn standing much nearer the chest once it has the keys to buy a cup. `chest` is
// the chest's place (none while no chest is out). Nothing to use: none.
std::optional<ItemPlan> ChooseComputerItem(const std::vector<AdventurePlayer*>& players,
                                           const AdventurePlayer& user, std::optional<glm::vec2> chest,
                                           int chestPrice);

// The items at work on the board: the placing marker of the bomber plane, swap portal and poison
// smoke; the plane and its bomb; the shotgun's five pellets, the rocket and the magnet's pull; and
// the short flashes where they act. Every piece is made once with the board and reused (one item
// is used at a time). It also plays the computer seats' items, through the same board calls a
// person's panel and stick make.
class AdventureItems : public engine::Behaviour {
public:
    static constexpr int PELLETS = 5;
    static constexpr int FLASHES = 6;
    // The pieces' numbers (the board's defaults).
    float deg = 10.0f;            // degrees between pellets
    float pelletSpeed = 2.0f;     // units a second
    float pelletTimeHide = 0.5f;  // seconds a pellet flies
    float pelletRadius = 0.08f;
    float rocketStartSpeed = 2.0f;  // the push of its first step; it grows by 0.5 every step
    float rocketTimeHide = 5.0f;
    float explosionRage = 1.0f;  // the rocket's and the bomb's blast radius
    float planeSpeed = 5.0f;
    float planeTimeDespawn = 10.0f;
    float distanceDropBomb = 3.0f;
    float timeBombMove = 1.0f;
    float magnetRange = 2.0f;
    float magnetAngle = 30.0f;
    float placeRadius = 0.5f;  // a placed item takes the first pawn this near the marker
    float pawnRadius = 0.34f;
    float targetSpeed = 4.0f;  // how fast a held stick moves the marker

    void FixedUpdate() override;
    void Update() override;
    // Drops everything in flight (the board is set up or shown again).
    void Reset();

    // The placing marker, put a little ahead of the pawn that places it.
    void ShowTarget(const AdventurePlayer& user);
    void HideTarget();
    bool TargetShown() const;
    glm::vec2 TargetPosition() const;
    // Puts the marker at `to`, kept on the board.
    void MoveTarget(glm::vec2 to);
    // A finger (or the mouse) holds the marker: the board's view should not pan meanwhile.
    bool isMoving = false;

    // A bomber plane flies in from the board's edge and drops its bomb on `at`; explodeCallBack
    // runs when the bomb has gone off.
    void BombPlane(glm::vec2 at);
    // Five pellets in a fan from `muzzle` along `rotation` (degrees, the pawn's facing).
    void ShotgunShoot(AdventurePlayer& owner, glm::vec2 muzzle, float rotation);
    // One rocket from `muzzle` along `rotation`; it bursts on the first pawn it meets.
    void RocketShoot(AdventurePlayer& owner, glm::vec2 muzzle, float rotation);
    // Robs every other pawn within the magnet's reach and cone: keys and one item each.
    void MagnetSuck(AdventurePlayer& owner, glm::vec2 at, float rotation);
    // The first pawn (seat order) within `radius` of `at`.
    AdventurePlayer* PawnAt(glm::vec2 at, float radius) const;
    // Hurts every pawn within explosionRage of `at`.
    void Blast(glm::vec2 at, int damage, int key);
    // Something is still flying (plane, bomb, pellets, rocket).
    bool Busy() const;
    bool PlaneFlying() const { return planeAge_ >= 0.0f; }
    bool BombFalling() const { return bombAge_ >= 0.0f; }

    enum class Flash { Blast, Swap, Heal, Shield, Smoke };
    void ShowFlash(Flash kind, glm::vec2 at);

    // A computer seat's move: picks its item (ChooseComputerItem) a moment after the move starts,
    // aims or places it and fires. Called every physics step of the move.
    void UpdateComputer(AdventurePlayer& user);
    void ResetComputer();

    Adventure* adventure = nullptr;
    std::function<void()> explodeCallBack;
    engine::GameObject* target = nullptr;
    engine::GameObject* plane = nullptr;
    engine::GameObject* bomb = nullptr;
    engine::GameObject* rocket = nullptr;
    std::array<engine::GameObject*, PELLETS> pellets{};
    std::array<engine::SpriteRenderer*, FLASHES> flashes{};
    std::array<const engine::Sprite*, 5> flashSprites{};

private:
    struct Pellet {
        glm::vec2 dir{0.0f};
        float age = -1.0f;
        AdventurePlayer* owner = nullptr;
        std::array<bool, 4> hit{};
    };
    void Hurt(AdventurePlayer& p, int damage, int key);
    std::array<Pellet, PELLETS> pellet_{};
    // Seats whose shield stopped this volley: its other pellets pass them by.
    std::array<bool, 4> volleyBlocked_{};
    std::array<float, FLASHES> flashAge_{};
    float planeAge_ = -1.0f;
    glm::vec2 planeVelocity_{0.0f};
    glm::vec2 bombTo_{0.0f}, bombFrom_{0.0f};
    float bombAge_ = -1.0f;
    bool dropped_ = false;
    float rocketAge_ = -1.0f;
    float rocketSpeed_ = 0.0f;
    glm::vec2 rocketVelocity_{0.0f};
    AdventurePlayer* rocketOwner_ = nullptr;
    int finger_ = 0;
    // The computer seat's item this move.
    float moveTime_ = 0.0f;
    float aimTime_ = 0.0f;
    bool decided_ = false;
    std::optional<ItemPlan> plan_;
};

}  // namespace adventure
