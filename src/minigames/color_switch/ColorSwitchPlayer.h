#pragma once
#include <glm/vec3.hpp>

#include <array>

#include "framework/PlayerBase.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace minigames {

class ColorSwitchAI;
class ColorSwitchController;

// A seat's paint car. A person's stick turns it toward the stick and drives it at the tuned
// speed; releasing the stick stops it at once. Whatever tile it drives over takes its colour.
// A bullet stuns it for timeStun seconds (it stands still, its stick ignored); after it picks up
// a gun item, bullets pass through it for one second, so its own ring never stuns it.
class ColorSwitchPlayer : public framework::PlayerBase {
public:
    static constexpr float MAX_SPEED = 2.0f;
    static constexpr float SHOOT_GRACE = 1.0f;

    ColorSwitchController* colorSwitchController = nullptr;
    engine::Rigidbody2D* rb = nullptr;
    int playerType = 0;
    engine::GameObject* stunFx = nullptr;
    ColorSwitchAI* bot = nullptr;
    bool isShoot = false;
    int playMode = 0;
    // The seat's emblem on the car's tail, one picture per seat.
    engine::SpriteRenderer* emblem = nullptr;
    std::array<const engine::Sprite*, 4> emblems{};

    bool IsStun() const { return isStun_; }
    void SetStun(bool stun);

    void OnShow(ColorSwitchController* controller, bool isPlayerControl, int type, int map);
    // The seat goes over to the computer from now on.
    void BecomeComputer();
    void UpdatePlayer(int indexPlayer) override;
    void Move(glm::vec3 dir) override;
    // The clock ran out: the stun and the gun's grace stop where they are.
    void EndTime();

    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool isStun_ = false;
    bool ended_ = false;
    float stunLeft_ = 0.0f;
    float shootLeft_ = 0.0f;
};

}  // namespace minigames
