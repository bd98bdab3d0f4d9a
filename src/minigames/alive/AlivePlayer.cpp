/*
 * Holds Alive's tank rules and two ways of playing a seat without a person. A hit enters at
 * TakeDamage, which spends a shield or leads to OnDeath and from there to the controller's
 * CheckWin. AliveAI picks goals for the shared tank AI, while AliveSimplePlayer issues timed taps;
 * both find opponents through the controller's alivePlayers list, where destroyed tanks remain and
 * have to be skipped.
 */
#include "minigames/alive/AlivePlayer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>
#include <limits>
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
    // Static because the function returns a reference, which has to stay valid after the call when
    // there is no tuning.
    static const core::AliveConfigs defaults;
    const core::Configs* c = match ? match->tuning() : nullptr;
    return c ? c->_aliveConfigs : defaults;
}
}  // namespace

// Tries three goals in order: a power-up with a clear line to it, a shot at a visible enemy, then
// a drive toward the nearest living tank. Returns false without a tank or when nobody is left to
// chase.
bool AliveAI::ChooseGoal(Goal& goal) {
    if (!tank) return false;
    // A power-up close by is worth the drive first.
    if (const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>()) {
        // At most eight overlaps are looked at, and the first suitable item is taken, not the
        // nearest.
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
    // The ammunition and range tests come first, so the shared aiming rule is asked only when a
    // shot is possible; otherwise control falls through to the chase below.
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
    // Counted ahead of the shield's early return; after it, blocked hits would be lost to the
    // time-limit ranking.
    ++hitsTaken;
    if (IsShield()) {
        SetIsShield(false);
        return;
    }
    gameObject().SetActive(false);
    OnDeath();
}

// The burst is an object of its own from the pool, so it can show although TakeDamage has already
// hidden the tank. CheckWin comes last, once the tank is marked dead and its routines are stopped,
// because it may finish the match.
void AlivePlayer::OnDeath() {
    PlayerBase::OnDeath();
    if (deathFx && match && match->pools)
        match->pools->GetObject(*deathFx, glm::vec3(transform().position(), 0.0f), 0.0f);
    isDeath = true;
    StopAllRoutines();
    if (controller) controller->CheckWin(seat());
}

std::vector<engine::Transform*>& AlivePlayer::ShotIgnores() {
    // The same vector is reused, so a reference kept from an earlier press sees its list replaced
    // here.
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
    // A pooled tank may already carry a bot from an earlier match; it is reused instead of adding
    // a second.
    if (auto* ai = gameObject().GetComponent<AliveAI>()) return *ai;
    return gameObject().AddComponent<AliveAI>();
}

namespace {

// Degrees between where the tank points (its right axis) and `point`.
float OffFacing(const TankPlayer& tank, glm::vec2 point) {
    const glm::vec2 right = tank.transform().right();
    const glm::vec2 to = point - tank.transform().position();
    // The atan2 of cross and dot product gives a signed angle, positive counter-clockwise. Facing
    // (1, 0) with the target at offset (1, 1) gives 45.
    return glm::degrees(std::atan2(right.x * to.y - right.y * to.x, right.x * to.x + right.y * to.y));
}

class AliveSimplePlayer : public framework::ComputerPlayer {
public:
    AliveSimplePlayer(AlivePlayer& self, AliveController& controller)
        : self_(&self), controller_(&controller) {}
    // A tap takes two calls: one returns pressed and sets down_, the next clears it and returns
    // released. With no shots left or nobody to aim at, nothing is pressed.
    framework::SeatCommand Decide(float) override {
        // A tap (down one step, up the next) each time the spin brings the nearest tank in front.
        if (down_) return down_ = false, framework::SeatCommand{};
        const glm::vec2 me = self_->transform().position();
        const AlivePlayer* nearest = nullptr;
        float best = std::numeric_limits<float>::infinity();
        for (const AlivePlayer* p : controller_->alivePlayers) {
            if (p == self_ || p->isDeath || !p->gameObject().activeInHierarchy()) continue;
            const float d = glm::length(p->transform().position() - me);
            if (d < best) best = d, nearest = p;
        }
        if (!nearest || self_->NumberBullets() <= 0) return {};
        down_ = std::fabs(OffFacing(*self_, nearest->transform().position())) < FACING;
        return {{0.0f, 0.0f}, down_};
    }

private:
    static constexpr float FACING = 6.0f;
    // Both pointers are borrowed; the tank and the controller have to outlive this player.
    AlivePlayer* self_;
    AliveController* controller_;
    bool down_ = false;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeAliveSimplePlayer(framework::MiniGameController& game,
                                                                 int seat) {
    auto* controller = dynamic_cast<AliveController*>(&game);
    // The list is filled by the controller's OnShow. Before that the result is null, as it is for
    // another game or a seat out of range.
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->alivePlayers.size())) return nullptr;
    return std::make_unique<AliveSimplePlayer>(*controller->alivePlayers[static_cast<std::size_t>(seat)],
                                               *controller);
}

}  // namespace minigames
