#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/ShapeRecipe.h"
#include "framework/PlayerBase.h"

namespace engine {
class GameObject;
class Random;
class Rigidbody2D;
}  // namespace engine

namespace framework {
struct MatchContext;
class PlayerAnimController;
}  // namespace framework

// What the games of carrying things home share: a thing a player picks up, a player that carries
// one thing at a time and steers like every stick player, a seat's goal, and the points result.
namespace minigames::carry {

// Something a player picks up: it leaves the arena while carried and comes back where it is put.
class ICarryable {
public:
    virtual ~ICarryable() = default;
    // Taken up: it hides and stops.
    virtual void OnTaken() = 0;
    // Put down at `pos`: it shows there again.
    virtual void ActiveAtPos(glm::vec3 pos) = 0;
};

// A seat's goal: a trigger area tagged "Goal" on its own object.
class CarryGoal : public engine::Behaviour {
public:
    int owner = 0;
    // The radius of the circle in which put-down things land, about the goal's centre.
    float dropRadius = 0.5f;

    glm::vec2 center() const;
    // A point drawn uniformly inside the drop circle, z = 0.
    glm::vec3 RandomDropPoint(engine::Random& random) const;
};

// A seat's player in a carrying game. A person's stick turns the heading toward the stick
// (a fraction step x speedRotate of the way each step) and runs at the tuned speed (at most 2);
// a released stick stops the player. The computer drives the same stick; the router's hidden
// stick of a computer seat (always zero) is ignored. It carries one thing at a time, shown by
// `holder` above the player.
class CarryPlayer : public framework::PlayerBase {
public:
    static constexpr float MAX_SPEED = 2.0f;

    engine::Rigidbody2D* rb = nullptr;
    engine::GameObject* holder = nullptr;
    framework::PlayerAnimController* anim = nullptr;
    int playerType = 0;

    // A new match for a pooled player: the seat, who steers it, standing still, empty-handed.
    void ResetCarrier(const framework::MatchContext& match, int seat, bool isPlayerControl);

    bool IsCarrying() const { return carried_ != nullptr; }
    ICarryable* carried() const { return carried_; }
    // Takes `item` up (it hides) and shows the holder. False when already carrying.
    bool Carry(ICarryable& item);
    // Lets go of the carried thing (nothing is put anywhere) and hides the holder.
    ICarryable* Release();

    void Move(glm::vec3 dir) override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

    // The angle (degrees) between the player's facing and the way to `point`; 0 when the two
    // are too short to tell.
    float AngleTo(glm::vec2 point) const;

protected:
    virtual void OnGoalEnter(CarryGoal&) {}
    virtual void OnGoalStay(CarryGoal&) {}
    // Any other trigger the player enters.
    virtual void OnOtherTriggerEnter(engine::Collider2D&) {}
    const framework::MatchContext* match() const { return match_; }

private:
    const framework::MatchContext* match_ = nullptr;
    ICarryable* carried_ = nullptr;
};

// The points result: the seats ordered by points ascending, equal points keeping seat order;
// each seat scores its position (0-3) and the last one (most points, the highest seat among
// equals) wins.
struct PointsResult {
    std::vector<int> scores;
    int winner = 3;
};
PointsResult RankByPoints(const std::array<int, 4>& points);
// True when two or more seats share the most points. The carrying games play such a lead off
// for a while before the higher seat takes it, so that no seat wins by its number alone.
bool LeadIsShared(const std::array<int, 4>& points);

}  // namespace minigames::carry
