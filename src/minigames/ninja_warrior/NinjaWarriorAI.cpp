#include "minigames/ninja_warrior/NinjaWarriorAI.h"

#include <glm/geometric.hpp>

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
    const core::NinjaWarriorConfigs t = c.Tuning();
    balance = t.balances.empty() ? core::NinjaWarriorBalance{}
                                 : t.balances[static_cast<std::size_t>(
                                       computerRandom().Range(0, static_cast<int>(t.balances.size())))];
    dir = glm::vec3(0.0f);
    // The first decision comes at once.
    sinceCheck_ = t.timeAICheck;
    timer_.Reset(level.decisionInterval, computerRandom());
    target_.Reset();
    target_.SetReaction(level.reactionSeconds);
    backing_ = false;
    phase_ = 0.0f;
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
    const core::NinjaWarriorConfigs t = controller->Tuning();
    const glm::vec2 at = rb ? rb->position() : glm::vec2(transform().position());
    // Every entry counts, this ninja's own and those already out (where they fell) included.
    float best = 0.0f;
    bool any = false;
    glm::vec2 bestAt(0.0f);
    for (const NinjaWarriorPlayer* other : controller->ninjaWarriorPlayers) {
        const glm::vec2 o = other->rb ? other->rb->position() : glm::vec2(other->transform().position());
        const float score =
            static_cast<float>(t.CheckHealthBetweenTwoPlayer(player->health, other->health) * balance.healthBalance +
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
        d = (itemScore > best && controller->isExistingItem ? itemAt : bestAt) - at;
    } else {
        engine::Random& rng = computerRandom();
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
    if (!timer_.Step(dt)) return;
    glm::vec2 want(0.0f);
    // The dart item, when this ninja gets there first.
    if (controller->isExistingItem && controller->currentItem) {
        const glm::vec2 item = controller->currentItem->transform().position();
        const float mine = glm::length(item - at);
        bool first = true;
        for (const NinjaWarriorPlayer* o : ninjas)
            if (o != player && o->gameObject().activeSelf() &&
                glm::length(glm::vec2(o->transform().position()) - item) < mine * (hard_ ? 0.8f : 1.0f))
                first = false;
        if (first || mine < 1.5f) want = framework::ai::Seek(at, item);
    }
    if (want == glm::vec2(0.0f) && target >= 0 && target < static_cast<int>(ninjas.size()) &&
        ninjas[static_cast<std::size_t>(target)]->gameObject().activeSelf()) {
        const NinjaWarriorPlayer* o = ninjas[static_cast<std::size_t>(target)];
        const glm::vec2 ov = o->rb ? o->rb->velocity() : glm::vec2(0.0f);
        const glm::vec2 aim = framework::ai::AimPoint(at, o->transform().position(), ov, 2.0f, level_.leadShare,
                                                      level_.lookAheadSeconds);
        const glm::vec2 to = aim - at;
        const float d = glm::length(to);
        // Charge through, back off a little, charge again: every charge is a fresh blow.
        if (backing_) {
            if (d > (hard_ ? 1.3f : 1.6f) || phase_ > 0.8f) {
                backing_ = false;
                phase_ = 0.0f;
            }
        } else if (d < 0.7f || phase_ > 2.5f) {
            backing_ = true;
            phase_ = 0.0f;
        }
        if (backing_) {
            want = -Unit(to);
        } else {
            // Hard lines up level with its man first, so a fist (they point sideways) leads.
            glm::vec2 go = Unit(to);
            if (hard_ && d > 0.9f && std::fabs(to.y) > 0.35f) go = Unit(glm::vec2(to.x, to.y * 2.0f));
            want = go;
        }
    }
    if (want == glm::vec2(0.0f)) want = framework::ai::Seek(at, glm::vec2(0.0f));
    dir = glm::vec3(framework::ai::WithAimError(Unit(want), level_.aimErrorDegrees, computerRandom()), 0.0f);
}

}  // namespace minigames
