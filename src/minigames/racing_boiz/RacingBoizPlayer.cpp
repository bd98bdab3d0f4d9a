/*
 * Turns a stick direction into a car's heading and velocity, and keeps its place in the race.
 * OnShow ties the car to its controller and sets its starting progress, and must run before the
 * driving methods. Each fixed step first updates progress from the car's position and then lets a
 * computer driver act on it. Triggers count laps, advance waypoints and handle bridges and
 * tunnels; laps decide who has finished, while progress decides the ranking.
 */
#include "minigames/racing_boiz/RacingBoizPlayer.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/GameHelper.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Figure.h"
#include "framework/FigureArt.h"
#include "framework/Layers.h"
#include "framework/MatchContext.h"
#include "framework/MixAndMatch.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"
#include "minigames/racing_boiz/RacingBoizAI.h"
#include "minigames/racing_boiz/RacingBoizController.h"
#include "presentation/AudioManager.h"

namespace minigames {

namespace {
// The drift's squeal is heard as long as the slide lasts, once every this many seconds (once a
// step would take every sound channel there is).
constexpr float DRIFT_SOUND_SECONDS = 0.25f;
}  // namespace

// The cars come from a pool, so whatever an earlier race may have left behind is reset here. The
// owner must not be null.
void RacingBoizPlayer::OnShow(RacingBoizController* owner, bool isPlayerControl, int type) {
    controller = owner;
    playerType = type;
    isChecked = false;
    isInTunnel = false;
    _targetTunnel = nullptr;
    _score = 0;
    computer = nullptr;
    // Starting with a full clock lets the first slide squeal at once.
    driftClock_ = DRIFT_SOUND_SECONDS;
    if (emblem && type >= 0 && type < 4 && emblems[static_cast<std::size_t>(type)])
        emblem->sprite = emblems[static_cast<std::size_t>(type)];
    if (rb) {
        rb->SetVelocity({0.0f, 0.0f});
        rb->SetAngularVelocity(0.0f);
    }
    // Where the car stands on the line: the grid is behind the finish, so it starts just short of
    // a whole lap's distance below zero.
    const RacingTrack& track = owner->track();
    // Searches the whole line, since a segment remembered from an earlier race is no hint for this
    // spot.
    const RacingTrack::Projection at = track.Project(transform().position());
    segment = at.segment;
    // On a lap of 60, a car at 58 starts at -2 and a car at 1 starts at 1, so progress passes 0 at
    // the first crossing of the line.
    progress = at.s > track.length() * 0.5f ? at.s - track.length() : at.s;
    if (isPlayerControl) {
        typeControl = framework::TypeControl::PlayerControl;
        if (bot) bot->SetEnabled(false);
    } else {
        BecomeComputer();
    }
    AboveBridge();
    ShowLaps();
}

// Used at the start and also in mid-race, when the controller hands a seat over. The waypoints
// begin again at 0, and a bot made earlier is reused instead of adding a second component.
void RacingBoizPlayer::BecomeComputer() {
    typeControl = framework::TypeControl::AIControl;
    _currentPos = 0;
    target = controller->GetNextPosAIMovement(0);
    if (!bot) bot = &gameObject().AddComponent<RacingBoizAI>();
    bot->SetEnabled(true);
    const framework::MatchContext& match = controller->context();
    bot->OnShow(this, match.LevelOf(playerType), match.ParamsOf(playerType));
    computer = bot;
}

void RacingBoizPlayer::UpdatePlayer(int indexPlayer) {
    PlayerBase::UpdatePlayer(indexPlayer);
    const core::GameManager* profile = core::GameManager::Ins;
    if (!mixAndMatch || !profile) return;
    const auto& seats = profile->ListJsonPlayerData();
    if (indexPlayer < 0 || indexPlayer >= static_cast<int>(seats.size())) return;
    const engine::Color c =
        core::GameHelper::GetSeatColor(profile->shopData, seats[static_cast<std::size_t>(indexPlayer)]);
    mixAndMatch->ApplyCar(framework::SceneSprite(gameObject().scene(), "fig_car"),
                          c.a > 0.0f ? c : engine::colors::White);
}

void RacingBoizPlayer::Move(glm::vec3 dir) {
    if (!rb) return;
    const glm::vec2 d(dir);
    const framework::MatchContext& match = controller->context();
    // Only the engine sound has this threshold; a smaller tilt still steers and pushes the car.
    if (glm::length(d) > 0.2f && match.audio) match.audio->PlaySoundRacing(playerType);
    // This also protects the normalize below, which would divide by zero.
    if (d.x == 0.0f && d.y == 0.0f) return;  // a neutral stick: the car rolls on
    engine::Transform& t = transform();
    // Rounding can carry the dot product slightly past 1, where acos gives NaN; hence the clamp.
    const float angle = glm::degrees(std::acos(std::clamp(glm::dot(t.up(), glm::normalize(d)), -1.0f, 1.0f)));
    // The drift angle decides only the sound. The slide itself comes from adding the push to the
    // old velocity.
    if (angle > DRIFT_DEGREES) {
        if (driftClock_ >= DRIFT_SOUND_SECONDS) {
            driftClock_ = 0.0f;
            match.PlaySound(presentation::SoundType::CarDrift);
        }
    }
    const float dt = time().fixedDeltaTime;
    // Turning comes before the push, so the push follows the new heading. A step of 0.02 s gives a
    // factor of 0.2 at the default turn speed, and the cap of 1 holds for long steps.
    t.SetRotation(framework::MoveItem::TurnToward(t.rotation(), d, std::min(1.0f, dt * speedRotate)));
    // The push of one step goes straight into the velocity, so the clamp holds for the speed the
    // car really has after the step (a force would be added on top of the clamped speed).
    glm::vec2 v = rb->velocity() + t.up() * (speedApplyDirDrift * dt / std::max(rb->mass(), 0.01f));
    // Only the length is cut, so a car at full speed can still change direction. At the default
    // push, a mass of 1 and a step of 0.02 s add 0.14 before the cut.
    if (glm::length(v) > MAX_SPEED) v = glm::normalize(v) * MAX_SPEED;
    rb->SetVelocity(v);
}

void RacingBoizPlayer::SetOrder(int order) {
    if (meshRenderer) meshRenderer->SetSortingOrder(order);
    // The parts must stay within their band: with an offset of 8, a car under the bridge draws its
    // hat at 28 and its emblem and pips at 29, just below the deck's 30.
    if (hat) hat->sortingOrder = order + hatOffset;
    if (emblem) emblem->sortingOrder = order + hatOffset + 1;
    for (engine::SpriteRenderer* pip : lapPips)
        if (pip) pip->sortingOrder = order + hatOffset + 1;
}

void RacingBoizPlayer::ShowLaps() {
    // A race longer than MAX_PIPS shows only that many pips. Three laps put them at -0.15, 0 and
    // 0.15 across the tail.
    const int laps = controller ? std::min(controller->numberRound, MAX_PIPS) : 3;
    for (int k = 0; k < MAX_PIPS; ++k) {
        engine::SpriteRenderer* pip = lapPips[static_cast<std::size_t>(k)];
        if (!pip) continue;
        pip->gameObject().SetActive(k < laps);
        // Centred in a row across the car's tail.
        pip->transform().SetLocalPosition({(static_cast<float>(k) - (laps - 1) * 0.5f) * 0.15f, -0.6f});
        pip->color = k < _score ? engine::colors::White : engine::Color{0.15f, 0.14f, 0.2f, 0.55f};
    }
}

void RacingBoizPlayer::AboveBridge() {
    aboveBridge = true;
    SetOrder(ABOVE_ORDER);
    // The layer changes together with the drawing order, so the car's physics layer matches where
    // it is drawn.
    gameObject().SetLayer(framework::Layers::ABOVE_BRIDGE_LAYER);
}

void RacingBoizPlayer::UnderBridge() {
    aboveBridge = false;
    SetOrder(UNDER_ORDER);
    gameObject().SetLayer(framework::Layers::UNDER_BRIDGE_LAYER);
}

float RacingBoizPlayer::CheckDistance(const RacingBoizPlayer& playerWin) const {
    // A car ahead of the winner counts as level with it, not as a negative distance.
    return std::max(0.0f, playerWin.progress - progress);
}

void RacingBoizPlayer::TrackProgress() {
    const RacingTrack& track = controller->track();
    if (track.empty()) return;
    // Looks only eight segments either way from the last one, which keeps the car on its own pass
    // where the line crosses itself.
    const RacingTrack::Projection at = track.Project(transform().position(), segment, 8);
    float delta = at.s - track.Wrap(progress);
    const float half = track.length() * 0.5f;
    // Takes the shorter way round the lap. On a lap of 60, going from 59.5 to 0.5 gives -59, which
    // becomes +1; backing over the line gives +59, which becomes -1.
    if (delta > half) delta -= track.length();
    if (delta < -half) delta += track.length();
    // The sum is not wrapped, so it carries whole laps, and driving backwards lowers it.
    progress += delta;
    segment = at.segment;
}

void RacingBoizPlayer::FixedUpdate() {
    if (!controller) return;
    driftClock_ += time().fixedDeltaTime;
    // Comes before the computer's turn, so that its decision rests on this step's progress and
    // segment.
    TrackProgress();
    if (typeControl == framework::TypeControl::AIControl && !controller->MatchIsWon())
        DriveByComputer(time().fixedDeltaTime);
}

void RacingBoizPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!controller) return;
    const auto& tags = framework::ObjectTags::Tags();
    engine::GameObject& o = other.gameObject();
    const glm::vec2 pos = transform().position();
    if (o.tag() == tags.goal) {
        // Counted only when armed and crossing forward (backing over the line counts nothing).
        const bool forward = glm::dot(pos - o.transform().position(), o.transform().up()) < 0.0f;
        // Clearing isChecked below means the checkpoint has to be passed again before another
        // crossing counts.
        if (isChecked && forward) {
            controller->context().PlaySound(presentation::SoundType::NotifiRound);
            ++_score;
            isChecked = false;
            ShowLaps();
            // Called after the score has risen, because the controller reads it to detect the last
            // lap.
            controller->OnLap(*this);
        }
    } else if (o.tag() == tags.item) {
        // Touching a waypoint other than the current target changes nothing, so the ring is
        // followed in order.
        if (typeControl == framework::TypeControl::AIControl && target == &o.transform()) {
            _currentPos = controller->CheckPosAIMovement(_currentPos);
            target = controller->GetNextPosAIMovement(_currentPos);
        }
    } else if (o.tag() == tags.bridge) {
        // Entering can only lower the car; leaving the bridge's trigger puts it back above.
        if (!controller->CheckMoveUnderBridge(pos, o.transform())) UnderBridge();
    }
    if (o.tag() == tags.tunnel && !isInTunnel) {
        // Set before the move, so that the trigger at the far mouth doesn't send the car straight
        // back.
        isInTunnel = true;
        _targetTunnel = controller->GetOtherTunnel(&o.transform());
        if (_targetTunnel) {
            transform().SetPosition(_targetTunnel->position());
            // The line jumps with the car: find it again round the far mouth.
            const RacingTrack::Projection at = controller->track().Project(transform().position());
            // On a lap of 60, a jump from 50 to 10 gives -40 and counts as +20, while one from 20
            // to 10 stays -10. A jump from 10 to 50 counts in full as 40.
            const float before = controller->track().Wrap(progress);
            float delta = at.s - before;
            if (delta < -controller->track().length() * 0.5f) delta += controller->track().length();
            progress += delta;
            // Without the new segment, the next TrackProgress would search around the mouth the
            // car left.
            segment = at.segment;
        }
    }
}

void RacingBoizPlayer::OnTriggerExit2D(engine::Collider2D& other) {
    if (!controller) return;
    const auto& tags = framework::ObjectTags::Tags();
    engine::GameObject& o = other.gameObject();
    if (o.tag() == tags.checkWin) {
        // Leaving on the checkpoint's up side arms the lap; leaving on the other side disarms it,
        // so a car that backs out has to pass again.
        isChecked = glm::dot(transform().position() - o.transform().position(), o.transform().up()) > 0.0f;
    } else if (o.tag() == tags.bridge) {
        AboveBridge();
    }
    // Leaving the mouth the car entered is ignored. Only driving out of the one it arrived at
    // allows another passage.
    if (o.tag() == tags.tunnel && _targetTunnel == &o.transform()) {
        isInTunnel = false;
        _targetTunnel = controller->GetOtherTunnel(&o.transform());
    }
}

}  // namespace minigames
