/*
 * Moves one seat's player, carries and shoots the ball, and plays the Easy computer rule. Stick
 * input ends in Move, which turns and pushes the body, keeps a carried ball at ballHolder and
 * treats a released stick as a shot. The ball is won in OnCollisionEnter2D, which reports the new
 * holder to the controller. FixedUpdate drives computer seats, either through the SoccerComputer
 * in mind_ or through the Easy states: Free strolls, FindBall runs at a target. Idle freezes any
 * seat from a goal until Refresh. OnShow must come first, as it sets the controller, the start
 * position and the event connections.
 */
#include "minigames/soccer/SoccerPlayer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "framework/PlayerAnimController.h"
#include "minigames/soccer/Ball.h"
#include "minigames/soccer/Goalie.h"
#include "minigames/soccer/SoccerController.h"

namespace minigames {

namespace {
// The comparison is exact, so even the slightest tilt counts as steering and only a fully released
// stick can shoot.
bool IsZero(glm::vec3 v) { return v.x == 0.0f && v.y == 0.0f; }
constexpr float WANDER_SECONDS = 2.0f;
constexpr float WANDER_RANGE = 3.0f;
// Easy aims this share of the goal's half width off the middle, on the keeper's open side.
constexpr float EASY_AIM_SHARE = 0.8f;
}  // namespace

void SoccerPlayer::OnShow(SoccerController* controller, bool isPlayerControl) {
    soccerController = controller;
    startPos = glm::vec3(transform().position(), 0.0f);
    typeControl = framework::TypeControl::PlayerControl;
    // HandToComputer keeps a mind that already exists, so the old one has to go here or the seat
    // would play on with last match's level and controller. The plain pointer computer refers to
    // the same object and is cleared with it.
    mind_.reset();
    computer = nullptr;
    easyComputer_ = true;
    playerState = PlayerState::Free;
    // A pooled player comes back from the last match: nothing of it carries over.
    _isKeepBall = false;
    _ball = nullptr;
    isGoalieKeepBall = false;
    timeChangeTarget = 0.0f;
    target = nullptr;
    dirMove = glm::vec3(0.0f);
    if (rb) rb->SetVelocity({0.0f, 0.0f});
    keepConnection_ = controller->OnGoalieKeepBall.Subscribe([this] { OnGoalieKeepBall(); });
    releaseConnection_ = controller->OnGoalieReleaseBall.Subscribe([this] { OnGoalieReleaseBall(); });
    scoredConnection_ = controller->OnScored.Subscribe([this] { OnScored(); });
    if (anim) anim->PlayState(framework::SkeletonState::idle);
    // This comes last because HandToComputer needs the controller stored above and would overwrite
    // nothing but defaults set here.
    if (!isPlayerControl) HandToComputer();
}

SoccerPlayer::~SoccerPlayer() = default;

void SoccerPlayer::HandToComputer() {
    typeControl = framework::TypeControl::AIControl;
    // Calling this again in mid-match keeps the existing mind, with its timers and current stick.
    // An Easy seat gets no mind at all; FixedUpdate plays its rule instead.
    if (mind_ || !soccerController) return;
    const framework::MatchContext& context = soccerController->context();
    easyComputer_ = context.LevelOf(seat) == core::ComputerLevel::Easy;
    if (easyComputer_) return;
    mind_ = std::make_unique<SoccerComputer>(*this, *soccerController, context.ParamsOf(seat));
    computer = mind_.get();
}

void SoccerPlayer::OnDisable() {
    // Lets go of the connections taken in OnShow; the next OnShow subscribes afresh.
    keepConnection_ = {};
    releaseConnection_ = {};
    scoredConnection_ = {};
}

void SoccerPlayer::Move(glm::vec3 dir) {
    if (playerState == PlayerState::Idle) return;
    if (_isKeepBall && _ball && ballHolder) {
        _ball->transform().SetPosition(ballHolder->position());
        // The ball takes on the carrier's velocity, so a shot adds its push to the speed of the
        // run. SoccerComputer counts on this when it works out how fast a shot would leave.
        if (_ball->rb && rb) _ball->rb->SetVelocity(rb->velocity());
    }
    if (!IsZero(dir)) {
        if (!rb) return;
        engine::Transform& t = transform();
        // The heading turns by a limited amount per step and the force then acts along that
        // heading, not along the stick, so a sharp change of direction becomes a curve.
        t.SetRotation(
            framework::MoveItem::TurnToward(t.rotation(), glm::vec2(dir), time().fixedDeltaTime * TURN_RATE));
        rb->AddForce(t.up() * speed);
        glm::vec2 v = rb->velocity();
        const float length = glm::length(v);
        if (length > MAX_VELOCITY) rb->SetVelocity(v * (MAX_VELOCITY / length));
    } else if (typeControl == framework::TypeControl::PlayerControl || computerDriving()) {
        // Letting go of the stick shoots.
        PushBall();
    }
}

void SoccerPlayer::PushBall() {
    if (!_isKeepBall) return;
    if (_ball && _ball->rb) _ball->rb->AddForce(transform().up() * speedAddforceBall);
    // Only this player's own flag is cleared. The controller still records it as the last holder,
    // which is why SoccerComputer also asks isKeepBall before treating a holder as carrying.
    _isKeepBall = false;
}

void SoccerPlayer::FindTarget() {
    playerState = PlayerState::Free;
    engine::Random& rng = computerRandom();
    // The random point only gives a direction: the player walks that way until the next choice and
    // does not stop at the point. From (1, 0), a point at (1, 3) gives (0, 1).
    const float x = rng.Range(-WANDER_RANGE, WANDER_RANGE);
    const glm::vec3 point(x, rng.Range(-WANDER_RANGE, WANDER_RANGE), 0.0f);
    const glm::vec3 d = point - glm::vec3(transform().position(), 0.0f);
    const float length = glm::length(d);
    dirMove = length > 0.0f ? d / length : glm::vec3(0.0f);
}

void SoccerPlayer::Refresh() {
    playerState = PlayerState::Free;
    transform().SetPosition(glm::vec2(startPos));
}

void SoccerPlayer::OnGoalieKeepBall() {
    // Chasers go back to strolling, and the flag keeps LookForBall from sending them after the
    // ball until the keeper lets it go.
    isGoalieKeepBall = true;
    playerState = PlayerState::Free;
}

void SoccerPlayer::OnGoalieReleaseBall() { isGoalieKeepBall = false; }

void SoccerPlayer::OnScored() {
    // In Idle, Move ignores the stick and FixedUpdate holds the speed at zero, until Refresh at
    // the next kick-off frees the player.
    playerState = PlayerState::Idle;
    if (rb) rb->SetVelocity({0.0f, 0.0f});
}

void SoccerPlayer::FixedUpdate() {
    // Repeated each step, so that a knock from another body does not set a frozen player sliding.
    if (playerState == PlayerState::Idle && rb) rb->SetVelocity({0.0f, 0.0f});
    if (typeControl != framework::TypeControl::AIControl) return;
    if (!easyComputer_) {
        DriveByComputer(time().fixedDeltaTime);
        return;
    }
    // Looking comes before the state is tested, so a ball found in this step is chased in the same
    // step.
    LookForBall();
    if (playerState == PlayerState::Free) {
        Joystick(dirMove);
        timeChangeTarget -= time().fixedDeltaTime;
        // OnShow leaves the timer at zero, so the first strolling step already picks a direction,
        // which then holds for WANDER_SECONDS.
        if (timeChangeTarget <= 0.0f) {
            FindTarget();
            timeChangeTarget = WANDER_SECONDS;
        }
    } else if (playerState == PlayerState::FindBall) {
        if (target) Joystick(glm::vec3(EasyHeading() - transform().position(), 0.0f));
        const SoccerPlayer* keeper = soccerController ? soccerController->currentPlayerKeepBall : nullptr;
        // Once a team mate is on record as holder this seat stops chasing; an opponent with the
        // ball does not stop it.
        if (keeper && keeper != this && keeper->Team == Team) playerState = PlayerState::Free;
    }
}

glm::vec2 SoccerPlayer::EasyHeading() const {
    // Carrying the ball at the goal, even a beginner runs at the side of the mouth the keeper is
    // not on: straight at the middle only ever hands the ball to the keeper.
    if (!_isKeepBall || target != competitorGoal || !competitorGoal || !soccerController)
        return target->position();
    const glm::vec2 mouth = competitorGoal->position();
    const Goalie* keeper = soccerController->KeeperBefore(competitorGoal);
    const float keeperY = keeper ? keeper->transform().position().y : mouth.y;
    const float side = keeperY > mouth.y ? -1.0f : 1.0f;
    // With the half width at 1.45, the aim lies 1.45 * 0.8 = 1.16 off the middle: below it when
    // the keeper is above, and above it when the keeper is level or below.
    return mouth + glm::vec2(0.0f, side * soccerController->goalHalfWidth * EASY_AIM_SHARE);
}

void SoccerPlayer::Update() {
    if (anim)
        anim->PlayState(rb && glm::length(rb->velocity()) > 0.2f ? framework::SkeletonState::move
                                                                 : framework::SkeletonState::idle);
}

void SoccerPlayer::LookForBall() {
    if (playerState != PlayerState::Free || isGoalieKeepBall) return;
    const auto* world = scene().GetSystem<engine::PhysicsWorld>();
    if (!world) return;
    std::array<engine::Collider2D*, 16> found{};
    const int n =
        world->OverlapCircle(transform().position(), radiusCircleFindBall, engine::layers::ALL, found);
    const engine::Tag ballTag = framework::ObjectTags::Tags().ball;
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = found[static_cast<std::size_t>(i)]->gameObject();
        if (o.tag() != ballTag) continue;
        const SoccerPlayer* keeper = soccerController ? soccerController->currentPlayerKeepBall : nullptr;
        if (keeper && keeper->Team == Team) {
            // A seat that has just won the ball while strolling carries it on toward the goal
            // (dropping it there left a ball its own team would never fetch again).
            if (keeper == this && _isKeepBall) {
                target = competitorGoal;
                playerState = PlayerState::FindBall;
                return;
            }
            _isKeepBall = false;
            return;
        }
        // Finding the ball only sets a target. Possession comes from touching it, in
        // OnCollisionEnter2D.
        _ball = o.GetComponent<Ball>();
        target = &o.transform();
        playerState = PlayerState::FindBall;
        return;
    }
}

void SoccerPlayer::OnCollisionEnter2D(const engine::Collision2D& collision) {
    const auto& tags = framework::ObjectTags::Tags();
    if (collision.CompareTag(tags.ball)) {
        if (_isKeepBall) return;
        Ball* ball = collision.gameObject ? collision.gameObject->GetComponent<Ball>() : nullptr;
        // A ball in a keeper's hands is not there for the taking.
        if (!ball || ball->heldBy) return;
        const glm::vec2 toContact = collision.GetContact(0).point - transform().position();
        const glm::vec2 up = transform().up();
        // The angle between the heading and the first contact point decides whether the ball was
        // met face first. With heading (0, 1), a contact at (0, 0.5) gives a cosine of 1 and 0
        // degrees, while one at (0.5, 0) gives 0 and 90 degrees. A contact at the player's very
        // centre has no direction and keeps the angle 0, so it counts as in front.
        const float lengths = glm::dot(toContact, toContact) * glm::dot(up, up);
        float angle = 0.0f;
        if (lengths >= 1e-15f) {
            // Rounding can push the quotient just past 1, where acos would return NaN; the clamp
            // prevents that.
            const float c = glm::clamp(glm::dot(toContact, up) / std::sqrt(lengths), -1.0f, 1.0f);
            angle = glm::degrees(std::acos(c));
        }
        if (angle >= FRONT_ANGLE) return;
        if (soccerController) {
            soccerController->context().PlaySound(presentation::SoundType::Bounce);
            soccerController->ChangePlayerKeepBall(this);
        }
        _ball = ball;
        // Set after ChangePlayerKeepBall, which clears the flag of the recorded holder, and that
        // may be this same player.
        _isKeepBall = true;
        if (typeControl == framework::TypeControl::AIControl) target = competitorGoal;
        return;
    }
    if (collision.CompareTag(tags.goal) && typeControl == framework::TypeControl::AIControl &&
        easyComputer_ && _isKeepBall) {
        // An Easy seat shoots by running into the goal with the ball, then strolls off in a new
        // direction.
        PushBall();
        FindTarget();
    }
}

}  // namespace minigames
