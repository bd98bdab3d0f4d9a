/*
 * Connects bodies with hinge, fixed and distance joints, steps the world and checks that the
 * joints hold, let go and form again. Each joint is a component on one body that names the other
 * through SetConnectedBody; a hinge left without one is pinned to the world. The tests read a
 * joint through isConnected, its anchors and its measured angle or speed. Hiding objects or
 * destroying the connected body breaks the connection while the joint component remains.
 */
#include "engine/physics/Joint2D.h"
#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider2D.h"

using namespace physics_test;

namespace {

struct Limb {
    const char* name;
    // A parent must stand earlier in the table than its children, because the figure is built in
    // one pass and looks the parent up among the parts already made.
    int parent;  // index of the limb it hangs from, -1 for the torso
    // Centre in world units with the torso at the origin; the neighbouring field is the full size
    // of the capsule.
    glm::vec2 at;
    glm::vec2 size;
};

// A figure of eleven pieces: torso, head, two upper and lower arms, two thighs and shins, and a
// weapon in one hand, all hinged with limits.
const Limb FIGURE[] = {
    {"torso", -1, {0.0f, 0.0f}, {0.6f, 1.0f}},    {"head", 0, {0.0f, 0.8f}, {0.5f, 0.5f}},
    {"armUL", 0, {-0.55f, 0.3f}, {0.25f, 0.5f}},  {"armLL", 2, {-0.55f, -0.2f}, {0.2f, 0.5f}},
    {"armUR", 0, {0.55f, 0.3f}, {0.25f, 0.5f}},   {"armLR", 4, {0.55f, -0.2f}, {0.2f, 0.5f}},
    {"thighL", 0, {-0.2f, -0.8f}, {0.25f, 0.6f}}, {"shinL", 6, {-0.2f, -1.4f}, {0.2f, 0.6f}},
    {"thighR", 0, {0.2f, -0.8f}, {0.25f, 0.6f}},  {"shinR", 8, {0.2f, -1.4f}, {0.2f, 0.6f}},
    {"sword", 5, {0.55f, -0.7f}, {0.1f, 0.8f}},
};

}  // namespace

TEST_F(PhysicsTest, JointedFigureOfElevenPiecesHoldsTogether) {
    world.SetGravity({0.0f, -10.0f});
    Wall("floor", {0.0f, -4.0f}, {20.0f, 1.0f});
    std::vector<GameObject*> parts;
    std::vector<HingeJoint2D*> hinges;
    for (const Limb& l : FIGURE) {
        GameObject& o = scene.CreateObject(l.name);
        o.transform().SetPosition(l.at);
        auto& rb = o.AddComponent<Rigidbody2D>();
        rb.SetMass(0.5f);
        o.AddComponent<CapsuleCollider2D>().SetSize(l.size);
        if (l.parent >= 0) {
            auto& hinge = o.AddComponent<HingeJoint2D>();
            // The anchor is local to the child, and nothing is rotated yet, so a plain difference
            // of centres will do. For the head it is (0 - 0.8) * 0.5 = -0.4, which puts the pin at
            // y = 0.4.
            const Limb& p = FIGURE[l.parent];
            // Pinned halfway between the two centres.
            hinge.SetAnchor((p.at - l.at) * 0.5f);
            hinge.SetConnectedBody(&Body(*parts[static_cast<std::size_t>(l.parent)]));
            hinge.SetLimits(-40.0f, 40.0f);
            hinge.SetUseLimits(true);
            hinges.push_back(&hinge);
        }
        parts.push_back(&o);
    }
    // The impulse acts on the torso alone, and the joints pass it on. Spread over 11 * 0.5 = 5.5
    // of mass it gives the figure about 1.1 units per second to the right.
    Body(*parts[0]).AddForce({6.0f, 2.0f}, ForceMode2D::Impulse);
    Step(150);
    for (HingeJoint2D* h : hinges) {
        ASSERT_TRUE(h->isConnected());
        // Box2D keeps limits within a little slop.
        EXPECT_GE(h->jointAngle(), -43.0f);
        EXPECT_LE(h->jointAngle(), 43.0f);
        // Both ends of each pin still meet.
        const glm::vec2 own = h->transform().TransformPoint(h->anchor());
        // Each anchor is turned into world space through its own body. The distance between the
        // two points is how far the pin has been pulled apart.
        const Transform& other = h->connectedBody()->transform();
        const glm::vec2 theirs = other.TransformPoint(h->connectedAnchor());
        EXPECT_LT(math::Distance(own, theirs), 0.05f) << h->gameObject().name();
    }
    EXPECT_GT(parts[7]->transform().position().y, -3.6f);  // landed on the floor, not through it
    EXPECT_GT(parts[0]->transform().position().x, 0.3f);

    // Hiding the figure drops its joints; showing it again makes them afresh.
    for (GameObject* o : parts) o->SetActive(false);
    // Read without a step in between, so the joint has to be gone as soon as the objects are
    // hidden. After showing them again, one step is allowed for the joints to return.
    EXPECT_FALSE(hinges[0]->isConnected());
    for (GameObject* o : parts) o->SetActive(true);
    Step();
    for (HingeJoint2D* h : hinges) EXPECT_TRUE(h->isConnected());
}

TEST_F(PhysicsTest, HingeMotorTurnsAndFixedJointWelds) {
    GameObject& wheel = Ball("wheel", {0.0f, 0.0f});
    auto& axle = wheel.AddComponent<HingeJoint2D>();  // pinned to the world at its centre
    axle.SetMotor(180.0f, 1000.0f);
    axle.SetUseMotor(true);
    GameObject& rider = Ball("rider", {1.0f, 0.0f}, 0.2f);
    auto& weld = rider.AddComponent<FixedJoint2D>();
    // The rider is connected where it stands, one unit from the wheel's centre, and that offset is
    // what the weld has to keep.
    weld.SetConnectedBody(&Body(wheel));
    Step(50);  // one second
    EXPECT_NEAR(axle.jointSpeed(), 180.0f, 1.0f);
    // 180 degrees per second for 50 steps of 0.02 seconds is half a turn.
    EXPECT_NEAR(Body(wheel).rotation(), 180.0f, 10.0f);
    EXPECT_NEAR(math::Distance(wheel.transform().position(), {0.0f, 0.0f}), 0.0f, 0.01f);
    // The rider went round with it, half a turn.
    EXPECT_NEAR(rider.transform().position().x, -1.0f, 0.1f);
    EXPECT_NEAR(math::Distance(rider.transform().position(), wheel.transform().position()), 1.0f, 0.02f);
}

TEST_F(PhysicsTest, DistanceJointKeepsItsLengthOrActsAsARope) {
    for (bool rope : {false, true}) {
        GameObject& anchor = Ball("anchor", {0.0f, 0.0f}, 0.1f);
        Body(anchor).SetBodyType(RigidbodyType2D::Static);
        GameObject& weight = Ball("weight", {2.0f, 0.0f}, 0.1f);
        auto& j = weight.AddComponent<DistanceJoint2D>();
        // The same setup runs as a rigid rod and as a rope, which limits only the greatest
        // distance.
        j.SetMaxDistanceOnly(rope);
        j.SetConnectedBody(&Body(anchor));
        // The weight is thrown straight at the anchor. In 10 steps a rope lets it travel 0.6, from
        // 2.0 to 1.4 and so under the limit of 1.6, while a rod holds it at 2.
        Body(weight).SetVelocity({-3.0f, 0.0f});
        Step(10);
        // No length was set, so 2 is taken from where the bodies stood. This is the joint's set
        // length, not the current gap, and it stays the same for the rope.
        EXPECT_NEAR(j.distance(), 2.0f, 1e-4f);
        const float d = math::Distance(weight.transform().position(), anchor.transform().position());
        if (rope) {
            EXPECT_LT(d, 1.6f);
        } else {
            EXPECT_NEAR(d, 2.0f, 0.02f);
        }
        scene.Destroy(anchor);
        scene.Destroy(weight);
        scene.RunFrames(1);
    }
}

TEST_F(PhysicsTest, JointWhoseConnectedBodyIsDestroyedWaitsForANewOne) {
    GameObject& a = Ball("a", {0.0f, 0.0f});
    GameObject& b = Ball("b", {1.5f, 0.0f});
    auto& j = b.AddComponent<DistanceJoint2D>();
    j.SetConnectedBody(&Body(a));
    Step();
    ASSERT_TRUE(j.isConnected());
    // Only the far end goes away; b and its joint component live on, and the joint must report
    // null instead of keeping a pointer to the lost body.
    scene.Destroy(a);
    Step(2);
    EXPECT_FALSE(j.isConnected());
    EXPECT_EQ(j.connectedBody(), nullptr);
    GameObject& c = Ball("c", {3.0f, 0.0f});
    // Naming a new body is enough to revive the same component, with the connection checked after
    // the next step.
    j.SetConnectedBody(&Body(c));
    Step();
    EXPECT_TRUE(j.isConnected());
}
