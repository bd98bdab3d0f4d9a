#include "minigames/shockwave/ShockWaveAIPlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "minigames/shockwave/ShockWaveBox.h"
#include "minigames/shockwave/ShockWaveController.h"
#include "minigames/shockwave/ShockWavePlayer.h"

namespace minigames {

namespace {
constexpr float ARRIVED = 0.1f;
constexpr float MAX_DISTANCE = 50.0f;
constexpr float MAX_REACTION = 1.0f;
}  // namespace

void ShockWaveAIPlayer::Begin(ShockWaveController& controller) {
    posNearest = nullptr;
    isAllowMove = false;
    stick = glm::vec3(0.0f);
    StopRoutine(reactCt_);
    warning_ =
        controller.OnWarning.Subscribe([this](const std::vector<ShockWaveBox*>& boxes) { CheckPos(boxes); });
}

void ShockWaveAIPlayer::OnDisable() {
    warning_.Disconnect();
    stick = glm::vec3(0.0f);
}

void ShockWaveAIPlayer::CheckPos(const std::vector<ShockWaveBox*>& shockWaveBoxes) {
    saves_.assign(shockWaveBoxes.begin(), shockWaveBoxes.end());
    StopRoutine(reactCt_);
    reactCt_ = StartRoutine(IReact(computerRandom().Range(0.0f, MAX_REACTION)));
}

engine::Routine ShockWaveAIPlayer::IReact(float delay) {
    co_await engine::WaitForFixedSeconds(delay);
    const glm::vec2 at = transform().position();
    const ShockWaveBox* nearest = nullptr;
    float best = MAX_DISTANCE;
    for (const ShockWaveBox* b : saves_) {
        const float d = glm::length(b->transform().position() - at);
        if (d < best) {
            best = d;
            nearest = b;
        }
    }
    posNearest = nearest;
}

void ShockWaveAIPlayer::FixedUpdate() {
    if (!posNearest) {
        stick = glm::vec3(0.0f);
        return;
    }
    const glm::vec2 d = posNearest->transform().position() - transform().position();
    const float distance = glm::length(d);
    if (isAllowMove && distance < ARRIVED) {
        isAllowMove = false;
        stick = glm::vec3(0.0f);
    } else if (distance > ARRIVED) {
        isAllowMove = true;
        stick = glm::vec3(d / distance, 0.0f);
    }
}

}  // namespace minigames
