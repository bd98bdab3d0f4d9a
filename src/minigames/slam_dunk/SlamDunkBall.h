#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "minigames/shared/Carry.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

namespace minigames {

class SlamDunkController;

// A ball of the court (tag "Ball"). At rest it lies on the ball layer, where players push it and
// take it face first; thrown, it flies over everyone on the flying layer, bigger and drawn on top,
// until it slows below LAND_SPEED. Flying through the basket it is pulled through the hoop for
// DUNK_SECONDS, then flies on, and scores if it was thrown from the lit spot.
class SlamDunkBall : public engine::Behaviour, public carry::ICarryable {
public:
    static constexpr float THROW_FORCE = 300.0f;
    static constexpr float LAND_SPEED = 2.0f;
    static constexpr float FLIGHT_SCALE = 1.1f;
    static constexpr float DUNK_SECONDS = 0.2f;
    static constexpr int FLIGHT_ORDER = 3;

    SlamDunkController* controller = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    engine::SpriteRenderer* spriteRenderer = nullptr;
    // The ring under a flying ball in its thrower's colour: solid when the throw can score.
    engine::SpriteRenderer* mark = nullptr;
    float sizeBall = 0.7f;
    float minSize = 0.7f;
    // Drag while flying and while rolling on the floor.
    float flightDrag = 1.2f;
    float restDrag = 3.0f;
    bool isValidPos = false;
    glm::vec3 startPos{0.0f};
    int type = 0;
    bool isOwned = false;

    // Back to its start spot, at rest and nobody's.
    void ResetPos();
    // The throw: shown at `pos`, flying along `dirActive`.
    void ActiveAtPos(glm::vec3 pos, glm::vec2 dirActive, bool validPos);
    // Through the hoop at `pos`.
    void CheckBasket(glm::vec2 pos);

    bool IsFlying() const;
    bool IsDunking() const { return dunkLeft_ > 0.0f; }

    void OnTaken() override;
    void ActiveAtPos(glm::vec3 pos) override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Land();
    float dunkLeft_ = 0.0f;
    // Thrown since the last physics step: the throw's force has not moved it yet.
    bool thrown_ = false;
    glm::vec2 dunkFrom_{0.0f};
    glm::vec2 dunkTo_{0.0f};
    glm::vec2 savedVelocity_{0.0f};
};

// The basket (its "Goal" area): it slides along x without end, to -reach, over to +reach and
// back to the middle, with linear easing over dunkTimeBasketMove seconds in all.
class SlamDunkBasket : public engine::Behaviour {
public:
    SlamDunkController* controller = nullptr;
    float reach = 2.8f;
    float y = 0.0f;
    // The radius of its "Goal" area.
    float radius = 0.45f;
    engine::Rigidbody2D* rb = nullptr;

    // Back to the middle, its run starting over.
    void Refresh();
    void FixedUpdate() override;
    // Where the slide puts the basket `seconds` into its run.
    glm::vec2 PositionAt(float seconds) const;
    // Its speed now (world units a second).
    glm::vec2 Velocity() const;

private:
    float Cycle() const;
    float clock_ = 0.0f;
};

}  // namespace minigames
