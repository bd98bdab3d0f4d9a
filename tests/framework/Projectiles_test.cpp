/*
 * Fires pooled bullets and steers moving bodies through a real physics world, then checks what was
 * hit and how the bodies ended up moving. Bullets come from the pool turned to face +x, are
 * started by OnShow, and report to a target that records each hit by the kind of owner behind it.
 * Movers are driven one fixed step at a time, so their velocities and turns can be compared with
 * exact numbers. The physics system is added during set-up, before a test creates its bodies.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "FrameworkFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/Bullet.h"
#include "framework/IDamageable.h"
#include "framework/MoveItem.h"
#include "framework/ObjectTags.h"

namespace framework_tests {
namespace {

using framework::Bullet;
using framework::BulletOwned;
using framework::BulletOwnedTeam;
using framework::MoveItem;
using framework::MoveState;
using framework::PlayerTeam;
using framework::PlayerType;
using framework::TypeControl;

// A target that counts what hit it, by kind.
class Target : public engine::Component,
               public framework::IDamageable,
               public framework::IDamageableOwned<PlayerType>,
               public framework::IDamageableOwned<PlayerTeam> {
public:
    // Each TakeDamage overload has its own record, so a test can tell a hit for a seat or team
    // from an unowned one, and can see that no other overload was called.
    int plain = 0;
    std::vector<PlayerType> seats;
    std::vector<PlayerTeam> teams;
    void TakeDamage(int) override { ++plain; }
    void TakeDamage(PlayerType seat) override { seats.push_back(seat); }
    void TakeDamage(PlayerTeam team) override { teams.push_back(team); }
};

const engine::Prefab& Spark() {
    static const engine::Prefab p{"Spark",
                                  [](engine::GameObject& root) { root.AddComponent<framework::PoolItem>(); }};
    return p;
}

// Every bullet type gets its own static template, although all of them carry the name
// "Projectile".
template <class B>
const engine::Prefab& Projectile() {
    static const engine::Prefab p{"Projectile", [](engine::GameObject& root) {
                                      auto& rb = root.AddComponent<engine::Rigidbody2D>();
                                      // Without gravity a shot along +x keeps y at 0, which the
                                      // velocity and hit effect checks depend on.
                                      rb.SetGravityScale(0.0f);
                                      rb.SetBullet(true);
                                      root.AddComponent<engine::CircleCollider2D>().SetRadius(0.1f);
                                      root.GetComponent<engine::CircleCollider2D>()->SetTrigger(true);
                                      root.AddComponent<engine::SpriteRenderer>();
                                      auto& b = root.AddComponent<B>();
                                      // Decided at compile time, so BulletOwnedTeam needs no
                                      // bulletFx member for this template to build.
                                      if constexpr (!std::is_same_v<B, BulletOwnedTeam>)
                                          b.bulletFx = &Spark();
                                  }};
    return p;
}

class PhysicsFixture : public FrameworkFixture {
protected:
    void SetUp() override {
        // The base set-up comes first because the next line already uses the scene.
        FrameworkFixture::SetUp();
        scene().AddSystem<engine::PhysicsWorld>();
    }
    // A static box at x with a tag and a counting target.
    Target& Wall(float x, const char* tag) {
        engine::GameObject& o = scene().CreateObject(tag);
        o.transform().SetPosition({x, 0.0f});
        o.SetTag(engine::Tag::Intern(tag));
        // Centred on y = 0, the box spans y from -1.5 to 1.5 and its near face is 0.2 before x.
        // For a wall at 3.0 that face is at 2.8, so a bullet of radius 0.1 touches it near x =
        // 2.7.
        o.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 3.0f});
        return o.AddComponent<Target>();
    }
    // The cast is unchecked. It relies on the template having added a B as its pool item and on
    // the pool returning an instance. A turn of -90 degrees takes the up axis from (0, 1) to (1,
    // 0).
    template <class B>
    B& Fire(glm::vec2 at = {0, 0}) {
        // Turned to face +x: the projectile flies along its own up axis.
        auto* b = static_cast<B*>(pool->GetObject(Projectile<B>(), glm::vec3(at, 0.0f), -90.0f));
        return *b;
    }
};

class ProjectileTest : public PhysicsFixture {};

TEST_F(ProjectileTest, ABulletThatHitsNothingHidesAfterTwoSeconds) {
    Bullet& b = Fire<Bullet>();
    b.OnShow({});
    RunSeconds(0.2f);
    EXPECT_GT(b.rb->velocity().x, 1.0f) << "one push along its up axis";
    EXPECT_NEAR(b.rb->velocity().y, 0.0f, 1e-3f);
    // Total flight is now 1.9 seconds, just short of the limit; the next 0.2 seconds take it to
    // 2.1.
    RunSeconds(1.7f);
    EXPECT_TRUE(b.gameObject().activeSelf());
    RunSeconds(0.2f);
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(ProjectileTest, ABulletDamagesAndStopsButFliesThroughItemsAndItsShooter) {
    engine::GameObject& shooter = scene().CreateObject("Shooter");
    // The shooter's circle covers x from 0.2 to 0.8, right across the path, so only the transform
    // passed to OnShow spares it.
    shooter.transform().SetPosition({0.5f, 0.0f});
    shooter.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
    Target& shooterTarget = shooter.AddComponent<Target>();
    Target& item = Wall(1.5f, framework::ObjectTags::ITEM_TAG);
    Target& wall = Wall(3.0f, framework::ObjectTags::WALL_TAG);
    Bullet& b = Fire<Bullet>();
    b.OnShow({&shooter.transform()});
    RunSeconds(1.5f);
    EXPECT_EQ(shooterTarget.plain, 0) << "ignored";
    EXPECT_EQ(item.plain, 1) << "damaged, and the bullet flew on";
    EXPECT_EQ(wall.plain, 1);
    EXPECT_FALSE(b.gameObject().activeSelf());
    ASSERT_EQ(pool->CountOf(Spark()), 1u);
    // Pooled instances carry their template's name, which lets the effect be found without a
    // pointer from the bullet.
    engine::GameObject* spark = scene().Find("Spark");
    EXPECT_NEAR(spark->transform().position().y, 0.0f, 1e-3f);
    EXPECT_GT(spark->transform().position().x, 2.5f) << "the hit effect bursts where the bullet stopped";
}

TEST_F(ProjectileTest, OwnedBulletsHitOnBehalfOfTheirSeatOrTeam) {
    // Tagged as an item on purpose: a plain Bullet flies on through this tag, while the owned
    // kinds must stop at it.
    Target& wall = Wall(1.5f, framework::ObjectTags::ITEM_TAG);
    BulletOwned& seat = Fire<BulletOwned>({0.0f, 0.0f});
    seat.OnShow(PlayerType::Player3);
    seat.ChangeColor();
    // Colours are indexed from zero, so Player3 takes index 2.
    EXPECT_EQ(seat.spriteRenderer->color, gm().GetColorPlayer(2));
    // Half a unit above the other bullet, so the two circles of radius 0.1 do not touch, yet still
    // within the wall's height.
    BulletOwnedTeam& team = Fire<BulletOwnedTeam>({0.0f, 0.5f});
    team.OnShow(PlayerTeam::TeamRed);
    RunSeconds(1.0f);
    EXPECT_EQ(wall.seats, std::vector<PlayerType>{PlayerType::Player3});
    EXPECT_EQ(wall.teams, std::vector<PlayerTeam>{PlayerTeam::TeamRed});
    EXPECT_EQ(wall.plain, 0);
    EXPECT_FALSE(seat.gameObject().activeSelf()) << "owned bullets stop at anything, items too";
    EXPECT_FALSE(team.gameObject().activeSelf());
}

class MoveItemTest : public PhysicsFixture {
protected:
    MoveItem& Mover(TypeControl control, MoveState state, float speed) {
        engine::GameObject& o = scene().CreateObject("Mover");
        auto& rb = o.AddComponent<engine::Rigidbody2D>();
        rb.SetGravityScale(0.0f);
        o.AddComponent<engine::CircleCollider2D>().SetRadius(0.3f);
        auto& m = o.AddComponent<MoveItem>();
        m.typeControl = control;
        m.moveState = state;
        m.speed = speed;
        return m;
    }
    // Steers for n physics steps with the same direction.
    void Steer(MoveItem& m, glm::vec3 dir, int steps) {
        // A frame may run no fixed step, so frames are run until the step counter moves before the
        // next Move. With game time frozen the counter would not move and this would not end.
        for (int i = 0; i < steps; ++i) {
            m.Move(dir);
            const int64_t s = scene().time().fixedStepCount;
            while (scene().time().fixedStepCount == s) RunFrames(1);
        }
    }
};

TEST_F(MoveItemTest, AVelocityMoverStopsDeadAndAForceMoverCoasts) {
    MoveItem& v = Mover(TypeControl::PlayerControl, MoveState::Velocity, 100.0f);
    MoveItem& f = Mover(TypeControl::PlayerControl, MoveState::AddForce, 100.0f);
    // Placed 3 units up so that the two bodies, both driven along y, do not run into each other.
    f.transform().SetPosition({0.0f, 3.0f});
    Steer(v, {0, 1, 0}, 5);
    Steer(f, {0, 1, 0}, 5);
    // 100 x 0.02 gives 2 units a second. Five steps still give 2, because the velocity is set anew
    // each step and does not build up.
    EXPECT_NEAR(v.rb->velocity().y, 100.0f * 0.02f, 1e-3f) << "up x speed x step";
    const float coasting = f.rb->velocity().y;
    EXPECT_GT(coasting, 0.0f);
    Steer(v, {0, 0, 0}, 1);
    Steer(f, {0, 0, 0}, 1);
    EXPECT_EQ(v.rb->velocity(), glm::vec2(0.0f));
    EXPECT_NEAR(f.rb->velocity().y, coasting, 1e-3f);
}

TEST_F(MoveItemTest, AFullAndASlightPushGiveTheSamePushAndTheTurnLags) {
    struct Case {
        TypeControl control;
        MoveState state;
    };
    // The computer is tried with AddForce only; the person's control is tried with both ways of
    // moving.
    const Case cases[] = {{TypeControl::PlayerControl, MoveState::Velocity},
                          {TypeControl::PlayerControl, MoveState::AddForce},
                          {TypeControl::AIControl, MoveState::AddForce}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.control) * 2 + int(c.state));
        MoveItem& full = Mover(c.control, c.state, 60.0f);
        MoveItem& slight = Mover(c.control, c.state, 60.0f);
        slight.transform().SetPosition({0.0f, 4.0f});
        Steer(full, {1.0f, 0.0f, 0.0f}, 1);
        // A push of 0.15 must match one of 1.0, so the direction's length is not allowed to scale
        // the speed.
        Steer(slight, {0.15f, 0.0f, 0.0f}, 1);
        EXPECT_NEAR(full.rb->velocity().x, slight.rb->velocity().x, 1e-4f);
        EXPECT_NEAR(full.rb->velocity().y, slight.rb->velocity().y, 1e-4f);
        // One step turns a tenth of the way: from up toward right is -9 degrees.
        EXPECT_NEAR(full.transform().rotation(), -9.0f, 1e-3f);
        // The next case creates its pair at these same two places, so this pair is switched off to
        // keep the bodies from colliding.
        full.gameObject().SetActive(false);
        slight.gameObject().SetActive(false);
    }
}

TEST_F(MoveItemTest, TheComputerKeepsPushingAlongItsFacingWithoutADirection) {
    MoveItem& m = Mover(TypeControl::AIControl, MoveState::AddForce, 60.0f);
    m.transform().SetRotation(45.0f);
    Steer(m, {0, 0, 0}, 3);
    EXPECT_FLOAT_EQ(m.transform().rotation(), 45.0f) << "no heading to turn to";
    EXPECT_GT(glm::length(m.rb->velocity()), 0.0f);
    // Both vectors have length 1, so a dot product of 1 means the body moves exactly along its
    // facing.
    EXPECT_NEAR(glm::dot(glm::normalize(m.rb->velocity()), m.transform().up()), 1.0f, 1e-3f);
}

TEST(TurnTowardTest, ShortestWayRound) {
    // Angles are measured from up and grow counter-clockwise, so left is 90 and right is -90. A
    // share of 1 turns all the way.
    EXPECT_FLOAT_EQ(MoveItem::TurnToward(0.0f, {-1, 0}, 1.0f), 90.0f);
    EXPECT_FLOAT_EQ(MoveItem::TurnToward(0.0f, {1, 0}, 1.0f), -90.0f);
    // Right is -90, the same heading as 270. From 170 the short way is +100, and half of that
    // gives 220; the result is not wrapped back into -180 to 180.
    EXPECT_FLOAT_EQ(MoveItem::TurnToward(170.0f, {1, 0}, 0.5f), 220.0f) << "through 180, not back through 0";
}

}  // namespace
}  // namespace framework_tests
