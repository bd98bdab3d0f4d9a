/*
 * Tests coroutine routines that a component starts and the scene resumes frame by frame.
 * StartRoutine runs the body up to its first wait, and RunFrames then moves it on by scaled time,
 * real time, frames or fixed steps. The tests follow three shared measures: a log of what ran, a
 * count of live locals, and the number of outstanding pool allocations compared with a baseline.
 * Together they show that a routine which finishes, is stopped or loses its owner releases its
 * frames, including those of nested routines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace {
using namespace engine;

// Adds nothing to Behaviour; it exists so the tests have a component that can own routines.
struct Host : Behaviour {};

// Counts its own destruction, so a test sees a routine's locals go when the routine ends.
struct Guard {
    int* alive;
    explicit Guard(int* a) : alive(a) { ++*alive; }
    ~Guard() { --*alive; }
    // A copy would lower the count on destruction without having raised it, so copying is ruled
    // out.
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

// Members are built in declaration order and destroyed in reverse, so the order here matters: obj
// and host refer into the scene, and the baseline is read last.
class RoutineTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the scene and its routines
    Scene scene{5};
    GameObject& obj = scene.CreateObject("host");
    Host& host = obj.AddComponent<Host>();
    // Taken after the host is set up but before a routine starts, so a test can ask for an equal
    // count at its end whatever was outstanding earlier.
    std::size_t poolBefore = routine_pool::Outstanding();
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenFollowsGameTime) {
    // What the body needs is passed as a parameter, not captured. Parameters live in the coroutine
    // frame, while captures live in the lambda object, which may be gone by the time the routine
    // resumes.
    auto r = [](std::vector<std::string>& log) -> Routine {
        log.push_back("begin");
        co_await WaitForSeconds(0.5f);
        log.push_back("half");
        co_await NextFrame();
        log.push_back("next");
    };
    RoutineHandle h = host.StartRoutine(r(log));
    EXPECT_EQ(std::vector<std::string>{"begin"}, log);
    EXPECT_TRUE(host.IsRunning(h));
    // A frame is 1/60 s, so 29 frames make about 0.483 s, just short of the wait, and the
    // thirtieth completes it.
    scene.RunFrames(29);
    EXPECT_EQ(1u, log.size());
    scene.RunFrames(1);  // 0.5 s
    EXPECT_EQ("half", log.back());
    scene.RunFrames(1);
    EXPECT_EQ("next", log.back());
    // The body has no further wait after "next", so it finishes within that same frame and the
    // handle stops counting as running.
    EXPECT_FALSE(host.IsRunning(h));
    EXPECT_EQ(0u, scene.routines().RunningCount());
    EXPECT_EQ(poolBefore, routine_pool::Outstanding());
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotRealtimeOnes) {
    int scaled = 0, realtime = 0, frames = 0;
    host.StartRoutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            ++n;
        }
    }(scaled));
    host.StartRoutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitForSecondsRealtime(0.25f);
            ++n;
        }
    }(realtime));
    host.StartRoutine([](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }(frames));
    scene.time().timeScale = 0.0f;
    scene.RunFrames(60);
    // Sixty frames are one second of real time: the realtime wait fires 1 / 0.25 = 4 times while
    // the scaled clock stands still.
    EXPECT_EQ(0, scaled);
    EXPECT_EQ(4, realtime);
    EXPECT_EQ(60, frames);  // frames go on too
    scene.time().timeScale = 2.0f;
    scene.RunFrames(60);
    // Waits count from the frame they resume in: 0.25 s at 1/30 s per frame takes 8 frames.
    EXPECT_EQ(7, scaled);
    EXPECT_EQ(8, realtime);
}

TEST_F(RoutineTest, WaitForFixedUpdateFollowsTheSteps) {
    int steps = 0;
    host.StartRoutine([](int& n) -> Routine {
        for (;;) {
            co_await WaitForFixedUpdate();
            ++n;
        }
    }(steps));
    scene.RunFrames(60);
    // One second holds 50 fixed steps, so the step is 0.02 s. There are fewer steps than frames,
    // so some frames resume this routine not at all.
    EXPECT_EQ(50, steps);
    EXPECT_EQ(50, scene.time().fixedStepCount);
}

// The name is taken by value, which gives the coroutine frame its own copy to use after the wait.
// The log and the counter are not owned and must outlive the routine.
Routine Child(std::vector<std::string>& log, std::string name, int* alive) {
    Guard g(alive);
    log.push_back(name + " in");
    co_await NextFrame();
    log.push_back(name + " out");
}
Routine Quick(std::vector<std::string>& log) {
    log.push_back("quick");
    // With no co_await in the body, this statement is what makes the function a coroutine.
    co_return;
}
// While a child is waiting, both guards are alive, so one started Parent adds 2 to the count.
Routine Parent(std::vector<std::string>& log, int* alive) {
    Guard g(alive);
    log.push_back("parent in");
    co_await Child(log, "a", alive);
    co_await Quick(log);  // ends without waiting: the parent goes on in the same frame
    co_await Child(log, "b", alive);
    log.push_back("parent out");
}

TEST_F(RoutineTest, NestedRoutinesRunInOrder) {
    int alive = 0;
    RoutineHandle h = host.StartRoutine(Parent(log, &alive));
    EXPECT_EQ((std::vector<std::string>{"parent in", "a in"}), log);
    EXPECT_EQ(2, alive);
    scene.RunFrames(1);
    // A single frame carries the chain through three children: "a" finishes, control returns to
    // the parent, Quick runs through, and "b" starts and stops at its own wait.
    EXPECT_EQ((std::vector<std::string>{"parent in", "a in", "a out", "quick", "b in"}), log);
    scene.RunFrames(1);
    EXPECT_EQ("parent out", log.back());
    EXPECT_EQ(0, alive);
    EXPECT_FALSE(host.IsRunning(h));
    EXPECT_EQ(poolBefore, routine_pool::Outstanding());
}

TEST_F(RoutineTest, StoppingANestedRoutineFreesEveryFrame) {
    int alive = 0;
    RoutineHandle h = host.StartRoutine(Parent(log, &alive));
    EXPECT_EQ(2, alive);
    host.StopRoutine(h);
    // Both frames are gone as soon as StopRoutine returns, with no frame run in between. The
    // frames run further down confirm that no pending wait still resumes them.
    EXPECT_EQ(0, alive);
    EXPECT_FALSE(host.IsRunning(h));
    EXPECT_EQ(poolBefore, routine_pool::Outstanding());
    scene.RunFrames(3);
    EXPECT_EQ((std::vector<std::string>{"parent in", "a in"}), log);
    host.StopRoutine(h);  // stale: nothing
}

TEST_F(RoutineTest, StopFromInsideItself) {
    int alive = 0;
    RoutineHandle self;
    // The handle is passed by reference because it is assigned only after StartRoutine returns,
    // and the body has already run to its first wait by then. That first wait must therefore come
    // before any use of self.
    self = host.StartRoutine(
        [](Host& host, RoutineHandle& self, int* alive, std::vector<std::string>& log) -> Routine {
            Guard g(alive);
            co_await NextFrame();
            host.StopRoutine(self);
            log.push_back("after stop");  // runs on to the next wait, then ends there
            EXPECT_FALSE(host.IsRunning(self));
            co_await NextFrame();
            log.push_back("never");
        }(host, self, &alive, log));
    scene.RunFrames(1);
    EXPECT_EQ(std::vector<std::string>{"after stop"}, log);
    // The guard goes in the same frame as the stop, when the body reaches its second NextFrame,
    // not one frame later.
    EXPECT_EQ(0, alive);
    scene.RunFrames(2);
    EXPECT_EQ(1u, log.size());
    EXPECT_EQ(0u, scene.routines().RunningCount());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
    int alive = 0;
    for (int i = 0; i < 3; ++i) host.StartRoutine(Parent(log, &alive));
    GameObject& other = scene.CreateObject("other");
    Host& otherHost = other.AddComponent<Host>();
    RoutineHandle kept = otherHost.StartRoutine(Parent(log, &alive));
    // Four Parents, each with a waiting Child: 4 * 2 = 8. Deactivating obj ends three of them,
    // which leaves 2.
    EXPECT_EQ(8, alive);
    obj.SetActive(false);
    EXPECT_EQ(2, alive);
    EXPECT_TRUE(otherHost.IsRunning(kept));
    obj.SetActive(true);  // showing it again does not bring them back
    scene.RunFrames(1);
    // The surviving Parent has a nested Child waiting at this point, yet the count is 1: nested
    // routines are not counted separately.
    EXPECT_EQ(1u, scene.routines().RunningCount());
    // A routine that destroys its own object ends at its next wait.
    otherHost.StartRoutine([](Scene& s, GameObject& o, std::vector<std::string>& log) -> Routine {
        co_await NextFrame();
        // The routine's own frame has to survive this call, since the body still uses its log
        // parameter on the next line.
        s.Destroy(o);
        log.push_back("destroyed myself");
        co_await NextFrame();
        log.push_back("never");
    }(scene, other, log));
    scene.RunFrames(3);
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "destroyed myself"));
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "never"));
    EXPECT_EQ(0u, scene.routines().RunningCount());
    EXPECT_EQ(0, alive);
    EXPECT_EQ(poolBefore, routine_pool::Outstanding());
}

TEST_F(RoutineTest, StopAllAndRoutinesStartedByRoutines) {
    int spawned = 0;
    host.StartRoutine([](Host& h, int& n) -> Routine {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame();
            // Starts a routine while the scene is in the middle of resuming this one, so the set
            // of routines grows during its own update.
            h.StartRoutine([](int& k) -> Routine {
                ++k;
                for (;;) co_await WaitForSeconds(1.0f);
            }(n));
        }
    }(host, spawned));
    scene.RunFrames(5);
    EXPECT_EQ(3, spawned);
    // The spawner ended after its third start and is no longer counted. The three it started wait
    // 60 frames each, so none has woken within these five.
    EXPECT_EQ(3u, scene.routines().RunningCount());
    host.StopAllRoutines();
    EXPECT_EQ(0u, scene.routines().RunningCount());
    EXPECT_EQ(poolBefore, routine_pool::Outstanding());
}

}  // namespace
