#pragma once
#include <glm/vec2.hpp>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "framework/ai/TargetChoice.h"

namespace engine {
class Collider2D;
class PhysicsWorld;
}  // namespace engine

namespace minigames {

class TankPlayer;

// The computer seat of a tank game, acting only through the seat's button.
//
// Easy is the tank games' plain rule: each fixed step while no press is under way it looks ten
// units straight ahead, and an enemy there starts a press after a reaction of 1-2 s; besides, it
// presses now and then on its own (every 1-5 s). A press is held for 0-3 s.
//
// Normal and Hard pick a goal the way a person would (a tank to shoot, a place to drive to),
// watch their own tank spin and press when it will face the goal once their reaction time has
// passed, then hold while the drive is worth it. They steer around walls they can see and leave
// a tap short when it only has to fire.
class TankAI : public engine::Behaviour {
public:
    static constexpr float LOOK_AHEAD = 10.0f;
    // A shot's speed: one push of 300 on a 0.8 kg shell over one 0.02 s step.
    static constexpr float SHOT_SPEED = 7.5f;
    static constexpr float TAP_SECONDS = 0.1f;
    static constexpr float MAX_HOLD = 3.0f;
    // How far a press lands off its moment, as a share of the reaction time.
    // A shot at a spinning, moving tank is harder to time than a drive, which a person also
    // corrects by letting go when it heads off.
    static constexpr float TIMING_JITTER = 0.8f;
    static constexpr float DRIVE_JITTER = 0.4f;
    // A drive that heads this far off its way is let go and tried again (degrees).
    static constexpr float OFF_COURSE = 40.0f;

    TankPlayer* tank = nullptr;
    // A press is in progress.
    bool isTabbing = false;
    // Seconds until the next press made without a target; 0 when the component is added.
    float timePerTab = 0.0f;

    // A press that a destruction interrupted ends when the tank comes back.
    void OnEnable() override;
    void FixedUpdate() override;

    // Press after `timeDelay` seconds, hold, release.
    void Tab(float timeDelay);
    // Releases the button and ends the press.
    void UnTab();

    core::ComputerLevel Level() const;

protected:
    // What a better computer wants now: a point to face, and whether to drive there (else the
    // press is a short tap that fires).
    struct Goal {
        glm::vec2 point{0.0f};
        bool drive = false;
    };
    // A collider the look-ahead ray found worth shooting at: a tank (games narrow it to enemies).
    virtual bool IsEnemy(const engine::Collider2D& collider) const;
    // The game's choice of goal for Normal and Hard; false: nothing worth a press.
    virtual bool ChooseGoal(Goal& goal);
    // True when driving from `from` along the segment to `to` runs into danger a person would
    // see (a game adds its hazards); walls are tested by the caller.
    virtual bool Dangerous(glm::vec2 from, glm::vec2 to) const;
    // Answers a game can give without the physics world; each must be exactly what the cast or
    // the overlap would find, or the default. True: nothing solid but this tank lies along the
    // ray (it is not cast). False: no tank worth a shot (IsEnemy) stands within `room` of the
    // segment a-b (nothing is looked for). By default everything is asked of the world.
    virtual bool SurelyClear(glm::vec2 from, glm::vec2 direction, float length) const;
    virtual bool EnemyMayBeNear(glm::vec2 a, glm::vec2 b, float room) const;

    // The first solid collider (not a trigger, not this tank) along a ray; null when none.
    const engine::Collider2D* FirstSolid(glm::vec2 from, glm::vec2 direction, float length,
                                         float* distance) const;
    // True when nothing solid stands between the tank and `point` except `target` itself.
    bool ClearLine(glm::vec2 point, const engine::Collider2D* target) const;
    // The nearest enemy tank this tank can see (nothing solid in between), or null.
    TankPlayer* NearestVisibleEnemy(float maxDistance) const;

private:
    enum class Phase { Look, Waiting, Holding };
    void EasyStep(float dt);
    void SmartStep(float dt);
    // A direction toward `point` that avoids walls and dangers close ahead.
    glm::vec2 Steer(glm::vec2 point) const;
    engine::Routine ITab(float timeDelay);

    Phase phase_ = Phase::Look;
    float timer_ = 0.0f;
    float wantedAngle_ = 0.0f;
    bool haveGoal_ = false;
    Goal goal_;
    framework::ai::DecisionTimer decide_;
    bool started_ = false;
};

}  // namespace minigames
