/*
 * Runs small scenes and checks which trigger and collision callbacks arrive, at which object and
 * in what order. Record attaches a recorder whose callbacks end up as ContactEvent entries in the
 * shared log, and its onEvent hook lets a test change the scene in the middle of a delivery. Tests
 * set up objects, give them a velocity, step the world and then count log entries by receiver and
 * kind. Creation order matters throughout, since the older collider's side is told first. Tests
 * that loop clear the log and remove their objects between passes, because names and counts are
 * reused.
 */
#include "PhysicsTestKit.h"
#include "engine/core/MathUtil.h"

using namespace physics_test;

namespace {
// Merges runs of the same kind for one receiver, so Enter, Stay, Stay, Exit becomes Enter, Stay,
// Exit. Only neighbours merge: a stay that came after an exit would appear again and fail the
// comparison.
std::vector<std::string> Kinds(const std::vector<ContactEvent>& log, const std::string& receiver) {
    std::vector<std::string> out;
    for (const auto& e : log)
        if (e.receiver == receiver && (out.empty() || out.back() != e.kind)) out.push_back(e.kind);
    return out;
}
}  // namespace

TEST_F(PhysicsTest, BodyPassingThroughATriggerGetsOneEnterThenStaysThenOneExit) {
    GameObject& zone = Wall("zone", {0.0f, 0.0f}, {1.0f, 4.0f}, /*trigger=*/true);
    GameObject& ball = Ball("ball", {-3.0f, 0.0f}, 0.25f);
    Record(zone);
    Record(ball);
    Body(ball).SetVelocity({5.0f, 0.0f});
    // The ball moves 0.1 per step and overlaps the zone while its centre is between x = -0.75 and
    // 0.75, roughly steps 23 to 38. Eighty steps leave plenty of room for a late or repeated exit
    // to show.
    Step(80);
    const std::vector<std::string> expected = {"TriggerEnter", "TriggerStay", "TriggerExit"};
    EXPECT_EQ(Kinds(log, "ball"), expected);
    EXPECT_EQ(Kinds(log, "zone"), expected);
    EXPECT_EQ(Count(log, "ball", "TriggerEnter"), 1);
    EXPECT_EQ(Count(log, "ball", "TriggerExit"), 1);
    EXPECT_EQ(log.front().receiver, "zone");  // the older collider's side first
    EXPECT_EQ(log[1].other, "zone");
    // Triggers never push: the ball kept its speed.
    EXPECT_NEAR(Body(ball).velocity().x, 5.0f, 1e-5f);
    // A pair must be dropped once its exit is delivered, or the count would grow with each pass
    // through a trigger.
    EXPECT_EQ(world.ContactPairCount(), 0);
}

TEST_F(PhysicsTest, CollisionEnterCarriesTagLayerVelocityAndFirstContactPoint) {
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    wall.SetTag(Tag::Intern("Wall"));
    wall.SetLayer(9);
    GameObject& ball = Ball("ball", {0.0f, 0.5f}, 0.5f);
    ball.SetTag(Tag::Intern("Player"));
    ball.SetLayer(3);
    Record(ball);
    Record(wall);
    Body(ball).SetVelocity({4.0f, 0.0f});
    Step(30);
    // Needed before the search below, which relies on there being an enter to find.
    ASSERT_GE(Count(log, "ball", "CollisionEnter"), 1);
    const ContactEvent* onBall = nullptr;
    const ContactEvent* onWall = nullptr;
    // The pointers refer to elements of the log, so no step may run while they are in use: a new
    // entry could move the storage. If a side entered more than once, the last enter is kept.
    for (const auto& e : log) {
        if (e.kind != "CollisionEnter") continue;
        (e.receiver == "ball" ? onBall : onWall) = &e;
    }
    ASSERT_TRUE(onBall && onWall);
    const Collision2D& c = onBall->collision;
    EXPECT_TRUE(c.CompareTag(Tag::Intern("Wall")));
    EXPECT_EQ(c.layer(), 9);
    EXPECT_EQ(c.gameObject, &wall);
    // Despite its name, otherCollider is the receiver's own collider, while gameObject and layer
    // describe the object that was hit. The rigidbody is null because the wall has none.
    EXPECT_EQ(c.otherCollider, ball.GetComponent<CircleCollider2D>());
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    // The wall's face is at x = 1.5; the point lies on it, level with the ball's centre.
    EXPECT_NEAR(c.GetContact(0).point.x, 1.5f, 0.02f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.5f, 0.02f);
    EXPECT_NEAR(c.GetContact(0).normal.x, -1.0f, 1e-3f);  // from the wall toward the ball
    // Measured before the impact was solved: the full closing speed.
    EXPECT_NEAR(c.relativeVelocity.x, -4.0f, 1e-3f);
    // The wall's copy of the event is the mirror image: it names the ball, and both the relative
    // velocity and the normal change sign.
    const Collision2D& w = onWall->collision;
    EXPECT_EQ(w.layer(), 3);
    EXPECT_TRUE(w.CompareTag(Tag::Intern("Player")));
    EXPECT_NEAR(w.relativeVelocity.x, 4.0f, 1e-3f);
    EXPECT_NEAR(w.GetContact(0).normal.x, 1.0f, 1e-3f);
    // The older collider's side hears first.
    EXPECT_EQ(log.front().receiver, "wall");
}

TEST_F(PhysicsTest, LayersTheMatrixSeparatesNeverTouch) {
    // One call separates the layers in both directions, which is why the next line asks with the
    // numbers swapped. The mask then has each bit set except bit 5.
    world.SetLayerCollision(4, 5, false);
    EXPECT_FALSE(world.GetLayerCollision(5, 4));
    EXPECT_EQ(world.GetLayerCollisionMask(4), ~layers::Mask(5));
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    wall.SetLayer(5);
    GameObject& ghost = Ball("ghost", {0.0f, 0.0f});
    ghost.SetLayer(4);
    // The control case: it runs at the same wall from y = 1.5, inside the wall's span of -2 to 2,
    // but on a layer the matrix still lets collide.
    GameObject& solid = Ball("solid", {0.0f, 1.5f});
    solid.SetLayer(6);
    GameObject& sensor = Wall("sensor", {2.0f, -3.0f}, {1.0f, 1.0f}, true);
    sensor.SetLayer(5);
    GameObject& sensed = Ball("sensed", {0.0f, -3.0f}, 0.25f);
    sensed.SetLayer(4);
    Record(ghost);
    Record(sensed);
    for (GameObject* o : {&ghost, &solid, &sensed}) Body(*o).SetVelocity({4.0f, 0.0f});
    // Sixty steps of 0.08 carry an unhindered ball to x = 4.8, past the limit of 4 used below.
    Step(60);
    EXPECT_TRUE(log.empty());
    EXPECT_GT(ghost.transform().position().x, 4.0f);  // went through
    EXPECT_LT(solid.transform().position().x, 1.5f);  // stopped
    EXPECT_GT(sensed.transform().position().x, 4.0f);

    // Queries take a mask of layers.
    const uint32_t only5 = layers::Mask(5);
    EXPECT_EQ(world.OverlapBox({2.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, only5), wall.GetComponent<BoxCollider2D>());
    EXPECT_EQ(world.OverlapBox({2.0f, 0.0f}, {0.5f, 0.5f}, 0.0f, layers::ALL & ~only5), nullptr);
    // At y = -1 the ray crosses the wall but passes above the sensor, whose top is at -2.5. With
    // layers 4 and 6 it finds nothing; with layer 5 the wall is the only candidate.
    EXPECT_FALSE(world.Raycast({-5.0f, -1.0f}, {1.0f, 0.0f}, 20.0f, layers::Mask(4, 6)));
    EXPECT_EQ(world.Raycast({-5.0f, -1.0f}, {1.0f, 0.0f}, 20.0f, only5).collider,
              wall.GetComponent<BoxCollider2D>());
}

TEST_F(PhysicsTest, ChangingTheMatrixOrALayerTakesEffectForTouchingColliders) {
    GameObject& floor = Wall("floor", {0.0f, -1.0f}, {10.0f, 1.0f});
    floor.SetLayer(1);
    world.SetGravity({0.0f, -10.0f});
    GameObject& ball = Ball("ball", {0.0f, 0.0f});
    ball.SetLayer(2);
    Record(ball);
    Step(30);
    ASSERT_EQ(Count(log, "ball", "CollisionEnter"), 1);
    EXPECT_NEAR(ball.transform().position().y, 0.0f, 0.05f);
    // The ball is resting on the floor at this point, so the change has to end a contact that
    // already exists and not just prevent new ones. The exit must come within three steps, after
    // which the ball falls.
    world.IgnoreLayerCollision(1, 2);
    Step(3);
    EXPECT_EQ(Count(log, "ball", "CollisionExit"), 1);
    Step(30);
    EXPECT_LT(ball.transform().position().y, -1.0f);

    // Passing false lifts the earlier ignore. The first ball moves to layer 7, which is cut off
    // from the floor separately, so the new ball on layer 2 tests the restored pair alone.
    world.IgnoreLayerCollision(1, 2, false);
    ball.SetLayer(7);
    world.SetLayerCollision(7, 1, false);
    GameObject& other = Ball("other", {3.0f, 0.0f});
    other.SetLayer(2);
    Step(30);
    EXPECT_NEAR(other.transform().position().y, 0.0f, 0.05f);  // layer 2 meets the floor again
}

TEST_F(PhysicsTest, ObjectHiddenInItsOwnContactCallbackGetsNoFurtherCallbacks) {
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    GameObject& bullet = Ball("bullet", {0.0f, 0.0f}, 0.2f);
    // A second component on the bullet, after the one that hides it.
    auto& hider = Record(bullet);
    Record(bullet);
    Record(wall);
    // The hook runs while the enter is still being handed out. A total of one enter for the
    // bullet, which has two recorders, shows that delivery to an object stops as soon as it is
    // hidden.
    hider.onEvent = [&](const ContactEvent& e) {
        if (e.kind == "CollisionEnter") bullet.SetActive(false);
    };
    Body(bullet).SetVelocity({10.0f, 0.0f});
    Step(30);
    EXPECT_EQ(Count(log, "bullet", "CollisionEnter"), 1);  // the second component never heard
    EXPECT_EQ(Count(log, "bullet", "CollisionStay"), 0);
    EXPECT_EQ(Count(log, "bullet", "CollisionExit"), 0);
    // The wall heard first (older collider) and gets its exit once the delivery ends.
    EXPECT_EQ(Count(log, "wall", "CollisionEnter"), 1);
    EXPECT_EQ(Count(log, "wall", "CollisionExit"), 1);
    EXPECT_EQ(Count(log, "wall", "CollisionStay"), 0);
    EXPECT_EQ(world.ContactPairCount(), 0);
    EXPECT_FALSE(bullet.GetComponent<CircleCollider2D>()->simulated());
}

TEST_F(PhysicsTest, HidingOrDestroyingOutsideCallbacksDeliversTheExitsThatFrame) {
    struct Case {
        bool destroy;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        // Both passes use the same names, so entries left from the first would be counted in the
        // second.
        log.clear();
        GameObject& zone = Wall("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
        GameObject& ball = Ball("ball", {0.0f, 0.0f});
        Record(zone);
        Record(ball);
        // The trigger must have been entered before the ball vanishes, otherwise no exit would be
        // owed.
        Step(2);
        ASSERT_EQ(Count(log, "zone", "TriggerEnter"), 1);
        if (c.destroy) scene.Destroy(ball);
        else ball.SetActive(false);
        scene.RunFrames(1);  // no step needed
        EXPECT_EQ(Count(log, "zone", "TriggerExit"), 1) << c.destroy;
        // An object that is hidden or gone hears nothing, not even its own exit. In the destroy
        // case the ball reference must not be used from here on.
        EXPECT_EQ(Count(log, "ball", "TriggerExit"), 0);
        EXPECT_EQ(world.ContactPairCount(), 0);
        // Shown again at the same place, it enters afresh.
        if (!c.destroy) {
            ball.SetActive(true);
            Step(2);
            // Two, because the log still holds the enter from before the ball was hidden.
            EXPECT_EQ(Count(log, "zone", "TriggerEnter"), 2);
            scene.Destroy(ball);
        }
        // The zone is removed and a frame is run so that nothing from this pass overlaps the next
        // ball or adds to its log.
        scene.Destroy(zone);
        scene.RunFrames(1);
    }
}

TEST_F(PhysicsTest, HandlersMaySpawnMoveAndDestroyInsideCallbacks) {
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    GameObject& ball = Ball("ball", {0.0f, 0.0f}, 0.3f);
    auto& rec = Record(ball);
    int spawned = 0;
    // The handler adds, moves and removes objects while contacts are being delivered. The spark
    // appears at (-2, 3), clear of the ball's line, and the velocity is set again because the
    // impact has changed it.
    rec.onEvent = [&](const ContactEvent& e) {
        if (e.kind != "CollisionEnter") return;
        Ball("spark" + std::to_string(spawned++), {-2.0f, 3.0f}, 0.1f);
        ball.transform().SetPosition({-5.0f, 0.0f});
        Body(ball).SetVelocity({8.0f, 0.0f});
        scene.Destroy(wall);
    };
    Body(ball).SetVelocity({8.0f, 0.0f});
    Step(40);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(Count(log, "ball", "CollisionExit"), 1);
    EXPECT_EQ(scene.Find("wall"), nullptr);
    // The limit is the distance of 20 free steps: -5 + 20 * 0.16 = -1.8. The ball needs about 8 of
    // the 40 steps to reach the wall, so a free flight ends far beyond it.
    EXPECT_GT(ball.transform().position().x, -5.0f + 8.0f * 0.02f * 20.0f);  // flew on unhindered
}

TEST_F(PhysicsTest, ContactsGoToTheColliderObjectThenToItsBodyObject) {
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<Rigidbody2D>();
    // The collider sits on a child while the body sits on the root, so one contact has two
    // listeners on this side.
    GameObject& nose = scene.CreateObject("nose", &root);
    nose.transform().SetLocalPosition({0.5f, 0.0f});
    nose.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    Record(root);
    Record(nose);
    Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    Body(root).SetVelocity({4.0f, 0.0f});
    Step(30);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0].receiver, "nose");
    EXPECT_EQ(log[1].receiver, "root");
    EXPECT_EQ(log[1].kind, "CollisionEnter");
    // The root has no collider of its own; its event names the child's, which tells a handler
    // which part was hit.
    EXPECT_EQ(log[1].collision.otherCollider, nose.GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsTest, ContactsArriveInTheOrderTheyBegan) {
    // The zones start at x = 0.75 and 2.75 and are 0.5 wide. The ball leaves the first at 1.45 and
    // reaches the second at 2.55, so the two contacts never overlap in time.
    Wall("near", {1.0f, 0.0f}, {0.5f, 0.5f}, true);
    Wall("far", {3.0f, 0.0f}, {0.5f, 0.5f}, true);
    GameObject& ball = Ball("ball", {-1.0f, 0.0f}, 0.2f);
    Record(ball);
    Body(ball).SetVelocity({5.0f, 0.0f});
    Step(60);
    std::vector<std::string> sequence;
    // Stays are left out because their number depends on how many steps the crossing takes.
    for (const auto& e : log)
        if (e.kind != "TriggerStay") sequence.push_back(e.kind + ":" + e.other);
    const std::vector<std::string> expected = {"TriggerEnter:near", "TriggerExit:near", "TriggerEnter:far",
                                               "TriggerExit:far"};
    EXPECT_EQ(sequence, expected);

    // Two starting in the same step: stays keep that order afterwards.
    log.clear();
    GameObject& b = Ball("b", {10.0f, 0.0f}, 0.2f);
    Record(b);
    Wall("x", {10.0f, 0.0f}, {0.5f, 0.5f}, true);
    Wall("y", {10.0f, 0.1f}, {0.5f, 0.5f}, true);
    // Both zones surround b from the first step, so three steps give an enter and two stays for
    // each, with x ahead of y every time because it was created first.
    Step(3);
    std::vector<std::string> others;
    for (const auto& e : log) others.push_back(e.other);
    EXPECT_EQ(others, (std::vector<std::string>{"x", "y", "x", "y", "x", "y"}));
}

TEST_F(PhysicsTest, ShapeChangesKeepTouchingContactsAsStays) {
    GameObject& zone = Wall("zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    GameObject& ball = Ball("ball", {0.0f, 0.0f}, 0.3f);
    Record(ball);
    Step(2);
    // Both shapes change while they overlap. The zone now spans x from -0.8 to 1.2 and still holds
    // the ball, so the contact must carry on without an exit and a second enter.
    ball.GetComponent<CircleCollider2D>()->SetRadius(0.5f);
    zone.GetComponent<BoxCollider2D>()->SetOffset({0.2f, 0.0f});
    Step(2);
    EXPECT_EQ(Count(log, "ball", "TriggerEnter"), 1);
    EXPECT_EQ(Count(log, "ball", "TriggerExit"), 0);
    EXPECT_TRUE(ball.GetComponent<CircleCollider2D>()->IsTouching(*zone.GetComponent<BoxCollider2D>()));
    // The zone now starts at x = 4, clear of the ball, and a single step must be enough to report
    // the exit.
    zone.GetComponent<BoxCollider2D>()->SetOffset({5.0f, 0.0f});
    Step();
    EXPECT_EQ(Count(log, "ball", "TriggerExit"), 1);
}

TEST_F(PhysicsTest, DisabledComponentsHearNothingButTheObjectStillCollides) {
    Wall("wall", {2.0f, 0.0f}, {1.0f, 4.0f});
    GameObject& ball = Ball("ball", {0.0f, 0.0f});
    // Only the recorder is switched off; body and collider stay active. Unstopped, the ball would
    // reach x = 2.4 in 30 steps.
    Record(ball).SetEnabled(false);
    Body(ball).SetVelocity({4.0f, 0.0f});
    Step(30);
    EXPECT_TRUE(log.empty());
    EXPECT_LT(ball.transform().position().x, 1.1f);
}

TEST_F(PhysicsTest, BodyHiddenAndTakenAgainInsideItsCallbackStartsFreshContacts) {
    GameObject& wall = Wall("wall", {2.0f, 0.0f}, {1.0f, 8.0f});
    GameObject& bullet = Ball("bullet", {0.0f, 0.0f}, 0.2f);
    auto& rec = Record(bullet);
    Record(wall);
    int reuses = 0;
    rec.onEvent = [&](const ContactEvent& e) {
        // The limit of two reuses ends the chain, so the third contact is left standing for the
        // checks below.
        if (e.kind != "CollisionEnter" || reuses == 2) return;
        ++reuses;
        // Back to the pool and straight out again, fired from a new place at the same wall.
        bullet.SetActive(false);
        // The new place is set while the bullet is hidden. The shots run at y = 0, 2 and 4, the
        // last level with the top edge of the wall.
        bullet.transform().SetPosition({0.0f, 2.0f * static_cast<float>(reuses)});
        bullet.SetActive(true);
        Body(bullet).SetVelocity({10.0f, 0.0f});
    };
    Body(bullet).SetVelocity({10.0f, 0.0f});
    // Each flight covers 1.3 units at 0.2 per step, about 7 steps, so three flights fit into 40.
    Step(40);
    EXPECT_EQ(reuses, 2);
    EXPECT_EQ(Count(log, "bullet", "CollisionEnter"), 3);
    EXPECT_EQ(Count(log, "wall", "CollisionEnter"), 3);
    // Each earlier contact ended for the wall; the last one still touches.
    EXPECT_EQ(Count(log, "wall", "CollisionExit"), 2);
    // Each time, the bullet was hidden before its exit could be delivered, so it is told only of
    // new contacts.
    EXPECT_EQ(Count(log, "bullet", "CollisionExit"), 0);
    EXPECT_NEAR(bullet.transform().position().y, 4.0f, 1e-3f);
    EXPECT_TRUE(bullet.GetComponent<CircleCollider2D>()->IsTouching(*wall.GetComponent<BoxCollider2D>()));
}

TEST_F(PhysicsTest, DestroyingEitherSideInsideCallbacksIsSafe) {
    for (int victim = 0; victim < 3; ++victim) {
        log.clear();
        GameObject& cart = scene.CreateObject("cart");
        cart.transform().SetPosition({0.0f, 0.0f});
        cart.AddComponent<Rigidbody2D>().SetVelocity({6.0f, 0.0f});
        GameObject& front = scene.CreateObject("front", &cart);
        front.transform().SetLocalPosition({0.5f, 0.0f});
        front.AddComponent<CircleCollider2D>().SetRadius(0.3f);
        // The wall must be created after the front. The older side hears first, so the front's
        // handler acts before the wall's recorder is reached; otherwise the wall would log an
        // enter and the sizes below would be off.
        GameObject& wall = Wall("wall", {2.0f, 0.0f}, {0.5f, 2.0f});
        GameObject* victims[3] = {&cart, &front, &wall};
        // Refs can still be looked up after their object is destroyed, which a plain reference
        // does not allow. The front needs no entry of its own because it is a child of the cart.
        const ObjectRef refs[2] = {cart.ref(), wall.ref()};
        auto& rec = Record(front);
        rec.onEvent = [&, victim](const ContactEvent& e) {
            if (e.kind == "CollisionEnter") scene.Destroy(*victims[victim]);
        };
        Record(cart);
        Record(wall);
        Step(30);
        EXPECT_EQ(Count(log, "front", "CollisionEnter"), 1) << victim;
        // The first handler ended the pair: nobody else hears of it; the front, if it is still
        // there, gets the exit it is owed (its body's object never entered, so gets none).
        EXPECT_EQ(Count(log, "front", "CollisionExit"), victim == 2 ? 1 : 0) << victim;
        // With the wall as victim the log holds the front's enter and exit; otherwise it holds the
        // enter alone.
        EXPECT_EQ(log.size(), victim == 2 ? 2u : 1u) << victim;
        EXPECT_EQ(world.ContactPairCount(), 0) << victim;
        for (const ObjectRef r : refs)
            if (GameObject* alive = scene.Resolve(r)) scene.Destroy(*alive);
        scene.RunFrames(1);
    }
}

TEST_F(PhysicsTest, KinematicAndTeleportedBodiesEnterStaticTriggersToo) {
    GameObject& box = Wall("box", {2.0f, 0.0f}, {1.0f, 1.0f}, true);
    Wall("wall", {2.0f, 0.0f}, {0.2f, 0.2f});  // a static solid inside the trigger: never reported
    Record(box);
    GameObject& pawn = Ball("pawn", {0.0f, 0.0f}, 0.25f);
    Record(pawn);
    // Placed along its route by its transform every step, like a computer pawn.
    for (int i = 1; i <= 25; ++i) {
        // At y = 0.6 the pawn's lower edge is at 0.35: inside the trigger, whose top is at 0.5,
        // but above the inner solid, whose top is at 0.1. The last step leaves it at x = 2, in the
        // middle of the box.
        pawn.transform().SetPosition({0.08f * static_cast<float>(i), 0.6f});
        Step();
    }
    EXPECT_EQ(Count(log, "pawn", "TriggerEnter"), 1);
    EXPECT_EQ(Count(log, "box", "TriggerEnter"), 1);
    // Waiting for its turn as a kinematic body and moving on as a dynamic one, without leaving.
    Body(pawn).SetBodyType(RigidbodyType2D::Kinematic);
    Step(5);
    Body(pawn).SetBodyType(RigidbodyType2D::Dynamic);
    Step(5);
    // Checked before the mover exists, because its path along x = 2 leads through the place where
    // the pawn is waiting.
    EXPECT_EQ(Count(log, "pawn", "TriggerEnter"), 1);
    EXPECT_EQ(Count(log, "pawn", "TriggerExit"), 0);
    GameObject& mover = scene.CreateObject("mover");
    mover.transform().SetPosition({2.0f, -3.0f});
    auto& rb = mover.AddComponent<Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    mover.AddComponent<CircleCollider2D>().SetRadius(0.2f);
    Record(mover);
    // From y = -3 at 0.1 per step the mover overlaps the trigger between about steps 23 and 37,
    // then ends near y = 3. It passes over the static solid on the way, as a kinematic body is not
    // stopped by it.
    rb.SetVelocity({0.0f, 5.0f});
    Step(60);
    EXPECT_EQ(Count(log, "mover", "TriggerEnter"), 1);
    EXPECT_EQ(Count(log, "mover", "TriggerExit"), 1);
    EXPECT_EQ(Count(log, "box", "CollisionEnter"), 0);
    EXPECT_EQ(box.transform().position(), glm::vec2(2.0f, 0.0f));
}
