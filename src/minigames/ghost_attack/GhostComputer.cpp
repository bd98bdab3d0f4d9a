/*
 * Steers the computer seats by turning positions, velocities and sight into a stick command on
 * each Decide call. An Easy runner strolls at random, while the higher levels gather threats,
 * remember lost ones and sum up pushes away from them; a caught seat chases runners instead. The
 * last stick is held in stick_, so a branch that finds nothing to do can return it unchanged. The
 * scripted player at the end carries nothing from one call to the next and ignores light and
 * walls.
 */
#include "minigames/ghost_attack/GhostComputer.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/ai/Aim.h"
#include "framework/ai/Steering.h"
#include "minigames/ghost_attack/GhostAI.h"
#include "minigames/ghost_attack/GhostAttackController.h"
#include "minigames/ghost_attack/GhostPlayer.h"

namespace minigames {

namespace {
// Walls stand on the default layer; players and ghosts are not in the way of a way out.
constexpr uint32_t WALLS = 1u << 0;

glm::vec2 Velocity(const engine::GameObject& o) {
    const auto* rb = o.GetComponent<engine::Rigidbody2D>();
    return rb ? rb->velocity() : glm::vec2(0.0f);
}
}  // namespace

GhostComputer::GhostComputer(GhostPlayer& self, GhostAttackController& controller,
                             const framework::ai::LevelParams& level, core::ComputerLevel which)
    : framework::ComputerPlayer(self.computerRandom()),
      self_(&self),
      controller_(&controller),
      level_(level),
      easy_(which == core::ComputerLevel::Easy),
      hard_(which == core::ComputerLevel::Hard) {
    timer_.Reset(level_.decisionInterval, random());
    wander_.Reset(random());
    prey_.SetReaction(level_.reactionSeconds);
}

framework::SeatCommand GhostComputer::Decide(float dt) {
    if (easy_) return {DecideEasy(dt), false};
    // Hunt runs on every call because its reaction delay counts the real dt. Run is called only on
    // decision steps, so it counts time in whole decisionInterval units.
    if (self_->isGhost) {
        stick_ = Hunt(dt);
    } else if (timer_.Step(dt)) {
        stick_ = Run();
    }
    return {stick_, false};
}

glm::vec2 GhostComputer::DecideEasy(float dt) {
    wait_ -= dt;
    if (wait_ > 0.0f) return stick_;
    engine::Random& rng = random();
    if (!self_->isGhost) {
        const float x = rng.Range(-1.0f, 1.0f);
        stick_ = TurnFromSeenGhost({x, rng.Range(-1.0f, 1.0f)});
        wait_ = 0.5f;
    } else {
        // A caught seat picks one of the runners still in (itself or a fellow ghost would send
        // it nowhere).
        const auto& seats = controller_->ghostPlayers;
        std::array<const GhostPlayer*, 4> runners{};
        int count = 0;
        for (const GhostPlayer* p : seats)
            if (p != self_ && !p->isGhost && count < 4) runners[static_cast<std::size_t>(count++)] = p;
        // With no runner left the old stick stays and wait_ is not renewed, so the search repeats
        // on the next call.
        if (count == 0) return stick_;
        const GhostPlayer* pick = runners[static_cast<std::size_t>(rng.Range(0, count))];
        // The direction is taken once and held until the next pick, so the runner is not tracked
        // in between. Only lengths above 1 are cut: a runner 0.4 away gives a stick of 0.4.
        stick_ = pick->transform().position() - self_->transform().position();
        if (glm::length(stick_) > 1.0f) stick_ = glm::normalize(stick_);
        wait_ = rng.Range(0.5f, 1.5f);
    }
    return stick_;
}

glm::vec2 GhostComputer::TurnFromSeenGhost(glm::vec2 pick) const {
    // Even a careless runner does not pick a way straight into a ghost it sees close by: a pick
    // toward the nearest such ghost is mirrored to lead away from it.
    const glm::vec2 me = self_->transform().position();
    glm::vec2 nearest(0.0f);
    float best = EASY_WARY_RADIUS;
    const auto consider = [&](glm::vec2 at) {
        const float d = glm::length(at - me);
        if (d < best && Sees(at)) best = d, nearest = at;
    };
    if (controller_->ghostAi) consider(controller_->ghostAi->transform().position());
    for (const GhostPlayer* p : controller_->ghostPlayers)
        if (p->isGhost && p != self_) consider(p->transform().position());
    // If best is still the full radius, no visible ghost is inside it. A ghost right on top gives
    // no direction and would mean dividing by almost zero.
    if (best >= EASY_WARY_RADIUS || best < 1e-4f) return pick;
    const glm::vec2 toward = (nearest - me) / best;
    // Subtracting twice the part that points at the ghost flips just that part and keeps the
    // length: with the ghost in direction (1, 0), a pick of (0.6, 0.3) becomes (-0.6, 0.3).
    const float into = glm::dot(pick, toward);
    return into > 0.0f ? pick - 2.0f * into * toward : pick;
}

// Sight on the dark layout is shared: a spot shows when it lies within lightRadius of any runner,
// not just of this seat, and walls are not tested. Caught seats are skipped, as their light is
// switched off. A runner is at distance 0 from itself, so runners pass this test as long as
// lightRadius is not negative.
bool GhostComputer::Sees(glm::vec2 at) const {
    if (!controller_->IsDark() || controller_->IsLightning()) return true;
    const float r = controller_->lightRadius;
    for (const GhostPlayer* p : controller_->ghostPlayers)
        if (!p->isGhost && glm::length(p->transform().position() - at) <= r) return true;
    return false;
}

glm::vec2 GhostComputer::Run() {
    const glm::vec2 me = self_->transform().position();
    // The ghosts in sight and near enough to matter, where they will be a moment from now.
    glm::vec2 threats[5];
    int count = 0;
    const float danger = hard_ ? HARD_DANGER_RADIUS : DANGER_RADIUS;
    int slot = 0;
    auto add = [&](const engine::GameObject& o) {
        Memory& m = memory_[static_cast<std::size_t>(slot++)];
        const glm::vec2 at = o.transform().position();
        if (Sees(at)) {
            m.at = at;
            m.age = 0.0f;
        } else {
            // Out of sight: a person keeps away from where they last saw it for a while.
            m.age += level_.decisionInterval;
        }
        // Age starts at 1e9, so a ghost not yet seen fails the memory test. With decisions every
        // 0.25 s, a lost ghost can stay a threat for eight steps, until its age passes 2 s.
        if (count >= 5 || m.age > MEMORY_SECONDS || glm::length(m.at - me) > danger) return;
        // Age 0 marks a ghost seen in this very step, which is led by half the look-ahead: at
        // speed 2 and 0.6 s it is placed 0.6 ahead. A remembered one stays where it was last seen.
        threats[count++] = m.age == 0.0f ? at + Velocity(o) * (level_.lookAheadSeconds * 0.5f) : m.at;
    };
    if (controller_->ghostAi) add(controller_->ghostAi->gameObject());
    for (const GhostPlayer* p : controller_->ghostPlayers)
        if (p->isGhost && p != self_) add(p->gameObject());
    engine::Random& rng = random();
    if (count == 0) {
        threatSeen_ = 0.0f;
        // Nothing near: stroll, steering off the walls.
        glm::vec2 stroll = wander_.Step(level_.decisionInterval, rng) * 0.5f;
        // ...drifting away from the arena's ghost further off, as a wary person does.
        glm::vec2 drift(0.0f);
        const auto driftFrom = [&](glm::vec2 at) {
            if (!Sees(at)) return;
            const glm::vec2 d = me - at;
            const float len = glm::length(d);
            if (len > 1e-3f) drift += d / (len * len);
        };
        if (controller_->ghostAi) driftFrom(controller_->ghostAi->transform().position());
        // Normalising leaves only the direction, so the push is 0.4 however far away the ghost is.
        if (glm::length(drift) > 1e-4f) stroll += glm::normalize(drift) * FAR_DRIFT;
        if (const auto* world = self_->scene().GetSystem<engine::PhysicsWorld>()) {
            framework::ai::AvoidSettings avoid;
            avoid.distance = level_.avoidDistance;
            avoid.mask = WALLS;
            stroll += framework::ai::AvoidWalls(*world, me, stroll, avoid) * 0.5f;
        }
        return glm::length(stroll) > 1.0f ? glm::normalize(stroll) : stroll;
    }
    // The first step with a threat already counts one interval: with 0.2 s steps and a reaction
    // time of 0.3 s, the first step holds the old stick and the second, at 0.4, acts. The count
    // goes back to 0 once no threat is left.
    threatSeen_ += level_.decisionInterval;
    if (threatSeen_ < level_.reactionSeconds) return stick_;
    const auto* world = self_->scene().GetSystem<engine::PhysicsWorld>();
    // A person runs from the ghosts near them, the nearest counting most, and steers off the
    // walls as they come.
    glm::vec2 away(0.0f);
    for (int t = 0; t < count; ++t) {
        const glm::vec2 d = me - threats[t];
        // Each push has strength 1 / distance: a ghost 1 to the left and another 2 to the right
        // give 1 - 0.5 = 0.5 to the right, so the nearer one decides. The floor of 0.05 keeps an
        // overlapping ghost from causing a division by zero.
        const float len = std::max(glm::length(d), 0.05f);
        away += d / (len * len);
    }
    // Pushes from opposite sides can cancel out, and a zero vector cannot be normalised, so the
    // old stick stays.
    if (glm::length(away) < 1e-4f) return stick_;
    away = glm::normalize(away);
    if (world) {
        framework::ai::AvoidSettings avoid;
        avoid.distance = level_.avoidDistance;
        avoid.mask = WALLS;
        away += framework::ai::AvoidWalls(*world, me, away, avoid);
    }
    if (glm::length(away) > 1e-4f) away = glm::normalize(away);
    return framework::ai::WithAimError(away, level_.aimErrorDegrees, rng);
}

glm::vec2 GhostComputer::Hunt(float dt) {
    const glm::vec2 me = self_->transform().position();
    const auto& seats = controller_->ghostPlayers;
    const int target = prey_.Step(
        framework::ai::ChooseBest(static_cast<int>(seats.size()),
                                  [&](int i) {
                                      const GhostPlayer* p = seats[static_cast<std::size_t>(i)];
                                      if (p == self_ || p->isGhost || !Sees(p->transform().position()))
                                          return -std::numeric_limits<float>::infinity();
                                      // The nearest runner, and one standing still before one
                                      // that runs (a person picks on the easy prey).
                                      const glm::vec2 at = p->transform().position();
                                      const bool still = glm::length(Velocity(p->gameObject())) < 0.5f;
                                      // The one being chased keeps its place unless another is
                                      // clearly easier (no dithering between two).
                                      const float keep = i == prey_.current() ? KEEP_BONUS : 0.0f;
                                      // Higher is better: a runner standing still 9 away scores -9
                                      // + 8 = -1 and beats a running one 2 away at -2. Between two
                                      // running ones, the seat being chased loses its place only
                                      // to one more than 2 nearer.
                                      return -glm::length(at - me) + (still ? STILL_BONUS : 0.0f) + keep;
                                  }),
        dt);
    // The target held by prey_ can lag behind the scoring, so it is checked again here: it may
    // have been caught in the meantime.
    if (target < 0 || target >= static_cast<int>(seats.size()) ||
        seats[static_cast<std::size_t>(target)]->isGhost)
        return stick_;
    const GhostPlayer* prey = seats[static_cast<std::size_t>(target)];
    const glm::vec2 aim =
        framework::ai::AimPoint(me, prey->transform().position(), Velocity(prey->gameObject()),
                                GhostPlayer::MAX_SPEED, level_.leadShare, level_.lookAheadSeconds);
    const auto* world = self_->scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return framework::ai::Seek(me, aim);
    framework::ai::AvoidSettings avoid;
    avoid.distance = level_.avoidDistance;
    avoid.mask = WALLS;
    return framework::ai::SteerTo(*world, me, aim, avoid);
}

namespace {

class GhostSimplePlayer : public framework::ComputerPlayer {
public:
    GhostSimplePlayer(GhostPlayer& self, GhostAttackController& controller)
        : self_(&self), controller_(&controller) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        glm::vec2 nearest{0.0f};
        float best = std::numeric_limits<float>::infinity();
        const auto consider = [&](glm::vec2 at) {
            const float d = glm::length(at - me);
            if (d < best) best = d, nearest = at;
        };
        if (self_->isGhost) {
            for (const GhostPlayer* p : controller_->ghostPlayers)
                if (p != self_ && !p->isGhost) consider(p->transform().position());
            // An infinite best means there was nobody to consider, and the seat gets an empty
            // command.
            if (best == std::numeric_limits<float>::infinity()) return {};
            return {framework::ai::Seek(me, nearest), false};
        }
        if (controller_->ghostAi) consider(controller_->ghostAi->transform().position());
        for (const GhostPlayer* p : controller_->ghostPlayers)
            if (p != self_ && p->isGhost) consider(p->transform().position());
        if (best == std::numeric_limits<float>::infinity()) return {};
        return {framework::ai::Flee(me, nearest), false};
    }

private:
    GhostPlayer* self_;
    GhostAttackController* controller_;
};

}  // namespace

// Returns null when the game is not Ghost Attack or the seat has no player. The result keeps plain
// pointers to the seat and the controller, so both must outlive it.
std::unique_ptr<framework::ComputerPlayer> MakeGhostSimplePlayer(framework::MiniGameController& game,
                                                                 int seat) {
    auto* controller = dynamic_cast<GhostAttackController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->ghostPlayers.size())) return nullptr;
    return std::make_unique<GhostSimplePlayer>(*controller->ghostPlayers[static_cast<std::size_t>(seat)],
                                               *controller);
}

}  // namespace minigames
