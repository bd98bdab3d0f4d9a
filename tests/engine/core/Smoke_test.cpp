/*
 * Runs one component through a short life in a scene, logging its lifecycle calls and a repeating
 * routine.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace {
using namespace engine;

struct Counter : Behaviour {
    std::vector<std::string>* log;
    explicit Counter(std::vector<std::string>* l) : log(l) {}
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void Start() override { log->push_back("Start"); StartRoutine(Tick()); }
    void Update() override { log->push_back("Update"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    Routine Tick() {
        for (;;) {
            co_await WaitForSeconds(0.5f);
            log->push_back("tick");
        }
    }
};

TEST(SceneLoop, LifecycleAndRoutines) {
    // Declared before the scene so that it outlives the component that writes to it.
    std::vector<std::string> log;
    Scene scene;
    auto& o = scene.CreateObject("a");
    o.AddComponent<Counter>(&log);
    // Start is absent: it waits for the first frame.
    EXPECT_EQ((std::vector<std::string>{"Awake", "OnEnable"}), log);
    scene.RunSeconds(1.1f);
    // Ticks fall near 0.5 and 1.0 s; the next is due near 1.5.
    EXPECT_EQ(2, std::count(log.begin(), log.end(), "tick"));
    o.SetActive(false);
    EXPECT_EQ("OnDisable", log.back());
    EXPECT_EQ(0u, scene.routines().RunningCount());
}
}  // namespace
