#include "minigames/alive/AlivePlayer.h"

#include <glm/geometric.hpp>

#include <array>
#include <span>

#include "core/AliveConfigs.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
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

bool AliveAI::ChooseGoal(Goal& goal) {
    if (!tank) return false;
    // A power-up close by is worth the drive first.
    if (const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>()) {
        std::array<engine::Collider2D*, 8> found{};
        const glm::vec2 at = tank->transform().position();
        const int n = world->OverlapCircle(
            at, ITEM_RANGE, engine::layers::Mask(framework::Layers::ITEM_LAYER), std::span(found));
        for (int k = 0; k < n; ++k) {
            const engine::Collider2D* c = found[static_cast<std::size_t>(k)];
            if (!c || !c->CompareTag(framework::ObjectTags::Tags().item) ||
                !ClearLine(c->transform().position(), c))
                continue;
            goal.point = c->transform().position();
            goal.drive = true;
            return true;
        }
    }
    if (tank->NumberBullets() > 0 && NearestVisibleEnemy(SHOOT_RANGE) && TankAI::ChooseGoal(goal))
        return true;
    // Nobody in sight (or no shots left): close in on the nearest tank still in.
    const AlivePlayer* self = static_cast<const AlivePlayer*>(tank);
    if (!self->controller) return false;
    const AlivePlayer* nearest = nullptr;
    float best = 1e9f;
    for (const AlivePlayer* p : self->controller->alivePlayers) {
        if (p == self || p->isDeath) continue;
        const float d = glm::length(p->transform().position() - tank->transform().position());
        if (d < best) {
            best = d;
            nearest = p;
        }
    }
    if (!nearest) return false;
    goal.point = nearest->transform().position();
    goal.drive = true;
    return true;
}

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
