#pragma once
#include <string_view>

#include "minigames/shared/Carry.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace minigames {

// A seat's boat at the quay ("Boat" area): money dropped in it scores for its seat, whoever
// brought it. It bobs on the water and rocks when a load lands (the clip "BoatTMP").
class BankBoat : public carry::CarryGoal {
public:
    static constexpr std::string_view ANIM_BOAT_TMP = "BoatTMP";
    static constexpr float ANIM_SECONDS = 0.5f;

    engine::SpriteRenderer* spriteRenderer = nullptr;

    int PlayerType() const { return owner; }
    void UpdateSprite(const engine::Sprite* sprite);
    void PlayAnim();
    // Back to calm water with an empty deck.
    void Refresh();
    bool playing() const { return anim_ > 0.0f; }

    void LateUpdate() override;

private:
    float anim_ = 0.0f;
    float bob_ = 0.0f;
};

// The bank's vault ("Goal" area): a robber without money takes a bag there. The vault never runs
// dry, so the bag a robber carries is the vault itself, shown by the robber's `money`.
class BankVault : public engine::Behaviour, public carry::ICarryable {
public:
    void OnTaken() override {}
    void ActiveAtPos(glm::vec3) override {}
};

}  // namespace minigames
