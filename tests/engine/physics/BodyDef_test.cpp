/*
 * Builds physics bodies from BodyDef and ColliderDef values and checks that the resulting
 * components carry the described settings, shapes and motion. The factories PlayerDef, BallDef and
 * KeeperDef supply shared descriptions, which AddBody turns into components on a shown object or
 * inside a Prefab builder. ExpectSettings reads a finished body back, while WarningCount takes
 * over the log sink for one scope so that misuse can be judged by the number of warnings. One test
 * steps two scenes in lockstep and compares them exactly, so both must be filled in the same order
 * and with the same values.
 */
#include <limits>
#include <string>

#include "PhysicsTestKit.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

using namespace physics_test;

namespace {

// Counts the warnings logged while it lives.
class WarningCount {
public:
    // SetSink hands back the sink it replaces, which is kept for the destructor. The lambda holds
    // this, so the counter must stay at one address while installed. count is declared before old_
    // and is therefore already zero when the first message can arrive. Other levels add 0, and no
    // message is passed on to the old sink.
    WarningCount()
        : old_(Log::SetSink(
              [this](LogLevel level, std::string_view) { count += level == LogLevel::Warning; })) {}
    // Putting the old sink back ends the lambda's use of this object. Nested counters must end in
    // reverse order, which block scope gives.
    ~WarningCount() { Log::SetSink(old_); }
    int count = 0;

private:
    Log::Sink old_;
};

// Settings are compared exactly because they should come back as given; only the angular velocity
// gets a tolerance. Simulated is not part of the def and is expected to be true for each body.
// Call this before any step, since stepping changes the velocities.
void ExpectSettings(const Rigidbody2D& rb, const BodyDef& def, const std::string& what) {
    EXPECT_EQ(rb.bodyType(), def.type) << what;
    EXPECT_EQ(rb.mass(), def.mass) << what;
    EXPECT_EQ(rb.drag(), def.drag) << what;
    EXPECT_EQ(rb.angularDrag(), def.angularDrag) << what;
    EXPECT_EQ(rb.gravityScale(), def.gravityScale) << what;
    EXPECT_EQ(rb.freezeRotation(), def.freezeRotation) << what;
    EXPECT_EQ(rb.isBullet(), def.isBullet) << what;
    EXPECT_EQ(rb.sleepingAllowed(), def.sleepingAllowed) << what;
    EXPECT_TRUE(rb.simulated()) << what;
    EXPECT_EQ(rb.velocity(), def.velocity) << what;
    EXPECT_NEAR(rb.angularVelocity(), def.angularVelocity, 1e-3f) << what;
    EXPECT_EQ(rb.attachedColliders().size(), def.colliders.size()) << what;
}

// The bodies the arenas build: a player, a ball, a keeper with a reach trigger in front of it.
BodyDef PlayerDef() {
    // Friction is set on a named copy because the Circle helper takes only a radius and an offset.
    // Type and mass are left out of the returned def, so they stay at the BodyDef defaults.
    ColliderDef circle = ColliderDef::Circle(0.35f);
    circle.friction = 0.0f;
    return {.drag = 2.0f,
            .gravityScale = 0.0f,
            .freezeRotation = true,
            .sleepingAllowed = false,
            .colliders = {circle}};
}
// Designated initializers must follow the order in which the fields are declared, in the nested
// collider as well. A field added out of order does not compile.
BodyDef BallDef() {
    return {.mass = 0.5f,
            .drag = 0.8f,
            .angularDrag = 1.0f,
            .gravityScale = 0.0f,
            .isBullet = true,
            .sleepingAllowed = false,
            .colliders = {
                {.kind = ColliderKind2D::Circle, .radius = 0.2f, .friction = 0.0f, .bounciness = 0.6f}}};
}
BodyDef KeeperDef() {
    ColliderDef reach = ColliderDef::Box({1.0f, 0.45f}, {0.0f, 0.55f});
    reach.isTrigger = true;
    return {.type = RigidbodyType2D::Kinematic,
            .sleepingAllowed = false,
            .colliders = {ColliderDef::Circle(0.4f), reach}};
}

}  // namespace

// Settings reach the body whether it is built on a shown object (in the world at once) or in a
// template, where nothing is awake until the builder returns.
TEST_F(PhysicsTest, ADefSetsEverySettingOnAShownObjectAndInATemplate) {
    struct Case {
        const char* name;
        BodyDef def;
    };
    // The other three cases leave both starting velocities at their defaults; this one gives them
    // values, so a builder that forgot to pass them on would fail here.
    BodyDef heavy{.mass = 3.0f,
                  .drag = 0.5f,
                  .angularDrag = 2.0f,
                  .gravityScale = -0.5f,
                  .velocity = {1.0f, -2.0f},
                  .angularVelocity = 45.0f,
                  .colliders = {ColliderDef::Box({1.0f, 2.0f})}};
    const Case cases[] = {
        {"player", PlayerDef()}, {"ball", BallDef()}, {"keeper", KeeperDef()}, {"heavy", heavy}};
    for (const Case& c : cases) {
        // The body is read straight after AddBody with no frame in between, so gravity and drag
        // cannot have altered the starting velocity.
        GameObject& shown = scene.CreateObject(std::string(c.name) + " shown");
        ExpectSettings(AddBody(shown, c.def), c.def, shown.name());

        // The builder refers to c instead of copying it, which holds because the prefab is used
        // and dropped within the same pass of the loop.
        const Prefab prefab{c.name, [&](GameObject& root) { AddBody(root, c.def); }};
        GameObject& made = scene.Instantiate(prefab);
        ExpectSettings(Body(made), c.def, made.name());
    }
}

TEST_F(PhysicsTest, EveryColliderKindGetsItsShapeAndSettingsInDefOrder) {
    // Each collider has its own size or offset, so a shape built in the wrong place in the list
    // shows up in the bounds as well as in the cast.
    ColliderDef box = ColliderDef::Box({2.0f, 1.0f}, {1.0f, 0.0f});
    box.friction = 0.1f;
    box.bounciness = 0.3f;
    ColliderDef circle = ColliderDef::Circle(0.5f, {0.0f, 3.0f});
    circle.isTrigger = true;
    const BodyDef def{
        .gravityScale = 0.0f,
        .colliders = {box, circle, ColliderDef::Capsule({2.0f, 1.0f}, CapsuleDirection2D::Horizontal),
                      ColliderDef::Polygon({{0, 0}, {2, 0}, {0, 2}}),
                      ColliderDef::Edge({{-1, -1}, {1, -1}, {1, 1}}, true)}};
    GameObject& o = scene.CreateObject("compound");
    o.transform().SetPosition({10.0f, 0.0f});
    Rigidbody2D& rb = AddBody(o, def);

    const auto& cs = rb.attachedColliders();
    // Stops the test on a wrong count, because the fixed indices below would otherwise read past
    // the end.
    ASSERT_EQ(cs.size(), 5u);
    EXPECT_NE(dynamic_cast<BoxCollider2D*>(cs[0]), nullptr);
    EXPECT_NE(dynamic_cast<CircleCollider2D*>(cs[1]), nullptr);
    auto* capsule = dynamic_cast<CapsuleCollider2D*>(cs[2]);
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->direction(), CapsuleDirection2D::Horizontal);
    EXPECT_NE(dynamic_cast<PolygonCollider2D*>(cs[3]), nullptr);
    auto* edge = dynamic_cast<EdgeCollider2D*>(cs[4]);
    ASSERT_NE(edge, nullptr);
    EXPECT_TRUE(edge->loop());

    struct Expected {
        glm::vec2 min, max;
    };
    // World bounds with the object at x = 10. The box is 2 wide and offset by 1, giving 10 + 1 - 1
    // = 10 to 12; the circle is centred at (10, 3) with radius 0.5, giving (9.5, 2.5) to (10.5,
    // 3.5).
    const Expected bounds[] = {{{10.0f, -0.5f}, {12.0f, 0.5f}},
                               {{9.5f, 2.5f}, {10.5f, 3.5f}},
                               {{9.0f, -0.5f}, {11.0f, 0.5f}},
                               {{10.0f, 0.0f}, {12.0f, 2.0f}},
                               {{9.0f, -1.0f}, {11.0f, 1.0f}}};
    for (std::size_t i = 0; i < cs.size(); ++i) {
        EXPECT_EQ(cs[i]->attachedRigidbody(), &rb) << i;
        const Bounds2D b = cs[i]->bounds();
        // Box2D pads polygons by its skin radius.
        EXPECT_NEAR(b.min.x, bounds[i].min.x, 0.02f) << i;
        EXPECT_NEAR(b.min.y, bounds[i].min.y, 0.02f) << i;
        EXPECT_NEAR(b.max.x, bounds[i].max.x, 0.02f) << i;
        EXPECT_NEAR(b.max.y, bounds[i].max.y, 0.02f) << i;
    }
    EXPECT_FLOAT_EQ(cs[0]->friction(), 0.1f);
    EXPECT_FLOAT_EQ(cs[0]->bounciness(), 0.3f);
    EXPECT_FALSE(cs[0]->isTrigger());
    EXPECT_TRUE(cs[1]->isTrigger());
    EXPECT_FLOAT_EQ(cs[2]->friction(), 0.4f) << "an unset field keeps the component's default";
}

// The whole point of the def: a match played with def-built bodies plays exactly as one with the
// components put together by hand, collisions and bounces included.
TEST_F(PhysicsTest, DefBuiltBodiesMoveExactlyAsHandBuiltOnes) {
    // A separate scene with its own PhysicsWorld keeps the two sets of bodies from touching each
    // other.
    Scene handScene{7};
    handScene.AddSystem<PhysicsWorld>();
    // The wall comes from a def in both scenes, so the player and the ball are the only things
    // built in two ways. It is added first in each scene to keep the creation order equal.
    auto wall = [](Scene& s) {
        GameObject& w = s.CreateObject("wall");
        w.transform().SetPosition({4.0f, 0.0f});
        AddCollider(w, ColliderDef::Box({0.5f, 6.0f}));
    };
    wall(scene);
    wall(handScene);

    GameObject& player = scene.CreateObject("player");
    GameObject& ball = scene.CreateObject("ball");
    // The ball sits 0.1 above the player's line, so the hit is not head-on and both axes take part
    // in the comparison.
    ball.transform().SetPosition({1.0f, 0.1f});
    AddBody(player, PlayerDef());
    AddBody(ball, BallDef());

    GameObject& hp = handScene.CreateObject("player");
    GameObject& hb = handScene.CreateObject("ball");
    hb.transform().SetPosition({1.0f, 0.1f});
    {
        // These calls repeat PlayerDef and BallDef by hand and leave alone whatever the defs leave
        // alone. A value changed in either factory must be changed here too, or the exact
        // comparison below fails.
        auto& rb = hp.AddComponent<Rigidbody2D>();
        rb.SetGravityScale(0.0f);
        rb.SetFreezeRotation(true);
        rb.SetSleepingAllowed(false);
        rb.SetDrag(2.0f);
        auto& c = hp.AddComponent<CircleCollider2D>();
        c.SetRadius(0.35f);
        c.SetFriction(0.0f);
        auto& brb = hb.AddComponent<Rigidbody2D>();
        brb.SetGravityScale(0.0f);
        brb.SetDrag(0.8f);
        brb.SetAngularDrag(1.0f);
        brb.SetMass(0.5f);
        brb.SetBullet(true);
        brb.SetSleepingAllowed(false);
        auto& bc = hb.AddComponent<CircleCollider2D>();
        bc.SetRadius(0.2f);
        bc.SetBounciness(0.6f);
        bc.SetFriction(0.0f);
    }

    // A frame need not contain a fixed step, so frames run until the first scene's step counter
    // moves. The second scene gets the same number of frames, which keeps both at the same step.
    auto stepBoth = [&] {
        const auto before = scene.time().fixedStepCount;
        while (scene.time().fixedStepCount == before) {
            scene.RunFrames(1);
            handScene.RunFrames(1);
        }
    };
    bool hit = false, bounced = false;
    for (int i = 0; i < 120; ++i) {
        // The push is repeated before each of the first 30 steps, equally in both scenes; after
        // that the bodies coast.
        if (i < 30) {
            Body(player).AddForce({40.0f, 0.0f});
            Body(hp).AddForce({40.0f, 0.0f});
        }
        stepBoth();
        // Both flags latch. The ball starts at rest without gravity, so speed to the right must
        // come from the player, and leftward speed counts as a bounce only after that hit.
        hit = hit || Body(ball).velocity().x > 0.5f;
        bounced = bounced || (hit && Body(ball).velocity().x < -0.1f);
        // Positions are compared without tolerance: a single differing setting would make the two
        // simulations drift apart.
        EXPECT_EQ(Body(player).position(), Body(hp).position()) << i;
        EXPECT_EQ(Body(ball).position(), Body(hb).position()) << i;
        EXPECT_EQ(Body(ball).angularVelocity(), Body(hb).angularVelocity()) << i;
    }
    EXPECT_TRUE(hit) << "the player must have struck the ball";
    EXPECT_TRUE(bounced) << "and the ball bounced back off the wall";
}

TEST_F(PhysicsTest, AKeeperReachMadeByDefIsATriggerThatCarriesNoMass) {
    GameObject& keeper = scene.CreateObject("keeper");
    Rigidbody2D& rb = AddBody(keeper, KeeperDef());
    Record(keeper);
    GameObject& ball = Ball("ball", {0.0f, 2.0f}, 0.2f);
    Body(ball).SetGravityScale(0.0f);
    // From y = 2 the ball's lower edge meets the reach after 1.8 - 0.775 = 1.025 units and the
    // solid circle after 1.4. At 0.06 per step that is about step 18 and step 24, well within the
    // 40 run here.
    Body(ball).SetVelocity({0.0f, -3.0f});
    Step(40);
    EXPECT_EQ(Count(log, "keeper", "TriggerEnter"), 1) << "the ball came into reach";
    EXPECT_EQ(Count(log, "keeper", "CollisionEnter"), 1) << "and then struck the keeper";
    EXPECT_EQ(rb.position(), glm::vec2(0.0f)) << "a kinematic keeper is not pushed";

    // The dynamic counterpart: the trigger leaves the centre of mass on the solid circle.
    GameObject& dyn = scene.CreateObject("dynamic keeper");
    dyn.transform().SetPosition({10.0f, 0.0f});
    BodyDef d = KeeperDef();
    d.type = RigidbodyType2D::Dynamic;
    Rigidbody2D& drb = AddBody(dyn, d);
    // If the trigger weighed as much per area as the circle, the centre would lie near 0.55 * 0.45
    // / (0.45 + 0.50) = 0.26. No step runs after the body is made, so gravity cannot blur the
    // check.
    EXPECT_NEAR(drb.worldCenterOfMass().y, 0.0f, 1e-5f);
}

TEST_F(PhysicsTest, MisusedDefsAreRefusedSoftly) {
    // A second body on one object: the first one takes the settings and the colliders.
    GameObject& o = scene.CreateObject("twice");
    Rigidbody2D& first = AddBody(o, PlayerDef());
    {
        // The inner scope limits the count to this one call and restores the sink before the
        // checks that follow.
        WarningCount warnings;
        Rigidbody2D& second = AddBody(o, BallDef());
        EXPECT_EQ(&second, &first);
        EXPECT_EQ(warnings.count, 1);
    }
    std::vector<Rigidbody2D*> bodies;
    o.GetComponents(bodies);
    EXPECT_EQ(bodies.size(), 1u);
    // The ball's settings replaced the player's, whereas its collider was added beside the
    // existing one, hence the two colliders below.
    EXPECT_EQ(first.mass(), 0.5f);
    EXPECT_TRUE(first.isBullet());
    EXPECT_EQ(first.attachedColliders().size(), 2u);

    // A mass that is not above zero keeps 1; a static body ignores a starting velocity.
    for (float mass : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        WarningCount warnings;
        GameObject& bad = scene.CreateObject("bad mass");
        // NaN is among the masses because a test for "zero or less" is false for it; the accepted
        // condition has to be "above zero".
        EXPECT_EQ(AddBody(bad, {.mass = mass, .colliders = {ColliderDef::Circle(0.5f)}}).mass(), 1.0f)
            << mass;
        EXPECT_EQ(warnings.count, 1) << mass;
    }
    GameObject& still = scene.CreateObject("static");
    Rigidbody2D& s = AddBody(still, {.type = RigidbodyType2D::Static,
                                     .velocity = {3.0f, 0.0f},
                                     .colliders = {ColliderDef::Box({1.0f, 1.0f})}});
    Step(5);
    EXPECT_EQ(s.velocity(), glm::vec2(0.0f));
    EXPECT_EQ(s.position(), glm::vec2(0.0f));

    // A collider without a body is static, and a def is a template: changing it later changes nothing.
    ColliderDef def = ColliderDef::Circle(1.0f);
    GameObject& post = scene.CreateObject("post");
    Collider2D& c = AddCollider(post, def);
    // Changing the def after the collider is built would show up as a radius of 5 if the collider
    // still read from it.
    def.radius = 5.0f;
    EXPECT_EQ(c.attachedRigidbody(), nullptr);
    EXPECT_EQ(static_cast<CircleCollider2D&>(c).radius(), 1.0f);
}
