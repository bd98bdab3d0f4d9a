/*
 * Moves a target along a repeating vertical path and turns hits into points for the seat that owns
 * the ball. Height is a pure function of the time into the cycle, so the fixed step, a restart and
 * a look ahead all agree. Setup picks the points and cycle length by kind, and Restart scales its
 * share by that length. The splash fades separately on frame time.
 */
#include "minigames/paint_ball/PaintTarget.h"

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "minigames/paint_ball/PaintBallController.h"

namespace minigames {

namespace {
constexpr float SPLASH_SECONDS = 0.45f;
}

void PaintTarget::Setup() {
    const core::Configs* tuning = controller ? controller->context().tuning() : nullptr;
    const float base = tuning ? tuning->paintTimeTargetMove : 4.0f;
    switch (type) {
        case PaintType::Low:
            score = tuning ? tuning->paintScoreTarget1 : 10;
            timeMove = base;
            break;
        case PaintType::Middle:
            score = tuning ? tuning->paintScoreTarget2 : 20;
            // Dividing shortens the cycle: with the fallback values, 4 / 1.5 gives about 2.67 s
            // here and 4 / 2 gives 2 s for the high kind.
            timeMove = base / (tuning ? tuning->paintMultiplyTarget2 : 1.5f);
            break;
        case PaintType::High:
            score = tuning ? tuning->paintScoreTarget3 : 30;
            timeMove = base / (tuning ? tuning->paintMultiplyTarget3 : 2.0f);
            break;
    }
    // HeightAt and verticalSpeed divide by this, so it has to stay above zero whatever the tuning
    // says.
    timeMove = std::max(0.2f, timeMove);
}

void PaintTarget::Restart(float share) {
    seconds_ = std::clamp(share, 0.0f, 1.0f) * timeMove;
    const glm::vec2 p = transform().position();
    transform().SetPosition({p.x, HeightAt(seconds_, timeMove)});
}

// With a cycle of 4 s the height is 2 at 1 s, 0 at 2 s, -2 at 3 s and -1 at 3.5 s.
float PaintTarget::HeightAt(float seconds, float cycle) {
    const float t = std::fmod(std::max(0.0f, seconds), cycle) / cycle;
    if (t < 0.25f) return TRAVEL * (t / 0.25f);
    if (t < 0.75f) return TRAVEL - 2.0f * TRAVEL * ((t - 0.25f) / 0.5f);
    return -TRAVEL + TRAVEL * ((t - 0.75f) / 0.25f);
}

float PaintTarget::verticalSpeed() const {
    const float t = std::fmod(seconds_, timeMove) / timeMove;
    // One cycle covers four times TRAVEL, so a 4 s cycle moves at 2 units a second, negative
    // during the middle half.
    const float speed = 4.0f * TRAVEL / timeMove;
    return t >= 0.25f && t < 0.75f ? -speed : speed;
}

void PaintTarget::TakeDamage(framework::PlayerType owner) { ExcutePaintTarget(owner); }

void PaintTarget::ExcutePaintTarget(framework::PlayerType owner) {
    if (!controller) return;
    controller->CheckScore(static_cast<int>(owner), score);
    if (splash && controller->context().profile) {
        splash->color = controller->context().profile->GetColorPlayer(static_cast<int>(owner));
        splash->gameObject().SetActive(true);
        // Zero starts the fade over, so a new hit during a splash shows the new seat's colour from
        // full strength.
        splashAge_ = 0.0f;
    }
}

void PaintTarget::FixedUpdate() {
    seconds_ += time().fixedDeltaTime;
    const glm::vec2 p = transform().position();
    transform().SetPosition({p.x, HeightAt(seconds_, timeMove)});
}

void PaintTarget::Update() {
    // A negative age means no splash is running. Halfway through, k is 0.5, which gives a scale of
    // 0.95 and an alpha of 0.5.
    if (splashAge_ < 0.0f || !splash) return;
    splashAge_ += time().deltaTime;
    const float k = std::min(1.0f, splashAge_ / SPLASH_SECONDS);
    splash->transform().SetLocalScale(glm::vec2(0.7f + 0.5f * k));
    splash->color.a = 1.0f - k;
    if (k >= 1.0f) {
        splash->gameObject().SetActive(false);
        splashAge_ = -1.0f;
    }
}

}  // namespace minigames
