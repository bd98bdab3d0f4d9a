#pragma once
// Small helpers shared by the physics tests: a scene with a world, body builders and a
// component that records every contact callback it receives.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace engine;

struct ContactEvent {
    std::string receiver;  // name of the object whose component got the call
    std::string kind;      // "CollisionEnter", "TriggerExit", ...
    std::string other;     // name of the other collider's object
    Collision2D collision{};
};

// Appends every contact callback of its object to a shared log; a hook may act inside the call.
class ContactRecorder : public Component {
public:
    explicit ContactRecorder(std::vector<ContactEvent>& log) : log_(&log) {}
    std::function<void(const ContactEvent&)> onEvent;

    void OnCollisionEnter2D(const Collision2D& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay2D(const Collision2D& c) override { Add("CollisionStay", c); }
    void OnCollisionExit2D(const Collision2D& c) override { Add("CollisionExit", c); }
    void OnTriggerEnter2D(Collider2D& o) override { Add("TriggerEnter", o); }
    void OnTriggerStay2D(Collider2D& o) override { Add("TriggerStay", o); }
    void OnTriggerExit2D(Collider2D& o) override { Add("TriggerExit", o); }

private:
    void Add(const char* kind, const Collision2D& c) {
        log_->push_back({gameObject().name(), kind, c.gameObject ? c.gameObject->name() : "", c});
        if (onEvent) onEvent(log_->back());
    }
    void Add(const char* kind, Collider2D& other) {
        log_->push_back({gameObject().name(), kind, other.gameObject().name(), {}});
        if (onEvent) onEvent(log_->back());
    }
    std::vector<ContactEvent>* log_;
};

// Counts the events of one kind received by one object.
inline int Count(const std::vector<ContactEvent>& log, const std::string& receiver, const std::string& kind) {
    int n = 0;
    for (const auto& e : log) n += (e.receiver == receiver && e.kind == kind) ? 1 : 0;
    return n;
}

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : world(scene.AddSystem<PhysicsWorld>()) {}

    GameObject& Ball(const std::string& name, glm::vec2 at, float radius = 0.5f,
                     GameObject* parent = nullptr) {
        GameObject& o = scene.CreateObject(name, parent);
        o.transform().SetPosition(at);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>().SetRadius(radius);
        return o;
    }
    GameObject& Wall(const std::string& name, glm::vec2 at, glm::vec2 size, bool trigger = false) {
        GameObject& o = scene.CreateObject(name);
        o.transform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return o;
    }
    ContactRecorder& Record(GameObject& o) { return o.AddComponent<ContactRecorder>(log); }
    static Rigidbody2D& Body(GameObject& o) { return *o.GetComponent<Rigidbody2D>(); }
    // One fixed step per call (frames of 1/60 s until the step count moves).
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            const auto before = scene.time().fixedStepCount;
            while (scene.time().fixedStepCount == before) scene.RunFrames(1);
        }
    }

    Scene scene{7};
    PhysicsWorld& world;
    std::vector<ContactEvent> log;
};

}  // namespace physics_test
