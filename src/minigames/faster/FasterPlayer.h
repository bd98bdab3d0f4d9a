#pragma once
#include <glm/vec2.hpp>

#include "framework/FrameworkTypes.h"
#include "framework/PlayerBase.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace minigames {

class FasterAI;
class FasterController;

// One seat's hand. A tap slaps it onto the box: out by 0.8 x multiVector in 0.075 s and back in
// 0.075 s; a slap cannot be repeated before it ends, nor started while stunned.
class FasterPlayer : public framework::PlayerBase {
public:
    static constexpr const char* PRE_FASTER_PLAYER = "Faster_Player";
    static constexpr float STROKE = 0.075f;
    static constexpr float REACH = 0.8f;

    FasterController* controller = nullptr;
    framework::PlayerType playerType = framework::PlayerType::Player1;
    // The slap's direction and reach, in world units from the rest place.
    glm::vec2 multiVector{0.0f};
    engine::SpriteRenderer* hand = nullptr;
    // The seat's mat with its emblem, tinted with the hand.
    engine::SpriteRenderer* mat = nullptr;
    engine::GameObject* stunFx = nullptr;
    bool isPlaying = false;
    FasterAI* bot = nullptr;
    // How near the box's centre the hand must come to touch it.
    float touchDistance = 1.3f;
    glm::vec2 restPos{0.0f};

    bool Stunned() const { return isStuned_; }
    void SetStunned(bool value);
    int seat() const { return static_cast<int>(playerType); }

    void OnShow(FasterController* controller, bool isPlayerControl);
    void UpdateHandColor(int indexPlayer);
    // The slap (through Tab).
    void Shoot() override;
    // What the hand found on the box: a stopped box pays `score`, a flickering one stuns.
    void CheckCollision(bool isEnded, int score);
    // One fixed step of the slap and the stun; true on the step the hand reaches the box.
    bool Step(float dt);
    void BecomeComputer();
    // A computer seat with a mind of its own asks it once a step.
    void FixedUpdate() override;

    // The stun's stars turn for looks.
    void Update() override;

private:
    bool isStuned_ = false;
    float stunLeft_ = 0.0f;
    float slapTime_ = 0.0f;
    bool touched_ = false;
};

}  // namespace minigames
