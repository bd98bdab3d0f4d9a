#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Light2D;
}

namespace framework {
struct MatchContext;
}

namespace minigames {

// Lightning over the dark arena: while shown, the light stays off for 5 s, then flashes twice
// (on, off, on, each timeLightShow long) with a thunder clap, and again. Disabling the
// component ends the flashes at the next pass.
class GhostAttackLight : public engine::Behaviour {
public:
    engine::Light2D* light = nullptr;
    const framework::MatchContext* context = nullptr;
    float maxIntensity = 7.5f;
    float timeLightShow = 0.2f;
    static constexpr float TIME_BETWEEN_FLASHES = 5.0f;

    void Awake() override;
    // True while a flash lights the arena.
    bool IsFlashing() const;
    void OnEnable() override;

private:
    engine::Routine ShowLight();
};

}  // namespace minigames
