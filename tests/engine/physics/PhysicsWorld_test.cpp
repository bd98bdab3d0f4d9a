/*
 * Checks the world's spatial queries, debug drawing and solver settings against colliders placed
 * so that the right answer can be worked out by hand. Each test builds its objects through the
 * fixture's helpers in a fresh scene and then asks the world. The hand-placed query tests do so
 * without a step first, so a new collider must be found at once, while tests that need motion or
 * contacts call Step in between. The seeded clutter test has no hand-made answers and compares
 * three forms of the circle cast with one another.
 */
#include <array>

#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsDebugDraw.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace physics_test;

TEST_F(PhysicsTest, OverlapsReturnEveryHitInColliderOrder) {
    // Created as c, a, b, so a list sorted by name or by x position would not match the expected
    // one.
    GameObject& c = Wall("c", {0.5f, 0.0f}, {0.5f, 0.5f});
    GameObject& a = Ball("a", {-0.5f, 0.0f}, 0.3f);
    GameObject& b = Wall("b", {0.0f, 0.5f}, {0.5f, 0.5f}, true);
    Wall("far", {5.0f, 0.0f}, {0.5f, 0.5f});
    const std::vector<Collider2D*> expected = {
        c.GetComponent<BoxCollider2D>(), a.GetComponent<CircleCollider2D>(), b.GetComponent<BoxCollider2D>()};
    EXPECT_EQ(world.OverlapCircleAll({0.0f, 0.0f}, 1.0f), expected);
    // A 2 by 2 box contains the circle of radius 1 whatever its angle, so the turn by 30 degrees
    // must not lose one of the three hits.
    EXPECT_EQ(world.OverlapBoxAll({0.0f, 0.0f}, {2.0f, 2.0f}, 30.0f), expected);

    // The buffer variant fills what fits, lowest ids first, and counts what it wrote.
    std::array<Collider2D*, 2> buffer{};
    // Three colliders match but the buffer holds two, so the result is 2 and not the number of
    // matches.
    EXPECT_EQ(world.OverlapCircle({0.0f, 0.0f}, 1.0f, layers::ALL, buffer), 2);
    EXPECT_EQ(buffer[0], expected[0]);
    EXPECT_EQ(buffer[1], expected[1]);
    EXPECT_EQ(world.OverlapCircle({0.0f, 0.0f}, 1.0f), expected[0]);

    // The trigger b is the one that drops out, which takes the count from three to two. The
    // setting stays on the world until it is set back.
    world.SetQueriesHitTriggers(false);
    EXPECT_EQ(world.OverlapCircleAll({0.0f, 0.0f}, 1.0f).size(), 2u);
    world.SetQueriesHitTriggers(true);

    // "far" covers x from 4.75 to 5.25 and y from -0.25 to 0.25, so the point and the small box
    // both land in it.
    EXPECT_EQ(world.OverlapPoint({5.1f, 0.1f}), world.OverlapBox({5.0f, 0.0f}, {0.1f, 0.1f}, 0.0f));
    EXPECT_EQ(world.OverlapPoint({3.0f, 3.0f}), nullptr);
    EXPECT_TRUE(world.OverlapCircleAll({3.0f, 3.0f}, 0.5f).empty());
}

TEST_F(PhysicsTest, RaycastsFindTheNearestOrEveryHitAlongTheRay) {
    // Along y = 0 the ray meets the box face at 2 - 0.5 = 1.5 and the ball at 5 - 0.5 = 4.5.
    // "beside" starts at y = 2.5 and is missed.
    GameObject& near = Wall("near", {2.0f, 0.0f}, {1.0f, 1.0f});
    GameObject& far = Ball("far", {5.0f, 0.0f}, 0.5f);
    Wall("beside", {3.0f, 3.0f}, {1.0f, 1.0f});
    RaycastHit2D hit = world.Raycast({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f);  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near.GetComponent<BoxCollider2D>());
    // A wall has a collider but no Rigidbody2D, so the hit carries no body; the ball's hit further
    // down does.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.x, 1.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    // The distance is in world units although the direction has length 2: it is 1.5 and not 0.75,
    // and the fraction is 1.5 / 10 = 0.15.
    EXPECT_NEAR(hit.distance, hit.point.x, 1e-4f);
    EXPECT_NEAR(hit.fraction, hit.distance / 10.0f, 1e-5f);

    const auto all = world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f});
    ASSERT_EQ(all.size(), 2u);  // one hit per collider, nearest first
    EXPECT_EQ(all[1].collider, far.GetComponent<CircleCollider2D>());
    EXPECT_EQ(all[1].rigidbody, &Body(far));
    EXPECT_NEAR(all[1].point.x, 4.5f, 1e-3f);

    // With room for one hit the buffer must receive the nearest, not whichever collider the world
    // happens to visit first.
    std::array<RaycastHit2D, 1> one{};
    EXPECT_EQ(world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f, layers::ALL, one), 1);
    EXPECT_EQ(one[0].collider, hit.collider);

    EXPECT_FALSE(world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.0f));    // too short
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f));   // no direction
    EXPECT_FALSE(world.Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f));  // behind
    // A ray starting inside a collider ignores it, as Box2D does.
    EXPECT_EQ(world.Raycast({2.0f, 0.0f}, {1.0f, 0.0f}).collider, far.GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsTest, CircleCastsSweepACircleAndReportWhereItStops) {
    GameObject& wall = Wall("wall", {3.0f, 0.0f}, {1.0f, 4.0f});
    // "low" spans x from 1.3 to 1.7 and its top is at y = -0.8. A circle of radius 0.5 reaches
    // down to -0.5 and passes; one of 0.9 reaches -0.9 and hits it before the wall.
    Wall("low", {1.5f, -1.0f}, {0.4f, 0.4f});
    // Passes 0.8 above "low" with a radius of 0.5: clears it only by radius.
    RaycastHit2D hit = world.CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, 10.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, wall.GetComponent<BoxCollider2D>());
    // The wall's face is at 3 - 0.5 = 2.5, so the centre stops at 2.5 - 0.5 = 2.0. The distance is
    // the centre's travel, not the way to the contact point.
    EXPECT_NEAR(hit.centroid.x, 2.0f, 0.03f);  // the circle stops with its edge on the face
    EXPECT_NEAR(hit.point.x, 2.5f, 0.03f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, hit.centroid.x, 1e-3f);

    const auto fat = world.CircleCastAll({0.0f, 0.0f}, 0.9f, {1.0f, 0.0f}, 10.0f);
    ASSERT_EQ(fat.size(), 2u);
    EXPECT_EQ(fat[0].collider->gameObject().name(), "low");
    EXPECT_EQ(fat[1].collider, hit.collider);
    EXPECT_FALSE(world.CircleCast({0.0f, 0.0f}, 0.5f, {1.0f, 0.0f}, 10.0f, layers::NONE));
}

TEST_F(PhysicsTest, ShapeKindsCollideWithTheirOutlines) {
    // The objects stay at the origin, so the probe points are world positions. Each outside probe
    // is picked close enough to catch a cruder shape, such as a bounding box.
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
        glm::vec2 inside, outside;
    };
    const std::vector<Case> cases = {
        {"capsule",
         [](GameObject& o) {
             // Size 1 by 3 gives caps of radius 0.5 centred at y = 1 and -1. The outside probe is
             // about 0.6 from the upper centre, yet still within the bounding box.
             o.AddComponent<CapsuleCollider2D>().SetSize({1.0f, 3.0f});
         },
         {0.0f, 1.3f},
         {0.45f, 1.4f}},
        {"capsule sideways",
         [](GameObject& o) {
             auto& c = o.AddComponent<CapsuleCollider2D>();
             c.SetSize({3.0f, 1.0f});
             c.SetDirection(CapsuleDirection2D::Horizontal);
         },
         {1.3f, 0.0f},
         {1.4f, 0.45f}},
        {"concave L",
         [](GameObject& o) {
             // The outside probe lies in the notch between the two arms, which a plain box around
             // the points would cover.
             o.AddComponent<PolygonCollider2D>().SetPoints(
                 {{0.0f, 0.0f}, {2.0f, 0.0f}, {2.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 2.0f}, {0.0f, 2.0f}});
         },
         {0.5f, 1.5f},
         {1.5f, 1.5f}},
        {"offset and scaled circle",
         [](GameObject& o) {
             // The x scale of 2 moves the centre from 1 to 2 and must widen the radius as well:
             // the inside probe at 2.9 would miss a circle still 0.5 in radius.
             o.transform().SetLocalScale({2.0f, 1.0f});
             auto& c = o.AddComponent<CircleCollider2D>();
             c.SetOffset({1.0f, 0.0f});
             c.SetRadius(0.5f);
         },
         {2.0f + 0.9f, 0.0f},
         {0.5f, 0.0f}},
    };
    for (const Case& c : cases) {
        GameObject& o = scene.CreateObject(c.name);
        c.make(o);
        EXPECT_NE(world.OverlapPoint(c.inside), nullptr) << c.name;
        EXPECT_EQ(world.OverlapPoint(c.outside), nullptr) << c.name;
        // The cases share one spot, so the old shape has to be gone before the next probe: the L's
        // bottom edge runs through (0.5, 0), the last case's outside point.
        scene.Destroy(o);
        scene.RunFrames(1);
    }
}

TEST_F(PhysicsTest, EdgeCollidersStopBodiesFromBothSides) {
    GameObject& fence = scene.CreateObject("fence");
    auto& edge = fence.AddComponent<EdgeCollider2D>();
    edge.SetPoints({{-2.0f, 0.0f}, {0.0f, 0.0f}, {2.0f, 0.5f}});
    // Both balls meet the flat segment. Unhindered they would travel 3 * 40 * 0.02 = 2.4 units and
    // end well past the fence; stopped, their centres stay about one radius, 0.25, from it.
    GameObject& above = Ball("above", {-1.0f, 1.0f}, 0.25f);
    GameObject& below = Ball("below", {-1.0f, -1.0f}, 0.25f);
    Body(above).SetVelocity({0.0f, -3.0f});
    Body(below).SetVelocity({0.0f, 3.0f});
    Step(40);
    EXPECT_GT(above.transform().position().y, 0.2f);
    EXPECT_LT(below.transform().position().y, -0.2f);
    // At x = 1 the ray crosses the sloping second segment, so the bend has not cost the edge its
    // later part.
    EXPECT_TRUE(world.Raycast({1.0f, 2.0f}, {0.0f, -1.0f}));
}

TEST_F(PhysicsTest, BadShapesGiveNoShapeInsteadOfACrash) {
    GameObject& o = scene.CreateObject("flat");
    auto& poly = o.AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area. The collider still reports itself as simulated,
    // but queries find nothing there.
    poly.SetPoints({{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}});
    EXPECT_TRUE(poly.simulated());
    EXPECT_EQ(world.OverlapCircle({1.0f, 0.0f}, 0.5f), nullptr);
    o.AddComponent<CircleCollider2D>().SetRadius(0.0f);
    o.AddComponent<EdgeCollider2D>().SetPoints({{0.0f, 0.0f}});
    // The step runs with a circle of no radius and an edge of a single point attached as well.
    Step();
    EXPECT_EQ(world.OverlapCircle({1.0f, 0.0f}, 0.5f), nullptr);
}

TEST_F(PhysicsTest, DebugDrawShowsShapesContactsAndJoints) {
    struct Counter : PhysicsDebugDraw {
        int polygons = 0, circles = 0, segments = 0, points = 0, triggers = 0;
        void DrawPolygon(std::span<const glm::vec2>, Style s) override {
            ++polygons;
            // The comparison adds 1 for a trigger and 0 otherwise, so triggers are a subset of the
            // polygons counted above.
            triggers += s == Style::Trigger;
        }
        void DrawCircle(glm::vec2, float, float, Style) override { ++circles; }
        void DrawSegment(glm::vec2, glm::vec2, Style) override { ++segments; }
        void DrawPoint(glm::vec2, Style s) override { points += s == Style::Contact; }
    } draw;
    // The floor's top is at -0.75 + 0.25 = -0.5, exactly the ball's lowest point, so they touch
    // without any gravity.
    Wall("floor", {0.0f, -0.75f}, {4.0f, 0.5f});
    Wall("zone", {3.0f, 0.0f}, {1.0f, 1.0f}, true);
    Ball("ball", {0.0f, 0.0f}, 0.5f);
    // Contacts come out of a step; drawing before it would have no contact point to show.
    Step();
    world.DrawDebug(draw);
    EXPECT_EQ(draw.polygons, 2);
    EXPECT_EQ(draw.triggers, 1);
    EXPECT_EQ(draw.circles, 1);
    EXPECT_GE(draw.points, 1);
}

// A ball fast enough to cross a thin wall within one step is stopped by the sweep, and passes
// through once continuous collision is off; the solver's passes can be lowered, never below one.
TEST_F(PhysicsTest, ContinuousCollisionAndSolverPassesAreTheWorldsSettings) {
    EXPECT_TRUE(world.continuousCollision());
    EXPECT_EQ(world.velocityIterations(), PhysicsWorld::VELOCITY_ITERATIONS);
    EXPECT_EQ(world.positionIterations(), PhysicsWorld::POSITION_ITERATIONS);
    // Both values are below one and are raised to one, each on its own.
    world.SetSolverIterations(0, -2);
    EXPECT_EQ(world.velocityIterations(), 1);
    EXPECT_EQ(world.positionIterations(), 1);
    world.SetSolverIterations(4, 2);
    EXPECT_EQ(world.velocityIterations(), 4);

    Wall("wall", {0.0f, 0.0f}, {0.1f, 4.0f});
    for (const bool continuous : {true, false}) {
        SCOPED_TRACE(continuous);
        world.SetContinuousCollision(continuous);
        GameObject& ball = Ball(continuous ? "swept" : "free", {-2.0f, 0.0f}, 0.1f);
        Body(ball).SetVelocity({200.0f, 0.0f});  // 4 units a step against a wall of 0.1
        Step(3);
        // Left of the wall means stopped, so the comparison must be true for the swept ball and
        // false for the free one.
        EXPECT_EQ(ball.transform().position().x < 0.0f, continuous);
        // The next ball starts from the same place on the same line, so this one must leave the
        // simulation or it would be in the way.
        ball.SetActive(false);
    }
}

// The nearest-hit cast prunes what cannot come first; it must name the same hit as the full list,
// in a seeded clutter of shapes (some on moving bodies), for thin and fat circles, and a fan of
// casts the same hits as one cast per direction.
TEST_F(PhysicsTest, CircleCastFindsTheSameNearestHitAsTheFullList) {
    // The fixed seed gives the same clutter on each run, so a failure can be repeated from the
    // index and radius in its message.
    Random random(11);
    for (int i = 0; i < 40; ++i) {
        const glm::vec2 at{random.Range(-8.0f, 8.0f), random.Range(-5.0f, 5.0f)};
        if (i % 3 == 0) {
            Ball("ball" + std::to_string(i), at, random.Range(0.1f, 0.6f));
        } else {
            GameObject& w = Wall("wall" + std::to_string(i), at,
                                 {random.Range(0.2f, 1.5f), random.Range(0.2f, 1.5f)}, i % 5 == 0);
            w.transform().SetRotation(random.Range(0.0f, 90.0f));
        }
    }
    // Balls were made at multiples of three, so this stride names existing objects and Find has
    // something to return.
    for (int i = 0; i < 40; i += 3) Body(*scene.Find("ball" + std::to_string(i))).SetVelocity({1.0f, -0.5f});
    // The steps let the balls move, so the casts also meet bodies that are no longer where they
    // were created.
    Step(5);
    int hits = 0;
    for (int k = 0; k < 200; ++k) {
        const glm::vec2 from{random.Range(-9.0f, 9.0f), random.Range(-6.0f, 6.0f)};
        const glm::vec2 dir = math::Direction(random.Range(0.0f, 360.0f));
        for (float radius : {0.0f, 0.05f, 0.3f, 1.0f}) {
            const RaycastHit2D nearest = world.CircleCast(from, radius, dir, 30.0f);
            const std::vector<RaycastHit2D> all = world.CircleCastAll(from, radius, dir, 30.0f);
            // Checked with an assert because front() below needs a list with something in it.
            ASSERT_EQ(static_cast<bool>(nearest), !all.empty()) << k << " r=" << radius;
            if (all.empty()) continue;
            ++hits;
            EXPECT_EQ(nearest.collider, all.front().collider) << k << " r=" << radius;
            // Compared exactly on purpose: pruning may skip candidates but must not change how the
            // winning distance comes out.
            EXPECT_EQ(nearest.distance, all.front().distance) << k << " r=" << radius;
        }
        // A fan of casts from the same point gives each direction's own nearest hit.
        std::array<glm::vec2, 12> fan{};
        for (std::size_t i = 0; i < fan.size(); ++i)
            fan[i] = math::Direction(30.0f * static_cast<float>(i) + 7.0f);
        std::array<RaycastHit2D, 12> fanHits{};
        // The result counts directions, and slot i belongs to direction i. A direction that meets
        // nothing keeps its slot with an empty hit, or the later ones would be compared with the
        // wrong casts.
        ASSERT_EQ(world.CircleCastFan(from, 0.05f, fan, 10.0f, layers::ALL, fanHits), 12);
        for (std::size_t i = 0; i < fan.size(); ++i) {
            const RaycastHit2D one = world.CircleCast(from, 0.05f, fan[i], 10.0f);
            EXPECT_EQ(fanHits[i].collider, one.collider) << k << " fan " << i;
            EXPECT_EQ(fanHits[i].distance, one.distance) << k << " fan " << i;
        }
    }
    // The loop makes 200 * 4 = 800 casts, so more than a quarter of them have to hit.
    EXPECT_GT(hits, 200);  // the clutter is dense enough to test something
}
