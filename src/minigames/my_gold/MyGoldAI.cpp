#include "minigames/my_gold/MyGoldAI.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ai/Steering.h"
#include "minigames/my_gold/Gold.h"
#include "minigames/my_gold/MyGoldController.h"
#include "minigames/my_gold/MyGoldPlayer.h"

namespace minigames {

namespace {
// How much nearer a piece counts for lying near home, for lying in a rival's goal, in the
// leader's goal (taking it costs the leader a point; Hard counts that fully), and for being the
// one already chosen.
constexpr float HOME_WEIGHT = 0.6f;
constexpr float STEAL_BONUS = -1.5f;
constexpr float LEADER_BONUS = 4.0f;
constexpr float KEEP_BONUS = 1.0f;
// Hard leaves a piece to a rival that stands this much nearer to it.
constexpr float RIVAL_MARGIN = 0.8f;
constexpr float RIVAL_PENALTY = 3.0f;
}  // namespace

void MyGoldAI::OnShow(MyGoldPlayer* owner, MyGoldBox* home, core::ComputerLevel level,
                      const framework::ai::LevelParams& params) {
    player = owner;
    goal = home;
    target = nullptr;
    level_ = level;
    params_ = params;
    timer_.Reset(params.decisionInterval, computerRandom());
    // What it draws while deciding comes from a stream of its own, so a seat whose mind is
    // swapped for a script never shifts the other seats' draws.
    const uint64_t high = computerRandom().NextUInt();
    framework::ComputerPlayer::random().Seed((high << 32) | computerRandom().NextUInt());
    prey_ = framework::ai::ReactionTarget(params.reactionSeconds);
    best_ = -1;
    aimError_ = 0.0f;
    SetDestination(false, {});
    FindTarget();
}

void MyGoldAI::FindTarget() {
    if (level_ != core::ComputerLevel::Easy) {
        // The better levels choose for themselves on their own decision steps.
        state = TypeBot::FindTarget;
        prey_.Reset();
        best_ = -1;
        return;
    }
    target = player && player->controller ? player->controller->GetRandomGold(player->playerType) : nullptr;
    // With nothing to take, it keeps its last way (and draws again in 3 s).
    if (target) SetDestination(true, target->transform().position());
    timeFindingTarget = FIND_SECONDS;
    state = TypeBot::FindTarget;
}

void MyGoldAI::FindGoal() {
    if (goal) SetDestination(true, goal->center());
    state = TypeBot::FindGoal;
}

void MyGoldAI::SetDestination(bool has, glm::vec2 at) {
    hasDestination_ = has;
    destination_ = at;
    Repath();
}

void MyGoldAI::Repath() {
    path_.clear();
    next_ = 0;
    repath_ = REPATH_SECONDS;
    if (!hasDestination_ || !player || !player->controller) return;
    player->controller->pathGrid.FindPath(transform().position(), destination_, path_);
}

int MyGoldAI::BestGold() const {
    if (!player || !player->controller) return -1;
    const MyGoldController& c = *player->controller;
    const glm::vec2 me = transform().position();
    const glm::vec2 home = goal ? goal->center() : me;
    const int seat = player->playerType;
    const bool hard = level_ == core::ComputerLevel::Hard;
    int leader = -1;
    for (int s = 0; s < 4; ++s)
        if (s != seat && (leader < 0 || c.playerScores[static_cast<std::size_t>(s)] >
                                            c.playerScores[static_cast<std::size_t>(leader)]))
            leader = s;
    return framework::ai::ChooseBest(static_cast<int>(c.golds.size()), [&](int i) {
        const Gold* g = c.golds[static_cast<std::size_t>(i)];
        // Only pieces one can see lying about, and none of its own.
        if (!g->gameObject().activeInHierarchy() || !g->CheckOwner(seat)) return -INFINITY;
        const glm::vec2 at = g->transform().position();
        const float mine = glm::length(at - me);
        float value = -(mine + HOME_WEIGHT * glm::length(at - home));
        // Loose gold first: robbing anyone but the leader only starts a round of robbing back.
        if (g->isOwned)
            value += STEAL_BONUS + (g->type == leader ? LEADER_BONUS * (hard ? 1.0f : 0.5f) : 0.0f);
        if (i == prey_.current()) value += KEEP_BONUS;
        if (hard)
            for (const MyGoldPlayer* other : c.myGoldPlayers)
                if (other != player && !other->currentGold &&
                    glm::length(at - other->transform().position()) + RIVAL_MARGIN < mine)
                    value -= RIVAL_PENALTY;
        return value;
    });
}

framework::SeatCommand MyGoldAI::Decide(float dt) {
    if (state == TypeBot::FindTarget) {
        if (level_ == core::ComputerLevel::Easy) {
            timeFindingTarget -= dt;
            if (timeFindingTarget <= 0.0f) FindTarget();
        } else if (player && player->controller) {
            if (timer_.Step(dt)) {
                best_ = BestGold();
                aimError_ = framework::ComputerPlayer::random().Range(-params_.aimErrorDegrees,
                                                                      params_.aimErrorDegrees);
            }
            const int t = prey_.Step(best_, dt);
            const auto& golds = player->controller->golds;
            Gold* pick =
                t >= 0 && t < static_cast<int>(golds.size()) ? golds[static_cast<std::size_t>(t)] : nullptr;
            // A piece someone took meanwhile is gone from sight: choose again next time.
            if (pick && (!pick->gameObject().activeInHierarchy() || !pick->CheckOwner(player->playerType)))
                pick = nullptr;
            if (pick != target) {
                target = pick;
                if (target) SetDestination(true, target->transform().position());
            }
        }
    }
    repath_ -= dt;
    if (repath_ <= 0.0f) Repath();
    if (!player || next_ >= path_.size()) return {};
    const glm::vec2 at = transform().position();
    while (next_ + 1 < path_.size() && glm::length(path_[next_] - at) < NEXT_WAYPOINT_DISTANCE) ++next_;
    const glm::vec2 d = path_[next_] - at;
    if (glm::dot(d, d) <= 1e-8f) return {};
    // The stick toward the next waypoint; the better levels' hands are not quite steady either.
    return {engine::math::Rotate(glm::normalize(d), aimError_), false};
}

namespace {

class MyGoldSimplePlayer : public framework::ComputerPlayer {
public:
    MyGoldSimplePlayer(MyGoldPlayer& self, MyGoldController& controller, int seat)
        : self_(&self), controller_(&controller), seat_(seat) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        if (self_->currentGold) {
            const MyGoldBox* home = controller_->goalBoxes[static_cast<std::size_t>(seat_)];
            if (!home) return {};
            return {framework::ai::Seek(me, home->center()), false};
        }
        glm::vec2 nearest{0.0f};
        float best = std::numeric_limits<float>::infinity();
        for (const Gold* g : controller_->golds) {
            if (!g->gameObject().activeInHierarchy() || !g->CheckOwner(seat_)) continue;
            const glm::vec2 at = g->transform().position();
            const float d = glm::length(at - me);
            if (d < best) best = d, nearest = at;
        }
        if (best == std::numeric_limits<float>::infinity()) return {};
        return {framework::ai::Seek(me, nearest), false};
    }

private:
    MyGoldPlayer* self_;
    MyGoldController* controller_;
    int seat_;
};

}  // namespace

std::unique_ptr<framework::ComputerPlayer> MakeMyGoldSimplePlayer(framework::MiniGameController& game,
                                                                  int seat) {
    auto* controller = dynamic_cast<MyGoldController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->myGoldPlayers.size())) return nullptr;
    return std::make_unique<MyGoldSimplePlayer>(*controller->myGoldPlayers[static_cast<std::size_t>(seat)],
                                                *controller, seat);
}

}  // namespace minigames
