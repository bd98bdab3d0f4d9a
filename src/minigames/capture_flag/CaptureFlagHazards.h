#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"
#include "framework/IDamageable.h"
#include "minigames/shared/tanks/TankPieces.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
class Transform;
struct Prefab;
}  // namespace engine

namespace minigames {

class CaptureFlagController;

// A flag on its stand, or lying where its carrier was destroyed. `team` is the side it belongs
// to: only the other team can take it.
class Flag : public engine::Behaviour {
public:
    glm::vec2 startPos{0.0f};
    framework::PlayerTeam team = framework::PlayerTeam::TeamRed;

    void Awake() override;
    // Shown at its stand.
    void ResetPos();
    // Shown where it fell.
    void ActiveAtPos(glm::vec2 pos);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A team's goal area: a tank of that team carrying a flag into it wins.
class FlagGoal : public engine::Behaviour {
public:
    framework::PlayerTeam team = framework::PlayerTeam::TeamBlue;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A laser post of a team: its vertical beam runs from the wall above to the wall below, on for
// 3 s and off for 1 s, and destroys an enemy tank in it (a shield takes one step of beam).
class CaptureFlagLaser : public engine::Behaviour {
public:
    static constexpr float REACH = 10.0f;

    CaptureFlagController* controller = nullptr;
    framework::PlayerTeam team = framework::PlayerTeam::TeamBlue;
    // The beam and the sparks at its two ends.
    engine::SpriteRenderer* line = nullptr;
    engine::Transform* laserPointFx = nullptr;
    engine::Transform* laserPointFx_1 = nullptr;
    bool isShowLine = false;
    // Where the beam ends, once placed.
    glm::vec2 beamTop{0.0f};
    glm::vec2 beamBottom{0.0f};

    void OnEnable() override;
    void FixedUpdate() override;
    // A flicker of the beam (looks only).
    void Update() override;

private:
    engine::Routine ShowLine();
    void SetBeam(bool on);
    // Puts the beam's ends where the rays meet the walls above and below.
    void Place();
    bool placed_ = false;
    // The first solid thing (or tank) the ray meets; triggers (flags, shots, items) let it through.
    bool Cast(glm::vec2 direction, glm::vec2& end, engine::Collider2D*& hit) const;
    float flicker_ = 0.0f;
};

// A turret of a team: it turns toward enemy tanks within reach and fires at them every 0.5 s,
// then after a quiet spell turns back to where it started.
class CaptureFlagCanon : public engine::Behaviour {
public:
    static constexpr float REACH = 2.0f;

    CaptureFlagController* controller = nullptr;
    framework::PlayerTeam team = framework::PlayerTeam::TeamBlue;
    const engine::Prefab* bullet = nullptr;
    engine::Transform* posSpawnBullet = nullptr;
    // The part that turns (the base stays put).
    engine::Transform* head = nullptr;
    engine::Transform* target = nullptr;
    float timeSpawnPerBullet = 0.0f;
    float startRotation = 0.0f;
    float timeRefresh = 3.0f;
    float time = 0.0f;
    bool isRefreshing = false;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Rotate(float dt);
    void RefreshRotate(float dt);
    void SpawnBullet();
};

// A wooden box (the third arena only): three hits break it, and one box in about seven holds a
// power-up.
class CaptureFlagBox : public engine::Behaviour, public framework::IDamageable {
public:
    int count = 3;
    bool _existItem = false;
    const engine::Prefab* item = nullptr;
    const engine::Prefab* boxFx = nullptr;
    CaptureFlagController* controller = nullptr;
    engine::SpriteRenderer* look = nullptr;

    void OnEnable() override;
    void TakeDamage(int damage) override;
};

// Capture Flag's power-up: the tank games' item, lying until taken.
using CaptureFlagItem = TankItem;

}  // namespace minigames
