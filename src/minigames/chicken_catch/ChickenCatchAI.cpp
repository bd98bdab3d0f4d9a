/*
 * Turns the yard's state into a stick direction for a computer seat. On Easy, Decide shares
 * `state` and `dirMove` with the physics callbacks and a homeward routine: a bump starts the
 * routine, and a hen house's trigger ends it. The other levels bypass that machinery and work out
 * a goal on each call, passing a scored choice through a reaction delay and then wall avoidance.
 * OnShow has to run first, since it sets the level, the home and the random stream. The scripted
 * player at the end keeps no such state and looks at the yard afresh on each call.
 */
#include "minigames/chicken_catch/ChickenCatchAI.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Layers.h"
#include "framework/ObjectTags.h"
#include "framework/ai/Aim.h"
#include "minigames/chicken_catch/ChickenAI.h"
#include "minigames/chicken_catch/ChickenCatchController.h"
#include "minigames/chicken_catch/ChickenCatchHenHouse.h"
#include "minigames/chicken_catch/ChickenCatchPlayer.h"

namespace minigames {

namespace {
// Gives a unit direction, or zero when the points practically coincide, where dividing by the
// length would yield NaN.
glm::vec3 Toward(glm::vec2 from, glm::vec2 to) {
    const glm::vec2 d = to - from;
    const float length = glm::length(d);
    return length > 1e-6f ? glm::vec3(d / length, 0.0f) : glm::vec3(0.0f);
}
// How far in front of its hen house a carrier lines up before running in.
constexpr float FRONT = 1.7f;
// Within this of a hen house's middle a chicken stands in it: caught there, it would go straight
// to that house's owner.
constexpr float HOUSE_REACH = 1.3f;
// How much nearer a chicken counts for lying near home, and for being the one already chased.
constexpr float HOME_WEIGHT = 0.5f;
constexpr float HARD_HOME_WEIGHT = 0.9f;
constexpr float KEEP_BONUS = 1.0f;
// Hard leaves a chicken to a rival that stands this much nearer to it.
constexpr float RIVAL_MARGIN = 0.8f;
// A deduction, not a ban: a contested chicken still wins if the others score more than 3 worse.
constexpr float RIVAL_PENALTY = 3.0f;
}  // namespace

void ChickenCatchAI::OnShow(ChickenCatchController* chickenCatch, engine::Rigidbody2D* body, glm::vec3 home,
                            core::ComputerLevel level, const framework::ai::LevelParams& params) {
    controller = chickenCatch;
    rb = body;
    henHouse = home;
    level_ = level;
    params_ = params;
    avoid_ = {};
    avoid_.distance = params.avoidDistance;
    avoid_.radius = 0.4f;
    // Chickens have a layer of their own, so the feelers steer round fence and hay but not round
    // the prey.
    avoid_.mask = engine::layers::Mask(framework::Layers::WALL_PLAYER);
    timer_.Reset(params.decisionInterval, computerRandom());
    // What it draws while deciding comes from a stream of its own, so a seat whose mind is
    // swapped for a script never shifts the other seats' draws.
    const uint64_t high = computerRandom().NextUInt();
    // The high half is drawn in a statement of its own because the operands of | have no fixed
    // order; swapped draws would give another seed.
    own().Seed((high << 32) | computerRandom().NextUInt());
    prey_ = framework::ai::ReactionTarget(params.reactionSeconds);
    best_ = -1;
    aimError_ = 0.0f;
    state = ChickenCatchAIState::FindChicken;
    // Left running, an earlier homeward routine would put the state back to ComeHenHouse on its
    // next pass.
    StopRoutine(comeHenHouseCt);
    dirMove = glm::vec3(0.0f);
    time = 0.0f;
    targetChicken = nullptr;
    // Has to follow the seeding, as the pick draws from own().
    PickChicken();
}

void ChickenCatchAI::OnDisable() { StopRoutine(comeHenHouseCt); }

// Draws evenly from the whole list, carried chickens included, and may land on the same one again.
void ChickenCatchAI::PickChicken() {
    if (!controller || controller->chickens.empty()) {
        targetChicken = nullptr;
        return;
    }
    const auto& all = controller->chickens;
    targetChicken = &all[static_cast<std::size_t>(own().Range(0, static_cast<int>(all.size())))]->transform();
}

// Without a target, dirMove keeps its last value.
void ChickenCatchAI::FindChicken() {
    state = ChickenCatchAIState::FindChicken;
    if (targetChicken) dirMove = Toward(transform().position(), targetChicken->position());
    Rotate();
}

void ChickenCatchAI::ComeHenHouse() {
    state = ChickenCatchAIState::ComeHenHouse;
    dirMove = Toward(transform().position(), glm::vec2(henHouse));
    Rotate();
}

framework::SeatCommand ChickenCatchAI::Decide(float dt) {
    if (level_ != core::ComputerLevel::Easy) return {DecideBetter(dt), false};
    // While heading home, dirMove is left alone here: the routine sets it, and it holds between
    // passes.
    if (state != ChickenCatchAIState::ComeHenHouse) {
        FindChicken();
        if (time > 0.0f) {
            time -= dt;
        } else {
            // With a dt of 0.25 the wait runs 0.75, 0.5, 0.25, 0, and the fifth call picks.
            // FindChicken has already aimed by then, so a new pick steers from the next call on.
            time = PICK_SECONDS;
            PickChicken();
        }
    }
    return {glm::vec2(dirMove), false};
}

// Aims again at intervals because pushes and walls move the carrier off its first line. The loop
// has no end of its own; StopRoutine ends it.
engine::Routine ChickenCatchAI::IComeHenHouse() {
    while (true) {
        ComeHenHouse();
        co_await engine::WaitForFixedSeconds(HOME_SECONDS);
    }
}

void ChickenCatchAI::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (level_ != core::ComputerLevel::Easy || !collision.CompareTag(framework::ObjectTags::Tags().chicken))
        return;
    // A second bump replaces the running loop, so two never run side by side.
    StopRoutine(comeHenHouseCt);
    comeHenHouseCt = StartRoutine(IComeHenHouse());
}

void ChickenCatchAI::OnTriggerStay2D(engine::Collider2D& other) {
    if (level_ != core::ComputerLevel::Easy || !other.gameObject().GetComponent<ChickenLock>()) return;
    // The loop is stopped along with the state change, or its next pass would send the player home
    // again. The lock's owner is not looked at, so any hen house ends the run.
    StopRoutine(comeHenHouseCt);
    state = ChickenCatchAIState::FindChicken;
}

// Scores are negated costs in units of distance, so nearer is higher, and -INFINITY rules a
// chicken out.
int ChickenCatchAI::BestChicken() const {
    if (!controller) return -1;
    const glm::vec2 me = transform().position();
    const glm::vec2 home(henHouse);
    const auto& all = controller->chickens;
    const bool hard = level_ == core::ComputerLevel::Hard;
    return framework::ai::ChooseBest(static_cast<int>(all.size()), [&](int i) {
        const ChickenAI* c = all[static_cast<std::size_t>(i)];
        // Only chickens one can see running about, and none standing in another seat's house.
        if (!c->gameObject().activeInHierarchy() || !c->CanBeCaught()) return -INFINITY;
        const glm::vec2 at = c->transform().position();
        // The own house is told by exact equality, so henHouse must hold the very position stored
        // in the controller; otherwise chickens in it would be ruled out too.
        for (const glm::vec3& h : controller->henHouses)
            if (glm::vec2(h) != home && glm::length(at - glm::vec2(h)) < HOUSE_REACH) return -INFINITY;
        // Another chicken must score more than 1 better to displace the current one, which stops
        // flipping between two near equals.
        const float keep = i == prey_.current() ? KEEP_BONUS : 0.0f;
        const float mine = glm::length(at - me);
        // With the chicken 4 away, a free rival at 3 counts (3.8 < 4) and one at 3.5 does not
        // (4.3). The penalty is set, not added, so two rivals cost no more than one.
        float rival = 0.0f;
        if (hard) {
            // A chicken a rival is about to take is not worth the run.
            for (const ChickenCatchPlayer* other : controller->chickenCatchPlayers)
                if (other != player && !other->IsCarrying() &&
                    glm::length(at - other->transform().position()) + RIVAL_MARGIN < mine)
                    rival = RIVAL_PENALTY;
        }
        // A chicken 3 away and 4 from home scores -5 on Normal (3 + 0.5 * 4) and -6.6 on Hard (3 +
        // 0.9 * 4).
        return -(mine + (hard ? HARD_HOME_WEIGHT : HOME_WEIGHT) * glm::length(at - home)) + keep - rival;
    });
}

// Called afresh each step, so the legs follow from position alone. For a home at (-6.85, 1.3),
// frontX is -5.15: from (-6, -1.3) the goal is (-4.65, -1.3), then (-5.15, 1.3), then the house
// itself. The extra 0.5 puts the first goal past the line, so the carrier really crosses it.
glm::vec2 ChickenCatchAI::HomeWay(glm::vec2 at) const {
    const glm::vec2 home(henHouse);
    const float side = home.x < 0.0f ? -1.0f : 1.0f;
    const float frontX = home.x - side * FRONT;
    // In line with the door: straight in.
    if (std::fabs(at.y - home.y) < 0.45f) return home;
    // Beside the houses on the fence: out into the yard first, clear of the neighbour's house.
    if (side * at.x > side * frontX) return {frontX - side * 0.5f, at.y};
    return {frontX, home.y};
}

glm::vec2 ChickenCatchAI::DecideBetter(float dt) {
    const engine::PhysicsWorld* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world || !controller || !player) return glm::vec2(0.0f);
    const glm::vec2 me = transform().position();
    const bool decide = timer_.Step(dt);
    // Drawn once per decision and held in between; a draw on each step would make the stick
    // jitter.
    if (decide) aimError_ = own().Range(-params_.aimErrorDegrees, params_.aimErrorDegrees);
    glm::vec2 goal;
    if (player->IsCarrying()) {
        prey_.Reset();
        goal = HomeWay(me);
    } else {
        if (decide) best_ = BestChicken();
        // Stepped on each call, not just on decisions, so that the reaction time keeps running.
        const int t = prey_.Step(best_, dt);
        const auto& all = controller->chickens;
        const ChickenAI* c =
            t >= 0 && t < static_cast<int>(all.size()) ? all[static_cast<std::size_t>(t)] : nullptr;
        // The choice may be some steps old by now, and the chicken caught or hidden since, so it
        // is checked again.
        if (!c || !c->CanBeCaught() || !c->gameObject().activeInHierarchy()) {
            // Nothing worth chasing yet: wait in the middle of the yard.
            goal = glm::vec2(0.0f);
        } else {
            const glm::vec2 v = c->rb ? c->rb->velocity() : glm::vec2(0.0f);
            goal = framework::ai::AimPoint(me, c->transform().position(), v, ChickenAI::SPEED,
                                           params_.leadShare, params_.lookAheadSeconds);
        }
    }
    glm::vec2 stick;
    if (controller->walls.built()) {
        // A feeler the grid calls clear of the fence and the hay is not cast: it meets nothing.
        stick = framework::ai::SteerTo(
            [this, world](glm::vec2 o, glm::vec2 d, float l) {
                // An empty hit tests false, which is how a feeler reports that it met nothing.
                return controller->walls.SweepClear(o, o + d * l) ? engine::RaycastHit2D{}
                                                                  : world->Raycast(o, d, l, avoid_.mask);
            },
            me, goal, avoid_);
    } else {
        stick = framework::ai::SteerTo(*world, me, goal, avoid_);
    }
    // The error turns the finished stick, so it also affects the run home and the way round walls.
    return engine::math::Rotate(stick, aimError_);
}

namespace {

// Holds plain pointers to the player and the controller, so it must not outlive them.
class ChickenCatchSimplePlayer : public framework::ComputerPlayer {
public:
    ChickenCatchSimplePlayer(ChickenCatchPlayer& self, ChickenCatchController& controller, int seat)
        : self_(&self), controller_(&controller), seat_(seat) {}
    framework::SeatCommand Decide(float) override {
        const glm::vec2 me = self_->transform().position();
        if (self_->IsCarrying())
            return {
                // The seat number doubles as the index of its hen house.
                framework::ai::Seek(me, glm::vec2(controller_->henHouses[static_cast<std::size_t>(seat_)])),
                false};
        glm::vec2 nearest{0.0f};
        float best = std::numeric_limits<float>::infinity();
        for (const ChickenAI* c : controller_->chickens) {
            if (!c->gameObject().activeInHierarchy() || c->isDisabled) continue;
            const glm::vec2 at = c->transform().position();
            const float d = glm::length(at - me);
            if (d < best) best = d, nearest = at;
        }
        // Still infinite means no chicken was loose, so the default command is returned.
        if (best == std::numeric_limits<float>::infinity()) return {};
        return {framework::ai::Seek(me, nearest), false};
    }

private:
    ChickenCatchPlayer* self_;
    ChickenCatchController* controller_;
    int seat_;
};

}  // namespace

// Returns null for another kind of game or a seat out of range, so the caller has to check.
std::unique_ptr<framework::ComputerPlayer> MakeChickenCatchSimplePlayer(framework::MiniGameController& game,
                                                                        int seat) {
    auto* controller = dynamic_cast<ChickenCatchController*>(&game);
    if (!controller || seat < 0 || seat >= static_cast<int>(controller->chickenCatchPlayers.size()))
        return nullptr;
    return std::make_unique<ChickenCatchSimplePlayer>(
        *controller->chickenCatchPlayers[static_cast<std::size_t>(seat)], *controller, seat);
}

}  // namespace minigames
