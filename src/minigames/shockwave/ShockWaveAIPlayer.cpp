/*
 * Steers computer seats in Shockwave by turning safe tiles into a stick direction. A warning from
 * the controller reaches CheckPos, which copies the safe tiles into saves_ and starts a reaction
 * delay: a routine on Easy, the seen_ clock otherwise. Decide hands each step to DecideEasy or
 * DecideBetter, the latter picking its tile through Choose. Begin must run first, since it sets
 * the level and subscribes; OnDisable ends the subscription. A separate scripted player at the end
 * reads the tiles' safe marks directly.
 */
#include "minigames/shockwave/ShockWaveAIPlayer.h"

#include <glm/geometric.hpp>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ai/Steering.h"
#include "minigames/shockwave/ShockWaveBox.h"
#include "minigames/shockwave/ShockWaveController.h"
#include "minigames/shockwave/ShockWavePlayer.h"

namespace minigames {

namespace {
constexpr float ARRIVED = 0.1f;
// The starting best in IReact, so a tile 50 units away or further is never picked there.
constexpr float MAX_DISTANCE = 50.0f;
constexpr float MAX_REACTION = 1.0f;
}  // namespace

// Clears what an earlier match may have left, including a reaction still waiting, before
// subscribing. level_ is set ahead of the timer, which takes its interval from it.
void ShockWaveAIPlayer::Begin(ShockWaveController& controller, const framework::ai::LevelParams& level,
                              core::ComputerLevel which) {
    controller_ = &controller;
    level_ = level;
    easy_ = which == core::ComputerLevel::Easy;
    hard_ = which == core::ComputerLevel::Hard;
    // A negative value keeps DecideBetter out of both its warned and its reaction branch until
    // CheckPos sets this to 0.
    seen_ = -1.0f;
    timer_.Reset(level_.decisionInterval, computerRandom());
    posNearest = nullptr;
    isAllowMove = false;
    stick = glm::vec3(0.0f);
    StopRoutine(reactCt_);
    warning_ =
        controller.OnWarning.Subscribe([this](const std::vector<ShockWaveBox*>& boxes) { CheckPos(boxes); });
}

void ShockWaveAIPlayer::OnDisable() {
    warning_.Disconnect();
    stick = glm::vec3(0.0f);
}

void ShockWaveAIPlayer::CheckPos(const std::vector<ShockWaveBox*>& shockWaveBoxes) {
    // Copied because the controller clears and refills its own list for the next wave, while these
    // tiles are read again in later steps.
    saves_.assign(shockWaveBoxes.begin(), shockWaveBoxes.end());
    if (!easy_) {
        // The marks are on the floor now; a person takes a moment to read them.
        seen_ = 0.0f;
        // The level's time is varied by a factor of 0.8 to 1.25: 0.4 s becomes something between
        // 0.32 and 0.5 s.
        reaction_ = level_.reactionSeconds * computerRandom().Range(0.8f, 1.25f);
        return;
    }
    // A new warning replaces a reaction still waiting on the last one, so two never compete to set
    // posNearest.
    StopRoutine(reactCt_);
    reactCt_ = StartRoutine(IReact(computerRandom().Range(0.0f, MAX_REACTION)));
}

// Distances are taken after the wait, from where the seat stands by then. With no tile in saves_
// the target becomes null and DecideEasy stands still.
engine::Routine ShockWaveAIPlayer::IReact(float delay) {
    co_await engine::WaitForFixedSeconds(delay);
    const glm::vec2 at = transform().position();
    const ShockWaveBox* nearest = nullptr;
    float best = MAX_DISTANCE;
    for (const ShockWaveBox* b : saves_) {
        const float d = glm::length(b->transform().position() - at);
        if (d < best) {
            best = d;
            nearest = b;
        }
    }
    posNearest = nearest;
}

framework::SeatCommand ShockWaveAIPlayer::Decide(float dt) {
    stick = easy_ ? DecideEasy() : DecideBetter(dt);
    return {glm::vec2(stick), false};
}

glm::vec3 ShockWaveAIPlayer::DecideEasy() {
    if (!posNearest) return glm::vec3(0.0f);
    const glm::vec2 d = posNearest->transform().position() - transform().position();
    const float distance = glm::length(d);
    // isAllowMove marks a run in progress. The first step inside 0.1 ends it; later steps there
    // fall through to the last line, which holds the zero stick. Being moved out past 0.1 starts a
    // new run.
    if (isAllowMove && distance < ARRIVED) {
        isAllowMove = false;
        return glm::vec3(0.0f);
    }
    if (distance > ARRIVED) {
        isAllowMove = true;
        return glm::vec3(d / distance, 0.0f);
    }
    return stick;
}

// The lowest score wins: distance plus penalties, so a spoilt tile is made less attractive but not
// ruled out. A tile 1 unit away that one rival will take scores 4 and loses to a free one at 3.
// Null comes back when saves_ is empty.
const ShockWaveBox* ShockWaveAIPlayer::Choose() const {
    const glm::vec2 at = transform().position();
    // Seconds left until the blast, for the Hard check below: at speed 2 a tile 3 units off takes
    // 1.5 s, so it is penalised once less than 1.65 s is left.
    const float left = controller_ ? controller_->TimeWarning() - seen_ : 0.0f;
    const ShockWaveBox* best = nullptr;
    float bestScore = 1e9f;
    for (const ShockWaveBox* b : saves_) {
        const glm::vec2 c = b->transform().position();
        const float d = glm::length(c - at);
        float score = d;
        // Another runner who gets there clearly first will be standing on it.
        if (controller_)
            for (const ShockWavePlayer* p : controller_->shockWavePlayers) {
                if (p == player || !p->gameObject().activeSelf()) continue;
                const glm::vec2 o = p->transform().position();
                const float od = glm::length(o - c);
                // Or one about as near already running for it (its heading shows).
                const glm::vec2 v = p->rb ? p->rb->velocity() : glm::vec2(0.0f);
                // True when the rival's velocity points within about 37 degrees of the tile
                // (cosine above 0.8). A rival standing still gives 0 > 0 and so is not heading for
                // it.
                const bool heading = glm::dot(v, c - o) > 0.8f * glm::length(v) * od && od > 0.05f;
                // With d = 2.0, a rival at 1.5 counts whatever it does, one at 1.7 only if it is
                // heading here, and one at 2.2 not at all. Each rival that counts adds its own 3.
                if (od + 0.4f < d || (heading && od <= d && od > d - 0.4f)) score += 3.0f;
            }
        // Hard also passes over a tile it cannot reach in time.
        if (hard_ && player && d / player->speed > left - 0.15f) score += 6.0f;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

glm::vec3 ShockWaveAIPlayer::DecideBetter(float dt) {
    if (seen_ >= 0.0f) seen_ += dt;
    // The window opens after the reaction and closes 0.1 s past the countdown, so the seat keeps
    // to its tile through the blast: with 2.5 s and a 0.3 s reaction it lasts from 0.3 to 2.6 s.
    const bool warned = seen_ >= reaction_ && controller_ && seen_ < controller_->TimeWarning() + 0.1f;
    const glm::vec2 at = transform().position();
    if (warned) {
        // Chooses at once when there is no target, and after that only when the timer fires, so
        // the target is not reconsidered on every step.
        if (!posNearest || timer_.Step(dt)) posNearest = Choose();
        if (!posNearest) return glm::vec3(0.0f);
        const glm::vec2 d = posNearest->transform().position() - at;
        const float distance = glm::length(d);
        // Close to the middle of the tile is safe: stand still there.
        if (distance < 0.12f) return glm::vec3(0.0f);
        return glm::vec3(d / distance, 0.0f);
    }
    // Still reacting: the stick stays as it was before the warning.
    if (seen_ >= 0.0f && seen_ < reaction_) return stick;
    // Between waves: back toward the middle of the floor.
    posNearest = nullptr;
    // The middle of the floor is taken to be the world origin, so the position itself is the
    // offset. Stopping within 0.9 also keeps the division below away from zero.
    const float distance = glm::length(at);
    if (distance < 0.9f) return glm::vec3(0.0f);
    return glm::vec3(-at / distance, 0.0f);
}

namespace {

// Reads isShowSafe off the tiles on every step, so it has no reaction delay and nothing to reset
// between waves. It keeps plain pointers: the player and the controller must outlive it.
class ShockwaveSimplePlayer : public framework::ComputerPlayer {
public:
    ShockwaveSimplePlayer(ShockWavePlayer& self, ShockWaveController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        glm::vec2 nearest{0.0f};
        float best = std::numeric_limits<float>::infinity();
        for (const ShockWaveBox* b : controller_->shockWaveBoxes) {
            if (!b->isShowSafe) continue;
            const glm::vec2 at = b->transform().position();
            const float d = glm::length(at - me);
            if (d < best) best = d, nearest = at;
        }
        // Infinity left in best means no tile shows a safe mark.
        if (best == std::numeric_limits<float>::infinity() || best <= ARRIVED) return {};
        return {framework::ai::Seek(me, nearest), false};
    }

private:
    ShockWavePlayer* self_;
    ShockWaveController* controller_;
};

}  // namespace

// Returns null for another game or a seat with no player. Seats are looked up in shockWavePlayers,
// which the controller's OnShow fills, so this has to be called after it.
std::unique_ptr<framework::ComputerPlayer> MakeShockwaveSimplePlayer(framework::MiniGameController& game,
                                                                     int seat) {
    auto* controller = dynamic_cast<ShockWaveController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->shockWavePlayers.size()))
        return nullptr;
    return std::make_unique<ShockwaveSimplePlayer>(
        *controller->shockWavePlayers[static_cast<std::size_t>(seat)], *controller);
}

}  // namespace minigames
