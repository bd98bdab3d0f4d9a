#include "minigames/ninja_warrior/NinjaWarriorAI.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ai/Aim.h"
#include "framework/ai/Steering.h"
#include "minigames/ninja_warrior/DartItem.h"
#include "minigames/ninja_warrior/NinjaWarriorController.h"
#include "minigames/ninja_warrior/NinjaWarriorPlayer.h"

namespace minigames {

namespace {
// In a brawl a ninja is never more than a moment away: leading him further runs past him.
constexpr float MELEE_LEAD = 0.3f;
// Easy: nearer than this (body to body) a ninja is in touch with its target.
constexpr float EASY_RECOIL_DISTANCE = 0.9f;
// Hard's patience: it keeps out of the fight while three or more are in, unless a ninja comes
// this close, one is down to this much health, or nobody has been hurt for this long.
constexpr float PATIENCE_REACH = 1.0f;
constexpr int PATIENCE_HEALTH = 20;
constexpr float PATIENCE_SECONDS = 4.0f;
glm::vec2 Unit(glm::vec2 v) {
    const float l = glm::length(v);
    return l > 1e-4f ? v / l : glm::vec2(0.0f);
}
}  // namespace

void NinjaWarriorAI::OnShow(NinjaWarriorController& c, engine::Rigidbody2D* body, NinjaWarriorPlayer& p,
                            const framework::ai::LevelParams& level, core::ComputerLevel which) {
    controller = &c;
    rb = body;
    player = &p;
    level_ = level;
    easy_ = which == core::ComputerLevel::Easy;
    hard_ = which == core::ComputerLevel::Hard;
    const core::NinjaWarriorConfigs& t = c.Tuning();
    balance = t.balances.empty() ? core::NinjaWarriorBalance{}
                                 : t.balances[static_cast<std::size_t>(
                                       computerRandom().Range(0, static_cast<int>(t.balances.size())))];
    dir = glm::vec3(0.0f);
    // The first decision comes at once.
    sinceCheck_ = t.timeAICheck;
    timer_.Reset(level.decisionInterval, computerRandom());
    // Its own stream from here on: what this seat draws never changes what another decides.
    const uint64_t high = computerRandom().NextUInt();
    ComputerPlayer::random().Seed((high << 32) | computerRandom().NextUInt());
    target_.Reset();
    target_.SetReaction(level_.reactionSeconds);
    backing_ = false;
    recoiled_ = false;
    phase_ = 0.0f;
    calm_ = 0.0f;
    sinceDecision_ = 0.0f;
    othersHealth_ = 4 * t.health;
}

framework::SeatCommand NinjaWarriorAI::Decide(float dt) {
    if (!controller || !player) return {};
    if (easy_) {
        sinceCheck_ += dt;
        if (sinceCheck_ >= controller->Tuning().timeAICheck) {
            sinceCheck_ = 0.0f;
            DecideEasy();
        }
    } else {
        DecideBetter(dt);
    }
    return {glm::vec2(dir), false};
}

void NinjaWarriorAI::DecideEasy() {
    const core::NinjaWarriorConfigs& t = controller->Tuning();
    const glm::vec2 at = rb ? rb->position() : glm::vec2(transform().position());
    // Every entry counts, this ninja's own and those already out (where they fell) included.
    float best = 0.0f;
    bool any = false;
    glm::vec2 bestAt(0.0f);
    for (const NinjaWarriorPlayer* other : controller->ninjaWarriorPlayers) {
        if (other == player || !other->gameObject().activeSelf()) continue;
        const glm::vec2 o = other->rb ? other->rb->position() : glm::vec2(other->transform().position());
        const float score = static_cast<float>(
            t.CheckHealthBetweenTwoPlayer(player->health, other->health) * balance.healthBalance +
            t.CheckDistance(glm::length(o - at)) * balance.disToOtherPlayer);
        // Above 0 and above every earlier entry.
        if (score > best) {
            best = score;
            bestAt = o;
            any = true;
        }
    }
    float itemScore = 0.0f;
    glm::vec2 itemAt(0.0f);
    if (controller->isExistingItem && controller->currentItem) {
        itemAt = controller->currentItem->transform().position();
        itemScore = static_cast<float>(t.CheckDistance(glm::length(itemAt - at)) * balance.disToSupplyBox);
    }
    glm::vec2 d;
    if (any) {
        const bool item = itemScore > best && controller->isExistingItem;
        d = (item ? itemAt : bestAt) - at;
        // Pressing on a ninja it already touches lands no new blow: it steps back for one
        // decision and charges again.
        const bool touching = !item && glm::length(d) < EASY_RECOIL_DISTANCE;
        if (touching && !recoiled_) d = -d;
        recoiled_ = touching && !recoiled_;
    } else {
        engine::Random& rng = ComputerPlayer::random();
        const float x = rng.Range(-1.0f, 1.0f);
        d = {x, rng.Range(-1.0f, 1.0f)};
    }
    dir = glm::vec3(Unit(d), 0.0f);
}

void NinjaWarriorAI::DecideBetter(float dt) {
    const glm::vec2 at = rb ? rb->position() : glm::vec2(transform().position());
    const auto& ninjas = controller->ninjaWarriorPlayers;
    // The weakest ninja within reach, the nearer the better.
    const int best = framework::ai::ChooseBest(static_cast<int>(ninjas.size()), [&](int i) -> float {
        const NinjaWarriorPlayer* o = ninjas[static_cast<std::size_t>(i)];
        if (o == player || !o->gameObject().activeSelf()) return -std::numeric_limits<float>::infinity();
        const float d = glm::length(glm::vec2(o->transform().position()) - at);
        return -d - static_cast<float>(o->health) * (hard_ ? 0.03f : 0.015f);
    });
    const int target = target_.Step(best, dt);
    phase_ += dt;
    sinceDecision_ += dt;
    if (!timer_.Step(dt)) return;
    const float sinceDecision = sinceDecision_;
    sinceDecision_ = 0.0f;
    glm::vec2 want(0.0f);
    // Hard: a dart coming at this ninja that it has seen for a reaction time: out of its line.
    if (hard_) {
        glm::vec2 dodge(0.0f);
        for (const DartBullet* dart : controller->darts) {
            if (!dart->gameObject().activeSelf() || !dart->IsTakeDamage() ||
                dart->age() < level_.reactionSeconds)
                continue;
            if (std::find(dart->ignores.begin(), dart->ignores.end(), &player->transform()) !=
                dart->ignores.end())
                continue;
            const glm::vec2 v = dart->rb ? dart->rb->velocity() : glm::vec2(0.0f);
            const float vv = glm::dot(v, v);
            const glm::vec2 r = at - glm::vec2(dart->transform().position());
            if (vv < 1e-3f || glm::dot(r, v) <= 0.0f) continue;
            const float t = glm::dot(r, v) / vv;
            if (t > level_.lookAheadSeconds) continue;
            const glm::vec2 miss = r - v * t;
            if (glm::length(miss) > 0.8f) continue;
            const glm::vec2 side = glm::length(miss) > 1e-3f ? Unit(miss) : Unit(glm::vec2(-v.y, v.x));
            dodge += side / (t + 0.2f);
        }
        if (dodge != glm::vec2(0.0f)) want = Unit(dodge);
    }
    // The dart item, when this ninja gets there first.
    if (want == glm::vec2(0.0f) && controller->isExistingItem && controller->currentItem) {
        const glm::vec2 item = controller->currentItem->transform().position();
        const float mine = glm::length(item - at);
        bool first = true;
        for (const NinjaWarriorPlayer* o : ninjas)
            if (o != player && o->gameObject().activeSelf() &&
                glm::length(glm::vec2(o->transform().position()) - item) < mine * (hard_ ? 0.6f : 1.4f))
                first = false;
        if (first || mine < 1.5f) want = framework::ai::Seek(at, item);
    }
    // Hard lets the others wear each other down while three or more are in: it keeps out of
    // reach and only fights a ninja that comes for it or one that is nearly out.
    if (want == glm::vec2(0.0f) && hard_) {
        int others = 0;
        glm::vec2 away(0.0f);
        float nearest = std::numeric_limits<float>::max();
        int weakest = std::numeric_limits<int>::max();
        for (const NinjaWarriorPlayer* o : ninjas) {
            if (o == player || !o->gameObject().activeSelf()) continue;
            ++others;
            const glm::vec2 r = at - glm::vec2(o->transform().position());
            const float d = std::max(glm::length(r), 0.1f);
            nearest = std::min(nearest, d);
            weakest = std::min(weakest, o->health);
            away += r / (d * d);
        }
        // It waits only while the others are at it: when nobody has been hurt for a while it goes in.
        int othersHealth = 0;
        for (const NinjaWarriorPlayer* o : ninjas)
            if (o != player) othersHealth += std::max(o->health, 0);
        calm_ = othersHealth < othersHealth_ ? 0.0f : calm_ + sinceDecision;
        othersHealth_ = othersHealth;
        const bool finish = weakest <= PATIENCE_HEALTH || calm_ > PATIENCE_SECONDS;
        if (others >= 2 && nearest > PATIENCE_REACH && !finish) {
            // Away from the crowd, but never into the fence where it can be pinned.
            const glm::vec2 room = controller->fieldHalf - glm::vec2(0.6f) - glm::abs(at);
            glm::vec2 wall(0.0f);
            if (room.x < 1.5f) wall.x = -std::copysign(1.5f - room.x, at.x);
            if (room.y < 1.5f) wall.y = -std::copysign(1.5f - room.y, at.y);
            want = Unit(Unit(away) + wall * 1.2f);
            if (nearest > 3.0f) want *= 0.3f;
        }
    }
    if (want == glm::vec2(0.0f) && target >= 0 && target < static_cast<int>(ninjas.size()) &&
        ninjas[static_cast<std::size_t>(target)]->gameObject().activeSelf()) {
        const NinjaWarriorPlayer* o = ninjas[static_cast<std::size_t>(target)];
        const glm::vec2 ov = o->rb ? o->rb->velocity() : glm::vec2(0.0f);
        const glm::vec2 aim =
            framework::ai::AimPoint(at, o->transform().position(), ov, 2.0f, level_.leadShare,
                                    std::min(level_.lookAheadSeconds, MELEE_LEAD));
        const glm::vec2 to = aim - at;
        const float d = glm::length(to);
        // Charge through, back off a little, charge again: every charge is a fresh blow.
        if (backing_) {
            if (d > (hard_ ? 1.6f : 2.2f) || phase_ > (hard_ ? 0.8f : 1.2f)) {
                backing_ = false;
                phase_ = 0.0f;
            }
        } else if (d < 0.7f || phase_ > 2.5f) {
            backing_ = true;
            phase_ = 0.0f;
        }
        // Hard presses a man who is backing off (his fists move away, they cannot strike).
        const bool pressing = hard_ && glm::dot(ov, Unit(to)) > 0.6f;
        if (backing_ && !pressing) {
            want = -Unit(to);
        } else {
            want = Unit(to);
        }
    }
    if (want == glm::vec2(0.0f)) want = framework::ai::Seek(at, glm::vec2(0.0f));
    // A full stick, or the softer one of a ninja keeping its distance.
    const float push = glm::length(want);
    want = Unit(want) * (push < 0.99f ? push : 1.0f);
    dir =
        glm::vec3(framework::ai::WithAimError(want, level_.aimErrorDegrees, ComputerPlayer::random()), 0.0f);
}

namespace {

// What a plain player does: runs for every dart item, and hits back at a ninja who comes at it;
// otherwise it waits where it is. (Charging whoever is nearest walks it into every fight of a
// last-one-standing brawl, and it lost to the easy computers three times in four.)
class NinjaSimplePlayer : public framework::ComputerPlayer {
public:
    // Body to body, a ninja nearer than this is fought.
    static constexpr float ENGAGE = 1.2f;

    NinjaSimplePlayer(NinjaWarriorPlayer& self, NinjaWarriorController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        if (controller_->isExistingItem && controller_->currentItem)
            return {framework::ai::Seek(me, controller_->currentItem->transform().position()), false};
        glm::vec2 nearest(0.0f);
        float best = std::numeric_limits<float>::infinity();
        for (const NinjaWarriorPlayer* o : controller_->ninjaWarriorPlayers) {
            if (o == self_ || !o->gameObject().activeSelf()) continue;
            const float d = glm::length(glm::vec2(o->transform().position()) - me);
            if (d < best) best = d, nearest = o->transform().position();
        }
        if (best > ENGAGE) return {};
        return {framework::ai::Seek(me, nearest), false};
    }

private:
    NinjaWarriorPlayer* self_;
    NinjaWarriorController* controller_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeNinjaWarriorSimplePlayer(framework::MiniGameController& game,
                                                                        int seat) {
    auto* controller = dynamic_cast<NinjaWarriorController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->ninjaWarriorPlayers.size()))
        return nullptr;
    return std::make_unique<NinjaSimplePlayer>(
        *controller->ninjaWarriorPlayers[static_cast<std::size_t>(seat)], *controller);
}

}  // namespace minigames
