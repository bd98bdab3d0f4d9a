#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <optional>
#include <string>
#include <vector>

#include "adventure/AdventureFixture.h"
#include "adventure/AdventureItems.h"
#include "adventure/AdventurePathFollow.h"
#include "adventure/HeldWeapon.h"
#include "adventure/UIAdventure.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace adventure_tests {
namespace {

using adventure::AdventurePlayerState;
using T = framework::AdventureItemType;
using glm::vec2;

// Seat 0 (a person) holds the item on its move; the other pawns stand where a case puts them,
// relative to seat 0, which faces up the screen.
class ItemsTest : public AdventureFixture {
protected:
    void SetUp() override {
        AdventureFixture::SetUp();
        Fresh();
    }
    // A new adventure on board 0, one person; the pawns gather round the box nearest the middle.
    void Fresh() {
        StartBoard(0, core::TypeNumberPlayer::One);
        origin = BoxAt(NearestBox({0.0f, 0.0f}));
    }
    adventure::AdventureItems& items() { return *adv().items; }
    void Place(int seat, vec2 offset) {
        pawn(seat).transform().SetPosition(origin + offset);
        pawn(seat).transform().SetRotation(0.0f);
    }
    vec2 At(int seat) { return pawn(seat).transform().position(); }
    int& Count(int seat, T t) { return pawn(seat).dataPlayer.items[static_cast<std::size_t>(t)].numberItem; }
    // Gives `seat` its move, as the step die does.
    void GiveTurn(int seat, int steps = 5) {
        adv().listSorted = {seat, (seat + 1) % 4, (seat + 2) % 4, (seat + 3) % 4};
        adv().currentPlayer = 0;
        adv().currentAdventurePlayer = &pawn(seat);
        adv().isAllowUseItem = true;
        adv().UpdateDiceValueOfCurrentPlayer(steps);
    }
    // Uses `t` from seat 0's panel; placed items are dropped at `marker` (relative), aimed ones
    // fire straight ahead; then the pieces fly for `flight` seconds.
    void Use(T t, vec2 marker, float flight) {
        Count(0, t) += 1;
        pawn(0).UpdateInfo();
        Press(fmt::format("ItemSelect:0:{}", Name(t)));
        if (items().TargetShown()) items().MoveTarget(origin + marker);
        Tap();
        Step(flight);
    }
    // A short tap of seat 0's stick, as a person fires.
    void Tap() {
        sticks[0] = [] { return vec2(0.0f, 0.2f); };
        Step(0.1f);
        sticks[0] = [] { return vec2(0.0f); };
        Step(1.0f / 60.0f);
        sticks[0] = nullptr;
    }
    static std::string Name(T t) {
        static const char* const NAMES[] = {"Bomb",       "HealthRestore", "ShortGun",   "Magnet",
                                            "SwapPortal", "Shield",        "ToxicSmoke", "Rocket"};
        return NAMES[static_cast<int>(t)];
    }
    vec2 origin{0.0f};
};

// Each item used by seat 0 on pawns standing around it: what every seat holds afterwards.
TEST_F(ItemsTest, EachItemActsOnThePawnsAroundIt) {
    struct Seat {
        vec2 offset;
        int health = 50, keys = 30;
    };
    struct Case {
        const char* what;
        T item;
        std::array<Seat, 4> before;  // seat 0's offset is ignored
        vec2 marker;                 // placed items only
        float flight;
        std::array<int, 4> health, keys;
        int userItemsGained = 0;
    };
    const Case cases[] = {
        {"health pack, capped at the start value",
         T::HealthRestore,
         {{{{}, 40}, {{0, -4}}, {{4, 0}}, {{-4, 0}}}},
         {},
         0.1f,
         {50, 50, 50, 50},
         {30, 30, 30, 30}},
        {"rocket: the first pawn ahead and its neighbour, not the one out of the blast",
         T::Rocket,
         {{{}, {{0, 4}}, {{0.6f, 4.3f}}, {{3, 4}}}},
         {},
         3.0f,
         {50, 30, 30, 50},
         {30, 30, 30, 30}},
        {"bomber plane on the marker, the user far away",
         T::Bomb,
         {{{}, {{4, 0}}, {{4.5f, 0.3f}}, {{-4, 0}}}},
         {4, 0},
         8.0f,
         {50, 40, 40, 50},
         {30, 25, 25, 30}},
        {"magnet: everyone in the cone, 10 keys or all of fewer, one item each",
         T::Magnet,
         {{{}, {{0, 1.5f}, 50, 7}, {{0.3f, 1.8f}, 50, 25}, {{0, -1.5f}}}},
         {},
         0.1f,
         {50, 50, 50, 50},
         {47, 0, 15, 30},
         1},
        {"a placed item on no pawn is spent for nothing",
         T::ToxicSmoke,
         {{{}, {{3, 3}}, {{-3, 3}}, {{0, -3}}}},
         {0, 3},
         0.1f,
         {50, 50, 50, 50},
         {30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        for (int s = 1; s < 4; ++s) Place(s, c.before[static_cast<std::size_t>(s)].offset);
        Place(0, {0, 0});
        for (int s = 0; s < 4; ++s) {
            pawn(s).dataPlayer.health = c.before[static_cast<std::size_t>(s)].health;
            pawn(s).dataPlayer.numberKey = c.before[static_cast<std::size_t>(s)].keys;
        }
        Count(1, T::Bomb) = 1;  // what a magnet can take
        GiveTurn(0);
        Use(c.item, c.marker, c.flight);
        for (int s = 0; s < 4; ++s) {
            EXPECT_EQ(pawn(s).dataPlayer.health, c.health[static_cast<std::size_t>(s)]) << "seat " << s;
            EXPECT_EQ(pawn(s).dataPlayer.numberKey, c.keys[static_cast<std::size_t>(s)]) << "seat " << s;
        }
        EXPECT_EQ(Count(0, c.item), 0) << "one used";
        int gained = 0;
        for (const auto& it : pawn(0).dataPlayer.items) gained += it.numberItem;
        EXPECT_EQ(gained, c.userItemsGained);
        EXPECT_EQ(Count(1, T::Bomb), c.item == T::Magnet ? 0 : 1);
        EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Normal) << "the move goes on";
        EXPECT_FALSE(items().Busy());
    }
}

// Shotgun pellets fly a short way in a fan: a pawn just ahead is hit (3 health and 3 keys a
// pellet, the middle one at least), a pawn behind or far ahead is not.
TEST_F(ItemsTest, TheShotgunHitsWhatIsJustAheadInItsFan) {
    Place(1, {0, 1.2f});
    Place(2, {0, -1.2f});
    Place(3, {0, 4.0f});
    Place(0, {0, 0});
    GiveTurn(0);
    Use(T::ShortGun, {}, 1.0f);
    const int lost = 50 - pawn(1).dataPlayer.health;
    EXPECT_GE(lost, 3);
    EXPECT_EQ(lost % 3, 0);
    EXPECT_EQ(pawn(1).dataPlayer.numberKey, 30 - lost);
    EXPECT_EQ(pawn(2).dataPlayer.health, 50);
    EXPECT_EQ(pawn(3).dataPlayer.health, 50);
    EXPECT_EQ(pawn(0).dataPlayer.health, 50);
}

// A shield takes the whole of one hit of each attacking item and is gone; a magnet ignores it.
TEST_F(ItemsTest, AShieldAbsorbsOneHitOfEachAttackingItem) {
    struct Case {
        T item;
        vec2 offset, marker;
        float flight;
        int keysAfter;
        bool shieldAfter;
    };
    const Case cases[] = {
        {T::ShortGun, {0, 1.2f}, {}, 1.0f, 30, false},
        {T::Rocket, {0, 4}, {}, 3.0f, 30, false},
        {T::Bomb, {4, 0}, {4, 0}, 8.0f, 30, false},
        {T::Magnet, {0, 1.5f}, {}, 0.1f, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.item));
        Fresh();
        Place(1, c.offset);
        for (int s = 2; s < 4; ++s) Place(s, {-6.0f, static_cast<float>(s)});
        Place(0, {0, 0});
        pawn(1).SetIsShield(true);
        GiveTurn(0);
        Use(c.item, c.marker, c.flight);
        EXPECT_EQ(pawn(1).dataPlayer.health, 50);
        EXPECT_EQ(pawn(1).dataPlayer.numberKey, c.keysAfter);
        EXPECT_EQ(pawn(1).IsShield(), c.shieldAfter);
    }
    Fresh();
    // A poison dose is absorbed too, and still counts as one of the three.
    adventure::AdventurePlayer& p = pawn(2);
    p.SetIsToxicSmoke(true);
    p.SetIsShield(true);
    p.ActivePlayer(0);
    EXPECT_EQ(p.dataPlayer.health, 50);
    EXPECT_FALSE(p.IsShield());
    EXPECT_EQ(p.numberToxicSmokeExcuted, 1);
}

// Poison smoke placed on a pawn: a dose (5 health, 3 keys, keys never below 0) at the start of
// each of its next three turns, then it wears off.
TEST_F(ItemsTest, PoisonSmokeHurtsForThreeTurnsThenWearsOff) {
    Place(2, {2.5f, 0});
    Place(1, {-6, 0});
    Place(3, {-6, 2});
    Place(0, {0, 0});
    pawn(2).dataPlayer.numberKey = 5;
    GiveTurn(0);
    Use(T::ToxicSmoke, {2.5f, 0}, 0.1f);
    adventure::AdventurePlayer& p = pawn(2);
    ASSERT_TRUE(p.IsToxicSmoke());
    EXPECT_EQ(p.dataPlayer.health, 50) << "nothing before its own turn";
    const int health[] = {45, 40, 35, 35};
    const int keys[] = {2, 0, 0, 0};
    for (int turn = 0; turn < 4; ++turn) {
        p.ActivePlayer(0);
        p.SetState(AdventurePlayerState::Idle);
        EXPECT_EQ(p.dataPlayer.health, health[turn]) << turn;
        EXPECT_EQ(p.dataPlayer.numberKey, keys[turn]) << turn;
        EXPECT_EQ(p.IsToxicSmoke(), turn < 2) << turn;
    }
}

// The swap portal trades places with the pawn under the marker; the swapped computer pawn walks
// back to its route from its new place.
TEST_F(ItemsTest, TheSwapPortalTradesPlacesWithThePawnUnderTheMarker) {
    // Seat 3 on a box a few steps away, so both pawns stand on the paths.
    vec2 there{0.0f};
    for (std::size_t i = 0; i < adv().Map().boxes.size(); ++i) {
        const vec2 b = BoxAt(static_cast<int>(i)) - origin;
        if (glm::length(b) > 2.5f && glm::length(b) < 5.0f) there = b;
    }
    ASSERT_GT(glm::length(there), 0.0f);
    Place(3, there);
    Place(1, {-6, 0});
    Place(2, {-6, 2});
    Place(0, {0, 0});
    const vec2 mine = At(0), theirs = At(3);
    GiveTurn(0);
    Use(T::SwapPortal, there + vec2(0.2f, 0.1f), 0.1f);
    EXPECT_LT(glm::distance(At(3), mine), 1e-3f);
    EXPECT_LT(glm::distance(At(0), theirs), 0.2f) << "the user stands where seat 3 stood";
    EXPECT_FALSE(pawn(3).isAllowMovePath);
    EXPECT_LT(glm::distance(pawn(3).target, pawn(3).pathFollow->path()->ClosestPoint(mine)), 1e-3f);
}

// Health at zero: the pawn revives at the nearest revive point with full health and keeps its
// keys; a pawn that falls to its own bomb during its move loses the rest of it.
TEST_F(ItemsTest, HealthAtZeroRevivesAndEndsTheFallenPawnsMove) {
    Place(1, {0, 4});
    Place(2, {-6, 0});
    Place(3, {-6, 2});
    Place(0, {0, 0});
    pawn(1).dataPlayer.health = 15;
    const vec2 revive = adv().RevivePlayer(At(1));
    GiveTurn(0);
    Use(T::Rocket, {}, 3.0f);
    EXPECT_EQ(pawn(1).dataPlayer.health, 50);
    EXPECT_EQ(pawn(1).dataPlayer.numberKey, 30);
    EXPECT_LT(glm::distance(At(1), revive), 1e-3f);
    EXPECT_EQ(pawn(1).deaths, 1);

    Fresh();
    Place(1, {-6, 0});
    Place(2, {-6, 2});
    Place(3, {-6, 4});
    Place(0, {0, 0});
    pawn(0).dataPlayer.health = 5;
    GiveTurn(0);
    ASSERT_EQ(adv().currentPlayer, 0);
    Use(T::Bomb, {0, 0}, 8.0f);
    EXPECT_EQ(pawn(0).deaths, 1);
    EXPECT_EQ(pawn(0).dataPlayer.health, 50);
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Idle);
    EXPECT_EQ(adv().currentPlayer, 1) << "the turn passed";
}

// The panel's items are pressable only on the person's own move, once a turn; the stick held
// slides the marker, a tap drops it; the danger warning shows while the plane flies in.
TEST_F(ItemsTest, ItemsAreUsedFromThePanelOnTheSeatsOwnMove) {
    Place(1, {6, 0});
    Place(2, {-6, 0});
    Place(3, {-6, 2});
    Place(0, {0, 0});
    Count(0, T::Bomb) = 1;
    Count(0, T::Shield) = 1;
    Count(1, T::Shield) = 1;
    pawn(0).UpdateInfo();
    Step(0.05f);
    EXPECT_FALSE(ui().Press("ItemSelect:0:Bomb")) << "not before the step die";
    GiveTurn(1);
    Step(0.05f);
    EXPECT_FALSE(ui().Press("ItemSelect:1:Shield")) << "a computer seat's panel is not pressable";
    EXPECT_FALSE(ui().Press("ItemSelect:0:Bomb")) << "nor another seat's on its turn";
    adv().currentAdventurePlayer->SetState(AdventurePlayerState::Idle);
    GiveTurn(0);
    Step(0.05f);
    EXPECT_FALSE(ui().Press("ItemSelect:0:Rocket")) << "an item it does not hold";
    Press("ItemSelect:0:Bomb");
    ASSERT_TRUE(items().TargetShown());
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::UsingItem);
    EXPECT_FALSE(ui().Press("ItemSelect:0:Shield")) << "one item a turn";
    const vec2 start = items().TargetPosition();
    sticks[0] = [] { return vec2(1.0f, 0.0f); };
    Step(0.75f);
    sticks[0] = [] { return vec2(0.0f); };
    Step(0.05f);
    EXPECT_GT(items().TargetPosition().x - start.x, 1.0f) << "a held stick slides the marker";
    EXPECT_TRUE(items().TargetShown()) << "a long press does not drop it";
    Tap();
    EXPECT_FALSE(items().TargetShown());
    EXPECT_TRUE(adv().uIAdventure->IsShowDangerText());
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Idle) << "waits while the plane flies";
    EXPECT_TRUE(StepUntil([&] { return !adv().uIAdventure->IsShowDangerText(); }, 6.0f));
    EXPECT_TRUE(StepUntil([&] { return !items().Busy(); }, 3.0f));
    EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Normal) << "walks on after the blast";
    EXPECT_EQ(Count(0, T::Shield), 1);
}

// An item taken in hand but not fired goes back: its chip reads CANCEL meanwhile, and the turn's
// item is still to use (the placed marker and the aimed weapon alike).
TEST_F(ItemsTest, AnItemInHandCanBePutAwayUnused) {
    for (T t : {T::Bomb, T::Rocket}) {
        SCOPED_TRACE(Name(t));
        Fresh();
        Place(1, {6, 0});
        Place(0, {0, 0});
        Count(0, t) = 1;
        pawn(0).UpdateInfo();
        GiveTurn(0);
        Step(0.05f);
        const std::string chip = fmt::format("ItemSelect:0:{}", Name(t));
        const engine::Text& label = *adv()
                                         .uIAdventure->infoPlayers[0]
                                         .adventureItemSelects[static_cast<std::size_t>(t)]
                                         .numberItemTxt;
        Press(chip);
        ASSERT_EQ(pawn(0).State(), AdventurePlayerState::UsingItem);
        Step(0.05f);
        EXPECT_EQ(label.text, "CANCEL");
        Press(chip);
        EXPECT_EQ(pawn(0).State(), AdventurePlayerState::Normal);
        EXPECT_FALSE(items().TargetShown());
        EXPECT_FALSE(pawn(0).rocket && pawn(0).rocket->gameObject().activeSelf());
        EXPECT_EQ(Count(0, t), 1) << "kept";
        Step(0.05f);
        EXPECT_NE(label.text, "CANCEL");
        // Still this turn's one item: taken again and fired.
        Press(chip);
        ASSERT_EQ(pawn(0).State(), AdventurePlayerState::UsingItem);
        Tap();
        EXPECT_EQ(Count(0, t), 0);
        EXPECT_TRUE(StepUntil([&] { return !items().Busy(); }, 8.0f));
    }
}

// The computer seats' rule: heal when low, shield when threatened, go for the leader, shoot or
// rob whoever is in reach, swap toward the chest with the keys for a cup.
TEST_F(ItemsTest, ComputerSeatsPickTheirItemBySimpleRules) {
    struct Case {
        const char* what;
        std::vector<T> held;
        int health = 50, keys = 30;
        vec2 leaderOffset{6, 0};
        std::vector<T> othersHold;
        bool chest = false;
        std::optional<T> used;
        int target = -1;
    };
    const Case cases[] = {
        {"heals when low", {T::HealthRestore, T::Bomb}, 20, 30, {6, 0}, {}, false, T::HealthRestore},
        {"keeps the pack while it would be wasted", {T::HealthRestore}, 40, 30, {6, 0}, {}, false, {}},
        {"shields against a seat that holds a weapon",
         {T::Shield},
         50,
         30,
         {6, 0},
         {T::Rocket},
         false,
         T::Shield},
        {"no shield without a threat", {T::Shield}, 50, 30, {6, 0}, {T::HealthRestore}, false, {}},
        {"bombs the leader", {T::Bomb}, 50, 30, {6, 0}, {}, false, T::Bomb, 3},
        {"never bombs the leader at its own feet", {T::Bomb}, 50, 30, {0.5f, 0}, {}, false, {}},
        {"shoots the leader in reach", {T::ShortGun}, 50, 30, {1.0f, 0}, {}, false, T::ShortGun, 3},
        {"no shot out of reach", {T::ShortGun}, 50, 30, {6, 0}, {}, false, {}},
        {"a rocket across the board", {T::Rocket}, 50, 30, {6, 0}, {}, false, T::Rocket, 3},
        {"swaps to the chest with the keys for a cup",
         {T::SwapPortal},
         50,
         55,
         {6, 0},
         {},
         true,
         T::SwapPortal,
         3},
        {"no swap without the keys", {T::SwapPortal}, 50, 20, {6, 0}, {}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        adventure::AdventurePlayer& user = pawn(1);
        Place(1, {0, 0});
        Place(0, {-8, 3});
        Place(2, {-8, -3});
        Place(3, c.leaderOffset);
        for (int s = 0; s < 4; ++s) {
            for (auto& it : pawn(s).dataPlayer.items) it.numberItem = 0;
            pawn(s).dataPlayer.numberKey = 10;
            pawn(s).dataPlayer.health = 50;
        }
        pawn(3).dataPlayer.numberKey = 40;  // the leader
        user.dataPlayer.health = c.health;
        user.dataPlayer.numberKey = c.keys;
        for (T t : c.held) Count(1, t) = 1;
        for (T t : c.othersHold) Count(2, t) = 1;
        const std::optional<vec2> chest = c.chest ? std::optional<vec2>(At(3)) : std::nullopt;
        const auto plan = adventure::ChooseComputerItem(adv().players, user, chest, 50);
        ASSERT_EQ(plan.has_value(), c.used.has_value());
        if (!plan) continue;
        EXPECT_EQ(plan->type, *c.used);
        EXPECT_EQ(plan->target, c.target >= 0 ? &pawn(c.target) : nullptr);
    }
}

// A computer seat uses its item during its own move through the same board calls, aiming first.
TEST_F(ItemsTest, AComputerSeatAimsAndFiresDuringItsMove) {
    Place(2, {-3, 0});
    Place(3, {-8, 4});
    Place(0, {-8, -4});
    Place(1, {0, 0});
    Count(1, T::Rocket) = 1;
    pawn(2).dataPlayer.numberKey = 45;
    GiveTurn(1, 10);
    EXPECT_TRUE(StepUntil([&] { return Count(1, T::Rocket) == 0; }, 4.0f));
    EXPECT_TRUE(StepUntil([&] { return !items().Busy(); }, 4.0f));
    EXPECT_EQ(pawn(2).dataPlayer.health, 30) << "the rocket went where it aimed";
    EXPECT_NE(pawn(1).State(), AdventurePlayerState::UsingItem);
}

}  // namespace
}  // namespace adventure_tests

namespace adventure_tests {
namespace {

// Three computer seats holding every item play their turns: they use items and the round goes
// on to the person's turn (no plane, marker or aim ever holds the board up).
TEST_F(ItemsTest, ComputerTurnsWithEveryItemInHandStillPassTheTurn) {
    int before = 0;
    for (int s = 1; s < 4; ++s)
        for (auto& it : pawn(s).dataPlayer.items) before += (it.numberItem = 1);
    adv().listSorted = {1, 2, 3, 0};
    adv().currentPlayer = -1;
    adv().ActiveNextPlayer();
    ASSERT_TRUE(StepUntil([&] { return adv().CurrentSeat() == 0; }, 180.0f));
    int after = 0;
    for (int s = 1; s < 4; ++s)
        for (const auto& it : pawn(s).dataPlayer.items) after += it.numberItem;
    EXPECT_LE(after, before - 3) << "each computer seat used an item on its move";
    for (int s = 1; s < 4; ++s) EXPECT_EQ(pawn(s).State(), AdventurePlayerState::Idle) << s;
}

}  // namespace
}  // namespace adventure_tests
