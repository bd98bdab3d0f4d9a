/*
 * Shows, hides and fires a weapon held at a fixed height; Shoot sets recoil_ to 1 and Update
 * brings it back to 0.
 */
#include "adventure/HeldWeapon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace adventure {

namespace {
constexpr float HELD_Y = 0.42f;
constexpr float RECOIL = 0.14f;
}  // namespace

void HeldWeapon::Show() {
    recoil_ = 0.0f;
    gameObject().SetActive(true);
    transform().SetLocalPosition({0.0f, HELD_Y});
}

void HeldWeapon::Hide() { gameObject().SetActive(false); }

bool HeldWeapon::shown() const { return gameObject().activeSelf(); }

void HeldWeapon::Shoot() {
    ++shots;
    recoil_ = 1.0f;
    if (onFire) onFire(*this);
}

void HeldWeapon::Update() {
    if (recoil_ <= 0.0f) return;
    // The kick fades in about 0.17 s, from y 0.28 at full recoil back to 0.42.
    recoil_ = std::max(0.0f, recoil_ - time().deltaTime * 6.0f);
    transform().SetLocalPosition({0.0f, HELD_Y - RECOIL * recoil_});
}

}  // namespace adventure
