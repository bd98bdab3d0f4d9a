#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"
#include "framework/IDamageable.h"

namespace engine {
class SpriteRenderer;
}

namespace minigames {

class PaintBallController;

enum class PaintType { Low = 0, Middle = 1, High = 2 };

// A target moving up and down through the middle: to y 2 in a quarter of its cycle, to -2 in
// half, home in the last quarter, without end. Every hit pays its points to the ball's seat; a
// target is never used up. The faster kinds pay more.
class PaintTarget : public engine::Behaviour, public framework::IDamageableOwned<framework::PlayerType> {
public:
    static constexpr float TRAVEL = 2.0f;

    PaintBallController* controller = nullptr;
    PaintType type = PaintType::Low;
    int score = 10;
    float timeMove = 4.0f;
    // Half the target's height, for aiming.
    float halfHeight = 0.45f;
    // A splash in the colour of the last seat that hit it (looks).
    engine::SpriteRenderer* splash = nullptr;

    // The kind's points and cycle from the tuning.
    void Setup();
    // Starts the cycle `share` (0-1) of the way through.
    void Restart(float share);
    // The height `seconds` into the cycle.
    static float HeightAt(float seconds, float timeMove);
    // Where it will be `ahead` seconds from now, and how fast it moves now (units a second).
    float HeightIn(float ahead) const { return HeightAt(seconds_ + ahead, timeMove); }
    float verticalSpeed() const;

    void TakeDamage(framework::PlayerType owner) override;
    void ExcutePaintTarget(framework::PlayerType owner);

    void FixedUpdate() override;
    void Update() override;

private:
    float seconds_ = 0.0f;
    float splashAge_ = -1.0f;
};

}  // namespace minigames
