/*
 * Runs the lit stick: its countdown, who holds it, its warning pulse and the blast. OnShow readies
 * a pooled stick, ChangeCurrentPlayer moves it between players, and Update burns the fuse until
 * Explosive ends the round for the holder. Once isDisabled is set, passes, updates and further
 * blasts do nothing until OnShow clears it.
 */
#include "minigames/dynamite/Dynamite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/dynamite/DynamiteController.h"
#include "minigames/dynamite/DynamitePlayer.h"

namespace minigames {

namespace {
// The warning animation: the stick swells and glows red three times a second.
constexpr float WARNING_PERIOD = 0.33f;
}  // namespace

void Dynamite::OnShow() {
    const core::DynamiteConfigs c = controller ? controller->Tuning() : core::DynamiteConfigs{};
    timeWaitBag = c.timeWaitBag;
    // ShowFuse divides by this, so a fuse of zero or less falls back to 1.
    fuseFull_ = c.timeWaitBag > 0.0f ? c.timeWaitBag : 1.0f;
    timeWarning = c.timeWarning;
    isDisabled = false;
    currentPlayer = nullptr;
    previous_ = nullptr;
    sincePass_ = PASS_BACK_GRACE;
    warning_ = false;
    warningTime_ = 0.0f;
    transform().SetLocalScale(glm::vec2(1.0f));
    if (glow) glow->gameObject().SetActive(false);
    ShowFuse();
}

bool Dynamite::ChangeCurrentPlayer(DynamitePlayer* player) {
    if (isDisabled || !player || player == currentPlayer) return false;
    // Only the last holder is held off, and only for the grace time; a third player can take the
    // stick at once.
    if (player == previous_ && sincePass_ < PASS_BACK_GRACE) return false;
    DynamitePlayer* old = currentPlayer;
    // The old holder lets go before currentPlayer changes, so two players never both count as
    // holding it through this call.
    if (old) old->UnSelectDynamite();
    previous_ = old;
    sincePass_ = 0.0f;
    currentPlayer = player;
    return true;
}

void Dynamite::Explosive() {
    if (isDisabled) return;
    // Set before anything else, so a call made from the steps below cannot set off a second blast.
    isDisabled = true;
    DynamitePlayer* holder = currentPlayer;
    const glm::vec2 at = transform().position();
    // The holder is released and the stick hidden before OnDeath runs, so whatever that starts
    // finds nobody holding it.
    if (holder) holder->UnSelectDynamite();
    currentPlayer = nullptr;
    gameObject().SetActive(false);
    if (controller) {
        const framework::MatchContext& c = controller->context();
        if (explosionFx && c.pools) c.pools->GetObject(*explosionFx, glm::vec3(at, 0.0f), 0.0f);
        if (holder) holder->OnDeath();
        c.PlaySound(presentation::SoundType::DynamiteExplode);
    } else if (holder) {
        holder->OnDeath();
    }
}

void Dynamite::Update() {
    if (isDisabled) return;
    const float dt = time().deltaTime;
    sincePass_ += dt;
    if (timeWaitBag > 0.0f) {
        timeWaitBag -= dt;
    } else {
        // The blast comes on the update after the fuse reaches zero, so one frame is drawn with
        // the ring empty.
        Explosive();
        return;
    }
    if (!warning_ && timeWaitBag <= timeWarning) warning_ = true;
    if (warning_) {
        // "DynamiteWarning", restarted each time it ends, until the blast.
        warningTime_ += dt;
        const float phase = std::fmod(warningTime_, WARNING_PERIOD) / WARNING_PERIOD;
        // The cosine makes a smooth swell from 0 to 1 and back: halfway through the period, at
        // 0.165 seconds, pulse is 1 and the stick is 1.25 times its size.
        const float pulse = 0.5f - 0.5f * std::cos(phase * 6.2831853f);
        transform().SetLocalScale(glm::vec2(1.0f + 0.25f * pulse));
        if (glow) {
            glow->gameObject().SetActive(true);
            glow->color.a = 0.35f + 0.65f * pulse;
        }
    }
    ShowFuse();
}

void Dynamite::ShowFuse() {
    // One spark a second left; the last one burns down smoothly so the ring never stands still.
    const float left = std::max(timeWaitBag, 0.0f) / fuseFull_ * static_cast<float>(FUSE_PIPS);
    for (int i = 0; i < FUSE_PIPS; ++i) {
        engine::SpriteRenderer* p = pips[static_cast<std::size_t>(i)];
        if (!p) continue;
        // With a 10 second fuse and 3.4 seconds left, sparks 0 to 2 are full, spark 3 has k = 0.4
        // and alpha 0.61, and the rest are hidden. Each spark is a tenth of the full fuse,
        // whatever its length.
        const float k = std::clamp(left - static_cast<float>(i), 0.0f, 1.0f);
        p->gameObject().SetActive(k > 0.0f);
        p->color.a = 0.35f + 0.65f * k;
        // Yellow while there is time, orange, then red at the end.
        const float share = left / static_cast<float>(FUSE_PIPS);
        p->color.r = 1.0f;
        // On a 10 second fuse the ring turns orange at 5 seconds left and red at 2.
        p->color.g = share > 0.5f ? 0.9f : share > 0.2f ? 0.6f : 0.25f;
        p->color.b = share > 0.5f ? 0.3f : 0.15f;
    }
}

}  // namespace minigames
