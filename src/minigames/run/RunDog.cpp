/*
 * Keeps a dog moving with the view and plays its lunge as an offset added to its resting x. MoveUp
 * only starts the timer; FixedUpdate advances it and calls Place on every step, lunging or not. A
 * negative lungeTime_ means no lunge is running.
 */
#include "minigames/run/RunDog.h"

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Ease.h"
#include "framework/IDamageable.h"
#include "framework/MatchContext.h"
#include "minigames/run/CameraMove.h"
#include "minigames/run/RunController.h"

namespace minigames {

void RunDog::MoveUp() {
    if (controller) controller->context().PlaySound(presentation::SoundType::RunDog);
    from_ = offset_;
    lungeTime_ = 0.0f;
}

void RunDog::Refresh() {
    lungeTime_ = -1.0f;
    offset_ = 0.0f;
    from_ = 0.0f;
    Place();
}

void RunDog::FixedUpdate() {
    if (lungeTime_ >= 0.0f) {
        lungeTime_ += time().fixedDeltaTime;
        // A duration of zero or less counts as one second, which keeps the divisions below valid.
        const float T = timeMoveDog > 0.0f ? timeMoveDog : 1.0f;
        if (lungeTime_ < T) {
            // With T = 1 and from_ = 0 the dog is only 0.25 units out at 0.5 s, 4 at 1 s, and back
            // to 0.25 at 1.5 s.
            offset_ = from_ + LUNGE * engine::EaseValue(engine::Ease::InQuart, lungeTime_ / T);
        } else if (lungeTime_ < 2.0f * T) {
            offset_ = from_ + LUNGE - LUNGE * engine::EaseValue(engine::Ease::OutQuart, (lungeTime_ - T) / T);
        } else {
            offset_ = from_;
            lungeTime_ = -1.0f;
        }
    }
    Place();
}

void RunDog::Place() {
    // The dog keeps its place in the view (the view as the rules see it).
    const float x = view ? view->viewX() : 0.0f;
    transform().SetPosition({x + restX + offset_, restY});
}

void RunDog::OnTriggerEnter2D(engine::Collider2D& other) {
    if (auto* d = other.gameObject().GetComponent<framework::IDamageable>()) d->TakeDamage(0);
}

}  // namespace minigames
