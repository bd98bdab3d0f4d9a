/*
 * Runs a repeating lightning cycle on a 2D light from a coroutine started on each enabling, and
 * tells from the light's intensity whether a flash is on.
 */
#include "minigames/ghost_attack/GhostAttackLight.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "framework/MatchContext.h"

namespace minigames {

void GhostAttackLight::Awake() {
    if (!light) light = gameObject().GetComponent<engine::Light2D>();
}

// The dark gap between the two flashes reads as false, because intensity is 0 then.
bool GhostAttackLight::IsFlashing() const { return light && light->intensity > 0.0f && isActiveAndEnabled(); }

void GhostAttackLight::OnEnable() { StartRoutine(ShowLight()); }

// With the default times one pass lasts 5 + 3 x 0.2 = 5.6 s.
engine::Routine GhostAttackLight::ShowLight() {
    while (true) {
        if (!enabled() || !light) co_return;
        light->intensity = 0.0f;
        co_await engine::WaitForFixedSeconds(TIME_BETWEEN_FLASHES);
        if (context) context->PlaySound(presentation::SoundType::Thunder);
        light->intensity = maxIntensity;
        co_await engine::WaitForFixedSeconds(timeLightShow);
        light->intensity = 0.0f;
        co_await engine::WaitForFixedSeconds(timeLightShow);
        light->intensity = maxIntensity;
        co_await engine::WaitForFixedSeconds(timeLightShow);
    }
}

}  // namespace minigames
