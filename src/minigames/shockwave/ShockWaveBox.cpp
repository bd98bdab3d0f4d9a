/*
 * Runs one tile's countdown and blast. ShowDanger or ShowSafe sets a flag, a time and a mark;
 * FixedUpdate counts the time down, then hides the safe mark or calls Explode. Explode finds the
 * players over the tile and reports them to the controller, which does the knocking out. Update
 * animates the marks from the flags and the danger countdown and has no say in when the blast
 * comes.
 */
#include "minigames/shockwave/ShockWaveBox.h"

#include <glm/vec3.hpp>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/Poolers.h"
#include "minigames/shockwave/ShockWaveController.h"
#include "minigames/shockwave/ShockWavePlayer.h"

namespace minigames {

void ShockWaveBox::Refresh() {
    isShowDanger = false;
    timeWarning = 0.0f;
    isShowSafe = false;
    timeSafe = 0.0f;
    if (dangerBox) dangerBox->SetActive(false);
    if (safeBox) safeBox->SetActive(false);
}

void ShockWaveBox::ShowDanger(float time) {
    isShowDanger = true;
    timeWarning = time;
    // The floor of 0.01 keeps Update from dividing by zero when time is 0.
    timeTotal = std::max(time, 0.01f);
    if (dangerBox) dangerBox->SetActive(true);
}

void ShockWaveBox::ShowSafe(float time) {
    isShowSafe = true;
    timeSafe = time;
    timeTotal = std::max(time, 0.01f);
    if (safeBox) safeBox->SetActive(true);
}

// Each timer is tested before it is reduced, so the end comes one step after the time is used up:
// with 0.02 s steps, 0.04 s is spent in two steps and the third one explodes. Danger and safe
// tiles given the same time together therefore finish on the same step.
void ShockWaveBox::FixedUpdate() {
    if (isShowSafe) {
        if (timeSafe <= 0.0f) {
            isShowSafe = false;
            if (safeBox) safeBox->SetActive(false);
        }
        timeSafe -= time().fixedDeltaTime;
    }
    if (!isShowDanger) return;
    if (timeWarning <= 0.0f) {
        Explode();
        return;
    }
    timeWarning -= time().fixedDeltaTime;
}

void ShockWaveBox::Explode() {
    const framework::MatchContext* ctx = controller ? &controller->context() : nullptr;
    if (ctx) ctx->PlaySound(presentation::SoundType::ShockWaveExplode);
    const glm::vec2 at = transform().position();
    if (explode && ctx && ctx->pools) ctx->pools->GetObject(*explode, glm::vec3(at, 0.0f), 0.0f);
    // Cleared before the physics world is looked up, so the countdown ends here even when there is
    // no world to ask.
    isShowDanger = false;
    if (dangerBox) dangerBox->SetActive(false);
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    std::array<engine::Collider2D*, 8> hits{};
    const int n =
        world->OverlapBox(at, glm::vec2(blastSize), 360.0f, 1u << framework::Layers::PLAYER_LAYER, hits);
    // Gather first: a player knocked out leaves the physics world at once.
    std::array<ShockWavePlayer*, 8> caught{};
    // Each hit adds one entry at most, so caught, being as large as hits, has room for them.
    int count = 0;
    const engine::Tag player = framework::ObjectTags::Tags().player;
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = hits[static_cast<std::size_t>(i)]->gameObject();
        if (!o.CompareTag(player)) continue;
        ShockWavePlayer* p = o.GetComponent<ShockWavePlayer>();
        // A player with several colliders in the box turns up more than once but is kept once.
        if (p && std::find(caught.begin(), caught.begin() + count, p) == caught.begin() + count)
            caught[static_cast<std::size_t>(count++)] = p;
    }
    // Caught only queues the player; the controller settles the order of the knock-outs in its own
    // FixedUpdate.
    for (int i = 0; i < count; ++i)
        if (controller) controller->Caught(caught[static_cast<std::size_t>(i)]);
}

void ShockWaveBox::Update() {
    // Looks only: the danger marking throbs faster and its fuse shrinks as the blast nears; the
    // safe mark breathes gently.
    if (isShowDanger && dangerSr) {
        // Runs from 1 at the start to 0 at the blast. The clamp matters because the last step can
        // take timeWarning a little below zero.
        const float left = std::clamp(timeWarning / timeTotal, 0.0f, 1.0f);
        const float t = static_cast<float>(time().time);
        // The throb rate climbs from 6 to 24 while the fuse scale falls from 1 to 0.25; at half
        // time they are 15 and 0.625.
        const float rate = 6.0f + (1.0f - left) * 18.0f;
        dangerSr->color.a = 0.82f + 0.18f * std::sin(t * rate);
        if (fuse) fuse->transform().SetLocalScale(glm::vec2(0.25f + 0.75f * left));
    }
    if (isShowSafe && safeSr) {
        const float t = static_cast<float>(time().time);
        const float k = 1.0f + 0.04f * std::sin(t * 5.0f);
        safeBox->transform().SetLocalScale(glm::vec2(k));
    }
}

}  // namespace minigames
