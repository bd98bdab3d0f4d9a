#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <memory>

#include "core/GameEnums.h"
#include "framework/ComputerPlayer.h"
#include "framework/ai/ComputerLevels.h"
#include "framework/ai/TargetChoice.h"
#include "minigames/warzone/BotWarzone.h"

namespace engine {
class Collider2D;
class PhysicsWorld;
class Random;
}  // namespace engine

namespace framework {
class MiniGameController;
}

namespace minigames {

class WarzoneController;
class WarzonePlayer;

// The computer on a Warzone seat; it holds the seat's stick and nothing else.
//
// Easy is the plain rule: every 0.5-1.5 s it weighs what the player holds and the pick-ups it
// can see in twelve directions against the profile it drew from BotWarzone, then attacks (heads
// for a random player), fetches pick-ups or wanders; whenever a player stands straight ahead it
// lets go of the stick, which stops the tank and fires a held rocket.
//
// Normal and Hard keep those three behaviours but play them like a person: they attack only with
// a rocket, picking the enemy they can see that matters most and letting go when the tank faces
// where it will meet the rocket (aim with lead, the level's aim error); without one they fetch
// the nearest rocket, a health pack when hurt, a shield close by, and back off from an armed
// enemy at low health. Rockets that will pass close and burning charges are dodged once seen
// for the level's reaction time. Walls and boxes are steered round.
class WarzoneAI : public framework::ComputerPlayer {
public:
    static constexpr int DIRECTIONS = 12;
    static constexpr float LOOK_AHEAD = 10.0f;
    static constexpr float SCAN_RADIUS = 0.05f;
    // A rocket's speed: one push of 300 on its 1 kg over one 0.02 s step.
    static constexpr float ROCKET_SPEED = 6.0f;
    // Farther than this a shot is rarely worth it; Hard waits until it is this close.
    static constexpr float SHOOT_RANGE = 9.0f;
    static constexpr float HARD_SHOOT_RANGE = 6.0f;
    // How far an armed computer goes out of its way for a health pack or a shield.
    static constexpr float ARMED_DETOUR = 1.5f;
    // Below this share of full health a better computer looks after itself first.
    static constexpr float LOW_HEALTH = 0.35f;
    // Room kept between the tank and a passing rocket, and from a burning charge.
    static constexpr float DODGE_ROOM = 0.8f;
    static constexpr float MAX_AVOID = 1.5f;
    // Slower than this with the stick pushed for this long is stuck; it turns away for a while.
    static constexpr float STUCK_SPEED = 0.4f;
    static constexpr float STUCK_SECONDS = 0.4f;
    static constexpr float UNSTICK_SECONDS = 0.5f;
    static constexpr float CHARGE_ROOM = 1.8f;
    // How far inside the storm's edge a better computer keeps.
    static constexpr float STORM_ROOM = 0.9f;
    // A safe circle smaller than this is no place to drive about in: with nothing to do, it parks.
    static constexpr float PARK_RADIUS = 3.0f;
    // A tank's reach from its centre, and more: a collider within this of a line may touch it.
    static constexpr float TANK_REACH = 0.6f;
    // Room kept between a line taken as clear and any fixed solid.
    static constexpr float SIGHT_ROOM = 0.001f;

    WarzoneAI(WarzonePlayer& player, engine::Random& computerStream, const framework::ai::LevelParams& level,
              core::ComputerLevel which);

    WarzonePlayer* player = nullptr;
    glm::vec3 dir{0.0f};
    BotWarzoneType type = BotWarzoneType::Aggressive;
    BotWarzoneDataBalance dataBalance;
    glm::vec3 dirToSupplyBox{0.0f};
    std::array<int, DIRECTIONS> score{};
    int scoreAttack = 0;
    int scoreSupplyBox = 0;
    int scoreWander = 0;

    // The decision of the plain rule (look ahead, scan, weigh, act).
    void CheckScore();
    void Attack();
    void FindSupplyBox();
    void Wander();

    framework::SeatCommand Decide(float dt) override;

    bool easy() const { return easy_; }
    // What the better computer is doing (tests).
    enum class Aim { None, Fetch, Shoot, Retreat, Dodge, Roam };
    Aim doing() const { return doing_; }

private:
    // Easy: one fixed step of PlayAI, the loop that decides every 0.5-1.5 s.
    glm::vec2 PlayAI(float dt);
    glm::vec2 Better(float dt);
    // A stick that dodges the rocket or charge in the way, or zero.
    glm::vec2 Dodge(float dt) const;
    glm::vec2 SteerTo(glm::vec2 point) const;
    // True when nothing solid stands between the player and `point` but `target`'s collider.
    bool ClearLine(glm::vec2 point, const engine::Collider2D* target) const;
    const engine::PhysicsWorld* World() const;
    // True when the segment a-b certainly meets no wall, box or charge and no tank but the one
    // `except` belongs to: then a sight line along it need not be cast.
    bool SurelyClear(glm::vec2 a, glm::vec2 b, const engine::Collider2D* except) const;
    WarzoneController* Controller() const;

    framework::ai::LevelParams level_;
    mutable const engine::PhysicsWorld* world_ = nullptr;
    bool easy_ = true;
    bool hard_ = false;
    bool stopNow_ = false;
    float wait_ = 0.0f;
    Aim doing_ = Aim::None;
    framework::ai::DecisionTimer timer_;
    framework::ai::ReactionTarget target_;
    glm::vec2 stick_{0.0f};
    glm::vec2 goal_{0.0f};
    glm::vec2 roamPoint_{0.0f};
    float aimError_ = 0.0f;
    float sinceShot_ = 0.0f;
    float shootRange_ = SHOOT_RANGE;
    float stuckTime_ = 0.0f;
    float unstickLeft_ = 0.0f;
    glm::vec2 unstick_{0.0f};
};

// The simple scripted player: drives to the nearest rocket; with one, drives at the nearest tank
// and lets go (fires) once it is close and right ahead.
std::unique_ptr<framework::ComputerPlayer> MakeWarzoneSimplePlayer(framework::MiniGameController& game,
                                                                   int seat);

}  // namespace minigames
