/*
 * Holds the things tanks meet in an arena: flags, goals, lasers, cannons and boxes. Flags and
 * goals react to trigger contacts and leave the decision to the tank through TakeItem. Lasers and
 * cannons work in fixed steps, asking the controller whether an enemy is near before they query
 * the physics world. OnEnable puts lasers, cannons and boxes back to their starting state, so
 * showing an arena again starts them afresh.
 */
#include "minigames/capture_flag/CaptureFlagHazards.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>
#include <span>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Bullet.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/Poolers.h"
#include "minigames/capture_flag/CaptureFlagController.h"
#include "minigames/capture_flag/CaptureFlagPlayer.h"
#include "minigames/capture_flag/CaptureFlagTuning.h"

namespace minigames {

namespace {

// Read again at each use, so a changed value counts from the next wait, turn or shot. Without a
// controller, Of is given null.
CaptureFlagTuning Tuning(const CaptureFlagController* c) {
    return CaptureFlagTuning::Of(c ? c->context().tuning() : nullptr);
}

// The signed shortest turn from a to b, degrees.
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of b - a, so both corrections are needed: from 170 to -170 it gives
    // -340, and adding 360 makes a turn of 20 instead of nearly a full circle.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

}  // namespace

void Flag::Awake() { startPos = transform().position(); }

void Flag::ResetPos() { ActiveAtPos(startPos); }

// Moved before it is shown, so the flag does not appear for a moment at its old place.
void Flag::ActiveAtPos(glm::vec2 pos) {
    transform().SetPosition(pos);
    gameObject().SetActive(true);
}

void Flag::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* taker = other.gameObject().GetComponent<ITakeFlagable>();
    // Hidden only if the tank accepts it; a refused flag stays for the next one. The controller
    // keeps its pointer and shows it again through CheckFlag.
    if (taker && taker->TakeItem(team, false)) gameObject().SetActive(false);
}

void FlagGoal::OnTriggerEnter2D(engine::Collider2D& other) {
    // The true marks a goal, not a flag: the tank works out whether it carries something to bring
    // home.
    if (auto* taker = other.gameObject().GetComponent<ITakeFlagable>()) taker->TakeItem(team, true);
}

void CaptureFlagLaser::OnEnable() {
    // Makes the next fixed step measure the beam again.
    placed_ = false;
    SetBeam(true);
    StartRoutine(ShowLine());
}

void CaptureFlagLaser::Place() {
    placed_ = true;
    // Cast leaves its end argument alone when nothing is hit, so these full-reach points stand if
    // there is no wall.
    glm::vec2 top = transform().position() + glm::vec2(0.0f, REACH);
    glm::vec2 bottom = transform().position() - glm::vec2(0.0f, REACH);
    engine::Collider2D* hit = nullptr;
    Cast({0.0f, 1.0f}, top, hit);
    Cast({0.0f, -1.0f}, bottom, hit);
    beamTop = top;
    beamBottom = bottom;
    if (laserPointFx) laserPointFx->SetPosition(top);
    if (laserPointFx_1) laserPointFx_1->SetPosition(bottom);
    if (line) {
        line->transform().SetPosition((top + bottom) * 0.5f);
        // The sprite is centred between the two ends and stretched to their distance, never below
        // 0.1, so a post squeezed between walls still has a visible beam.
        line->size = {line->size.x, std::max(0.1f, top.y - bottom.y)};
    }
}

// Takes the first entry that qualifies, so it counts on the hits being ordered from the post
// outward. At most 16 are looked at, triggers included.
bool CaptureFlagLaser::Cast(glm::vec2 direction, glm::vec2& end, engine::Collider2D*& hit) const {
    hit = nullptr;
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return false;
    std::array<engine::RaycastHit2D, 16> hits{};
    const uint32_t mask = ~engine::layers::Mask(framework::Layers::BALL_LAYER);
    const int n = world->RaycastAll(transform().position(), direction, REACH, mask, std::span(hits));
    for (int k = 0; k < n; ++k) {
        engine::Collider2D* c = hits[static_cast<std::size_t>(k)].collider;
        if (!c || c->isTrigger()) continue;
        // The post's own base is not in the beam's way.
        if (&c->gameObject() == &gameObject()) continue;
        hit = c;
        end = hits[static_cast<std::size_t>(k)].point;
        return true;
    }
    return false;
}

void CaptureFlagLaser::SetBeam(bool on) {
    isShowLine = on;
    if (line) line->gameObject().SetActive(on);
    if (laserPointFx) laserPointFx->gameObject().SetActive(on);
    if (laserPointFx_1) laserPointFx_1->gameObject().SetActive(on);
}

// OnEnable has already lit the beam, so the cycle begins with the lit wait.
engine::Routine CaptureFlagLaser::ShowLine() {
    while (true) {
        co_await engine::WaitForFixedSeconds(Tuning(controller).captureTimeLaserShow);
        SetBeam(false);
        co_await engine::WaitForFixedSeconds(Tuning(controller).captureTimeWaitSpawnLaser);
        SetBeam(true);
    }
}

void CaptureFlagLaser::FixedUpdate() {
    // Placed on the first step: the arena's walls are all back in the world by then.
    if (!placed_) Place();
    if (!isShowLine) return;
    // The beam only finds an enemy tank that stands on its line: with none there, nothing to cast.
    const glm::vec2 at = transform().position();
    if (controller && !controller->EnemyNear(team, at - glm::vec2(0.0f, REACH), at + glm::vec2(0.0f, REACH),
                                             CaptureFlagController::TANK_REACH))
        return;
    const auto& tags = framework::ObjectTags::Tags();
    for (const glm::vec2 dir : {glm::vec2(0.0f, 1.0f), glm::vec2(0.0f, -1.0f)}) {
        glm::vec2 end{0.0f};
        engine::Collider2D* hit = nullptr;
        // Walls and friendly tanks both stop the ray, so an enemy behind either is spared.
        if (!Cast(dir, end, hit) || !hit->CompareTag(tags.player)) continue;
        auto* tank = hit->gameObject().GetComponent<CaptureFlagPlayer>();
        if (tank && tank->Team() == team) continue;
        // Called on each step the tank stays in the beam, not once per entry; the amount is 0, so
        // the call itself is the hit.
        if (auto* d = hit->gameObject().GetComponent<framework::IDamageable>()) d->TakeDamage(0);
    }
}

void CaptureFlagLaser::Update() {
    flicker_ += time().deltaTime;
    // Opacity swings between 0.6 and 1.0, a little over six times a second.
    if (line) line->color.a = 0.8f + 0.2f * std::sin(flicker_ * 40.0f);
}

void CaptureFlagCanon::Awake() {
    // Must be stored before OnEnable, which turns the head back to this angle.
    if (head) startRotation = head->rotation();
}

void CaptureFlagCanon::OnEnable() {
    target = nullptr;
    isRefreshing = false;
    time = 0.0f;
    timeSpawnPerBullet = 0.0f;
    if (head) head->SetRotation(startRotation);
}

void CaptureFlagCanon::FixedUpdate() {
    // The qualified name is needed because this class has a field called time that hides the
    // inherited function.
    const float dt = engine::Behaviour::time().fixedDeltaTime;
    bool near = false;
    // Only an enemy tank in reach turns the cannon: with none about, nothing to look for.
    const engine::PhysicsWorld* world =
        controller && controller->EnemyNear(team, transform().position(), transform().position(),
                                            REACH + CaptureFlagController::TANK_REACH)
            ? scene().GetSystem<engine::PhysicsWorld>()
            : nullptr;
    if (world) {
        std::array<engine::Collider2D*, 16> found{};
        const int n =
            world->OverlapCircle(transform().position(), REACH, engine::layers::ALL, std::span(found));
        const auto& tags = framework::ObjectTags::Tags();
        for (int k = 0; k < n; ++k) {
            engine::Collider2D* c = found[static_cast<std::size_t>(k)];
            // InTeam compares transforms, so a tank counts as an enemy when it is missing from
            // this team's list.
            if (!c || !c->CompareTag(tags.player) || controller->InTeam(team, &c->transform())) continue;
            // A target already held is kept, so a second tank coming into reach does not pull the
            // head away.
            if (!target) target = &c->transform();
            isRefreshing = false;
            near = true;
        }
    }
    if (near) {
        // Reloading goes on in both branches, so after a quiet spell the cannon can fire on the
        // first step an enemy is in reach.
        timeSpawnPerBullet -= dt;
        Rotate(dt);
        return;
    }
    target = nullptr;
    // Starts the quiet wait once. Seeing an enemy clears the flag, so the next quiet spell gets
    // the full timeRefresh.
    if (!isRefreshing) {
        isRefreshing = true;
        time = timeRefresh;
    }
    RefreshRotate(dt);
    timeSpawnPerBullet -= dt;
}

void CaptureFlagCanon::Rotate(float dt) {
    if (target && head) {
        // Measured from target to cannon because the barrel lies along the head's left side. A
        // target straight to the right gives 180 degrees, which turns that left side toward it.
        const glm::vec2 d = transform().position() - target->position();
        const float wanted = glm::degrees(std::atan2(d.y, d.x));
        const float now = head->rotation();
        // A share of the remaining turn, so the head slows as it closes in: at speed 5 and a step
        // of 0.02 s, a gap of 90 degrees shrinks by 9. The cap of 1 prevents overshooting.
        const float k = std::min(1.0f, dt * Tuning(controller).captureSpeedRotate);
        head->SetRotation(now + DeltaAngle(now, wanted) * k);
    }
    // The shot does not wait for the turn to finish; it leaves along wherever the head points now.
    if (timeSpawnPerBullet <= 0.0f) {
        timeSpawnPerBullet = Tuning(controller).captureTimeCanonSpawnPerBullet;
        SpawnBullet();
    }
}

void CaptureFlagCanon::RefreshRotate(float dt) {
    // Holds the last aim until the wait runs out, then eases back with the same sums as Rotate.
    if (time > 0.0f) {
        time -= dt;
        return;
    }
    if (!head) return;
    const float now = head->rotation();
    const float k = std::min(1.0f, dt * Tuning(controller).captureSpeedRotate);
    head->SetRotation(now + DeltaAngle(now, startRotation) * k);
}

void CaptureFlagCanon::SpawnBullet() {
    if (!controller || !bullet || !controller->context().pools || !head) return;
    controller->context().PlaySound(presentation::SoundType::CapCanonShoot);
    const glm::vec2 left = -head->right();
    const glm::vec2 at = posSpawnBullet ? posSpawnBullet->position() : transform().position();
    // The 90 degrees come off because the bullet's own up axis is its front: a barrel facing right
    // is angle 0, and a bullet turned by -90 has its up axis facing right.
    const float rot = glm::degrees(std::atan2(left.y, left.x)) - 90.0f;
    auto* shot = dynamic_cast<framework::Bullet*>(
        controller->context().pools->GetObject(*bullet, glm::vec3(at, 0.0f), rot));
    // The list handed over is the cannon's own side, not its enemies.
    if (shot) shot->OnShow(controller->TeamList(team));
}

void CaptureFlagBox::OnEnable() {
    count = 3;
    const CaptureFlagTuning t = Tuning(controller);
    // Decided when the box appears, not when it breaks, and drawn again each time it is enabled.
    _existItem = random().Range(0, 100) < t.capturePerCentApearItem;
    if (look) look->color = engine::colors::White;
}

// The amount is ignored: any call is one hit, taking count from 3 to 2, 1 and then 0.
void CaptureFlagBox::TakeDamage(int damage) {
    (void)damage;
    --count;
    // Each hit leaves it a little darker: a box about to break reads as such.
    if (look)
        look->color =
            count == 2 ? engine::Color{0.85f, 0.85f, 0.85f, 1.0f} : engine::Color{0.68f, 0.68f, 0.68f, 1.0f};
    if (count > 0) return;
    gameObject().SetActive(false);
    // Without a controller or pools the box still vanishes, but leaves neither item nor effect.
    framework::Poolers* pools = controller ? controller->context().pools : nullptr;
    if (!pools) return;
    const glm::vec3 at(transform().position(), 0.0f);
    if (_existItem && item) pools->GetObject(*item, at, 0.0f);
    if (boxFx) pools->GetObject(*boxFx, at, 0.0f);
}

}  // namespace minigames
