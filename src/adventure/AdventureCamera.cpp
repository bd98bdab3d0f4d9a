#include "adventure/AdventureCamera.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "ui/UI.h"

namespace adventure {

namespace {
// The share of the way still to go that an exponential glide at `rate` covers in `dt`: the same
// glide at any frame rate.
float Approach(float rate, float dt) { return 1.0f - std::exp(-rate * std::max(0.0f, dt)); }
}  // namespace

void AdventureCamera::Awake() {
    if (!camera) camera = gameObject().GetComponent<engine::Camera>();
}

const engine::Input* AdventureCamera::In() const {
    if (input) return input;
    return ui::UI::Ins ? ui::UI::Ins->input() : nullptr;
}

void AdventureCamera::ChangeLock(bool check) {
    isLocked = check;
    if (check) stickSeat = -1;
    touched_ = false;
    ignoring_ = false;
    velocity_ = {0.0f, 0.0f};
}

void AdventureCamera::Follow(const engine::Transform* t) { target = t; }

void AdventureCamera::SetBounds(glm::vec2 min, glm::vec2 max) {
    boundsMin_ = glm::min(min, max);
    boundsMax_ = glm::max(min, max);
    if (!camera) return;
    camera->orthographicSize = std::min(camera->orthographicSize, MaxSize());
    MoveTo(transform().position());
}

void AdventureCamera::Snap() {
    if (!camera) return;
    camera->orthographicSize = FitSize(WantedSize());
    velocity_ = {0.0f, 0.0f};
    MoveTo(target && isLocked ? target->position() : transform().position());
}

float AdventureCamera::MaxSize() const {
    const float aspect = camera ? std::max(camera->aspect(), 0.01f) : 16.0f / 9.0f;
    const glm::vec2 half = (boundsMax_ - boundsMin_) * 0.5f;
    return std::max(0.01f, std::min(half.y, half.x / aspect));
}

float AdventureCamera::FitSize(float wanted) const {
    const float aspect = camera ? std::max(camera->aspect(), 0.01f) : 16.0f / 9.0f;
    // `wanted` is half the short side: on a portrait screen that is half the width.
    const float size = aspect >= 1.0f ? wanted : wanted / aspect;
    return std::min(size, MaxSize());
}

glm::vec2 AdventureCamera::Clamp(glm::vec2 p, float size) const {
    const float aspect = camera ? std::max(camera->aspect(), 0.01f) : 16.0f / 9.0f;
    const glm::vec2 half{size * aspect, size};
    const glm::vec2 lo = boundsMin_ + half, hi = boundsMax_ - half;
    const glm::vec2 mid = (boundsMin_ + boundsMax_) * 0.5f;
    // A view as large as the bounds (or larger) sits in their middle.
    return {lo.x <= hi.x ? std::clamp(p.x, lo.x, hi.x) : mid.x,
            lo.y <= hi.y ? std::clamp(p.y, lo.y, hi.y) : mid.y};
}

void AdventureCamera::MoveTo(glm::vec2 p) {
    const float size = camera ? camera->orthographicSize : FitSize(WantedSize());
    transform().SetPosition(Clamp(p, size));
}

void AdventureCamera::Update() {
    if (isLocked || movingTarget) {
        touched_ = false;
        velocity_ = {0.0f, 0.0f};
        return;
    }
    Pan(time().unscaledDeltaTime);
}

void AdventureCamera::Pan(float dt) {
    const engine::Input* in = In();
    const int count = in ? in->touchCount() : 0;
    if (ignoring_) {
        const engine::Touch* t = in ? in->FindTouch(ignoredFinger_) : nullptr;
        if (!t || t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Canceled)
            ignoring_ = false;
    }
    if (touched_) {
        const engine::Touch* t = in ? in->FindTouch(fingerId_) : nullptr;
        if (!t || count != 1) {
            // The finger is gone, or a second one came: the drag ends without a flick.
            touched_ = false;
            if (count != 1) velocity_ = {0.0f, 0.0f};
        } else {
            // The board follows the finger: the world point under it stays under it.
            const glm::vec2 before = camera ? camera->ScreenToWorldPoint(prevPos_) : prevPos_;
            const glm::vec2 now = camera ? camera->ScreenToWorldPoint(t->position) : t->position;
            const glm::vec2 from = transform().position();
            MoveTo(from + (before - now));
            const glm::vec2 moved = transform().position() - from;
            // Smoothed over a few frames, so one uneven frame does not decide the flick.
            if (dt > 0.0f) velocity_ = velocity_ * 0.5f + (moved / dt) * 0.5f;
            prevPos_ = t->position;
            if (t->phase == engine::TouchPhase::Ended || t->phase == engine::TouchPhase::Canceled)
                touched_ = false;
        }
        return;
    }
    if (count == 1) {
        const engine::Touch& t = in->GetTouch(0);
        if (t.phase == engine::TouchPhase::Began && !(ignoring_ && t.fingerId == ignoredFinger_)) {
            if (in->IsPointerOverUI(t.fingerId)) {
                // A drag that starts on a button or a stick never pans.
                ignoring_ = true;
                ignoredFinger_ = t.fingerId;
            } else {
                touched_ = true;
                fingerId_ = t.fingerId;
                prevPos_ = firstV_ = t.position;
                currentTime_ = time().unscaledTime;
                velocity_ = {0.0f, 0.0f};
            }
            return;
        }
    }
    // No finger panning: a seat's stick may steer the view.
    if (in && stickSeat >= 0 && stickSeat < engine::Input::SEAT_COUNT) {
        const glm::vec2 stick = in->Seat(stickSeat).stick;
        if (glm::length(stick) > 0.05f) {
            velocity_ = {0.0f, 0.0f};
            MoveTo(transform().position() + stick * STICK_PAN_SPEED * dt);
            return;
        }
    }
    // Else the flick glides on and dies away, stopped at the bounds.
    if (glm::length(velocity_) < 0.01f) {
        velocity_ = {0.0f, 0.0f};
        return;
    }
    const glm::vec2 from = transform().position();
    MoveTo(from + velocity_ * dt);
    const glm::vec2 moved = transform().position() - from;
    const glm::vec2 wanted = velocity_ * dt;
    if (std::fabs(moved.x - wanted.x) > 1e-5f) velocity_.x = 0.0f;
    if (std::fabs(moved.y - wanted.y) > 1e-5f) velocity_.y = 0.0f;
    velocity_ *= 1.0f - Approach(GLIDE_DECAY, dt);
}

void AdventureCamera::LateUpdate() {
    if (!camera) return;
    // Zoom toward the mode's size, never beyond what the bounds can fill on this screen (the
    // window may have changed shape).
    const float goal = FitSize(WantedSize());
    float size = camera->orthographicSize;
    size += (goal - size) * Approach(ZOOM_RATE, time().unscaledDeltaTime);
    if (std::fabs(goal - size) < 1e-3f) size = goal;
    camera->orthographicSize = std::min(size, MaxSize());
    // The locked view glides after its target once per drawn frame (not per physics step), so it
    // moves smoothly at any frame rate. It aims at where the view can go, so a target by the edge
    // is reached instead of chased.
    glm::vec2 at = transform().position();
    if (isLocked && target) {
        const glm::vec2 goal = Clamp(target->position(), camera->orthographicSize);
        at += (goal - at) * Approach(FOLLOW_RATE, time().deltaTime);
    }
    MoveTo(at);
}

}  // namespace adventure
