/*
 * Checks how a body component turns what scripts do (forces, velocities, transform moves,
 * reparenting, hiding) into motion, and how that motion comes back to the transforms. A typical
 * test changes something, calls Step and reads both the body and the transform. Some effects are
 * checked before any step because they must hold at once, such as an impulse or a body coming back
 * from being hidden. Expected values follow from the fixed step of 0.02 s, and the push test also
 * runs a bare Box2D world beside the engine's.
 */
#include <box2d/box2d.h>

#include <limits>

#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"

using namespace physics_test;

namespace {

// The speed raw Box2D gives a unit disc of the same mass after one step with the force applied.
float RawBox2DSpeedAfterPush(float force, float mass, float dt, bool impulse) {
    b2World w(b2Vec2(0.0f, 0.0f));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.angularDamping = 0.05f;
    b2Body* b = w.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.25f;
    // At density 1 the disc would weigh about 0.2 (pi / 16), which is why the mass is replaced
    // below. Creating the fixture recomputes the body's mass, so the override has to come after
    // it.
    b->CreateFixture(&circle, 1.0f);
    b2MassData md;
    // Reads the shape's own data first, so that the centre and inertia stay as Box2D worked them
    // out and the mass alone changes.
    b->GetMassData(&md);
    md.mass = mass;
    b->SetMassData(&md);
    // An impulse changes the velocity at once by force / mass. A force is gathered and becomes
    // force / mass * dt within the step.
    if (impulse) b->ApplyLinearImpulseToCenter(b2Vec2(0.0f, force), true);
    else b->ApplyForceToCenter(b2Vec2(0.0f, force), true);
    // The step is needed for the impulse too, since Box2D applies its limit on travel there.
    // Nothing touches the disc, so the iteration counts do not affect the result.
    w.Step(dt, 8, 3);
    return b->GetLinearVelocity().Length();
}

}  // namespace

TEST_F(PhysicsTest, PushOf300AlongUpReachesTheSpeedBox2DGives) {
    struct Case {
        float mass;
        ForceMode2D mode;
        float expected;  // what the push alone gives
    };
    // Box2D caps a step's travel at 2 units, so 300 as an impulse on a unit mass tops out at 100.
    const Case cases[] = {{1.0f, ForceMode2D::Force, 6.0f},
                          {2.5f, ForceMode2D::Force, 2.4f},
                          {1.0f, ForceMode2D::Impulse, 100.0f},
                          {4.0f, ForceMode2D::Impulse, 75.0f}};
    // By hand: 300 * 0.02 = 6, and 300 / 2.5 * 0.02 = 2.4. As impulses, 300 / 1 would travel 6
    // units in the step and is cut to 2 / 0.02 = 100, while 300 / 4 = 75 travels 1.5 and stays
    // under the limit.
    for (const Case& c : cases) {
        GameObject& bullet = Ball("bullet", {0.0f, 0.0f}, 0.25f);
        // Set before the push, because up() is read from the transform when the force is worked
        // out.
        bullet.transform().SetRotation(90.0f);  // up now points along -x
        Rigidbody2D& rb = Body(bullet);
        rb.SetMass(c.mass);
        rb.AddForce(bullet.transform().up() * 300.0f, c.mode);
        Step();
        const float expected = RawBox2DSpeedAfterPush(300.0f, c.mass, 0.02f, c.mode == ForceMode2D::Impulse);
        EXPECT_NEAR(math::Magnitude(rb.velocity()), expected, expected * 1e-5f) << c.mass;
        // Holds the bare Box2D result against the hand-worked table, so the engine is not merely
        // compared with a helper that went wrong in the same way.
        EXPECT_NEAR(expected, c.expected, 1e-4f);
        EXPECT_LT(rb.velocity().x, 0.0f);
        EXPECT_NEAR(rb.velocity().y, 0.0f, 1e-3f);
        // The next bullet starts at the same spot; one left behind would overlap it and disturb
        // the speed.
        scene.Destroy(bullet);
        scene.RunFrames(1);
    }
}

// The two steering modes of the movers: velocity steering stops dead when the stick is let go,
// force steering keeps sliding.
TEST_F(PhysicsTest, VelocitySteeringStopsDeadAndForceSteeringCoasts) {
    GameObject& v = Ball("velocity", {0.0f, 0.0f});
    // Placed high enough that the two never touch: after 20 steps the lower ball is at 2.4 and
    // this one at about 3.5, just over the 1.0 at which their edges would meet.
    GameObject& f = Ball("force", {0.0f, 3.0f});
    const float speed = 300.0f;
    auto steer = [&](glm::vec2 dir) {
        const float dt = scene.time().fixedDeltaTime;
        if (dir != glm::vec2(0.0f)) {
            // The same number, 300 * 0.02 = 6, is a speed for one ball and a force for the other.
            // As a force on mass 1 it adds 6 * 0.02 = 0.12 per step, or 2.4 after 20 steps.
            Body(v).SetVelocity(v.transform().up() * speed * dt);
            Body(f).AddForce(f.transform().up() * speed * dt);
        } else {
            // The force-steered ball gets no call here, so nothing brakes it.
            Body(v).SetVelocity(glm::vec2(0.0f));
        }
    };
    for (int i = 0; i < 20; ++i) {
        steer({0.0f, 1.0f});
        Step();
    }
    EXPECT_NEAR(Body(v).velocity().y, speed * 0.02f, 1e-4f);
    EXPECT_NEAR(Body(f).velocity().y, 20 * speed * 0.02f / 1.0f * 0.02f, 1e-4f);
    const float coasting = Body(f).velocity().y;
    const glm::vec2 fAt = f.transform().position();
    // Called once and not before each step, so the ten steps after it show what the bodies do when
    // left alone.
    steer({0.0f, 0.0f});
    const glm::vec2 vAt = v.transform().position();
    Step(10);
    EXPECT_EQ(Body(v).velocity(), glm::vec2(0.0f));
    EXPECT_EQ(v.transform().position(), vAt);
    EXPECT_NEAR(Body(f).velocity().y, coasting, 1e-4f);  // no drag: keeps its speed
    // Ten steps last 0.2 s; asking for 0.15 s worth of travel leaves some slack.
    EXPECT_GT(f.transform().position().y, fAt.y + coasting * 0.15f);
}

TEST_F(PhysicsTest, PooledBodyReusedElsewhereStartsAtRestUnlessTheGameSetsAVelocity) {
    GameObject& o = Ball("pooled", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(o);
    rb.SetVelocity({5.0f, 0.0f});
    rb.SetAngularVelocity(90.0f);
    Step(5);
    // Hiding takes the body out of the simulation. The old speeds must not survive, or a pooled
    // object would fly off from its new place.
    o.SetActive(false);
    EXPECT_FALSE(rb.simulated());
    o.transform().SetPosition({-4.0f, 2.0f});
    o.SetActive(true);
    // Read before any step, so the speeds are cleared by the reactivation itself.
    EXPECT_EQ(rb.velocity(), glm::vec2(0.0f));
    EXPECT_EQ(rb.angularVelocity(), 0.0f);
    Step(3);
    // Exact equality: a body at rest must not drift, nor lose the position it was given while
    // hidden.
    EXPECT_EQ(o.transform().position(), glm::vec2(-4.0f, 2.0f));

    // A velocity set while hidden is the one it starts with.
    o.SetActive(false);
    rb.SetVelocity({0.0f, 2.0f});
    o.SetActive(true);
    Step();
    EXPECT_NEAR(rb.velocity().y, 2.0f, 1e-5f);
    // One step at 2 units per second adds 0.04 to the height of 2.
    EXPECT_GT(o.transform().position().y, 2.0f);
}

TEST_F(PhysicsTest, HiddenBodyComesBackWhereItWasUnlessMoved) {
    GameObject& o = Ball("ball", {1.0f, 1.0f});
    Body(o).SetVelocity({3.0f, 0.0f});
    Step(10);
    // After ten steps the ball is near x = 1 + 3 * 0.2 = 1.6. This place, not the one it was
    // created at, is where it has to return.
    const glm::vec2 at = o.transform().position();
    o.SetActive(false);
    // Steps pass while the ball is hidden and must not carry it on.
    Step(5);
    o.SetActive(true);
    // Compared exactly and before the next step, so hiding and showing may not round the position
    // on the way.
    EXPECT_EQ(Body(o).position(), at);
    EXPECT_EQ(o.transform().position(), at);
}

TEST_F(PhysicsTest, ScriptMovesTeleportTheBodyAndStepsWriteBack) {
    GameObject& o = Ball("ball", {0.0f, 0.0f});
    Rigidbody2D& rb = Body(o);
    rb.SetVelocity({1.0f, 0.0f});
    Step();
    EXPECT_NEAR(o.transform().position().x, 0.02f, 1e-6f);
    // The move is made between steps. The next step starts from the new place and keeps the
    // velocity, so x becomes 5 + 0.02.
    o.transform().SetPosition({5.0f, 5.0f});
    o.transform().SetRotation(45.0f);
    // Both ends of the drawn motion must lie after the teleport: halfway between 5.00 and 5.02 is
    // 5.01, whereas blending from the old pose near 0.02 would give about 2.5.
    Step();
    EXPECT_NEAR(rb.position().x, 5.02f, 1e-5f);
    EXPECT_NEAR(rb.rotation(), 45.0f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 5.0f, 1e-5f);
    // A teleport is never drawn as a slide.
    EXPECT_NEAR(rb.InterpolatedPose(0.5f).position.x, 5.01f, 1e-4f);
}

TEST_F(PhysicsTest, KinematicMovePositionSweepsAndPushesDynamicBodies) {
    GameObject& pusher = scene.CreateObject("pusher");
    auto& rb = pusher.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    pusher.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
    // The ball's near edge is at 1.1 and the pusher's at 0.5, so they meet after about six moves
    // of 0.1.
    GameObject& ball = Ball("ball", {1.5f, 0.0f}, 0.4f);
    for (int i = 1; i <= 30; ++i) {
        // The target is reached within one step, which means travelling at 0.1 / 0.02 = 5 units
        // per second. That speed is what shoves the ball along.
        rb.MovePosition({0.1f * static_cast<float>(i), 0.0f});
        Step();
        EXPECT_NEAR(pusher.transform().position().x, 0.1f * static_cast<float>(i), 1e-4f);
        EXPECT_EQ(rb.velocity(), glm::vec2(0.0f));  // restored after the move
    }
    // Pusher at 3.0 plus its half width 0.5 plus the ball's radius 0.4 gives 3.9; using 0.35
    // leaves room for a slight overlap.
    EXPECT_GT(ball.transform().position().x, 3.0f + 0.5f + 0.35f);
}

TEST_F(PhysicsTest, FrozenRotationDragAndGravityScale) {
    world.SetGravity({0.0f, -10.0f});
    GameObject& a = Ball("a", {0.0f, 0.0f});
    GameObject& b = Ball("b", {3.0f, 0.0f});
    Body(b).SetGravityScale(0.0f);
    Body(a).SetFreezeRotation(true);
    // Comes after the freeze, so the impulse meets a body that must not turn.
    Body(a).AddTorque(50.0f, ForceMode2D::Impulse);
    Body(b).SetDrag(5.0f);
    Body(b).SetVelocity({4.0f, 0.0f});
    // Fifty steps are one second. Ball a falls about 5.1 units, while b has no gravity and loses a
    // factor of 1.1 in speed per step, from 4 down to about 0.034.
    Step(50);
    EXPECT_LT(a.transform().position().y, -4.0f);
    EXPECT_EQ(Body(a).angularVelocity(), 0.0f);
    EXPECT_NEAR(b.transform().position().y, 0.0f, 1e-6f);
    // Box2D damping: v * (1 / (1 + dt * drag)) per step.
    EXPECT_NEAR(Body(b).velocity().x, 4.0f * std::pow(1.0f / (1.0f + 0.02f * 5.0f), 50.0f), 1e-3f);
}

TEST_F(PhysicsTest, MassIsTheBodysWhateverTheShapes) {
    // The disc's area is about 28, so a mass taken from the shape would be far from the 2 set
    // here.
    GameObject& o = Ball("big", {0.0f, 0.0f}, 3.0f);
    Body(o).SetMass(2.0f);
    Body(o).AddForce({0.0f, 100.0f}, ForceMode2D::Impulse);
    // No step is needed, as an impulse acts at once: 100 / 2 = 50.
    EXPECT_NEAR(Body(o).velocity().y, 50.0f, 1e-4f);
    // A solid disc's inertia scaled to the mass: m r^2 / 2.
    EXPECT_NEAR(Body(o).inertia(), 2.0f * 9.0f * 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, BodiesSleepAsBox2DDoesAndWakeOnPush) {
    GameObject& o = Ball("ball", {0.0f, 0.0f});
    // Sixty steps are 1.2 s, longer than the half second of stillness after which Box2D puts a
    // body to sleep.
    Step(60);
    EXPECT_TRUE(Body(o).IsSleeping());
    Body(o).AddForce({10.0f, 0.0f});
    // Asked before the next step, so the force itself has to wake the body.
    EXPECT_FALSE(Body(o).IsSleeping());
    Body(o).SetSleepingAllowed(false);
    Step(60);
    EXPECT_TRUE(Body(o).IsAwake());
}

TEST_F(PhysicsTest, CompoundBodyOfChildCollidersMovesAsOne) {
    GameObject& root = scene.CreateObject("cart");
    root.AddComponent<Rigidbody2D>();
    GameObject& left = scene.CreateObject("left", &root);
    left.transform().SetLocalPosition({-1.0f, 0.0f});
    left.AddComponent<CircleCollider2D>().SetRadius(0.5f);
    GameObject& right = scene.CreateObject("right", &root);
    right.transform().SetLocalPosition({1.0f, 0.0f});
    right.AddComponent<BoxCollider2D>().SetSize({1.0f, 1.0f});
    // And one more on the body's own object, off centre.
    auto& hub = root.AddComponent<CircleCollider2D>();
    hub.SetRadius(0.25f);
    hub.SetOffset({0.0f, 0.5f});
    Rigidbody2D& rb = Body(root);
    // Two colliders sit on children and one on the body's own object, and they are attached
    // without a step having run.
    ASSERT_EQ(rb.attachedColliders().size(), 3u);
    EXPECT_EQ(left.GetComponent<CircleCollider2D>()->attachedRigidbody(), &rb);
    // The children's colliders join the root's body and make none of their own.
    EXPECT_EQ(world.BodyCount(), 1);

    // A push off centre turns it; the children keep their places in it.
    rb.AddForceAtPosition({0.0f, 20.0f}, {1.0f, 0.0f}, ForceMode2D::Impulse);
    Step(20);
    // The push goes up at x = 1, to the right of the centre of mass, so the turn is
    // counterclockwise and the angle positive.
    EXPECT_GT(rb.rotation(), 5.0f);
    EXPECT_NEAR(math::Distance(left.transform().position(), right.transform().position()), 2.0f, 1e-4f);
    // The step moves the root and the children follow through their parent, so their local
    // positions must stay as they were set.
    EXPECT_NEAR(left.transform().localPosition().x, -1.0f, 1e-5f);
    // TransformPoint carries the collider's offset through the root's new place and angle, which
    // shows that the shape turned with the body.
    EXPECT_EQ(world.OverlapPoint(root.transform().TransformPoint({0.0f, 0.5f})), &hub);
    EXPECT_EQ(world.OverlapPoint(right.transform().position()), right.GetComponent<BoxCollider2D>());

    // A wall in the way stops the whole cart, whichever child touches it.
    Wall("wall", {0.0f, -3.0f}, {20.0f, 1.0f});
    rb.SetVelocity({0.0f, -5.0f});
    rb.SetAngularVelocity(0.0f);
    Step(60);
    EXPECT_GT(left.transform().position().y, -3.0f);
    EXPECT_GT(right.transform().position().y, -3.0f);
}

TEST_F(PhysicsTest, ColliderWithoutBodyIsStaticAndFollowsItsTransform) {
    GameObject& wall = Wall("wall", {0.0f, 0.0f}, {1.0f, 1.0f});
    auto* box = wall.GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->simulated());
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    wall.transform().SetPosition({4.0f, 0.0f});
    wall.transform().SetLocalScale({2.0f, 1.0f});
    // The moved and scaled transform reaches the collider by this step.
    Step();
    const Bounds2D b = box->bounds();
    EXPECT_NEAR(b.center().x, 4.0f, 1e-4f);
    EXPECT_NEAR(b.size().x, 2.0f, 0.03f);  // Box2D's polygon skin adds a hair
    // The box now spans 3 to 5. At its old width it would end at 4.5 and miss this point.
    EXPECT_TRUE(box->OverlapPoint({4.9f, 0.0f}));
    EXPECT_FALSE(box->OverlapPoint({0.0f, 0.0f}));
}

TEST_F(PhysicsTest, CollidersJoinTheBodyAboveWhenItAppearsOrWhenReparented) {
    GameObject& player = Ball("player", {0.0f, 0.0f});
    GameObject& flag = Wall("flag", {3.0f, 0.0f}, {0.5f, 0.5f}, true);
    auto* flagBox = flag.GetComponent<BoxCollider2D>();
    ASSERT_EQ(flagBox->attachedRigidbody(), nullptr);
    // The flag has no Rigidbody2D, but its static collider still counts as a body in the world.
    // Joining the player's body therefore lowers the count by one.
    const int bodies = world.BodyCount();

    // Picked up: carried as part of the player's body.
    flag.SetParent(&player);
    // Set after the parent, since a local position has a meaning only relative to it.
    flag.transform().SetLocalPosition({0.0f, 1.0f});
    Step();
    EXPECT_EQ(flagBox->attachedRigidbody(), &Body(player));
    EXPECT_EQ(world.BodyCount(), bodies - 1);
    Body(player).SetVelocity({2.0f, 0.0f});
    Step(10);
    EXPECT_NEAR(flag.transform().position().x, player.transform().position().x, 1e-5f);
    EXPECT_EQ(world.OverlapPoint(flag.transform().position()), flagBox);

    // Dropped: static again where it was left.
    flag.SetParent(nullptr);
    Step();
    EXPECT_EQ(flagBox->attachedRigidbody(), nullptr);
    // Read after the step that lets go of the flag. The player moves on during the next ten, so a
    // flag still attached would move with it.
    const glm::vec2 at = flag.transform().position();
    Step(10);
    EXPECT_EQ(flag.transform().position(), at);

    // A body added to an object with a static collider takes the collider over.
    auto& rb = flag.AddComponent<Rigidbody2D>();
    // The takeover is immediate, with no step between adding the body and asking the collider.
    EXPECT_EQ(flagBox->attachedRigidbody(), &rb);
    // Disabling the body takes its colliders out with it; enabling brings them back.
    rb.SetEnabled(false);
    EXPECT_FALSE(flagBox->simulated());
    rb.SetEnabled(true);
    EXPECT_TRUE(flagBox->simulated());
}

// The body a collider belongs to is the first one up its tree, also after a move further up it.
TEST_F(PhysicsTest, ACollidersBodyFollowsWhenAnAncestorIsReparented) {
    GameObject& player = Ball("player", {0.0f, 0.0f});
    GameObject& holder = scene.CreateObject("holder");
    GameObject& flag = Wall("flag", {3.0f, 0.0f}, {0.5f, 0.5f}, true);
    // From here on the flag's own parent does not change. Its body changes because the holder
    // moves in the tree, which the collider must notice all the same.
    flag.SetParent(&holder);
    auto* flagBox = flag.GetComponent<BoxCollider2D>();
    Step();
    ASSERT_EQ(flagBox->attachedRigidbody(), nullptr);
    holder.SetParent(&player);
    Step();
    EXPECT_EQ(flagBox->attachedRigidbody(), &Body(player));
    holder.SetParent(nullptr);
    Step();
    EXPECT_EQ(flagBox->attachedRigidbody(), nullptr);
    // A body put on the holder, between the two, takes the collider.
    auto& rb = holder.AddComponent<Rigidbody2D>();
    holder.transform().SetLocalPosition({1.0f, 0.0f});
    Step();
    EXPECT_EQ(flagBox->attachedRigidbody(), &rb);
}

TEST_F(PhysicsTest, NonFiniteValuesFromGameCodeAreDroppedNotPassedToBox2D) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    GameObject& o = Ball("ball", {1.0f, 1.0f});
    Rigidbody2D& rb = Body(o);
    // Each refused call must leave the earlier value in place. The ball starts at rest at (1, 1),
    // and that is what the two steps have to end with.
    rb.SetVelocity({nan, 0.0f});
    rb.AddForce({inf, 0.0f});
    rb.AddTorque(nan);
    rb.MovePosition({nan, nan});
    // A bad position in the transform must not reach the body, whose place stays valid.
    o.transform().SetPosition({nan, 0.0f});
    Step(2);
    EXPECT_EQ(rb.position(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(rb.velocity(), glm::vec2(0.0f));
    EXPECT_FALSE(world.Raycast({nan, 0.0f}, {1.0f, 0.0f}));
    EXPECT_EQ(world.OverlapCircle({0.0f, inf}, 1.0f), nullptr);
    // The box is centred on the ball, so a proper size would find it; the bad width is what makes
    // the answer empty.
    EXPECT_EQ(world.OverlapBox({1.0f, 1.0f}, {nan, 1.0f}, 0.0f), nullptr);
    o.GetComponent<CircleCollider2D>()->SetRadius(inf);
    // A proper move after the refused ones must work again, even with the collider's radius set to
    // infinity.
    o.transform().SetPosition({2.0f, 2.0f});
    Step();
    EXPECT_NEAR(rb.position().x, 2.0f, 1e-5f);
}

TEST_F(PhysicsTest, RelativeForcesAndMoveRotationFollowTheBodysAxes) {
    GameObject& a = Ball("a", {0.0f, 0.0f});
    GameObject& b = Ball("b", {5.0f, 0.0f});
    a.transform().SetRotation(30.0f);
    b.transform().SetRotation(30.0f);
    // Lets the rotations reach the bodies before a force is given in body axes.
    Step();
    Body(a).AddRelativeForce({0.0f, 300.0f}, ForceMode2D::Impulse);
    Body(b).AddForce(b.transform().up() * 300.0f, ForceMode2D::Impulse);
    // Both velocities are read straight after the impulses. No step has run in between, so the
    // limit on travel has not cut the 300 down.
    EXPECT_NEAR(math::Distance(Body(a).velocity(), Body(b).velocity()), 0.0f, 1e-3f);

    GameObject& door = scene.CreateObject("door");
    auto& rb = door.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    door.AddComponent<BoxCollider2D>().SetSize({2.0f, 0.2f});
    // A quarter turn is the most Box2D allows a body within one step, so this is the largest turn
    // a single step can finish.
    rb.MoveRotation(90.0f);
    Step();
    EXPECT_NEAR(door.transform().rotation(), 90.0f, 1e-3f);
    EXPECT_EQ(rb.angularVelocity(), 0.0f);
}

TEST_F(PhysicsTest, LayersHaveNamesForStartUpLookups) {
    world.SetLayerName(8, "Player");
    world.SetLayerName(9, "Ghost");
    EXPECT_EQ(world.NameToLayer("Ghost"), 9);
    // An unknown name gives -1, which is no valid layer index.
    EXPECT_EQ(world.NameToLayer("Nothing"), -1);
    EXPECT_EQ(world.LayerName(0), "Default");
    EXPECT_EQ(world.LayerName(40), "");
    // The unknown name adds nothing to the mask and does not spoil the two that are known.
    EXPECT_EQ(world.GetMask({"Player", "Ghost", "Nothing"}), layers::Mask(8, 9));
    world.SetLayerCollision(3, 40, false);  // out of range: ignored with a warning
    EXPECT_EQ(world.GetLayerCollisionMask(3), layers::ALL);
}

// Static colliders and bodies are not looked at on quiet steps; every change a script makes to
// one (or to an object above it) still reaches the world by the next step.
TEST_F(PhysicsTest, StaticCollidersFollowScriptsAfterQuietSteps) {
    // Each case makes one change and names a probe that finds the shape at its new place or on its
    // new layer, so a change that never arrived shows up as a miss.
    struct Case {
        std::string name;
        std::function<void(GameObject& wall, GameObject& pinned, GameObject& holder)> change;
        glm::vec2 probe;    // where the changed shape is to be found
        uint32_t mask;      // the layers it is to be found on
        std::string found;  // whose shape is there
    };
    const std::vector<Case> cases = {
        {"wall moved",
         [](GameObject& w, GameObject&, GameObject&) {
             // The wall has no body, so the new place must be picked up from its transform alone.
             w.transform().SetPosition({0.0f, 4.0f});
         },
         {0.0f, 4.0f},
         layers::ALL,
         "wall"},
        {"wall on another layer",
         [](GameObject& w, GameObject&, GameObject&) { w.SetLayer(5); },
         {-4.0f, 0.0f},
         layers::Mask(5),
         "wall"},
        {"static body turned",
         [](GameObject&, GameObject& p, GameObject&) { p.transform().SetRotation(90.0f); },
         {5.2f, 0.0f},
         layers::ALL,
         "pinned"},
        {"holder of a bodiless collider moved",
         [](GameObject&, GameObject&, GameObject& h) {
             // The holder has neither body nor collider. Its child sits 1 above it and so lands at
             // (-3, -2), though the child's own local position never changed.
             h.transform().SetPosition({-3.0f, -3.0f});
         },
         {-3.0f, -2.0f},
         layers::ALL,
         "held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a scene of its own, so an earlier change cannot stir up the static objects
        // and hide a miss.
        Scene s{3};
        PhysicsWorld& w = s.AddSystem<PhysicsWorld>();
        auto box = [&](const char* name, glm::vec2 at, glm::vec2 size, GameObject* parent) -> GameObject& {
            GameObject& o = s.CreateObject(name, parent);
            // Local, so that "held" is placed relative to its holder; for objects without a parent
            // it is the world position.
            o.transform().SetLocalPosition(at);
            o.AddComponent<BoxCollider2D>().SetSize(size);
            return o;
        };
        GameObject& wall = box("wall", {-4.0f, 0.0f}, {1.0f, 1.0f}, nullptr);
        GameObject& pinned = box("pinned", {4.0f, 0.0f}, {0.5f, 3.0f}, nullptr);
        pinned.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
        GameObject& holder = s.CreateObject("holder");
        box("held", {0.0f, 1.0f}, {0.5f, 0.5f}, &holder);
        GameObject& mover = s.CreateObject("mover");
        // Keeps one body moving through the quiet steps. At 0.1 units per second it drifts about
        // 0.05 and stays clear of the other shapes.
        mover.AddComponent<Rigidbody2D>().SetVelocity({0.0f, 0.1f});
        mover.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        s.RunFrames(30);  // quiet steps: only the moving ball changes

        c.change(wall, pinned, holder);
        // Two frames of 1/60 s are about 0.033 s, more than one fixed step of 0.02, so at least
        // one step runs after the change.
        s.RunFrames(2);
        Collider2D* hit = w.OverlapPoint(c.probe, c.mask);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->gameObject().name(), c.found);
    }
}
