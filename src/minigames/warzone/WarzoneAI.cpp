#include "minigames/warzone/WarzoneAI.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <span>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Layers.h"
#include "framework/ai/Aim.h"
#include "framework/ai/Steering.h"
#include "minigames/warzone/WarzoneController.h"
#include "minigames/warzone/WarzonePlayer.h"

namespace minigames {

namespace {

constexpr float BODY_RADIUS = 0.46f;

glm::vec2 Limit(glm::vec2 v) {
    const float l = glm::length(v);
    return l > 1.0f ? v / l : v;
}

float AngleBetween(glm::vec2 a, glm::vec2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-5f || lb < 1e-5f) return 180.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

glm::vec2 Turned(glm::vec2 v, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

WarzoneAI::WarzoneAI(WarzonePlayer& p, engine::Random& computerStream,
                     const framework::ai::LevelParams& level, core::ComputerLevel which)
    : framework::ComputerPlayer(computerStream), player(&p), level_(level) {
    easy_ = which == core::ComputerLevel::Easy;
    hard_ = which == core::ComputerLevel::Hard;
    // A character for this match, drawn from the profiles.
    if (const WarzoneController* c = Controller(); c && !c->botWarzone.botWarzoneDatas.empty()) {
        const auto& profiles = c->botWarzone.botWarzoneDatas;
        dataBalance =
            profiles[static_cast<std::size_t>(random().Range(0, static_cast<int>(profiles.size())))];
        type = dataBalance.type;
    }
    // Hard picks its shots and closes in first; Normal takes any enemy in sight.
    shootRange_ = which == core::ComputerLevel::Hard ? HARD_SHOOT_RANGE : SHOOT_RANGE;
    timer_.Reset(level_.decisionInterval, random());
    target_.SetReaction(level_.reactionSeconds);
    target_.Reset();
}

WarzoneController* WarzoneAI::Controller() const { return player ? player->controller : nullptr; }

const engine::PhysicsWorld* WarzoneAI::World() const {
    // The scene's systems stay for the match: looked up once.
    if (!world_ && player) world_ = player->scene().GetSystem<engine::PhysicsWorld>();
    return world_;
}

bool WarzoneAI::SurelyClear(glm::vec2 a, glm::vec2 b, const engine::Collider2D* except) const {
    const WarzoneController* c = Controller();
    if (!c || !c->solids.built()) return false;
    for (const WarzonePlayer* p : c->warzonePlayers)
        if (p->gameObject().activeInHierarchy() && (!except || &except->transform() != &p->transform()) &&
            SegmentDistance(p->transform().position(), a, b) < TANK_REACH)
            return false;
    return c->solids.SweepClear(a, b, SIGHT_ROOM);
}

framework::SeatCommand WarzoneAI::Decide(float dt) {
    if (!player || !player->gameObject().activeInHierarchy()) return {};
    const glm::vec2 stick = easy_ ? PlayAI(dt) : Better(dt);
    return {Limit(stick), false};
}

// --- The plain rule ----------------------------------------------------------------------------

glm::vec2 WarzoneAI::PlayAI(float dt) {
    stopNow_ = false;
    wait_ -= dt;
    if (wait_ <= 0.0f) {
        CheckScore();
        wait_ = random().Range(0.5f, 1.5f);
    }
    return stopNow_ ? glm::vec2(0.0f) : glm::vec2(dir);
}

void WarzoneAI::CheckScore() {
    const WarzoneController* c = Controller();
    const engine::PhysicsWorld* world = World();
    if (!c || !world || dataBalance.balances.size() < 3) return;
    const engine::Transform& t = player->transform();
    const glm::vec2 at = t.position();
    const glm::vec2 up = t.up();
    const glm::vec2 right = t.right();
    // A player straight ahead: stop and fire.
    if (world->Raycast(at, up, LOOK_AHEAD, engine::layers::Mask(framework::Layers::PLAYER_LAYER)))
        stopNow_ = true;
    // The pick-ups in sight, in twelve directions from straight ahead round to the right.
    score.fill(0);
    std::array<engine::RaycastHit2D, 16> hits{};
    int best = 0;
    for (int k = 0; k < DIRECTIONS; ++k) {
        const float a = glm::radians(30.0f * static_cast<float>(k));
        const glm::vec2 d = glm::normalize(up * std::cos(a) + right * std::sin(a));
        const int n =
            world->CircleCastAll(at, SCAN_RADIUS, d, LOOK_AHEAD,
                                 engine::layers::Mask(framework::Layers::ITEM_LAYER), std::span(hits));
        score[static_cast<std::size_t>(k)] = n * c->botWarzone.scoreI;
        if (score[static_cast<std::size_t>(k)] > best) {
            best = score[static_cast<std::size_t>(k)];
            dirToSupplyBox = glm::vec3(d, 0.0f);
        }
    }
    const BotWarzone& b = c->botWarzone;
    const int sB = b.GetScoreBullet(player->data.numberRestBullet);
    const int sS = b.GetScoreShield(player->data.numberShieldValid);
    const int sH = b.GetScoreHealth(player->data.health, player->maxHealth());
    const auto weigh = [&](const DataBalance& w) {
        return sB * w.bulletBalance + sS * w.shieldBalance + sH * w.healthBalance + best * w.supplyBoxBalance;
    };
    scoreAttack = weigh(dataBalance.balances[0]);
    scoreSupplyBox = weigh(dataBalance.balances[1]);
    scoreWander = weigh(dataBalance.balances[2]);
    const int m = std::max({scoreAttack, scoreSupplyBox, scoreWander});
    if (m == scoreAttack) Attack();
    else if (m == scoreSupplyBox) FindSupplyBox();
    else Wander();
}

void WarzoneAI::Attack() {
    WarzoneController* c = Controller();
    const engine::Transform* t = c ? c->GetRandomPlayer(random()) : nullptr;
    dir = t ? glm::vec3(t->position() - player->transform().position(), 0.0f) : glm::vec3(0.0f);
}

void WarzoneAI::FindSupplyBox() { dir = dirToSupplyBox; }

void WarzoneAI::Wander() { dir = glm::vec3(random().Range(-1.0f, 1.0f), random().Range(-1.0f, 1.0f), 0.0f); }

// --- Normal and Hard ---------------------------------------------------------------------------

bool WarzoneAI::ClearLine(glm::vec2 point, const engine::Collider2D* target) const {
    const engine::PhysicsWorld* world = World();
    if (!world) return false;
    const glm::vec2 from = player->weapon.bulletHolder ? player->weapon.bulletHolder->position()
                                                       : player->transform().position();
    const glm::vec2 d = point - from;
    const float len = glm::length(d);
    if (len < 1e-4f) return true;
    if (SurelyClear(from, point, target)) return true;
    // Walls, boxes and charges stand on the default layer; other players block too. The grid
    // casts on the first, and the tanks are circles: the nearest of them is what the line meets.
    if (const WarzoneController* c = Controller(); c && c->solids.canCast()) {
        const engine::RaycastHit2D wall = c->solids.Raycast(from, d / len, len);
        float nearest = wall ? wall.fraction : 2.0f;
        const WarzonePlayer* tank = nullptr;
        for (const WarzonePlayer* p : c->warzonePlayers) {
            float f = 0.0f;
            if (p->gameObject().activeInHierarchy() &&
                ClearanceGrid::RayCircle(from, d, p->transform().position(), BODY_RADIUS, f) && f < nearest) {
                nearest = f;
                tank = p;
            }
        }
        if (tank) return target && &target->transform() == &tank->transform();
        return !wall;
    }
    const engine::RaycastHit2D hit =
        world->Raycast(from, d / len, len, engine::layers::Mask(0, framework::Layers::PLAYER_LAYER));
    return !hit || hit.collider == target;
}

glm::vec2 WarzoneAI::SteerTo(glm::vec2 point) const {
    const engine::PhysicsWorld* world = World();
    const glm::vec2 at = player->transform().position();
    if (!world || level_.avoidDistance <= 0.0f) return framework::ai::Seek(at, point);
    framework::ai::AvoidSettings s;
    // Rays much longer than the tank's turn bend it off open ground for nothing.
    s.distance = std::min(level_.avoidDistance, MAX_AVOID);
    s.radius = BODY_RADIUS * 0.8f;
    s.mask = engine::layers::Mask(0);
    // Feelers that certainly meet no wall, box or charge bend nothing: the way is straight on.
    if (const WarzoneController* c = Controller(); c && c->solids.built()) {
        const glm::vec2 seek = framework::ai::Seek(at, point);
        if (seek == glm::vec2(0.0f) || c->solids.Clearance(at) > s.distance + s.radius + SIGHT_ROOM)
            return seek;
        // The default layer holds only the map's boxes and circles: the grid casts the feelers.
        if (c->solids.canCast()) {
            const ClearanceGrid& grid = c->solids;
            return framework::ai::SteerTo(
                [&grid](glm::vec2 o, glm::vec2 d, float l) { return grid.Raycast(o, d, l); }, at, point, s);
        }
    }
    return framework::ai::SteerTo(*world, at, point, s);
}

glm::vec2 WarzoneAI::Dodge(float dt) const {
    (void)dt;
    const WarzoneController* c = Controller();
    if (!c) return glm::vec2(0.0f);
    const glm::vec2 at = player->transform().position();
    glm::vec2 push(0.0f);
    for (const WarzoneBullet* b : c->rockets) {
        if (!b->gameObject().activeInHierarchy() || b->owner == &player->transform() || !b->rb) continue;
        // A rocket just fired is seen only after the level's reaction.
        if (WarzoneBullet::LIFETIME - b->lifeLeft < level_.reactionSeconds) continue;
        const glm::vec2 v = b->rb->velocity();
        const float vv = glm::dot(v, v);
        const glm::vec2 r = at - b->transform().position();
        if (vv < 1e-3f || glm::dot(r, v) <= 0.0f) continue;
        const float t = glm::dot(r, v) / vv;
        if (t > level_.lookAheadSeconds) continue;
        const glm::vec2 miss = r - v * t;
        const float d = glm::length(miss);
        const float reach = DODGE_ROOM + BODY_RADIUS;
        if (d >= reach) continue;
        glm::vec2 side = d > 1e-3f ? miss / d : glm::normalize(glm::vec2(-v.y, v.x));
        // Out of the rocket's line on the side with room: a wall close on one side means the other.
        if (const engine::PhysicsWorld* world = World()) {
            const float room = reach - d + 0.1f;
            const uint32_t solid = engine::layers::Mask(0);
            if (world->CircleCast(at, BODY_RADIUS * 0.9f, side, room, solid) &&
                !world->CircleCast(at, BODY_RADIUS * 0.9f, -side, reach + d + 0.1f, solid))
                side = -side;
        }
        push += side * ((reach - d) / reach + 0.5f);
    }
    for (const WarzoneNTN* n : c->nTNs) {
        if (!n->lit() || !n->gameObject().activeInHierarchy()) continue;
        const core::Configs* cfg = c->tuning();
        const float fuse = cfg ? cfg->warzoneTimeNTNExplosive : 3.0f;
        if (fuse - n->fuseLeft() < level_.reactionSeconds) continue;
        const glm::vec2 r = at - n->transform().position();
        const float d = glm::length(r);
        if (d >= CHARGE_ROOM) continue;
        push += (d > 1e-3f ? r / d : glm::vec2(0.0f, 1.0f)) * 2.0f;
    }
    if (glm::length(push) < 1e-3f) return glm::vec2(0.0f);
    // Keep to the floor: a dodge into a wall is no dodge.
    const glm::vec2 heading = glm::normalize(push);
    if (const engine::PhysicsWorld* world = World()) {
        framework::ai::AvoidSettings s;
        s.distance = 1.2f;
        s.radius = BODY_RADIUS * 0.8f;
        s.mask = engine::layers::Mask(0);
        const glm::vec2 away = framework::ai::AvoidWalls(*world, at, heading, s);
        const glm::vec2 d = heading + away * 1.5f;
        // Bending round a box is fine; bending back into the rocket's line is not.
        if (glm::length(d) > 1e-3f && glm::dot(glm::normalize(d), heading) > 0.5f) return glm::normalize(d);
    }
    return heading;
}

glm::vec2 WarzoneAI::Better(float dt) {
    WarzoneController* c = Controller();
    if (!c) return glm::vec2(0.0f);
    sinceShot_ += dt;
    const glm::vec2 at = player->transform().position();
    const glm::vec2 dodge = Dodge(dt);
    if (dodge != glm::vec2(0.0f)) {
        doing_ = Aim::Dodge;
        stick_ = dodge;
        return stick_;
    }
    const bool armed = player->data.numberRestBullet > 0;
    const bool decide = timer_.Step(dt);
    // Pushing against a wall or a tank and going nowhere: turn away and drive clear, as a
    // person would.
    const float speed = player->rb ? glm::length(player->rb->velocity()) : 0.0f;
    stuckTime_ = player->isMoved && speed < STUCK_SPEED ? stuckTime_ + dt : 0.0f;
    if (stuckTime_ > STUCK_SECONDS && unstickLeft_ <= 0.0f) {
        unstickLeft_ = UNSTICK_SECONDS;
        unstick_ = Turned(player->transform().up(), random().Range(0, 2) == 0 ? 135.0f : -135.0f);
        stuckTime_ = 0.0f;
    }
    if (unstickLeft_ > 0.0f) {
        unstickLeft_ -= dt;
        doing_ = Aim::Roam;
        stick_ = unstick_;
        return stick_;
    }
    // The enemy worth a rocket: one in sight and in range, nearer and weaker first.
    int best = -1;
    if (armed) {
        best = framework::ai::ChooseBest(static_cast<int>(c->warzonePlayers.size()), [&](int i) {
            const WarzonePlayer* e = c->warzonePlayers[static_cast<std::size_t>(i)];
            constexpr float OUT = -std::numeric_limits<float>::infinity();
            if (e == player || !e->gameObject().activeInHierarchy()) return OUT;
            const glm::vec2 p = e->transform().position();
            const float d = glm::length(p - at);
            if (d > shootRange_ || !ClearLine(p, e->gameObject().GetComponent<engine::Collider2D>()))
                return OUT;
            return -d - 0.02f * static_cast<float>(e->data.health) -
                   (e->data.numberShieldValid > 0 ? 3.0f : 0.0f);
        });
    }
    const int target = target_.Step(armed ? best : -1, dt);
    if (decide) aimError_ = random().Range(-level_.aimErrorDegrees, level_.aimErrorDegrees);

    if (armed && target >= 0 && target < static_cast<int>(c->warzonePlayers.size())) {
        const WarzonePlayer* e = c->warzonePlayers[static_cast<std::size_t>(target)];
        if (e->gameObject().activeInHierarchy()) {
            doing_ = Aim::Shoot;
            const glm::vec2 muzzle =
                player->weapon.bulletHolder ? player->weapon.bulletHolder->position() : at;
            const glm::vec2 vel = e->rb ? e->rb->velocity() : glm::vec2(0.0f);
            const glm::vec2 aim =
                framework::ai::AimPoint(muzzle, e->transform().position(), vel, ROCKET_SPEED,
                                        level_.leadShare, std::max(level_.lookAheadSeconds, 0.5f));
            const glm::vec2 want = Turned(aim - at, aimError_);
            const float dist = glm::length(aim - at);
            const float tolerance = std::max(2.0f, glm::degrees(std::atan2(0.4f, std::max(dist, 0.5f))));
            if (player->isMoved && AngleBetween(player->transform().up(), want) <= tolerance &&
                ClearLine(e->transform().position(), e->gameObject().GetComponent<engine::Collider2D>())) {
                sinceShot_ = 0.0f;
                stick_ = glm::vec2(0.0f);
                return stick_;
            }
            stick_ = glm::normalize(want);
            return stick_;
        }
    }
    // The storm: back into the safe circle before fetching anything.
    // Room from the edge, less as the circle shrinks so that what lies inside stays in reach.
    const float stormRoom = std::min(STORM_ROOM, c->stormRadius * 0.25f);
    if (c->suddenDeath && glm::length(at) > c->stormRadius - stormRoom) {
        doing_ = Aim::Roam;
        // Straight in toward the middle, to well inside the edge (the middle itself may be a wall).
        const float d = glm::length(at);
        goal_ = d > 1e-3f ? at * (std::max(0.0f, c->stormRadius - stormRoom * 2.0f) / d) : glm::vec2(0.0f);
        stick_ = SteerTo(goal_);
        if (stick_ == glm::vec2(0.0f)) stick_ = glm::vec2(player->transform().up());
        return stick_;
    }
    if (decide || doing_ == Aim::Shoot || doing_ == Aim::Dodge || doing_ == Aim::None) {
        // Where to go: with a rocket, toward the nearest enemy; without, the pick-up that matters.
        const float share =
            static_cast<float>(player->data.health) / static_cast<float>(std::max(1, player->maxHealth()));
        const WarzoneItem* pick = nullptr;
        float pickScore = 1e9f;
        for (const WarzoneItem* it : c->items) {
            // A pick-up that just appeared is noticed after the level's reaction.
            if (!it->gameObject().activeInHierarchy() || it->age() < level_.reactionSeconds) continue;
            const glm::vec2 p = it->transform().position();
            if (c->suddenDeath && glm::length(p) > c->stormRadius - stormRoom * 0.5f) continue;
            float d = glm::length(p - at);
            switch (it->type) {
                case TypeWarzoneItem::Rocket:
                    if (armed) continue;
                    break;
                case TypeWarzoneItem::Health:
                    // Armed, it hunts; a pack right on its way is still worth it.
                    if (share >= 1.0f || (armed && d > (hard_ ? 3.0f * ARMED_DETOUR : ARMED_DETOUR)))
                        continue;
                    // Hard tops up whenever it can: what it has when the storm closes decides the end.
                    d = share < LOW_HEALTH ? d * 0.3f
                                           : (share < 0.8f || hard_ ? d * (hard_ ? 0.6f : 1.2f) : d * 2.5f);
                    break;
                case TypeWarzoneItem::Shield:
                    if (player->data.numberShieldValid > 0 ||
                        (armed && d > (hard_ ? 3.0f * ARMED_DETOUR : ARMED_DETOUR)))
                        continue;
                    d *= armed ? 1.0f : 1.6f;
                    break;
            }
            // One another player will reach first is worth less.
            for (const WarzonePlayer* o : c->warzonePlayers)
                if (o != player && o->gameObject().activeInHierarchy() &&
                    glm::length(o->transform().position() - p) < glm::length(p - at) * 0.6f)
                    d += 2.0f;
            if (d < pickScore) {
                pickScore = d;
                pick = it;
            }
        }
        // Hurt and unarmed next to an armed enemy: back off.
        const WarzonePlayer* threat = nullptr;
        if (share < LOW_HEALTH && !armed) {
            float nearest = 5.0f;
            for (const WarzonePlayer* o : c->warzonePlayers) {
                if (o == player || !o->gameObject().activeInHierarchy() || o->data.numberRestBullet <= 0)
                    continue;
                const float d = glm::length(o->transform().position() - at);
                if (d < nearest) {
                    nearest = d;
                    threat = o;
                }
            }
        }
        if (threat && (!pick || pick->type != TypeWarzoneItem::Health)) {
            doing_ = Aim::Retreat;
            glm::vec2 away = framework::ai::Flee(at, threat->transform().position());
            if (pick) away += glm::normalize(pick->transform().position() - at) * 0.5f;
            goal_ = at + away * 3.0f;
        } else if (pick) {
            doing_ = Aim::Fetch;
            goal_ = pick->transform().position();
        } else {
            // Nothing to fetch: close in on the nearest enemy (armed) or roam the middle.
            const Aim was = doing_;
            const WarzonePlayer* near = nullptr;
            float nd = 1e9f;
            for (const WarzonePlayer* o : c->warzonePlayers) {
                if (o == player || !o->gameObject().activeInHierarchy()) continue;
                const float d = glm::length(o->transform().position() - at);
                if (d < nd) {
                    nd = d;
                    near = o;
                }
            }
            if (armed && near) goal_ = near->transform().position();
            else if (was != Aim::Roam || glm::length(roamPoint_ - at) < 0.8f) {
                roamPoint_ = glm::vec2(random().Range(-3.0f, 3.0f), random().Range(-2.0f, 2.0f));
                goal_ = roamPoint_;
            } else goal_ = roamPoint_;
            doing_ = Aim::Roam;
        }
    }
    if (c->suddenDeath) {
        // Whatever it heads for, it stays on the safe ground: an enemy out in the storm is
        // waited for at the edge, not followed.
        const float safe = std::max(0.0f, c->stormRadius - stormRoom * 2.0f);
        const float g = glm::length(goal_);
        if (g > safe) goal_ = g > 1e-3f ? goal_ * (safe / g) : glm::vec2(0.0f);
        // A small circle and nothing to fetch: stand still in it rather than drive out and back.
        if (!armed && doing_ == Aim::Roam && c->stormRadius < PARK_RADIUS &&
            glm::length(at - goal_) < stormRoom + BODY_RADIUS) {
            stick_ = glm::vec2(0.0f);
            return stick_;
        }
    }
    stick_ = SteerTo(goal_);
    if (stick_ == glm::vec2(0.0f)) stick_ = glm::vec2(player->transform().up());
    return stick_;
}

}  // namespace minigames

namespace minigames {

namespace {

// What a new player does first: drive to the nearest rocket, then at the nearest tank, and let go
// once it is right ahead and close.
class WarzoneSimplePlayer : public framework::ComputerPlayer {
public:
    WarzoneSimplePlayer(WarzonePlayer& self, WarzoneController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        if (!self_->gameObject().activeInHierarchy()) return {};
        const glm::vec2 me = self_->transform().position();
        glm::vec2 nearest{0.0f};
        float best = std::numeric_limits<float>::infinity();
        const auto consider = [&](glm::vec2 at) {
            const float d = glm::length(at - me);
            if (d < best) best = d, nearest = at;
        };
        if (self_->data.numberRestBullet > 0) {
            for (const WarzonePlayer* p : controller_->warzonePlayers)
                if (p != self_ && p->gameObject().activeInHierarchy()) consider(p->transform().position());
            if (best == std::numeric_limits<float>::infinity()) return {};
            if (self_->isMoved && best < FIRE_FROM &&
                AngleBetween(self_->transform().up(), nearest - me) < FIRE_ANGLE)
                return {};  // letting go fires
        } else {
            for (const WarzoneItem* it : controller_->items)
                if (it->gameObject().activeInHierarchy() && it->type == TypeWarzoneItem::Rocket)
                    consider(it->transform().position());
            if (best == std::numeric_limits<float>::infinity())
                return {glm::vec2(self_->transform().up()), false};
        }
        return {framework::ai::Seek(me, nearest), false};
    }

private:
    static constexpr float FIRE_FROM = 5.0f;
    static constexpr float FIRE_ANGLE = 8.0f;
    WarzonePlayer* self_;
    WarzoneController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeWarzoneSimplePlayer(framework::MiniGameController& game,
                                                                   int seat) {
    auto* controller = dynamic_cast<WarzoneController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->warzonePlayers.size()))
        return nullptr;
    return std::make_unique<WarzoneSimplePlayer>(*controller->warzonePlayers[static_cast<std::size_t>(seat)],
                                                 *controller);
}

}  // namespace minigames
