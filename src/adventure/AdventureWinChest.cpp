/*
 * Plays a chest's growth over one point and then its flight to another, driven by a single age in
 * seconds. OnShow sets that age to zero, Update places and scales the object from it and then
 * advances it, and an age below zero means no flight is running.
 */
#include "adventure/AdventureWinChest.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace adventure {

namespace {
float QuartIn(float t) {
    const float u = std::clamp(t, 0.0f, 1.0f);
    return u * u * u * u;
}
}  // namespace

void AdventureWinChest::OnShow(glm::vec2 from, glm::vec2 to) {
    from_ = from;
    to_ = to;
    age_ = 0.0f;
    gameObject().SetActive(true);
    Update();
}

void AdventureWinChest::Hide() {
    age_ = -1.0f;
    gameObject().SetActive(false);
}

float AdventureWinChest::Scale() const {
    if (age_ < 0.0f) return 0.0f;
    if (age_ < GROW_TIME) return QuartIn(age_ / GROW_TIME);
    // It shrinks a little on the way, to sit on the panel's cup.
    return 1.0f - 0.5f * QuartIn((age_ - GROW_TIME) / FLY_TIME);
}

// At age 1.25 the flight is half over, yet QuartIn(0.5) is 0.0625, so the chest has covered only
// about 6% of the way.
glm::vec2 AdventureWinChest::Position() const {
    if (age_ <= GROW_TIME) return from_;
    return from_ + (to_ - from_) * QuartIn((age_ - GROW_TIME) / FLY_TIME);
}

void AdventureWinChest::Update() {
    if (age_ < 0.0f) return;
    if (age_ >= GROW_TIME + FLY_TIME) {
        Hide();
        return;
    }
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(Position());
    transform().SetLocalScale(glm::vec2(Scale()));
    age_ += time().deltaTime;
}

}  // namespace adventure
