#pragma once
#include <vector>

#include "framework/PoolItem.h"

namespace engine {
class Rigidbody2D;
class Transform;
struct Prefab;
}  // namespace engine

namespace minigames {

class NinjaWarriorController;

// A spinning dart of the ring a dart item fires: it hurts the first ninja piece it meets that is
// not its picker's, then breaks; a wall breaks it too. It passes through its seven fellows.
class DartBullet : public framework::PoolItem {
public:
    static constexpr float LIFE = 2.0f;
    static constexpr float SPIN = 1000.0f;
    static constexpr float PUSH = 300.0f;

    std::vector<engine::Transform*> ignores;
    engine::Rigidbody2D* rb = nullptr;
    const engine::Prefab* bulletFx = nullptr;
    int damage = 10;
    bool IsTakeDamage() const { return isTakeDamage_; }
    void SetIsTakeDamage(bool take) { isTakeDamage_ = take; }

    void OnShow(const std::vector<engine::Transform*>& transforms);
    // Seconds since it was fired (what a person has had to see it coming).
    float age() const { return age_; }
    void FixedUpdate() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnDisable() override { isTakeDamage_ = false; }

private:
    bool isTakeDamage_ = false;
    float age_ = 0.0f;
};

// The dart item: whoever touches it fires a ring of eight darts at everyone else.
class DartItem : public framework::PoolItem {
public:
    static constexpr int DARTS = 8;
    // Room for a ring and its picker's pieces from the start, so firing never allocates.
    DartItem();
    const engine::Prefab* bullet = nullptr;
    std::vector<engine::Transform*> playerList;
    NinjaWarriorController* controller = nullptr;

    // The picture, which bobs so it reads as something to pick up.
    engine::Transform* look = nullptr;

    // On the field for `lifetime` seconds (0: until picked up).
    void Show(float lifetime);
    void Shoot();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void FixedUpdate() override;
    // Back in the pool: a later use that does not call Show stays until picked up.
    void OnDisable() override {
        lifetime_ = 0.0f;
        age_ = 0.0f;
    }

private:
    std::vector<engine::Transform*> ring_;
    float age_ = 0.0f;
    float lifetime_ = 0.0f;
};

}  // namespace minigames
