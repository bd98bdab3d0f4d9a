#include "minigames/alive/AlivePlayer.h"

#include "core/AliveConfigs.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/MatchContext.h"
#include "framework/Poolers.h"
#include "minigames/alive/AliveController.h"

namespace minigames {

namespace {
const core::AliveConfigs& Tuning(const framework::MatchContext* match) {
    static const core::AliveConfigs defaults;
    const core::Configs* c = match ? match->tuning() : nullptr;
    return c ? c->_aliveConfigs : defaults;
}
}  // namespace

void AlivePlayer::OnShow(AliveController* owner, bool isPlayerControl, framework::PlayerType type) {
    controller = owner;
    const framework::MatchContext* context = owner ? &owner->context() : nullptr;
    const core::AliveConfigs& t = Tuning(context);
    // Alive starts every match spinning the same way.
    speedRotate = t.speed;
    ResetTank(context, type, isPlayerControl, t.numberMaxBullet, t.speed);
    dataPlayer.score = 0;
    hitsTaken = 0;
}

void AlivePlayer::TakeDamage(int damage) {
    (void)damage;
    if (isDeath) return;
    ++hitsTaken;
    if (IsShield()) {
        SetIsShield(false);
        return;
    }
    gameObject().SetActive(false);
    OnDeath();
}

void AlivePlayer::OnDeath() {
    PlayerBase::OnDeath();
    if (deathFx && match && match->pools)
        match->pools->GetObject(*deathFx, glm::vec3(transform().position(), 0.0f), 0.0f);
    isDeath = true;
    StopAllRoutines();
    if (controller) controller->CheckWin(seat());
}

std::vector<engine::Transform*>& AlivePlayer::ShotIgnores() {
    volley_.clear();
    volley_.push_back(&transform());
    return volley_;
}

float AlivePlayer::ReloadSeconds() const { return Tuning(match).timeLoadBullet; }
int AlivePlayer::ReloadedBullets() const { return Tuning(match).numberMaxBullet; }

void AlivePlayer::PowerUpLook(TypeItem type) {
    (void)type;
    if (!powerFx || !match || !match->pools) return;
    if (framework::PoolItem* fx = match->pools->GetObject(*powerFx, &transform()))
        fx->transform().SetLocalPosition({0.0f, 0.0f});
}

TankAI& AlivePlayer::EnsureBot() {
    if (auto* ai = gameObject().GetComponent<AliveAI>()) return *ai;
    return gameObject().AddComponent<AliveAI>();
}

}  // namespace minigames
