/*
 * Checks that a transform's world pose, which is kept once read, is renewed when it or an object
 * above it changes. The test builds a chain of root, mid and leaf plus a separate object, reads
 * the leaf so its pose is kept, applies one change, and compares the leaf with a pose computed by
 * walking up the parents. Any new way of changing a transform or its parent deserves a case in the
 * table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The world pose worked out from scratch through the chain, to check the kept one against.
struct Pose {
    glm::vec2 position;
    float rotation;
    glm::vec2 scale;
};
// Recurses to the root and uses nothing but local values and parent links, so a stale kept pose
// cannot leak into the expected result.
Pose FromScratch(const GameObject& o) {
    const Transform& t = o.transform();
    if (!o.parent()) return {t.localPosition(), t.localRotation(), t.localScale()};
    const Pose p = FromScratch(*o.parent());
    // The order is scale, rotate, then translate. With a parent at (1, 2), turned 90 degrees and
    // scaled by 2, a local (1, 0) becomes (2, 0), then (0, 2), then (1, 4). Scales multiply per
    // axis, so rotation under an uneven scale produces no skew.
    return {p.position + math::Rotate(t.localPosition() * p.scale, p.rotation),
            p.rotation + t.localRotation(), p.scale * t.localScale()};
}

}  // namespace

// Every way a transform or one above it changes reaches the world pose of a grandchild that was
// read (and so kept) before the change.
TEST(Transform, KeptWorldPoseFollowsEveryChangeAbove) {
    struct Case {
        std::string name;
        std::function<void(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other)> change;
    };
    const std::vector<Case> cases = {
        {"root moved",
         [](GameObject& r, GameObject&, GameObject&, GameObject&) {
             r.transform().SetPosition({3, 1});
         }},
        {"root turned",
         [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().Rotate(40.0f); }},
        {"mid scaled",
         [](GameObject&, GameObject& m, GameObject&, GameObject&) {
             m.transform().SetLocalScale({2.0f, 0.5f});
         }},
        {"mid placed by physics",
         [](GameObject&, GameObject& m, GameObject&, GameObject&) {
             m.transform().SetPoseFromPhysics({-2.0f, 4.0f}, 75.0f);
         }},
        {"mid reparented",
         [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.SetParent(&o, false); }},
        {"leaf reparented keeping its place",
         [](GameObject&, GameObject&, GameObject& l, GameObject& o) { l.SetParent(&o, true); }},
        {"other moved after the leaf came under it",
         [](GameObject&, GameObject&, GameObject& l, GameObject& o) {
             // The read between the two steps makes the leaf keep a pose under its new parent.
             // Moving that parent afterwards then tests whether the new link passes changes down,
             // not just the old one.
             l.SetParent(&o, false);
             (void)l.transform().position();
             o.transform().SetPosition({-5.0f, -5.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so that one change cannot carry over into the next.
        Scene scene;
        GameObject& root = scene.CreateObject("root");
        GameObject& mid = scene.CreateObject("mid", &root);
        GameObject& leaf = scene.CreateObject("leaf", &mid);
        GameObject& other = scene.CreateObject("other");
        // Position, rotation and scale all differ from their neutral values somewhere in the
        // chain, so leaving one out of the calculation shows up in the leaf.
        root.transform().SetPosition({1.0f, 2.0f});
        root.transform().SetRotation(30.0f);
        mid.transform().SetLocalPosition({0.5f, 0.0f});
        mid.transform().SetLocalScale({1.5f, 1.5f});
        leaf.transform().SetLocalPosition({0.0f, 1.0f});
        leaf.transform().SetLocalRotation(-10.0f);
        other.transform().SetPosition({4.0f, -1.0f});
        other.transform().SetRotation(90.0f);
        (void)leaf.transform().position();  // kept from here

        // Must come after the read above: with nothing kept yet, there would be nothing to go
        // stale.
        c.change(root, mid, leaf, other);
        const Pose want = FromScratch(leaf);
        const Transform& t = leaf.transform();
        // These comparisons are exact, without a tolerance. A reordering of the float operations
        // in Transform or in FromScratch can therefore fail the test even when the two agree
        // mathematically.
        EXPECT_EQ(t.position(), want.position);
        EXPECT_EQ(t.rotation(), want.rotation);
        EXPECT_EQ(t.lossyScale(), want.scale);
        EXPECT_EQ(t.TransformPoint({1.0f, -2.0f}),
                  want.position + math::Rotate(glm::vec2(1.0f, -2.0f) * want.scale, want.rotation));
        EXPECT_EQ(t.right(), math::Direction(want.rotation));
    }
}
