/*
 * Exercises an object pool from the outside: what it hands out, when an instance counts as free,
 * and how long a handle stays good. The tests take items from the fixture's pool and return them
 * by hiding them, since a pooled item is free once it is inactive, either itself or through a
 * parent. Handles are then resolved to see whether the use they were taken from still lasts. Order
 * matters throughout, because a handle has to be read while its item is in use, and hiding,
 * clearing or taking an item again changes what the next call returns.
 */
#include <gtest/gtest.h>

#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/PoolItem.h"

namespace framework_tests {
namespace {

using framework::PoolItem;

// The template is built on the first call and the same object is returned after that, so repeated
// calls within a test name one template and share one list of instances.
const engine::Prefab& Coin() {
    static const engine::Prefab p{"Coin", [](engine::GameObject& root) { root.AddComponent<PoolItem>(); }};
    return p;
}
// Differs from Coin only in name, which is enough to show that an operation on one template leaves
// the other alone.
const engine::Prefab& Box() {
    static const engine::Prefab p{"Box", [](engine::GameObject& root) { root.AddComponent<PoolItem>(); }};
    return p;
}

// Notes when it wakes and where it stands when shown.
struct Probe : PoolItem {
    // Shared by every Probe and kept between tests, so a test that counts wake-ups has to zero it
    // first.
    static inline int awakes = 0;
    // Starts at (-1, -1), so reading (0, 0) later proves that OnEnable ran and stored a position.
    glm::vec2 shownAt{-1.0f};
    void Awake() override {
        PoolItem::Awake();
        ++awakes;
    }
    void OnEnable() override {
        PoolItem::OnEnable();
        // Copies the position at the moment of showing, so a placement made afterwards cannot
        // alter what the test reads.
        shownAt = transform().position();
    }
};
const engine::Prefab& ProbeTemplate() {
    static const engine::Prefab p{"Probe", [](engine::GameObject& root) { root.AddComponent<Probe>(); }};
    return p;
}

class PoolersTest : public FrameworkFixture {};

TEST_F(PoolersTest, ReservedInstancesWaitUnawakenedAndWakeOnTheirFirstUseAsNewOnesWould) {
    Probe::awakes = 0;
    pool->Reserve(ProbeTemplate(), 3);
    // The number is a total to hold, not an amount to add: 3 and then 2 leaves 3 instances, not 5.
    pool->Reserve(ProbeTemplate(), 2);  // never fewer than it holds
    EXPECT_EQ(pool->CountOf(ProbeTemplate()), 3u);
    EXPECT_EQ(Probe::awakes, 0) << "made, not woken";
    pool->ClearAll();  // a new match's set-up leaves them as they were made

    auto* a = dynamic_cast<Probe*>(pool->GetObject(ProbeTemplate(), glm::vec3(1, 2, 0), 30.0f));
    ASSERT_NE(a, nullptr);
    // One of the three reserved instances woke. The count also shows that ClearAll did not wake
    // the waiting ones.
    EXPECT_EQ(Probe::awakes, 1);
    EXPECT_EQ(a->shownAt, glm::vec2(0, 0)) << "woken where the template puts it, then placed";
    EXPECT_EQ(a->transform().position(), glm::vec2(1, 2));
    EXPECT_EQ(a->transform().rotation(), 30.0f);
    EXPECT_TRUE(a->gameObject().activeInHierarchy());
    EXPECT_EQ(a->gameObject().parent(), nullptr);
    EXPECT_TRUE(pool->Resolve(a->handle()));

    engine::GameObject& holder = scene().CreateObject("Holder");
    // Away from the origin, so a child placed relative to its parent lands at (4, 0) and one that
    // kept a world position of (0, 0) would be told apart.
    holder.transform().SetPosition({4, 0});
    PoolItem* b = pool->GetObject(ProbeTemplate(), &holder.transform());
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->gameObject().parent(), &holder);
    EXPECT_EQ(b->transform().position(), glm::vec2(4, 0)) << "placed in its parent as a new child";
    // Two of the three reserved instances are now in use, so both requests were met from the
    // reserve.
    EXPECT_EQ(pool->CountOf(ProbeTemplate()), 3u) << "nothing made in play";
}

TEST_F(PoolersTest, ABusyInstanceIsNeverHandedOutTwiceAndAHiddenOneIsReused) {
    PoolItem* a = pool->GetObject(Coin(), glm::vec3(1, 2, 0), 90.0f);
    PoolItem* b = pool->GetObject(Coin(), glm::vec3(3, 4, 0), 0.0f);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().position(), glm::vec2(1, 2));
    EXPECT_EQ(a->transform().rotation(), 90.0f);
    // Hiding is the whole of giving an item back; no release call follows.
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(false);
    PoolItem* again = pool->GetObject(Coin(), glm::vec3(5, 6, 0), 0.0f);
    EXPECT_EQ(again, a) << "the scan takes the first free instance";
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_EQ(again->transform().position(), glm::vec2(5, 6));
    EXPECT_EQ(pool->CountOf(Coin()), 2u);
}

TEST_F(PoolersTest, AnInstanceUnderAHiddenParentIsFreeAndMovesToItsNewParent) {
    engine::GameObject& first = scene().CreateObject("First");
    engine::GameObject& second = scene().CreateObject("Second");
    second.transform().SetPosition({4, 0});
    PoolItem* a = pool->GetObject(Coin(), &first.transform());
    EXPECT_EQ(a->gameObject().parent(), &first);
    // The item's own active flag is not touched here. Being inactive through its parent is enough
    // for the pool to treat it as free.
    first.SetActive(false);
    PoolItem* b = pool->GetObject(Coin(), &second.transform());
    EXPECT_EQ(b, a);
    EXPECT_EQ(b->gameObject().parent(), &second);
    EXPECT_TRUE(b->gameObject().activeInHierarchy());
    // The item stood at (0, 0) under First and stays there under Second at (4, 0). This differs
    // from a first use, which is placed relative to its parent.
    EXPECT_EQ(b->transform().position(), glm::vec2(0, 0)) << "the world placement is kept";

    second.SetActive(false);
    PoolItem* c = pool->GetObject(Coin(), glm::vec3(1, 1, 0), 0.0f);
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->gameObject().activeInHierarchy()) << "taken for the world, it leaves its hidden parent";
    EXPECT_EQ(c->transform().position(), glm::vec2(1, 1));
}

TEST_F(PoolersTest, ClearAllHidesTheMatchButNotTheAdventureBoard) {
    PoolItem* coin = pool->GetObject(Coin());
    PoolItem* box = pool->GetObject(Box());
    // Uses the same template as the match coin, so only the separate pool can explain a different
    // instance and its surviving ClearAll.
    PoolItem* pawn = pool->GetAdventureObject(Coin(), glm::vec3(0), 0.0f);
    EXPECT_NE(pawn, coin) << "the adventure pool keeps its own instances";
    pool->ClearAll();
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_TRUE(pawn->gameObject().activeSelf());
}

TEST_F(PoolersTest, ClearObjectHidesOneTemplateAndDestroyAllForgetsTheLists) {
    PoolItem* coin = pool->GetObject(Coin());
    PoolItem* box = pool->GetObject(Box());
    pool->ClearObject(Coin());
    EXPECT_FALSE(coin->gameObject().activeSelf());
    EXPECT_TRUE(box->gameObject().activeSelf());
    // Drops the pool's record of its instances without hiding or destroying them, so whoever still
    // shows one must deal with it.
    pool->DestroyAll();
    EXPECT_TRUE(box->gameObject().activeSelf()) << "the objects stay where they are";
    // The first coin is hidden and would be the natural one to reuse, so a different pointer shows
    // that its list is gone.
    EXPECT_NE(pool->GetObject(Coin()), coin) << "a forgotten instance is not reused";
}

TEST_F(PoolersTest, ATemplateWithoutPoolItemIsRefused) {
    static const engine::Prefab bare{"Bare", [](engine::GameObject&) {}};
    int warnings = 0;
    // The sink captures a local counter by reference, so the old sink has to be put back before
    // the test returns.
    auto old = engine::Log::SetSink([&](engine::LogLevel level, std::string_view) {
        if (level == engine::LogLevel::Warning) ++warnings;
    });
    EXPECT_EQ(pool->GetObject(bare), nullptr);
    engine::Log::SetSink(old);
    EXPECT_EQ(warnings, 1);
}

TEST_F(PoolersTest, DespawnRunsOnGameTimeAndEndsWhenTheItemIsHidden) {
    PoolItem* a = pool->GetObject(Coin());
    int called = 0;
    // The first delay hides the item and the second runs the callback. At 0.3 seconds the callback
    // due at 0.25 has run, while the hide due at 1.0 has not.
    a->OnDespawn(1.0f, 0.25f, [&] { ++called; });
    RunSeconds(0.3f);
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(a->gameObject().activeSelf());
    scene().time().timeScale = 0.0f;
    RunSeconds(2.0f);
    EXPECT_TRUE(a->gameObject().activeSelf()) << "a freeze holds the despawn";
    scene().time().timeScale = 1.0f;
    // The frozen 2 seconds add nothing, so game time since the schedule is 0.3 + 0.8 = 1.1
    // seconds, just past the 1.0 delay.
    RunSeconds(0.8f);
    EXPECT_FALSE(a->gameObject().activeSelf());

    // Hidden early and taken again: the old schedule must not hide the new use.
    PoolItem* b = pool->GetObject(Coin());
    ASSERT_EQ(b, a);
    b->OnDespawn(0.5f, {});
    b->gameObject().SetActive(false);
    EXPECT_EQ(pool->GetObject(Coin()), a);
    // Runs well past the 0.5 seconds of the dropped schedule, so a leftover timer would have
    // hidden the item by now.
    RunSeconds(1.0f);
    EXPECT_TRUE(a->gameObject().activeSelf());
}

// A handle names one use: the object while that use lasts, never the object recycled for the next.
TEST_F(PoolersTest, AHandleResolvesItsOwnUseAndIsRefusedOnceTheObjectIsRecycled) {
    PoolItem* a = pool->GetObject(Coin());
    const framework::PoolHandle first = a->handle();
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(pool->Resolve(first), a);
    EXPECT_EQ(pool->Resolve<PoolItem>(first), a);
    // The handle is good, but the typed form also checks the object's type and gives null on a
    // mismatch.
    EXPECT_EQ(pool->Resolve<TestPlayer>(first), nullptr) << "not a player";

    a->gameObject().SetActive(false);
    EXPECT_EQ(pool->Resolve(first), nullptr) << "back in the pool";
    EXPECT_FALSE(a->handle().valid()) << "a free item has no use to name";

    PoolItem* again = pool->GetObject(Coin());
    ASSERT_EQ(again, a) << "the same object, recycled";
    const framework::PoolHandle second = again->handle();
    EXPECT_NE(second, first);
    EXPECT_EQ(pool->Resolve(first), nullptr) << "the old use must never reach the recycled object";
    EXPECT_EQ(pool->Resolve(second), a);

    EXPECT_EQ(pool->Resolve(framework::PoolHandle{}), nullptr);
    engine::GameObject& loose = scene().CreateObject("Not pooled");
    EXPECT_FALSE(loose.AddComponent<PoolItem>().handle().valid()) << "no pool handed it out";
}

// Free because its parent is hidden: shown again with the parent it is still the same use; taken
// by the pool for someone else, it is not.
TEST_F(PoolersTest, AHandleFollowsItsObjectUnderAParentUntilThePoolTakesItAgain) {
    engine::GameObject& holder = scene().CreateObject("Holder");
    engine::GameObject& other = scene().CreateObject("Other");
    PoolItem* trail = pool->GetObject(Coin(), &holder.transform());
    const framework::PoolHandle h = trail->handle();
    holder.SetActive(false);
    EXPECT_EQ(pool->Resolve(h), nullptr);
    // Hiding the parent suspended the handle without ending the use, because the pool had not
    // handed the item out in between.
    holder.SetActive(true);
    EXPECT_EQ(pool->Resolve(h), trail);
    holder.SetActive(false);
    ASSERT_EQ(pool->GetObject(Coin(), &other.transform()), trail);
    // The item now belongs to Other, so showing its former parent again must not revive the
    // earlier handle.
    holder.SetActive(true);
    EXPECT_EQ(pool->Resolve(h), nullptr);
    EXPECT_EQ(pool->Resolve(trail->handle()), trail);
}

TEST_F(PoolersTest, ClearingAndForgettingEndEveryHandleOfThatPool) {
    PoolItem* coin = pool->GetObject(Coin());
    PoolItem* box = pool->GetObject(Box());
    PoolItem* pawn = pool->GetAdventureObject(Coin(), glm::vec3(0), 0.0f);
    // Read while all three are shown, because a free item gives an invalid handle.
    const framework::PoolHandle hc = coin->handle(), hb = box->handle(), hp = pawn->handle();

    pool->ClearObject(Coin());
    EXPECT_EQ(pool->Resolve(hc), nullptr);
    EXPECT_EQ(pool->Resolve(hb), box) << "another template is untouched";

    PoolItem* coin2 = pool->GetObject(Coin());
    const framework::PoolHandle hc2 = coin2->handle();
    pool->ClearAll();
    // Being active is not enough to resolve. Clearing ended the use itself, unlike a parent that
    // was merely hidden and shown again.
    coin2->gameObject().SetActive(true);  // shown again by hand, not by the pool
    box->gameObject().SetActive(true);
    EXPECT_EQ(pool->Resolve(hc2), nullptr) << "a cleared use stays over";
    EXPECT_EQ(pool->Resolve(hb), nullptr);
    EXPECT_EQ(pool->Resolve(hp), pawn) << "the adventure pool is left alone";

    PoolItem* box2 = pool->GetObject(Box());
    const framework::PoolHandle hb2 = box2->handle();
    pool->DestroyAll();
    EXPECT_TRUE(box2->gameObject().activeSelf());
    EXPECT_EQ(pool->Resolve(hb2), nullptr) << "the pool no longer answers for it";
}

TEST_F(PoolersTest, AHandleToADestroyedObjectIsRefusedWithoutTouchingIt) {
    PoolItem* a = pool->GetObject(Coin());
    const framework::PoolHandle h = a->handle();
    scene().Destroy(a->gameObject());
    // The destroyed object is released as the frame runs, so the handle is tested only after one
    // has passed.
    RunFrames(1);  // freed; a sanitizer build catches any read of it
    EXPECT_EQ(pool->Resolve(h), nullptr);
    PoolItem* fresh = pool->GetObject(Coin());  // may reuse the freed object's slot
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool->Resolve(h), nullptr);

    // An object ref means nothing in another scene, so a handle never resolves there.
    engine::Scene otherScene{3};
    // The handle is valid in its own pool, so the null here comes from asking a pool that belongs
    // to another scene.
    auto& otherPool = otherScene.CreateObject("Pool").AddComponent<framework::Poolers>();
    EXPECT_EQ(otherPool.Resolve(fresh->handle()), nullptr);
}

}  // namespace
}  // namespace framework_tests
