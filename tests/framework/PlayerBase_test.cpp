/*
 * Checks how a player is dressed from the stored profile, how it reacts to input and death, and
 * how its figure swaps parts and animations. Most tests write the seats into the game manager and
 * then call TakePlayers, which takes four players from the pool and dresses them; a later profile
 * change shows up only after dressing again. Pooling matters throughout, since players and bursts
 * are reused and anything left from an earlier use would show.
 */
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "FrameworkFixture.h"
#include "core/JsonPlayerData.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/EffectTemplates.h"
#include "framework/Figure.h"
#include "framework/HatAnchors.h"
#include "framework/MixAndMatch.h"
#include "framework/PlayerAnimController.h"

namespace framework_tests {
namespace {

using framework::Figure;
using framework::HatAnchors;

// Reads the colour from the attachment now in the head slot, so it reflects the last dressing. The
// slot must hold an attachment.
engine::Color HeadColor(TestPlayer& p) {
    Figure& f = *p.parts.figure;
    return f.CurrentAttachment(f.FindSlotIndex("head"))->color;
}

// Counts active children only, so a trail that was switched off but still hangs on the holder is
// not counted.
int ActiveTrails(TestPlayer& p) {
    int n = 0;
    for (engine::GameObject* c : p.effectHolder->gameObject().children())
        if (c->activeSelf()) ++n;
    return n;
}

class PlayerBaseTest : public FrameworkFixture {};

TEST_F(PlayerBaseTest, DressingFollowsTheStoreAfterAChangeForThatSeatOnly) {
    std::vector<core::JsonPlayerData> seats = gm().ListJsonPlayerData();
    ASSERT_EQ(seats.size(), 4u);
    // The three numbers are colour, hat and effect: each seat gets its own colour, no hat (-1) and
    // effect 1.
    for (int s = 0; s < 4; ++s) seats[s] = core::JsonPlayerData(s, -1, 1);
    gm().SetListJsonPlayerData(seats);
    std::vector<TestPlayer*> before = TakePlayers();
    std::vector<engine::Color> heads;
    // Colours are copied now because the same player objects are dressed again below, which
    // overwrites what they show.
    for (TestPlayer* p : before) heads.push_back(HeadColor(*p));

    seats[2] = core::JsonPlayerData(7, 17, 3);  // the store changes seat 2 only
    gm().SetListJsonPlayerData(seats);
    // Hands the players back to the pool, so the next TakePlayers can reuse them instead of
    // building new ones.
    pool->ClearAll();
    std::vector<TestPlayer*> after = TakePlayers();

    ASSERT_EQ(after, before) << "the next match reuses the pooled players";
    const auto& shop = gm().shopData;
    for (int s = 0; s < 4; ++s) {
        TestPlayer& p = *after[s];
        SCOPED_TRACE(s);
        const int effect = seats[s].effectIndex;
        // Compares addresses: asking for the same effect index has to return the same template
        // each time.
        EXPECT_EQ(p.effectDeath, framework::EffectTemplates::template_EffectDatas(shop, effect));
        ASSERT_NE(p.effectMove, nullptr);
        EXPECT_EQ(p.effectMove->gameObject().name(), "Trail " + shop.effectDatas[effect].nameEffect);
        EXPECT_EQ(p.effectMove->gameObject().parent(), &p.effectHolder->gameObject());
        // Matters most for seat 2, whose effect changed from 1 to 3: the old trail must not stay
        // active beside the new one.
        EXPECT_EQ(ActiveTrails(p), 1);
        if (s == 2) {
            EXPECT_EQ(HeadColor(p), gm().GetColorPlayer(2));
            EXPECT_NE(HeadColor(p), heads[2]);
            EXPECT_TRUE(p.hat->gameObject().activeSelf());
            EXPECT_EQ(p.hat->sprite, graphics.atlas().Find("hat_17"));
            // The hat's tint depends on the seat's colour index as well as the hat. It must match
            // the look for colour 7, and differ from the look for colour 0 checked next.
            EXPECT_EQ(p.hat->color,
                      framework::ShopLooks::spriteHats(scene(), shop, 7, 17 + HatAnchors::HAT_COUNT).color);
            EXPECT_NE(p.hat->color,
                      framework::ShopLooks::spriteHats(scene(), shop, 0, 17 + HatAnchors::HAT_COUNT).color);
        } else {
            EXPECT_EQ(HeadColor(p), heads[s]);
            EXPECT_FALSE(p.hat->gameObject().activeSelf()) << "hat index -1 shows no hat";
        }
    }
}

TEST_F(PlayerBaseTest, DressingTwiceKeepsOneTrail) {
    std::vector<TestPlayer*> players = TakePlayers();
    // With the dressing done in TakePlayers, seat 0 is dressed three times in all and must still
    // have one active trail.
    players[0]->UpdatePlayer(0);
    players[0]->UpdatePlayer(0);
    EXPECT_EQ(ActiveTrails(*players[0]), 1);
}

TEST(HatAnchorsTest, AnchorTable) {
    struct Case {
        int hat;
        glm::vec3 anchor;
    };
    // Most hats are shifted only up or down; hat 17 also moves sideways. Index 25 and -1 both give
    // a zero anchor.
    const Case cases[] = {{0, {0, 65, 0}},   {13, {0, 65, 0}}, {3, {0, 20, 0}},  {9, {0, 30, 0}},
                          {24, {0, 50, 0}},  {15, {0, 10, 0}}, {22, {0, 10, 0}}, {17, {25, 50, 0}},
                          {20, {0, -20, 0}}, {25, {0, 0, 0}},  {-1, {0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(HatAnchors::GetPosLocalHat(c.hat), c.anchor) << "hat " << c.hat;
}

TEST_F(PlayerBaseTest, HatSitsAtItsAnchorOverTwoHundred) {
    std::vector<core::JsonPlayerData> seats = gm().ListJsonPlayerData();
    seats[0].hatIndex = 17;
    seats[1].hatIndex = 20;
    gm().SetListJsonPlayerData(seats);
    std::vector<TestPlayer*> players = TakePlayers();
    // The anchor table divided by 200: hat 17 has (25, 50), which gives (0.125, 0.25), and hat 20
    // has (0, -20), which gives (0, -0.1).
    EXPECT_EQ(players[0]->hat->transform().localPosition(), glm::vec2(0.125f, 0.25f)) << "right of centre";
    EXPECT_EQ(players[1]->hat->transform().localPosition(), glm::vec2(0.0f, -0.1f)) << "below the anchor";
}

TEST_F(PlayerBaseTest, TabAndJoystickDoNothingOnceWon) {
    TestPlayer& p = *TakePlayers()[0];
    p.Tab();
    // One joystick call reaches both Move overloads, the plain one counted in moves and the one
    // with a direction kept in dirs.
    p.Joystick({1, 0, 0});
    EXPECT_EQ(p.shoots, 1);
    EXPECT_EQ(p.moves, 1);
    EXPECT_EQ(p.dirs.size(), 1u);
    (*gameStates).SetPlayState(core::PlayState::Win);
    // The play state is now Win, so the same two calls must leave all three records as they were.
    p.Tab();
    p.Joystick({1, 0, 0});
    EXPECT_EQ(p.shoots, 1);
    EXPECT_EQ(p.moves, 1);
    EXPECT_EQ(p.dirs.size(), 1u);
}

TEST_F(PlayerBaseTest, DeathSpawnsTheSeatsEffectWhereThePlayerStands) {
    TestPlayer& p = *TakePlayers()[1];
    ASSERT_NE(p.effectDeath, nullptr);
    // TakePlayers put seat 1 at x = 2, so moving it shows that the burst uses the position at
    // death and not the one at dressing.
    p.transform().SetPosition({3.0f, -1.5f});
    // Dressing the seat made its bursts ahead (one per seat): a death makes none.
    const std::size_t made = pool->CountOf(*p.effectDeath);
    EXPECT_GE(made, 1u);
    p.OnDeath();
    // An unchanged count means OnDeath took an idle burst from the pool and did not build one in
    // the middle of play.
    ASSERT_EQ(pool->CountOf(*p.effectDeath), made);
    engine::GameObject* fx = scene().Find(p.effectDeath->name);
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().position(), glm::vec2(3.0f, -1.5f));
    EXPECT_EQ(fx->transform().rotation(), 0.0f);
    RunSeconds(2.0f);
    EXPECT_FALSE(fx->activeSelf()) << "the burst hides itself when done";
    // The first burst has switched itself off by now, so the second death can wake the same object
    // again.
    p.OnDeath();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(pool->CountOf(*p.effectDeath), made) << "and is reused";
}

TEST(DataPlayerTest, RefreshRevivalAndUseItem) {
    framework::DataPlayer d;
    // Score and shield are set away from their fresh values, so that Refresh has something to
    // clear.
    d.score = 5;
    d.isShield = true;
    d.Refresh();
    EXPECT_EQ(d.score, 0);
    EXPECT_EQ(d.health, 50);
    EXPECT_EQ(d.numberKey, 30);
    EXPECT_EQ(d.numberCup, 0);
    EXPECT_FALSE(d.isShield);
    ASSERT_EQ(d.items.size(), 8u);
    for (int j = 0; j < 8; ++j) {
        // Items are stored in enum order, so a type's value doubles as its index in the list.
        EXPECT_EQ(d.items[j].type, framework::AdventureItemType(j));
        EXPECT_EQ(d.items[j].numberItem, 0);
    }
    d.health = 3;
    d.Revival();
    EXPECT_EQ(d.health, 50);
    for (int j = 0; j < 8; ++j) {
        // Shield and stock are set again on each round because UseItem changes both: the shield
        // ends and the count goes from 2 to 1, whichever item is used.
        d.isShield = true;
        d.items[j].numberItem = 2;
        d.UseItem(framework::AdventureItemType(j));
        EXPECT_FALSE(d.isShield) << "using item " << j << " ends the shield";
        EXPECT_EQ(d.items[j].numberItem, 1);
    }
}

TEST_F(PlayerBaseTest, AnimationIsNotRestartedWhenAskedAgain) {
    TestPlayer& p = *TakePlayers()[0];
    framework::PlayerAnimController& anim = *p.parts.anim;
    Figure& f = *p.parts.figure;
    int ended = 0;
    anim.PlayState(framework::SkeletonState::move, [&] { ++ended; });
    // Taken after the first PlayState, so any rise in the count later means that the animation was
    // set again.
    const int sets = f.animationSets();
    RunFrames(30);
    const float t = f.animationTime();
    EXPECT_GT(t, 0.4f);
    // Asking for the running state again must change nothing: the same number of sets, the same
    // time and no end callback, although this call passes none of its own.
    anim.PlayState(framework::SkeletonState::move);
    EXPECT_EQ(f.animationSets(), sets);
    EXPECT_FLOAT_EQ(f.animationTime(), t);
    EXPECT_EQ(ended, 0);
    // A different state does replace the entry, and the callback given with the move animation
    // fires at that point, once.
    anim.PlayState(framework::SkeletonState::attack);
    EXPECT_EQ(f.animationName(), "attack");
    EXPECT_EQ(ended, 1) << "the replaced entry reports its end";
}

TEST_F(PlayerBaseTest, PartSwapsKeepTheOtherPartsAndSkipWhatTheTemplateLacks) {
    engine::GameObject& o = scene().CreateObject("Tank Player");
    framework::CharacterOptions options;
    options.tank = true;
    framework::CharacterParts c = framework::BuildCharacter(o, options);
    const int tank = c.figure->FindSlotIndex("tank");
    const int head = c.figure->FindSlotIndex("head");
    const int face = c.figure->FindSlotIndex("mat");
    const engine::Color green = framework::ShopLooks::ColorOf(gm().shopData, 4);
    const engine::Sprite* other = graphics.atlas().Find("fig_car");
    // The tank is swapped before the body colour is applied, so the checks below show that Apply
    // leaves a slot it has no part for as it was.
    c.mixAndMatch->ApplyTank(other, green);
    c.mixAndMatch->Apply(framework::ShopLooks::bodyDatas(scene(), gm().shopData, 4));
    EXPECT_EQ(c.figure->CurrentAttachment(tank)->sprite, other)
        << "the tank stays when the colour is applied";
    EXPECT_EQ(c.figure->CurrentAttachment(tank)->color, green);
    EXPECT_EQ(c.figure->CurrentAttachment(head)->color, green);
    EXPECT_EQ(c.figure->CurrentAttachment(face)->sprite, graphics.atlas().Find("fig_face"));
    EXPECT_TRUE(c.figure->slots()[tank].renderer->enabled());

    // With a key that matches no part, ApplyCar must leave the car slot empty and not disturb the
    // tank, even though both calls are given the same sprite.
    c.mixAndMatch->carKey = "no such part";
    c.mixAndMatch->ApplyCar(other);
    EXPECT_EQ(c.figure->CurrentAttachment(c.figure->FindSlotIndex("car")), nullptr) << "the car is not shown";
    EXPECT_EQ(c.figure->CurrentAttachment(tank)->sprite, other);
}

}  // namespace
}  // namespace framework_tests
