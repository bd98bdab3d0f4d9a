#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"

namespace {
using namespace engine;
using Log_ = std::vector<std::string>;

// Writes "name:Callback" for every lifecycle callback; hooks let a test act inside one.
struct Recorder : Behaviour {
    Log_* log;
    std::string id;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDisable, onDestroy;
    Recorder(Log_* l, std::string name) : log(l), id(std::move(name)) {}
    void Put(const char* what) { log->push_back(id + ":" + what); }
    void Awake() override {
        Put("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Put("OnEnable"); }
    void Start() override {
        Put("Start");
        if (onStart) onStart(*this);
    }
    void FixedUpdate() override { Put("FixedUpdate"); }
    void Update() override {
        Put("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        Put("LateUpdate");
        if (onLateUpdate) onLateUpdate(*this);
    }
    void OnDisable() override {
        Put("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        Put("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
};

// Only the entries of one kind, in order ("Update" -> {"a", "b"}).
std::vector<std::string> Only(const Log_& log, const std::string& what) {
    std::vector<std::string> out;
    for (const auto& line : log) {
        const auto colon = line.find(':');
        if (line.substr(colon + 1) == what) out.push_back(line.substr(0, colon));
    }
    return out;
}

class Lifecycle : public ::testing::Test {
protected:
    Log_ log;  // before the scene: the scene's teardown still writes to it
    Scene scene{3};
    Recorder& Add(GameObject& o, const std::string& id) { return o.AddComponent<Recorder>(&log, id); }
    Recorder& Make(const std::string& id, GameObject* parent = nullptr) {
        return Add(scene.CreateObject(id, parent), id);
    }
};

TEST_F(Lifecycle, AwakeAndOnEnableAtOnceStartBeforeTheFirstUpdate) {
    Make("a");
    EXPECT_EQ((Log_{"a:Awake", "a:OnEnable"}), log);
    log.clear();
    scene.Tick(1.0f / 60.0f);  // less than a fixed step: no FixedUpdate yet
    EXPECT_EQ((Log_{"a:Start", "a:Update", "a:LateUpdate"}), log);
    log.clear();
    scene.Tick(0.02f);
    EXPECT_EQ((Log_{"a:FixedUpdate", "a:Update", "a:LateUpdate"}), log);
}

TEST_F(Lifecycle, CallbacksRunInCreationOrderAndNewOnesActFromTheNextPass) {
    Make("a");
    Recorder& b = Make("b");
    Make("c");
    int made = 0;
    b.onUpdate = [&](Recorder&) {
        if (made++ == 0) Make("d");  // made during Update: Awake at once, Start next frame
    };
    scene.RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Only(log, "Update"));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Only(log, "LateUpdate"));
    // d woke inside b's Update, before c's.
    const auto at = [&](const std::string& line) {
        return std::find(log.begin(), log.end(), line) - log.begin();
    };
    EXPECT_LT(at("b:Update"), at("d:Awake"));
    EXPECT_LT(at("d:Awake"), at("c:Update"));
    log.clear();
    scene.RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"d"}), Only(log, "Start"));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), Only(log, "Update"));
    // Start of d came before any Update of that frame.
    EXPECT_EQ("d:Start", log.front());
}

// The scene calls each step callback only on components whose class declares it.
struct LateOnly : Behaviour {
    void LateUpdate() override {}
};
struct FromRecorder : Recorder {
    using Recorder::Recorder;
};
static_assert(Component::StepKindsOf<Behaviour>() == 0);
static_assert(Component::StepKindsOf<LateOnly>() == Component::LATE_UPDATE);
static_assert(Component::StepKindsOf<FromRecorder>() == Component::ALL_STEPS);

// Enabling inside a pass acts in that pass only for components later in creation order, as
// when every component is walked in order; disabling acts at once.
TEST_F(Lifecycle, EnablingAndDisablingInsideAPassFollowsCreationOrder) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    Recorder& c = Make("c");
    Recorder& d = Make("d");
    Recorder& e = Make("e");
    scene.RunFrames(1);
    b.SetEnabled(false);
    d.SetEnabled(false);
    a.onUpdate = [&](Recorder&) {
        d.SetEnabled(true);   // later: updates in this pass
        e.SetEnabled(false);  // later: skipped in this pass
    };
    c.onUpdate = [&](Recorder&) { b.SetEnabled(true); };  // earlier: from the next pass
    log.clear();
    scene.Tick(0.02f);
    EXPECT_EQ((std::vector<std::string>{"a", "c", "e"}), Only(log, "FixedUpdate"));
    EXPECT_EQ((std::vector<std::string>{"a", "c", "d"}), Only(log, "Update"));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d"}), Only(log, "LateUpdate"));
    a.onUpdate = c.onUpdate = nullptr;
    e.SetEnabled(true);
    log.clear();
    scene.Tick(0.02f);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), Only(log, "FixedUpdate"));
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e"}), Only(log, "Update"));
    // Hiding and showing again within a frame, and many components coming and going, keep the order.
    for (int i = 0; i < 100; ++i) scene.Destroy(Make("x" + std::to_string(i)).gameObject());
    c.gameObject().SetActive(false);
    c.gameObject().SetActive(true);
    log.clear();
    scene.RunFrames(2);
    EXPECT_EQ((std::vector<std::string>{"a", "b", "c", "d", "e", "a", "b", "c", "d", "e"}),
              Only(log, "Update"));
}

TEST_F(Lifecycle, DeactivationCascadesDownTheTreeAndEndsRoutines) {
    Recorder& root = Make("root");
    Recorder& child = Make("child", &root.gameObject());
    Recorder& grandchild = Make("grandchild", &child.gameObject());
    Recorder& hidden = Make("hidden", &child.gameObject());
    hidden.gameObject().SetActive(false);
    auto forever = []() -> Routine {
        for (;;) co_await NextFrame();
    };
    root.StartRoutine(forever());
    grandchild.StartRoutine(forever());
    scene.RunFrames(2);
    EXPECT_EQ(2u, scene.routines().RunningCount());
    log.clear();

    root.gameObject().SetActive(false);
    EXPECT_EQ((std::vector<std::string>{"root", "child", "grandchild"}), Only(log, "OnDisable"));
    EXPECT_EQ(0u, scene.routines().RunningCount());
    EXPECT_FALSE(grandchild.gameObject().activeInHierarchy());
    EXPECT_TRUE(grandchild.gameObject().activeSelf());
    EXPECT_FALSE(grandchild.isActiveAndEnabled());
    // A hidden object cannot start routines.
    EXPECT_FALSE(grandchild.StartRoutine(forever()).valid());
    scene.RunFrames(2);
    EXPECT_TRUE(Only(log, "Update").empty());

    log.clear();
    root.gameObject().SetActive(true);
    EXPECT_EQ((std::vector<std::string>{"root", "child", "grandchild"}), Only(log, "OnEnable"));
    EXPECT_FALSE(hidden.gameObject().activeInHierarchy());  // its own flag still hides it
    EXPECT_TRUE(Only(log, "Start").empty());                // Start happens once only
}

TEST_F(Lifecycle, ObjectMadeInactiveIsAwakenedAtItsFirstActivation) {
    GameObject& parent = scene.CreateObject("parent");
    parent.SetActive(false);
    Recorder& r = Make("late", &parent);
    EXPECT_TRUE(log.empty());
    scene.RunFrames(1);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ((Log_{"late:Awake", "late:OnEnable"}), log);
    scene.RunFrames(1);
    EXPECT_EQ("late:Start", log[2]);
    // Disabling the component alone: OnDisable, no more Update, routines keep going.
    int ticks = 0;
    r.StartRoutine([](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    }(ticks));
    r.SetEnabled(false);
    EXPECT_EQ("late:OnDisable", log.back());
    log.clear();
    scene.RunFrames(3);
    EXPECT_TRUE(Only(log, "Update").empty());
    EXPECT_EQ(3, ticks);
}

TEST_F(Lifecycle, DestroyInsideCallbacks) {
    Recorder& a = Make("a");
    Recorder& b = Make("b");
    Recorder& child = Make("bchild", &b.gameObject());
    const ObjectRef bref = b.gameObject().ref();
    const ObjectRef childRef = child.gameObject().ref();
    a.onUpdate = [&](Recorder& self) {
        if (self.time().frameCount == 1) {
            self.scene().Destroy(b.gameObject());
            // Gone for lookups at once, though freed only at the end of the frame.
            EXPECT_EQ(nullptr, self.scene().Resolve(bref));
            EXPECT_EQ(nullptr, self.scene().Resolve(childRef));
        }
    };
    scene.RunFrames(1);
    log.clear();
    scene.RunFrames(1);
    std::erase_if(log, [](const std::string& l) { return l.ends_with(":FixedUpdate"); });
    // b is disabled at once (no Update or LateUpdate after), destroyed children first at frame end.
    EXPECT_EQ((Log_{"a:Update", "b:OnDisable", "bchild:OnDisable", "a:LateUpdate", "bchild:OnDestroy",
                    "b:OnDestroy"}),
              log);
    EXPECT_EQ(1u, scene.ObjectCount());
    // A new object may take the freed slot; the old reference still resolves to nothing.
    GameObject& fresh = scene.CreateObject("fresh");
    EXPECT_EQ(bref.slot == fresh.ref().slot || childRef.slot == fresh.ref().slot, true);
    EXPECT_EQ(nullptr, scene.Resolve(bref));
    EXPECT_EQ(nullptr, scene.Resolve(childRef));
    EXPECT_EQ(&fresh, scene.Resolve(fresh.ref()));
}

TEST_F(Lifecycle, DestroyAndCreateFromEveryCallback) {
    // Each hook destroys its own object and makes a new one; nothing may dangle (run under ASan).
    struct Hook {
        const char* name;
        void (*set)(Recorder&, std::function<void(Recorder&)>);
    };
    const Hook hooks[] = {
        {"Awake", [](Recorder& r, std::function<void(Recorder&)> f) { r.onAwake = std::move(f); }},
        {"Start", [](Recorder& r, std::function<void(Recorder&)> f) { r.onStart = std::move(f); }},
        {"Update", [](Recorder& r, std::function<void(Recorder&)> f) { r.onUpdate = std::move(f); }},
        {"LateUpdate", [](Recorder& r, std::function<void(Recorder&)> f) { r.onLateUpdate = std::move(f); }},
        {"OnDisable", [](Recorder& r, std::function<void(Recorder&)> f) { r.onDisable = std::move(f); }},
        {"OnDestroy", [](Recorder& r, std::function<void(Recorder&)> f) { r.onDestroy = std::move(f); }},
    };
    for (const Hook& h : hooks) {
        SCOPED_TRACE(h.name);
        Log_ l;  // everything the hooks touch outlives the scene
        int spawned = 0;
        GameObject* madeInHook = nullptr;
        Scene s(1);
        GameObject& o = s.CreateObject("o");
        // Awake runs inside AddComponent, so its hook is set through a builder component.
        auto action = [&](Recorder& self) {
            if (spawned++ > 0) return;
            madeInHook = &s.CreateObject("spawn");
            madeInHook->AddComponent<Recorder>(&l, "spawn");
            self.scene().Destroy(self.gameObject());
        };
        if (std::string(h.name) == "Awake") {
            o.SetActive(false);
            Recorder& r = o.AddComponent<Recorder>(&l, "o");
            h.set(r, action);
            o.SetActive(true);
        } else {
            Recorder& r = o.AddComponent<Recorder>(&l, "o");
            h.set(r, action);
        }
        s.RunFrames(2);
        if (std::string(h.name) == "OnDisable" || std::string(h.name) == "OnDestroy") s.Destroy(o);
        s.RunFrames(2);
        ASSERT_EQ(1, spawned);
        ASSERT_NE(nullptr, madeInHook);
        EXPECT_EQ(1u, s.ObjectCount());
        EXPECT_EQ(madeInHook, s.Find("spawn"));
        EXPECT_EQ(1, static_cast<int>(std::count(l.begin(), l.end(), "spawn:Start")));
    }
}

TEST_F(Lifecycle, ComponentAddedAndObjectDestroyedInTheSameFrameNeverStarts) {
    Recorder& a = Make("a");
    a.onLateUpdate = [&](Recorder& self) {
        if (self.time().frameCount != 1) return;
        GameObject& o = scene.CreateObject("short-lived");
        Add(o, "short");   // waits for its Start...
        scene.Destroy(o);  // ...but is freed before the next frame
    };
    scene.RunFrames(3);
    EXPECT_TRUE(Only(log, "Start") == std::vector<std::string>{"a"});
    EXPECT_EQ((std::vector<std::string>{"short"}), Only(log, "OnDestroy"));
}

TEST_F(Lifecycle, OnDestroyThatDestroysAnObjectWaitingForItsStart) {
    // The second object is destroyed while the sweep is already freeing: it must not linger in
    // the start queue (ASan reports the stale pointer if it does).
    Recorder& killer = Make("killer");
    GameObject* victim = nullptr;
    killer.onDestroy = [&](Recorder&) { scene.Destroy(*victim); };
    Recorder& a = Make("a");
    a.onLateUpdate = [&](Recorder& self) {
        if (self.time().frameCount != 1) return;
        victim = &scene.CreateObject("victim");
        Add(*victim, "victim");
        scene.Destroy(killer.gameObject());
    };
    scene.RunFrames(3);
    EXPECT_EQ((std::vector<std::string>{"killer", "victim"}), Only(log, "OnDestroy"));
    EXPECT_EQ((std::vector<std::string>{"killer", "a"}), Only(log, "Start"));
    EXPECT_EQ(1u, scene.ObjectCount());
}

TEST_F(Lifecycle, OnDestroyMayStillReachWhatGoesInTheSameSweep) {
    // A parent's OnDestroy hides its child and a page's OnDestroy touches a widget of another
    // tree: whatever is freed in the same sweep or clear is still there (ASan checks it).
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "clear" : "sweep");
        Log_ l;
        std::vector<bool> childSeen;
        {
            Scene s(1);
            GameObject& parent = s.CreateObject("parent");
            GameObject& child = s.CreateObject("child", &parent);
            GameObject& other = s.CreateObject("other");
            child.AddComponent<Recorder>(&l, "child");
            Recorder& p = parent.AddComponent<Recorder>(&l, "parent");
            p.onDestroy = [&](Recorder&) {
                childSeen.push_back(child.destroyed() && !child.activeInHierarchy());
                child.SetActive(false);
                other.SetActive(false);
                other.transform().SetPosition({1.0f, 2.0f});
            };
            if (clear) {
                s.Clear();
            } else {
                s.Destroy(other);
                s.Destroy(parent);
                s.RunFrames(1);
            }
            EXPECT_EQ(0u, s.ObjectCount());
        }
        EXPECT_EQ((std::vector<bool>{true}), childSeen);
        EXPECT_EQ((std::vector<std::string>{"child", "parent"}), Only(l, "OnDestroy"));
    }
}

TEST_F(Lifecycle, OnDisableThatShowsTheObjectAgainWins) {
    Recorder& first = Make("first");
    Recorder& second = Add(first.gameObject(), "second");
    Recorder& child = Make("child", &first.gameObject());
    first.onDisable = [](Recorder& self) { self.gameObject().SetActive(true); };
    log.clear();
    first.gameObject().SetActive(false);
    EXPECT_TRUE(first.gameObject().activeInHierarchy());
    EXPECT_TRUE(second.isActiveAndEnabled());
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
    // Whatever was disabled got its OnEnable back; nothing is left disabled on a shown object.
    EXPECT_EQ((Log_{"first:OnDisable", "first:OnEnable"}), log);
    log.clear();
    scene.RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"first", "second", "child"}), Only(log, "Update"));
}

TEST_F(Lifecycle, PrefabTreeIsAwakenedTogetherAfterItsBuilder) {
    std::vector<bool> sawChild;
    Prefab prefab{"crate", [&](GameObject& root) {
                      Recorder& r = Add(root, "root");
                      r.onAwake = [&](Recorder& self) {
                          sawChild.push_back(self.gameObject().FindChild("lid") != nullptr);
                      };
                      EXPECT_TRUE(log.empty());  // nothing awakened while building
                      Add(scene.CreateObject("lid", &root), "lid");
                  }};
    GameObject& made = scene.Instantiate(prefab);
    EXPECT_EQ("crate", made.name());
    EXPECT_EQ((std::vector<bool>{true}), sawChild);
    EXPECT_EQ((Log_{"root:Awake", "root:OnEnable", "lid:Awake", "lid:OnEnable"}), log);

    // A builder that hides its root leaves the tree asleep.
    log.clear();
    Prefab hidden{"hidden", [&](GameObject& root) {
                      Add(root, "h");
                      root.SetActive(false);
                  }};
    GameObject& h = scene.Instantiate(hidden);
    EXPECT_TRUE(log.empty());
    h.SetActive(true);
    EXPECT_EQ((Log_{"h:Awake", "h:OnEnable"}), log);
}

TEST_F(Lifecycle, ObjectShownByAPrefabBuilderWakesAtOnce) {
    // An object that is not part of the build but is shown by the builder is an ordinary object.
    GameObject& shelf = scene.CreateObject("shelf");
    shelf.SetActive(false);
    Add(shelf, "shelf");
    Prefab prefab{"box", [&](GameObject& root) {
                      Add(root, "box");
                      shelf.SetActive(true);
                  }};
    scene.Instantiate(prefab);
    EXPECT_EQ((Log_{"shelf:Awake", "shelf:OnEnable", "box:Awake", "box:OnEnable"}), log);
    log.clear();
    scene.RunFrames(1);
    EXPECT_EQ((std::vector<std::string>{"shelf", "box"}), Only(log, "Update"));
    // Objects of a finished build take new components like any other object.
    GameObject& later = *scene.Find("box");
    log.clear();
    Add(later, "extra");
    EXPECT_EQ((Log_{"extra:Awake", "extra:OnEnable"}), log);
}

TEST_F(Lifecycle, SeededRunRepeats) {
    auto run = [](uint64_t seed) {
        Log_ l;
        Scene s(seed);
        for (int i = 0; i < 20; ++i) {
            Recorder& r = s.CreateObject("o").AddComponent<Recorder>(&l, std::to_string(i));
            r.onUpdate = [&l](Recorder& self) {
                const int roll = self.random().Range(0, 100);
                l.push_back(self.id + "=" + std::to_string(roll));
                if (roll < 3) self.scene().Destroy(self.gameObject());
                if (roll > 97) self.scene().CreateObject("extra").AddComponent<Recorder>(&l, self.id + "+");
            };
        }
        s.RunFrames(120);
        return l;
    };
    const Log_ first = run(99);
    EXPECT_EQ(first, run(99));
    EXPECT_NE(first, run(100));
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    Recorder& r = Make("r");
    scene.RunFrames(60);  // one second: 50 steps of 0.02 s
    EXPECT_EQ(50u, Only(log, "FixedUpdate").size());
    EXPECT_NEAR(1.0, scene.time().fixedTime, 1e-4);
    log.clear();
    scene.time().timeScale = 0.0f;
    scene.RunFrames(60);
    EXPECT_TRUE(Only(log, "FixedUpdate").empty());
    EXPECT_EQ(60u, Only(log, "Update").size());
    EXPECT_EQ(0.0f, scene.time().deltaTime);
    EXPECT_NEAR(2.0, scene.time().unscaledTime, 1e-4);
    // A stalled frame is clamped, so it cannot run away with steps.
    scene.time().timeScale = 1.0f;
    log.clear();
    scene.Tick(5.0f);
    EXPECT_EQ(12u, Only(log, "FixedUpdate").size());  // 0.25 s at most
    (void)r;
}

TEST_F(Lifecycle, ReparentingKeepsTheWorldPoseOrTheLocalOne) {
    GameObject& a = scene.CreateObject("a");
    a.transform().SetPosition({10.0f, 0.0f});
    a.transform().SetRotation(90.0f);
    a.transform().SetLocalScale({2.0f, 2.0f});
    GameObject& b = scene.CreateObject("b");
    b.transform().SetPosition({10.0f, 2.0f});
    b.SetParent(&a);
    EXPECT_NEAR(10.0f, b.transform().position().x, 1e-4f);
    EXPECT_NEAR(2.0f, b.transform().position().y, 1e-4f);
    EXPECT_NEAR(1.0f, b.transform().localPosition().x, 1e-4f);  // up 2 is local +x 1 when turned and doubled
    EXPECT_NEAR(-90.0f, b.transform().localRotation(), 1e-4f);
    GameObject& c = scene.CreateObject("c");
    c.transform().SetLocalPosition({1.0f, 0.0f});
    c.SetParent(&a, false);
    EXPECT_NEAR(10.0f, c.transform().position().x, 1e-4f);
    EXPECT_NEAR(2.0f, c.transform().position().y, 1e-4f);
    // A cycle and a destroyed tree are refused.
    LogCapture capture;
    a.SetParent(&b);
    EXPECT_EQ(nullptr, a.parent());
    scene.Destroy(c);
    c.SetParent(nullptr);
    EXPECT_EQ(&a, c.parent());
    EXPECT_EQ(2, capture.Count(LogLevel::Warning));
    EXPECT_EQ(&b, a.FindChild("b"));
}

TEST_F(Lifecycle, SiblingIndexMovesOneChildAndKeepsTheOthersInOrder) {
    GameObject& root = scene.CreateObject("root");
    GameObject& a = scene.CreateObject("a", &root);
    GameObject& b = scene.CreateObject("b", &root);
    GameObject& c = scene.CreateObject("c", &root);
    c.SetSiblingIndex(b.SiblingIndex());
    EXPECT_EQ(root.children(), (std::vector<GameObject*>{&a, &c, &b}));
    a.SetSiblingIndex(99);
    EXPECT_EQ(root.children(), (std::vector<GameObject*>{&c, &b, &a}));
    EXPECT_EQ(a.SiblingIndex(), 2u);
}

}  // namespace
