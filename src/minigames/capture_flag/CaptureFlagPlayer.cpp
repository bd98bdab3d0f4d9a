/*
 * Runs a tank in a two-team flag game and the computer seats that steer one. A tank's state lives
 * in few places: the active state of its carried-flag picture says whether it has the flag, and
 * driveDelay times its pushes between physics steps. Touches come in through TakeItem and hits
 * through TakeDamage; wins, dropped flags and revivals are passed to the controller. The tank AI
 * reads the same controller to pick a goal and to judge lines and dangers, so its back pointer
 * must be set before it can decide. The simple scripted seat needs only the flag, the base and the
 * tank's facing.
 */
#include "minigames/capture_flag/CaptureFlagPlayer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/AliveConfigs.h"
#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerAnimController.h"
#include "framework/Poolers.h"
#include "framework/ai/Aim.h"
#include "minigames/capture_flag/CaptureFlagController.h"
#include "minigames/capture_flag/CaptureFlagHazards.h"
#include "minigames/capture_flag/CaptureFlagTuning.h"

namespace minigames {

namespace {
CaptureFlagTuning Tuning(const framework::MatchContext* match) {
    return CaptureFlagTuning::Of(match ? match->tuning() : nullptr);
}
}  // namespace

// Narrows the base test with BotCheck, so own shots and team-mates drop out. With no
// captureFlagPlayer set, nothing counts as an enemy.
bool CaptureFlagAI::IsEnemy(const engine::Collider2D& collider) const {
    return TankAI::IsEnemy(collider) && captureFlagPlayer &&
           captureFlagPlayer->BotCheck(&collider.transform());
}

// A false answer means only that the line can't be vouched for, which is also the answer while
// there is no controller or the grid is not built. Tanks are tested by the distance of their
// centre from the segment, walls by sweeping the grid with SIGHT_ROOM to spare.
bool CaptureFlagAI::SurelyClear(glm::vec2 from, glm::vec2 direction, float length) const {
    const CaptureFlagPlayer* me = captureFlagPlayer;
    const CaptureFlagController* c = me ? me->controller : nullptr;
    if (!c || !c->solids.built()) return false;
    const glm::vec2 to = from + direction * length;
    // The tanks are the only solids that move; the grid knows the rest.
    for (const CaptureFlagPlayer* p : c->captureFlagPlayers)
        if (p != me && p->gameObject().activeInHierarchy() &&
            SegmentDistance(p->transform().position(), from, to) < CaptureFlagController::TANK_REACH)
            return false;
    return c->solids.SweepClear(from, to, CaptureFlagController::SIGHT_ROOM);
}

// Errs the other way from SurelyClear: without a controller it answers true, so a caller can't
// take missing knowledge for an empty field. TANK_REACH is added to the room because positions are
// tank centres.
bool CaptureFlagAI::EnemyMayBeNear(glm::vec2 a, glm::vec2 b, float room) const {
    const CaptureFlagPlayer* me = captureFlagPlayer;
    const CaptureFlagController* c = me ? me->controller : nullptr;
    if (!c) return true;
    for (const CaptureFlagPlayer* p : c->captureFlagPlayers)
        if (p != me && p->gameObject().activeInHierarchy() && me->BotCheck(&p->transform()) &&
            SegmentDistance(p->transform().position(), a, b) < room + CaptureFlagController::TANK_REACH)
            return true;
    return false;
}

// The order of the tests is the order of priorities: carry the flag home, fight a visible enemy,
// deal with a threat to our flag, fetch theirs, then cover. The first test that fills the goal
// returns; false comes back only without a controller.
bool CaptureFlagAI::ChooseGoal(Goal& goal) {
    const CaptureFlagPlayer* me = captureFlagPlayer;
    const CaptureFlagController* c = me ? me->controller : nullptr;
    if (!c) return false;
    const auto own = static_cast<std::size_t>(me->team);
    if (me->HasFlag()) {
        goal.point = c->bases[own];
        goal.drive = true;
        return true;
    }
    const bool armed = me->NumberBullets() > 0;
    if (armed) {
        if (const TankPlayer* enemy = NearestVisibleEnemy(4.5f)) {
            (void)enemy;
            if (TankAI::ChooseGoal(goal)) return true;
        }
    }
    // An enemy running off with our flag, or closing in on it: the nearer of the two of us goes
    // after it.
    const CaptureFlagPlayer* carrier = nullptr;
    const CaptureFlagPlayer* mate = nullptr;
    // Flags are indexed by the team that captures them, so our own flag sits at the other team's
    // entry and the one we want at flags[own].
    const Flag* ours = c->flags[1 - own];
    const glm::vec2 guard =
        ours && ours->gameObject().activeSelf() ? ours->transform().position() : c->bases[own];
    float closest = THREAT_RADIUS;
    for (const CaptureFlagPlayer* p : c->captureFlagPlayers) {
        if (p == me || !p->gameObject().activeInHierarchy()) continue;
        if (p->team == me->team) {
            mate = p;
            continue;
        }
        if (p->HasFlag()) {
            carrier = p;
            // No distance is below -1, so a nearer enemy later in the list can't displace the one
            // with the flag. An enemy 2.0 from the guard point is picked first, a carrier 9.0 away
            // replaces it, and another enemy at 1.0 then fails 1.0 < -1.
            closest = -1.0f;
        } else if (const float d = glm::length(p->transform().position() - guard); d < closest) {
            carrier = p;
            closest = d;
        }
    }
    if (carrier) {
        const glm::vec2 at = carrier->transform().position();
        const float mine = glm::length(at - me->transform().position());
        // A mate who has the flag is left to bring it home, so this tank goes whatever the
        // distance. On a tie the <= lets this tank go too.
        const bool nearer =
            !mate || mate->HasFlag() || mine <= glm::length(at - mate->transform().position());
        if (nearer) {
            const engine::Collider2D* body = carrier->gameObject().GetComponent<engine::Collider2D>();
            // With shots and a clear line the goal is the lead point for a shot; otherwise the
            // tank drives at the enemy's present position.
            if (armed && ClearLine(at, body)) {
                goal.point = framework::ai::AimPoint(me->transform().position(), at,
                                                     carrier->rb ? carrier->rb->velocity() : glm::vec2(0.0f),
                                                     SHOT_SPEED);
                goal.drive = false;
            } else {
                goal.point = at;
                goal.drive = true;
            }
            return true;
        }
    }
    const Flag* target = c->flags[own];
    if (target && target->gameObject().activeSelf()) {
        goal.point = target->transform().position();
        goal.drive = true;
        return true;
    }
    // A team-mate has the flag: cover it, or fall back toward home.
    if (armed && NearestVisibleEnemy(LOOK_AHEAD) && TankAI::ChooseGoal(goal)) return true;
    // Scaling pulls the point toward the arena's origin: a base at (-5, 0) would give (-3, 0), in
    // front of the base rather than on it.
    goal.point = c->bases[own] * 0.6f;
    goal.drive = true;
    return true;
}

// Tests the straight way between two points against the other team's hazards only. It reads where
// a beam runs, not whether it is burning at the moment.
bool CaptureFlagAI::Dangerous(glm::vec2 from, glm::vec2 to) const {
    const CaptureFlagPlayer* me = captureFlagPlayer;
    const CaptureFlagController* c = me ? me->controller : nullptr;
    if (!c) return false;
    for (const CaptureFlagLaser* l : c->lasers) {
        if (l->team == me->team) continue;
        // A beam is a vertical segment: the way crosses it when the two ends lie either side.
        const float x = l->beamBottom.x;
        // The product is positive only when both ends lie on the same side; an end exactly on the
        // beam gives 0 and goes on to the height test.
        if ((from.x - x) * (to.x - x) > 0.0f) continue;
        // Finds the height at the crossing: from (1, 0) to (3, 4) with the beam at x = 2, t is 0.5
        // and y is 2. A way that is itself vertical would divide by almost zero, so it uses
        // from.y.
        const float t = std::fabs(to.x - from.x) > 1e-4f ? (x - from.x) / (to.x - from.x) : 0.0f;
        const float y = from.y + (to.y - from.y) * t;
        if (y >= l->beamBottom.y - 0.5f && y <= l->beamTop.y + 0.5f) return true;
    }
    for (const CaptureFlagCanon* k : c->cannons)
        if (k->team != me->team && SegmentDistance(k->transform().position(), from, to) < CANNON_BERTH)
            return true;
    return false;
}

// The picture's own active state is the only record of carrying, so showing or hiding it changes
// the rules of play, not just the look.
bool CaptureFlagPlayer::HasFlag() const { return flag && flag->gameObject().activeSelf(); }

// Prepares the tank for a match. The caller must have placed it at its spawn first, since startPos
// is taken from the current position and is where OnDeath puts it back.
void CaptureFlagPlayer::OnShow(CaptureFlagController* owner, bool isPlayerControl, framework::PlayerType type,
                               framework::PlayerTeam side) {
    controller = owner;
    team = side;
    const framework::MatchContext* context = owner ? &owner->context() : nullptr;
    const CaptureFlagTuning t = Tuning(context);
    // The spin keeps the direction the last press left it: it is not reset per match.
    ResetTank(context, type, isPlayerControl, t.captureMaxNumberBullet, t.speed);
    if (flag) {
        flag->gameObject().SetActive(false);
        flag->sprite = flags[static_cast<std::size_t>(team)];
    }
    startPos = transform().position();
    driveDelay = 0.0f;
    if (teamRing)
        teamRing->color = team == framework::PlayerTeam::TeamBlue ? engine::Color{0.22f, 0.52f, 0.98f, 1.0f}
                                                                  : engine::Color{0.96f, 0.28f, 0.30f, 1.0f};
    if (auto* ai = gameObject().GetComponent<CaptureFlagAI>()) ai->captureFlagPlayer = this;
}

// The amount is ignored: one hit costs either the shield or the life. An inactive tank takes none,
// so a further hit can't run OnDeath for it again.
void CaptureFlagPlayer::TakeDamage(int damage) {
    (void)damage;
    if (!gameObject().activeInHierarchy()) return;
    if (IsShield()) {
        SetIsShield(false);
        return;
    }
    OnDeath();
}

// The order matters: the effect and the dropped flag need the place of the hit, so both come
// before the move to startPos, and HasFlag must be asked before the picture is hidden.
// RevivePlayer comes last, when the tank is already reset.
void CaptureFlagPlayer::OnDeath() {
    PlayerBase::OnDeath();
    if (deathFx && match && match->pools)
        match->pools->GetObject(*deathFx, glm::vec3(transform().position(), 0.0f), 0.0f);
    StopAllRoutines();
    if (HasFlag() && controller) controller->CheckFlag(transform().position(), team);
    transform().SetPosition(startPos);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    if (flag) flag->gameObject().SetActive(false);
    SetNumberBullets(Tuning(match).captureMaxNumberBullet);
    SetScaleOf(1.0f);
    speed = BaseSpeed();
    isTrippleBullet = false;
    SetIsShield(false);
    isAllowRotate = true;
    driveDelay = 0.0f;
    if (controller) controller->RevivePlayer(this);
}

bool CaptureFlagPlayer::TakeItem(framework::PlayerTeam flagTeam, bool isGoal) {
    if (!isGoal) {
        // A team never picks up its own flag (nor a second one).
        if (flagTeam == team || HasFlag()) return false;
        if (match) match->PlaySound(presentation::SoundType::CapTakeFlag);
        if (flag) flag->gameObject().SetActive(true);
        return true;
    }
    // A goal counts only for a tank at its own team's base with a flag on board: blue carrying
    // red's flag scores at the blue goal and gets false at the red one.
    if (flagTeam != team || !HasFlag()) return false;
    if (controller) controller->CheckWin(team);
    return true;
}

bool CaptureFlagPlayer::BotCheck(const engine::Transform* t) const {
    return !controller || !controller->InTeam(team, t);
}

// Counts driveDelay down only while the spin is stopped, and pushes each time it runs out. With
// steps of 0.02 s, 0.25 s takes 13 steps, as 12 leave 0.01. A delay of 0 means no drive is pending
// until StartDrive sets one.
void CaptureFlagPlayer::FixedUpdate() {
    TankPlayer::FixedUpdate();
    if (isAllowRotate || driveDelay <= 0.0f) return;
    driveDelay -= time().fixedDeltaTime;
    if (driveDelay > 0.0f) return;
    Drive();
    driveDelay = ATTACK_SECONDS;
}

void CaptureFlagPlayer::StartDrive() {
    if (animController) animController->PlayState(framework::SkeletonState::attack);
    driveDelay = ATTACK_SECONDS;
}

// Fills a member list so that its storage is reused; the next call overwrites what the returned
// reference shows. Copying the team list keeps the tank's own entry from being added to the
// controller's.
std::vector<engine::Transform*>& CaptureFlagPlayer::ShotIgnores() {
    volley_.clear();
    if (controller) {
        const auto& mates = controller->TeamList(team);
        volley_.assign(mates.begin(), mates.end());
    }
    if (std::find(volley_.begin(), volley_.end(), &transform()) == volley_.end())
        volley_.push_back(&transform());
    return volley_;
}

float CaptureFlagPlayer::ReloadSeconds() const { return Tuning(match).captureTimeTankSpawnBullet; }
// A separate setting from captureMaxNumberBullet, which fills the tank at the start of a match and
// after a death.
int CaptureFlagPlayer::ReloadedBullets() const { return Tuning(match).numberMaxBullet; }

TankAI& CaptureFlagPlayer::EnsureBot() {
    auto* ai = gameObject().GetComponent<CaptureFlagAI>();
    if (!ai) ai = &gameObject().AddComponent<CaptureFlagAI>();
    // Set on an existing component too, because without this pointer the AI's overrides fall back
    // to their defaults.
    ai->captureFlagPlayer = this;
    return *ai;
}

namespace {

// Degrees between where the tank points (its right axis) and `point`.
float OffFacing(const TankPlayer& tank, glm::vec2 point) {
    const glm::vec2 right = tank.transform().right();
    const glm::vec2 to = point - tank.transform().position();
    return glm::degrees(std::atan2(right.x * to.y - right.y * to.x, right.x * to.x + right.y * to.y));
}

// Keeps plain pointers to the tank and the controller, so both must outlive it.
class CaptureFlagSimplePlayer : public framework::ComputerPlayer {
public:
    CaptureFlagSimplePlayer(CaptureFlagPlayer& self, CaptureFlagController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float dt) override {
        // The enemy flag, or home with it (or behind the team-mate who has it).
        const std::size_t own = static_cast<std::size_t>(self_->Team());
        const Flag* flag = controller_->flags[own];
        glm::vec2 goal = controller_->bases[own];
        if (!self_->HasFlag() && flag && flag->gameObject().activeInHierarchy())
            goal = flag->transform().position();
        // Hold the button (drive) while the tank points at it; let go when it drifts off or has
        // pushed for a while without getting there, and wait for the spin to come round again.
        const float off = std::fabs(OffFacing(*self_, goal));
        // held_ is both the button's state and its timer, with 0 meaning released. The two angles
        // keep it from flickering: 15 degrees off holds a press but does not start one. A release
        // lasts at least this call, as a new press can only begin in the next.
        if (held_ > 0.0f) {
            held_ += dt;
            if (off > LET_GO || held_ > MAX_HOLD) held_ = 0.0f;
        } else if (off < FACING) {
            held_ = dt;
        }
        return {{0.0f, 0.0f}, held_ > 0.0f};
    }

private:
    static constexpr float FACING = 8.0f;
    static constexpr float LET_GO = 25.0f;
    static constexpr float MAX_HOLD = 1.5f;
    CaptureFlagPlayer* self_;
    CaptureFlagController* controller_;
    float held_ = 0.0f;
};

}  // namespace

// Gives null for another kind of game or a seat with no tank, so the controller's player list must
// be filled before this is called.
std::unique_ptr<framework::ComputerPlayer> MakeCaptureFlagSimplePlayer(framework::MiniGameController& game,
                                                                       int seat) {
    auto* controller = dynamic_cast<CaptureFlagController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->captureFlagPlayers.size()))
        return nullptr;
    return std::make_unique<CaptureFlagSimplePlayer>(
        *controller->captureFlagPlayers[static_cast<std::size_t>(seat)], *controller);
}

}  // namespace minigames
