#pragma once
#include <functional>

#include "engine/core/Behaviour.h"
#include "framework/FrameworkTypes.h"

namespace adventure {

// One of the three aimed weapons a pawn holds up while it aims (shotgun, rocket launcher,
// magnet). It turns with the pawn; firing it (Shoot) gives a short recoil. What the shot does to
// the other pawns belongs to the weapon's own shot (bullets, rocket, pull), which the board adds
// through onFire.
class HeldWeapon : public engine::Behaviour {
public:
    void Update() override;
    void Show();
    void Hide();
    void Shoot();
    bool shown() const;

    framework::AdventureItemType type = framework::AdventureItemType::ShortGun;
    // Called with the weapon when it fires (empty: the shot only shows).
    std::function<void(HeldWeapon&)> onFire;
    int shots = 0;

private:
    float recoil_ = 0.0f;
};

}  // namespace adventure
