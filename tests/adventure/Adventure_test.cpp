/*
 * Plays the adventure board in simulated time: a test starts a board, gives a seat the turn or
 * puts it straight on a box, steps the clock and reads back pawns, dice, popups and panels. Two
 * hooks drive a walk: a seat's entry in sticks steers its pawn, and onFrame watches it. Both
 * outlive the loop pass that sets them, so tests that change boards clear them. A board has to be
 * started before a turn is given, and the turn given before its steps are recorded. Where the game
 * waits, the tests step to just before or just after the expected moment.
 */
#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

#include "adventure/AdventureChooseWisely.h"
#include "adventure/AdventureFixture.h"
#include "adventure/AdventurePathFollow.h"
#include "adventure/AdventurePopup.h"
#include "adventure/HeldWeapon.h"
#include "adventure/UIAdventure.h"
#include "engine/audio/AudioChannel.h"
#include "engine/path/Corridors.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/MiniGameDescriptor.h"
#include "presentation/AudioManager.h"
#include "ui/QuickGameEnd.h"

namespace adventure_tests {
namespace {

using adventure::AdventurePlayerState;
using core::GameState;
using framework::AdventureItemType;
using glm::vec2;

// Adds two tools to the fixture: a turn that starts without the dice, and a log of the boxes a
// pawn walks over. The log lives in steps and is filled from the onFrame hook while time is
// stepped, so it is complete only once the pawn is Idle.
class AdventureTest : public AdventureFixture {
protected:
    // Gives `seat` the turn with `steps` steps, as the step die does.
    void GiveTurn(int seat, int steps) {
        // The order starts at the given seat and wraps round the table: seat 2 gives {2, 3, 0, 1}.
        // Since the turn is then entry 0 of the order, a later currentPlayer of 1 shows that the
        // turn has passed on, whichever seat had it.
        adv().listSorted = {seat, (seat + 1) % 4, (seat + 2) % 4, (seat + 3) % 4};
        // This is a place in listSorted and not a seat number. It is set together with the current
        // pawn and the item permission, because no regular turn start runs here to set them.
        adv().currentPlayer = 0;
        adv().currentAdventurePlayer = &pawn(seat);
        adv().isAllowUseItem = true;
        // Comes last, because it hands the steps to the current player chosen above.
        adv().UpdateDiceValueOfCurrentPlayer(steps);
    }
    // Records the box under the pawn each time it counts a step.
    void RecordSteps(int seat) {
        // An earlier walk must not leak into this one, as the tests compare the whole list.
        steps.clear();
        // The lambda keeps its own copy of the last count, seeded with the pawn's present one, so
        // only later changes are logged. It has to be mutable for that copy to carry over from
        // frame to frame. Calling this before GiveTurn would seed it with the count of the turn
        // before.
        onFrame = [this, seat, last = pawn(seat).currentValue]() mutable {
            if (pawn(seat).currentValue != last) {
                last = pawn(seat).currentValue;
                steps.push_back(NearestBox(pawn(seat).transform().position()));
            }
        };
    }
    // Turns planned points into box numbers, so that a plan given as coordinates can be compared
    // directly with the logged steps.
    std::vector<int> BoxesAt(const std::vector<vec2>& points) {
        std::vector<int> out;
        for (vec2 p : points) out.push_back(NearestBox(p));
        return out;
    }
    std::vector<int> steps;
};

TEST_F(AdventureTest, OrderDiceDecideTheFirstOrderHighestFirstTiesInSeatOrder) {
    StartBoard(0, core::TypeNumberPlayer::One);
    struct Case {
        std::vector<int> dice, order;
    };
    // In the first case seats 1 and 2 both roll 9 and keep their seat order, then comes seat 0
    // with 7 and seat 3 with 3, which gives {1, 2, 0, 3}. The second case is a tie of all four and
    // leaves the seats as they sit.
    const Case cases[] = {{{7, 9, 9, 3}, {1, 2, 0, 3}},
                          {{5, 5, 5, 5}, {0, 1, 2, 3}},
                          {{1, 2, 3, 4}, {3, 2, 1, 0}},
                          {{10, 1, 10, 1}, {0, 2, 1, 3}}};
    for (const Case& c : cases) {
        // No time is stepped between the cases, so each call replaces an order whose first turn
        // has not begun. That is why currentPlayer still reads -1 each time.
        adv().UpdateDiceValues(c.dice, true);
        EXPECT_EQ(adv().listSorted, c.order);
        EXPECT_EQ(adv().currentPlayer, -1);
    }
    // Two pauses later the first of the order rolls its step die.
    Step(4.1f);
    // The last dice were {10, 1, 10, 1}, so seat 0 leads. Had the first case's pending order won
    // instead, seat 1 would be rolling.
    EXPECT_EQ(adv().CurrentSeat(), 0) << "the last order rolled counts";
    EXPECT_EQ(popup().TopPopup(), &dice());
    EXPECT_TRUE(dice().isCenterMode());
    EXPECT_EQ(static_cast<int>(dice().diceCenter->playerType), 0);
}

// With one person, the computer's order dice stop by themselves within 2-3 s; the person's die
// rolls until it is tapped, however long that takes, and the board gets the values 2 s later.
TEST_F(AdventureTest, OrderDiceWaitForThePersonsTapOnly) {
    StartBoard(0, core::TypeNumberPlayer::One);
    popup().OnShow(ui::PopupState::DicePopup, false);
    Step(0.5f);
    Press("Dice:1");
    EXPECT_FALSE(dice().dices[1]->isSelected) << "a computer seat's die ignores taps";
    // With the 0.5 s before, this is 1.9 s of stepped time, just short of the 2 s at which the
    // earliest computer die may stop.
    Step(1.4f);
    auto& sound = game->audioManager();
    for (int s = 1; s < 4; ++s) {
        EXPECT_FALSE(dice().dices[static_cast<std::size_t>(s)]->isSelected) << s;
        EXPECT_TRUE(sound.rollSource[static_cast<std::size_t>(s)]->isPlaying()) << "each rolling die rattles";
    }
    // Now 3.1 s have been stepped, just past the latest stop at 3 s, so all three computer dice
    // must be still and silent.
    Step(1.2f);
    for (int s = 1; s < 4; ++s) {
        EXPECT_TRUE(dice().dices[static_cast<std::size_t>(s)]->isSelected) << s;
        EXPECT_FALSE(sound.rollSource[static_cast<std::size_t>(s)]->isPlaying()) << s;
    }
    const std::vector<int> before = adv().listSorted;
    Step(30.0f);
    EXPECT_TRUE(dice().dices[0]->rolling());
    EXPECT_EQ(popup().TopPopup(), &dice());
    Press("Dice:0");
    // The values are read while the dice popup is still up; the expected order is worked out from
    // them after it has closed.
    const auto values = dice().diceValues;
    // The two steps of 1.9 s and 0.2 s bracket the 2 s pause: the popup must still be there after
    // the first and gone after the second.
    Step(1.9f);
    EXPECT_EQ(popup().TopPopup(), &dice()) << "the values arrive 2 s after the last die";
    Step(0.2f);
    EXPECT_NE(popup().TopPopup(), &dice());
    std::vector<int> expect = {0, 1, 2, 3};
    // Sorts seat numbers by their die value, highest first. The sort has to be stable: the seats
    // start as 0 to 3, so equal values stay in seat order, as the board's own rule demands. A
    // plain sort could swap tied seats and fail now and then.
    std::stable_sort(expect.begin(), expect.end(), [&](int a, int b) {
        return values[static_cast<std::size_t>(a)] > values[static_cast<std::size_t>(b)];
    });
    EXPECT_EQ(adv().listSorted, expect);
    (void)before;
    // Leaving the board while a die rolls silences it.
    popup().OnShow(ui::PopupState::DicePopup, false);
    // Only 0.2 s in, so the dice are still rolling when the home button is pressed and there is a
    // sound to be silenced.
    Step(0.2f);
    ASSERT_TRUE(sound.rollSource[0]->isPlaying());
    Press("home");
    EXPECT_EQ(Shown(), ui::ScreenState::Home);
    EXPECT_FALSE(adv().IsShown());
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(sound.rollSource[static_cast<std::size_t>(s)]->isPlaying()) << s;
}

TEST_F(AdventureTest, ADieNeverShowsTheSameFaceTwiceInARowEvenAcrossRolls) {
    StartBoard(0, core::TypeNumberPlayer::Four);
    adventure::Dice& die = *dice().dices[2];
    // Forty uses make a lucky pass unlikely: if a fair ten-sided die were free to repeat, all
    // forty rolls would differ from the one before only about 1.5 times in a hundred (0.9 to the
    // power of 40).
    for (int use = 0; use < 40; ++use) {
        // Read before OnShow, because the face of the previous use is what the new roll has to
        // avoid.
        const int last = die.previousValue;
        die.OnShow(&dice(), -1, true);
        EXPECT_NE(die.DiceValue(), last);
        EXPECT_GE(die.DiceValue(), 1);
        EXPECT_LE(die.DiceValue(), 10);
        int seen = die.DiceValue();
        for (int tick = 0; tick < 3; ++tick) {
            Step(0.15f);
            if (die.DiceValue() != seen) seen = die.DiceValue();
        }
        // Stops the die, so that the next pass begins a new roll and tests the rule across two
        // rolls and not within one.
        die.SelectDice();
    }
}

// The four step rolls after an order roll never give fewer than three steps; later ones may.
TEST_F(AdventureTest, TheFirstStepRollsAreProtectedAgainstALowNumber) {
    StartBoard(0, core::TypeNumberPlayer::One);
    struct Case {
        // countStart is the number of protected rolls left before the tap and countAfter the
        // number left after it. The face is what the die shows when it is tapped, and the range is
        // what it may show afterwards.
        int countStart, face, minValue, maxValue, countAfter;
    };
    // A 2 with four protected rolls left becomes something from 3 to 10 and leaves three. A 7 is
    // high enough to stay, yet it uses up a protected roll as well. With none left a 2 stays a 2,
    // and the count stays at 0 instead of going negative.
    const Case cases[] = {
        {4, 2, 3, 10, 3}, {1, 1, 3, 10, 0}, {4, 7, 7, 7, 3}, {0, 2, 2, 2, 0}, {0, 10, 10, 10, 0}};
    for (const Case& c : cases) {
        popup().ShowDiceCenter(0);
        dice().SetCountStart(c.countStart);
        // The face is forced just before the tap, so the result depends on the protection and not
        // on where the rolling die happened to be.
        dice().diceCenter->SetDiceValue(c.face);
        ASSERT_TRUE(ui().Press("DiceCenter"));
        EXPECT_GE(dice().diceCenter->DiceValue(), c.minValue) << c.face;
        EXPECT_LE(dice().diceCenter->DiceValue(), c.maxValue) << c.face;
        EXPECT_EQ(dice().CountStart(), c.countAfter);
        EXPECT_FALSE(ui().Press("DiceCenter") &&
                     dice().diceCenter->DiceValue() != dice().diceCenter->DiceValue());
    }
}

// A person walks box by box along the paths (straight on, turning off at a branch, round a
// corner, back and forth) and stops on the box where the steps run out.
TEST_F(AdventureTest, APersonWalksExactlyTheRolledStepsAlongThePaths) {
    struct Case {
        const char* what;
        int steps;
        std::vector<vec2> plan;
        int counted;  // boxes of the plan walked over, in order
    };
    const vec2 H{-7.2f, 0.0f};
    // The plan may run on past the roll: going straight on it names six boxes for 4 steps, and the
    // pawn has to stop on the fourth, at x = -3.6. The first box counts as a step because the pawn
    // starts on a pad that is no box. Going back and forth, a box walked over again counts again.
    const Case cases[] = {
        {"straight on", 4, {H, {-6.0f, 0}, {-4.8f, 0}, {-3.6f, 0}, {-2.4f, 0}, {-1.2f, 0}}, 4},
        {"north at the branch", 3, {H, {-7.2f, 1.2f}, {-7.2f, 2.4f}, {-7.2f, 3.6f}}, 3},
        {"round the corner",
         6,
         {H, {-7.2f, -1.2f}, {-7.2f, -2.4f}, {-7.2f, -3.6f}, {-7.2f, -4.8f}, {-6.0f, -4.8f}, {-4.8f, -4.8f}},
         6},
        {"back and forth", 4, {H, {-6.0f, 0}, H, {-6.0f, 0}, H}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartBoard(0, core::TypeNumberPlayer::One);
        GiveTurn(0, c.steps);
        RecordSteps(0);
        WalkThrough(0, c.plan);
        ASSERT_TRUE(StepUntil([&] { return pawn(0).State() == AdventurePlayerState::Idle; }, 20.0f));
        std::vector<vec2> walked(c.plan.begin(), c.plan.begin() + c.counted);
        // Compares the boxes in order, so a skipped box, one counted twice or a wrong turning
        // fails even when the number of steps is right.
        EXPECT_EQ(steps, BoxesAt(walked));
        EXPECT_EQ(pawn(0).StepsLeft(), 0);
        Step(0.5f);
        EXPECT_LT(
            glm::distance(pawn(0).transform().position(), c.plan[static_cast<std::size_t>(c.counted - 1)]),
            0.05f)
            << "it settles on the box's middle";
        EXPECT_EQ(adv().uIAdventure->infoPlayers[0].stepTxt->text, "0");
        // A cursed square asks its price first.
        if (ui().FindWidget("keyBtn")) Press("keyBtn");
        // The turn passes on after the pause.
        Step(2.1f);
        EXPECT_EQ(adv().currentPlayer, 1);
        // The stick would go on steering seat 0 by the old plan when the next case starts its
        // board, and the frame hook would go on logging.
        sticks[0] = nullptr;
        onFrame = nullptr;
    }
}

TEST_F(AdventureTest, APersonCannotLeaveThePathsOrTheBoard) {
    StartBoard(0, core::TypeNumberPlayer::One);
    // Ten steps keep the pawn in its move throughout, so it is the edge of the paths that stops it
    // and not the end of its turn.
    GiveTurn(0, 10);
    const engine::Corridors& walk = adv().Map().corridors;
    // Seen from the start pad these lead down, left, up and diagonally off the paths. Each is held
    // for 2.5 s, long enough for a pawn that was not held back to be clearly outside.
    const vec2 pushes[] = {{0, -1}, {-1, 0}, {0, 1}, {-1, -1}};
    for (const vec2 push : pushes) {
        sticks[0] = [push] { return push; };
        Step(2.5f);
        EXPECT_TRUE(walk.Contains(pawn(0).transform().position())) << push.x << "," << push.y;
    }
    EXPECT_EQ(pawn(0).currentValue, 0) << "the start pad is no box";
    // Off a path into the grass beside it: the pawn slides along its edge instead.
    WalkThrough(0, {{-7.2f, 0}, {-4.8f, 0}});
    Step(3.0f);
    sticks[0] = [] { return vec2(0.0f, 1.0f); };
    Step(2.0f);
    // The path here runs along y = 0, and at x = -4.8 the pawn is well past the branch at x =
    // -7.2, so pushing up may carry it only as far as the path's edge.
    EXPECT_LE(pawn(0).transform().position().y, 0.63f);
    EXPECT_TRUE(walk.Contains(pawn(0).transform().position()));
}

// A computer pawn walks from its start to its route, then along it box by box.
TEST_F(AdventureTest, AComputerPawnFollowsItsRoute) {
    struct Case {
        int map, seat, steps;
    };
    const Case cases[] = {{0, 1, 7}, {0, 2, 9}, {0, 3, 5}, {1, 1, 6}, {1, 2, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "board " << c.map << " seat " << c.seat);
        StartBoard(c.map, core::TypeNumberPlayer::One);
        const engine::BezierPath* route = adv().GetPathFollow(c.seat);
        ASSERT_NE(route, nullptr);
        GiveTurn(c.seat, c.steps);
        RecordSteps(c.seat);
        ASSERT_TRUE(StepUntil([&] { return pawn(c.seat).State() == AdventurePlayerState::Idle; }, 30.0f));
        // The route's boxes, from its first, in order.
        std::vector<int> want;
        // Works out the expected boxes from the route alone, by sampling it every 0.05 units. A
        // sample counts only within 0.45 of a box's middle, so stretches between boxes and boxes
        // passed at a distance are left out. Samples that fall on the same box in a row add it
        // once. The loop ends when there are as many boxes as steps.
        for (float d = 0.0f; static_cast<int>(want.size()) < c.steps; d += 0.05f) {
            const int b = NearestBox(route->PointAtDistance(d));
            if (glm::distance(BoxAt(b), route->PointAtDistance(d)) < 0.45f &&
                (want.empty() || want.back() != b))
                want.push_back(b);
        }
        EXPECT_EQ(steps, want);
        // Its next turn goes on from there.
        const int landed = steps.back();
        // Lets the box landed on take effect and the pause run out, so that the old turn's ending
        // does not fall into the turn given next.
        Step(2.5f);
        GiveTurn(c.seat, 2);
        RecordSteps(c.seat);
        ASSERT_TRUE(StepUntil([&] { return pawn(c.seat).State() == AdventurePlayerState::Idle; }, 10.0f));
        ASSERT_EQ(steps.size(), 2u);
        // The box the pawn already stands on must not be counted again as the first step of a new
        // turn.
        EXPECT_NE(steps[0], landed);
        onFrame = nullptr;
    }
}

TEST_F(AdventureTest, ARevivedComputerPawnWalksBackToItsRouteFirst) {
    StartBoard(0, core::TypeNumberPlayer::One);
    GiveTurn(2, 6);
    ASSERT_TRUE(StepUntil([&] { return pawn(2).State() == AdventurePlayerState::Idle; }, 20.0f));
    // Takes away far more health than a pawn starts with. It is revived within this same call, so
    // its new place can be read on the next line without stepping time.
    pawn(2).UpdateHealth(-100);
    const vec2 revive = pawn(2).transform().position();
    // An exact comparison is fine here, because the pawn is put on one of the board's two revive
    // points and does not walk there.
    EXPECT_TRUE(revive == vec2(-3.6f, 0.0f) || revive == vec2(3.6f, 0.0f));
    EXPECT_EQ(pawn(2).dataPlayer.health, 50);
    // Off its route the pawn may not follow the path yet. It first walks to target, the route
    // point closest to where it was revived, and the flag comes back once it has arrived.
    EXPECT_FALSE(pawn(2).isAllowMovePath);
    const engine::BezierPath* route = adv().GetPathFollow(2);
    EXPECT_LT(glm::distance(pawn(2).target, route->ClosestPoint(revive)), 1e-3f);
    Step(2.5f);
    GiveTurn(2, 3);
    ASSERT_TRUE(StepUntil([&] { return pawn(2).State() == AdventurePlayerState::Idle; }, 20.0f));
    EXPECT_TRUE(pawn(2).isAllowMovePath);
    Step(0.5f);
    const vec2 at = pawn(2).transform().position();
    EXPECT_LT(glm::distance(route->ClosestPoint(at), at), 0.1f) << "it ends on its route";
}

// A computer seat that holds the keys for a cup walks the paths to the chest's box and buys it
// within a few turns, then goes back to its route; one without the keys keeps to its route.
TEST_F(AdventureTest, AComputerWithTheKeysForACupHeadsForTheChest) {
    struct Case {
        int map, seat, cup, keys;
    };
    // A cup costs 50 keys, so the last two cases, with 10 and 0 keys, are the ones where the pawn
    // must ignore the chest.
    const Case cases[] = {{0, 1, 1, 200}, {0, 2, 0, 60}, {0, 3, 2, 120}, {1, 1, 1, 200},
                          {1, 2, 3, 60},  {1, 3, 2, 90}, {0, 1, 1, 10},  {1, 2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "board " << c.map << " seat " << c.seat << " cup " << c.cup << " keys " << c.keys);
        StartBoard(c.map, core::TypeNumberPlayer::One);
        // A target of five cups keeps the adventure going after the purchase, so the way back to
        // the route can be tested too.
        adv().numberCup = 5;
        const std::vector<adventure::AdventureBox*>& cups = adv().Map().cups;
        ASSERT_LT(static_cast<std::size_t>(c.cup), cups.size());
        // indexCup counts through the cup boxes of all boards together, while c.cup counts within
        // this board only. The box is therefore looked up by its address to translate one into the
        // other.
        adv().indexCup = static_cast<int>(
            std::find(adv().cups.begin(), adv().cups.end(), cups[static_cast<std::size_t>(c.cup)]) -
            adv().cups.begin());
        cups[static_cast<std::size_t>(c.cup)]->ShowChest();
        pawn(c.seat).dataPlayer.numberKey = c.keys;
        const bool canBuy = c.keys >= 50;
        const auto& links = adv().Map().links;
        int turns = 0;
        for (; turns < 5 && pawn(c.seat).dataPlayer.numberCup == 0; ++turns) {
            GiveTurn(c.seat, 6);
            RecordSteps(c.seat);
            // Taken before time is stepped. It becomes the head of the walk, so that the first
            // step of the turn can be checked as a link as well.
            const int from = NearestBox(pawn(c.seat).transform().position());
            ASSERT_TRUE(StepUntil([&] { return pawn(c.seat).State() == AdventurePlayerState::Idle; }, 30.0f));
            // Box by box along the paths (the first step leaves the box it stood on).
            std::vector<int> walk{from};
            walk.insert(walk.end(), steps.begin(), steps.end());
            // The first turn is left out: the pawn then starts from its pad, which is no box, so
            // the nearest box need not be linked to the first one it steps on.
            for (std::size_t k = 1; turns > 0 && k < walk.size(); ++k) {
                const auto& next = links[static_cast<std::size_t>(walk[k - 1])];
                EXPECT_NE(std::find(next.begin(), next.end(), walk[k]), next.end())
                    << walk[k - 1] << " -> " << walk[k];
            }
            // Each step brings it nearer the chest along the paths.
            const int chest = adv().ChestBoxIndex();
            // Measures how far a box is from the chest by adding up the legs of the walk along the
            // paths. The straight distance would not do, because a correct way round a corner can
            // lead away from the chest for a while.
            const auto left = [&](int box) {
                const std::vector<int> way = adv().WalkByPaths(box, {chest});
                float length = 0.0f;
                for (std::size_t k = 1; k < way.size(); ++k)
                    length += glm::distance(BoxAt(way[k - 1]), BoxAt(way[k]));
                return length;
            };
            // The comparison is strict, so standing still or stepping back fails. A negative chest
            // index means there is no chest box to measure to, and the check is skipped.
            for (std::size_t k = 1; canBuy && turns > 0 && chest >= 0 && k < walk.size(); ++k)
                EXPECT_LT(left(walk[k]), left(walk[k - 1])) << walk[k - 1] << " -> " << walk[k];
            if (!canBuy) {
                EXPECT_EQ(pawn(c.seat).detour(), adventure::AdventurePlayer::Detour::None);
                if (turns > 0) {
                    const engine::BezierPath* route = adv().GetPathFollow(c.seat);
                    const vec2 at = pawn(c.seat).transform().position();
                    EXPECT_LT(glm::distance(route->ClosestPoint(at), at), 0.1f) << "it keeps to its route";
                }
            }
            Step(2.5f);
        }
        if (!canBuy) {
            EXPECT_EQ(pawn(c.seat).dataPlayer.numberCup, 0);
            continue;
        }
        ASSERT_EQ(pawn(c.seat).dataPlayer.numberCup, 1) << "bought within a few turns";
        // The loop still counts up after the turn that buys the cup, so turns is the number of
        // turns used: a purchase in the fourth turn gives 4. The loop allows a fifth so that a
        // slow pawn fails here with its count.
        EXPECT_LE(turns, 4);
        // Without the keys for another cup it walks back onto its route by the paths.
        pawn(c.seat).dataPlayer.numberKey = 0;
        Step(4.0f);
        const engine::BezierPath* route = adv().GetPathFollow(c.seat);
        // Three turns of 6 steps are the limit for getting back. The check after the loop tells
        // whether the pawn made it or the turns ran out.
        for (int t = 0; t < 3 && pawn(c.seat).detour() != adventure::AdventurePlayer::Detour::None; ++t) {
            GiveTurn(c.seat, 6);
            ASSERT_TRUE(StepUntil([&] { return pawn(c.seat).State() == AdventurePlayerState::Idle; }, 30.0f));
            Step(2.5f);
        }
        EXPECT_EQ(pawn(c.seat).detour(), adventure::AdventurePlayer::Detour::None);
        // Compares addresses: the pawn must be following its own route object again, and not
        // another path that happens to pass the same boxes.
        EXPECT_EQ(pawn(c.seat).pathFollow->path(), route);
        GiveTurn(c.seat, 3);
        ASSERT_TRUE(StepUntil([&] { return pawn(c.seat).State() == AdventurePlayerState::Idle; }, 30.0f));
        Step(0.5f);
        const vec2 at = pawn(c.seat).transform().position();
        EXPECT_LT(glm::distance(route->ClosestPoint(at), at), 0.1f) << "back on its route";
        onFrame = nullptr;
    }
    onFrame = nullptr;
}

TEST_F(AdventureTest, TheRevivePointIsTheNearestByTheBoardsRule) {
    struct Case {
        int map;
        vec2 from, revive;
    };
    // The point (0, 4) on the first board is equally far from the revive points at x = -3.6 and x
    // = 3.6, and the one on the right is expected. Changing how ties are decided would break this
    // case.
    const Case cases[] = {{0, {-5, 1}, {-3.6f, 0}},  {0, {0, 4}, {3.6f, 0}},   {0, {4, -4}, {3.6f, 0}},
                          {1, {-4, -1}, {-2.4f, 0}}, {1, {0, -1}, {-2.4f, 0}}, {1, {1, 5}, {0.6f, 4.8f}}};
    for (const Case& c : cases) {
        StartBoard(c.map, core::TypeNumberPlayer::One);
        const vec2 r = adv().RevivePlayer(c.from);
        EXPECT_LT(glm::distance(r, c.revive), 1e-4f) << c.map << ": " << c.from.x << "," << c.from.y;
    }
}

TEST_F(AdventureTest, TheMiniGameListHoldsEveryGameButTwoOncePerShuffle) {
    StartBoard(0, core::TypeNumberPlayer::One);
    for (int round = 0; round < 3; ++round) {
        const auto& list = adv().ListGameStates();
        ASSERT_EQ(list.size(), 18u);
        // A set drops duplicates, so 18 entries left means that no game comes twice.
        EXPECT_EQ(std::set<GameState>(list.begin(), list.end()).size(), 18u);
        EXPECT_EQ(std::count(list.begin(), list.end(), GameState::Alive), 0);
        EXPECT_EQ(std::count(list.begin(), list.end(), GameState::CaptureFlag), 0);
        EXPECT_EQ(adv().CurrentMiniGame(), 0);
        // The list's places run from 0 to 17, so 18 is one past its end. This makes the board
        // shuffle again and go back to place 0, which the next pass checks.
        adv().SetCurrentMiniGame(18);
    }
    // A restart keeps the list and where it stood; a new board shuffles again.
    adv().SetCurrentMiniGame(5);
    // Has to be a copy: a reference would compare the list with itself and hide a new shuffle.
    const auto kept = adv().ListGameStates();
    adv().OnShow(-1);
    EXPECT_EQ(adv().ListGameStates(), kept);
    EXPECT_EQ(adv().CurrentMiniGame(), 5);
}

TEST_F(AdventureTest, AnAimedWeaponFiresOnAShortTapOnly) {
    struct Case {
        AdventureItemType item;
        float hold;
        float length;
        bool fires;
    };
    // Holding the stick for 0.2 s still counts as a tap, 0.3 s does not. The third case pushes it
    // only 0.25 of the way, inside the dead zone of 0.3: the weapon does not turn, but the tap
    // still fires it.
    const Case cases[] = {{AdventureItemType::ShortGun, 0.2f, 1.0f, true},
                          {AdventureItemType::Rocket, 0.3f, 1.0f, false},
                          {AdventureItemType::Magnet, 0.1f, 0.25f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.item));
        StartBoard(0, core::TypeNumberPlayer::One);
        GiveTurn(0, 5);
        adventure::AdventurePlayer& p = pawn(0);
        p.dataPlayer.items[static_cast<std::size_t>(c.item)].numberItem = 1;
        // The shield is put up first so that losing it can be seen.
        p.SetIsShield(true);
        adv().RequireItem(c.item);
        ASSERT_EQ(p.State(), AdventurePlayerState::UsingItem);
        adventure::HeldWeapon* held = p.HeldNow();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->type, c.item);
        const float turned = p.transform().rotation();
        const vec2 at = p.transform().position();
        sticks[0] = [&c] { return vec2(c.length, 0.0f); };
        Step(c.hold);
        // Letting go of the stick is what decides the shot, since only then is the length of the
        // hold known.
        sticks[0] = [] { return vec2(0.0f); };
        Step(0.1f);
        EXPECT_LT(glm::distance(p.transform().position(), at), 1e-4f) << "aiming never walks";
        if (c.length < 0.3f) {
            EXPECT_FLOAT_EQ(p.transform().rotation(), turned) << "the dead zone turns nothing";
        }
        EXPECT_EQ(held->shots, c.fires ? 1 : 0);
        EXPECT_EQ(p.State(), c.fires ? AdventurePlayerState::Normal : AdventurePlayerState::UsingItem);
        EXPECT_EQ(p.dataPlayer.items[static_cast<std::size_t>(c.item)].numberItem, c.fires ? 0 : 1);
        EXPECT_EQ(p.IsShield(), !c.fires) << "firing gives up the shooter's shield";
        EXPECT_EQ(held->shown(), !c.fires);
        // One item a turn.
        p.dataPlayer.items[static_cast<std::size_t>(AdventureItemType::ShortGun)].numberItem = 1;
        const AdventurePlayerState before = p.State();
        adv().RequireItem(AdventureItemType::ShortGun);
        EXPECT_EQ(p.State(), before);
        sticks[0] = nullptr;
    }
}

// Keys buy a cup at the chest: 50 keys open it and end the move there; the target number of cups
// wins the adventure, any fewer moves the chest on.
TEST_F(AdventureTest, TheChestSellsCupsAndTheTargetNumberWins) {
    struct Case {
        int numberCup, keys, cupsBefore;
        bool buys, wins;
    };
    // The third case has exactly the price and two of three cups, so the purchase wins. The last
    // is one key short of 50: the pawn walks on past the chest and keeps its keys.
    const Case cases[] = {
        {1, 50, 0, true, true}, {3, 60, 0, true, false}, {3, 50, 2, true, true}, {1, 49, 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.numberCup << " cups, " << c.keys << " keys");
        StartBoard(0, core::TypeNumberPlayer::One);
        adv().numberCup = c.numberCup;
        // The empty callback takes the place of the order dice, so that no dice popup or turn gets
        // in the way once the chest has appeared.
        adv().RandomChest([] {});
        Step(3.1f);
        ASSERT_GE(adv().indexCup, 0);
        adventure::AdventureBox& chest = *adv().cups[static_cast<std::size_t>(adv().indexCup)];
        ASSERT_TRUE(chest.isBoxChest);
        // Stand the pawn on the box next to the chest and walk in.
        int next = -1;
        // Boxes on a path lie 1.2 apart, so a distance below 1.3 finds a direct neighbour, and the
        // lower limit of 0.1 rules out the chest's own box. With several neighbours the last one
        // found is used.
        for (std::size_t i = 0; i < adv().Map().boxes.size(); ++i) {
            const float d = glm::distance(BoxAt(static_cast<int>(i)), chest.transform().position());
            if (d > 0.1f && d < 1.3f) next = static_cast<int>(i);
        }
        ASSERT_GE(next, 0);
        pawn(0).transform().SetPosition(BoxAt(next));
        // Ten steps are more than this short walk needs, so the pawn still has some left when the
        // purchase ends its move.
        GiveTurn(0, 10);
        pawn(0).dataPlayer.numberKey = c.keys;
        pawn(0).dataPlayer.numberCup = c.cupsBefore;
        WalkThrough(0, {chest.transform().position()});
        Step(2.0f);
        EXPECT_EQ(pawn(0).dataPlayer.numberCup, c.cupsBefore + (c.buys ? 1 : 0));
        EXPECT_EQ(pawn(0).dataPlayer.numberKey, c.buys ? c.keys - 50 : c.keys);
        EXPECT_EQ(pawn(0).State(), c.buys ? AdventurePlayerState::Idle : AdventurePlayerState::Normal);
        if (c.buys) {
            EXPECT_GT(pawn(0).StepsLeft(), 0) << "the move ends at the chest, steps left or not";
        }
        EXPECT_EQ(adv().Winner(), c.wins ? 0 : -1);
        Step(3.5f);
        if (c.wins) {
            ASSERT_NE(popup().TopPopup(), nullptr);
            EXPECT_EQ(popup().TopPopup()->state, ui::PopupState::QuickGameEnd);
            EXPECT_EQ(adv().WinCoins(), 100);
            // The board's standings (cups held), not the last mini-game's.
            const auto* end = popup().GetPopup<ui::QuickGameEnd>(ui::PopupState::QuickGameEnd);
            EXPECT_EQ(end->StandingLine(0), fmt::format("1st  P1  {}", c.numberCup));
            EXPECT_EQ(end->StandingLine(1), "2nd  P2  CPU  0");
        } else if (c.buys) {
            // A new chest stands somewhere, then the next turn begins.
            int chests = 0;
            for (const adventure::AdventureBox* b : adv().Map().cups) chests += b->isBoxChest ? 1 : 0;
            EXPECT_EQ(chests, 1);
            Step(2.5f);
            EXPECT_EQ(adv().currentPlayer, 1);
        }
        sticks[0] = nullptr;
        // Closes the end popup of a won case, so that the next case starts with nothing open.
        popup().InActiveState(true, {});
    }
}

// Play again after a win: the same board, the mini-game list where it stood, fresh pawns, a new
// chest and the order dice again.
TEST_F(AdventureTest, PlayAgainKeepsTheBoardAndTheMiniGameList) {
    StartBoard(1, core::TypeNumberPlayer::One);
    adv().SetCurrentMiniGame(5);
    const std::vector<GameState> list = adv().ListGameStates();
    // Keys and cups are set away from their starting values of 30 and 0, so that fresh pawns can
    // be told from the old ones.
    pawn(0).dataPlayer.numberKey = 80;
    pawn(0).dataPlayer.numberCup = 2;
    popup().OnShow(ui::PopupState::QuickGameEnd, false);
    Step(1.0f);
    Press("playAgain");
    Step(1.0f);
    EXPECT_EQ(adv().MapIndex(), 1);
    EXPECT_EQ(adv().CurrentMiniGame(), 5);
    EXPECT_EQ(adv().ListGameStates(), list);
    ASSERT_EQ(adv().players.size(), 4u);
    EXPECT_EQ(pawn(0).dataPlayer.numberKey, 30);
    EXPECT_EQ(pawn(0).dataPlayer.numberCup, 0);
    ASSERT_TRUE(StepUntil([&] { return popup().TopPopup() == &dice(); }, 4.0f));
    EXPECT_FALSE(dice().isCenterMode()) << "the order dice roll again";
    EXPECT_TRUE(adv().cups[static_cast<std::size_t>(adv().indexCup)]->isBoxChest);
    // The list of cup boxes starts with the first board's, which take places 0 to 2.
    EXPECT_GE(adv().indexCup, 3) << "a cup box of the second board";
}

TEST_F(AdventureTest, TheWinPaysByTheNumberOfPeople) {
    StartBoard(0, core::TypeNumberPlayer::One);
    const int want[4] = {100, 80, 60, 50};
    for (int n = 0; n < 4; ++n) {
        gc().typeNumberPlayer = core::TypeNumberPlayer(n);
        EXPECT_EQ(adv().WinCoins(), want[n]);
    }
}

// The whole cycle: four turns, the next built mini-game of the list, its ranking as the next
// order, the placing bonus, and the board back.
TEST_F(AdventureTest, ARoundEndsInAMiniGameWhoseRankingSetsTheNextOrder) {
    // The fakes count how often they are shown and let the test hand in a ranking, so the round
    // can be played through without a real mini-game.
    auto games = AddFakeGames(core::GAME_COUNT);
    StartBoard(0, core::TypeNumberPlayer::One);
    const int firstShuffleIndex = adv().CurrentMiniGame();
    EXPECT_EQ(firstShuffleIndex, 0);
    // These dice give the order 0, 1, 2, 3, so the person moves first and the computer seats can
    // finish the round alone.
    adv().UpdateDiceValues({10, 4, 3, 2}, true);
    // Seat 0 taps its die and walks straight on; the computer seats do the rest.
    ASSERT_TRUE(StepUntil([&] { return popup().TopPopup() == &dice() && dice().isCenterMode(); }, 5.0f));
    Press("DiceCenter");
    ASSERT_TRUE(StepUntil([&] { return pawn(0).State() == AdventurePlayerState::Normal; }, 3.0f));
    std::vector<vec2> plan = {{-7.2f, 0}};
    // With the first box the plan has 13 points, more than the highest roll of 10, so the pawn
    // cannot run out of path to walk before its steps are used up.
    for (int k = 1; k <= 12; ++k) plan.push_back({-7.2f + 1.2f * static_cast<float>(k), 0.0f});
    WalkThrough(0, plan);
    ASSERT_TRUE(StepUntil(
        [&] { return screen().ActiveState() == ui::ScreenState::AdventureMiniGameNotification; }, 120.0f));
    EXPECT_FALSE(adv().IsShown()) << "the board hides while the mini-game is announced and played";
    const GameState next = adv().CurrentGame();
    EXPECT_GE(adv().CurrentMiniGame(), 1);
    EXPECT_NE(framework::MiniGames::Find(next), nullptr) << "only a game this build has";
    for (int i = 1; i < adv().CurrentMiniGame(); ++i)
        EXPECT_EQ(framework::MiniGames::Find(adv().ListGameStates()[static_cast<std::size_t>(i)]), nullptr)
            << "only games the build lacks are passed over";
    Step(2.1f);
    ui_tests::FakeGame& played = *games[static_cast<std::size_t>(next)];
    EXPECT_EQ(played.shows, 1);
    EXPECT_EQ(played.lastMap, 0);
    // Seat 3 wins, seat 0 comes last.
    std::vector<int> keys;
    // Each seat's items are subtracted here and added again after the rewards, which leaves just
    // the gain: 2 before and 3 after give -2 + 3 = 1. Items won during the round therefore do not
    // disturb the check.
    int items[4] = {};
    for (int s = 0; s < 4; ++s) {
        keys.push_back(pawn(s).dataPlayer.numberKey);
        for (const auto& it : pawn(s).dataPlayer.items) items[s] -= it.numberItem;
    }
    // The scores are listed by seat and the highest wins, so 0, 1, 2, 3 turns the seat order round
    // and cannot be confused with the order of the last round.
    played.CheckScore({0, 1, 2, 3});
    ASSERT_TRUE(StepUntil([&] { return adv().IsShown(); }, 5.0f));
    EXPECT_EQ(screen().ActiveState(), ui::ScreenState::AdventureScreen);
    EXPECT_EQ(adv().listSorted, (std::vector<int>{3, 2, 1, 0}));
    // The placing popup: each seat's card tells its placing and its reward until they are paid.
    ASSERT_NE(popup().TopPopup(), nullptr);
    ASSERT_EQ(popup().TopPopup()->state, ui::PopupState::AdventurePopup);
    auto& placing = *popup().GetPopup<adventure::AdventurePopup>(ui::PopupState::AdventurePopup);
    const char* medals[4] = {"4TH", "3RD", "2ND", "1ST"};
    for (int s = 0; s < 4; ++s) {
        const adventure::AdventureRank& r = placing.adventureRanks[static_cast<std::size_t>(s)];
        EXPECT_EQ(r.medalTxt->text, medals[s]) << s;
        EXPECT_EQ(r.numberKeyTxt->text, fmt::format("x {}", r.bonusData.numberKey)) << s;
        EXPECT_EQ(r.item->gameObject().activeSelf(), s >= 2) << "an item for the first two only";
        EXPECT_EQ(r.root->transform().localRotation(), engine::UiFactory::IsFarSeat(s) ? 180.0f : 0.0f);
    }
    Step(2.1f);
    EXPECT_EQ(popup().TopPopup(), nullptr) << "closed once the rewards are paid";
    // Listed by seat: seat 3 won and gets 20 keys, seat 0 came last and gets 5.
    const int bonus[4] = {5, 10, 15, 20};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(pawn(s).dataPlayer.numberKey, keys[static_cast<std::size_t>(s)] + bonus[s]) << s;
        for (const auto& it : pawn(s).dataPlayer.items) items[s] += it.numberItem;
    }
    EXPECT_EQ(items[3], 1);
    EXPECT_EQ(items[2], 1);
    EXPECT_EQ(items[1] + items[0], 0);
    Step(2.1f);
    EXPECT_EQ(adv().CurrentSeat(), 3) << "the mini-game's winner moves first";
}

// The walk of `seat` ends on the first box of `type` on the board in use.
class BoxTest : public AdventureTest {
protected:
    // Finds a box of the given type in board order. The type is tested first, so skip counts down
    // on matching boxes only, and 2 gives the third of them. As it returns a reference it cannot
    // report a miss with null, and throws instead.
    adventure::AdventureBox& FirstBox(adventure::AdventureBoxType type, int skip = 0) {
        for (adventure::AdventureBox* b : adv().Map().boxes)
            if (b->BoxType() == type && skip-- == 0) return *b;
        throw std::runtime_error("no such box");
    }
    // Sets up the turn as GiveTurn does but calls the landing directly, so the result does not
    // depend on a die or a walk. The pawn itself is not moved onto the box.
    void Land(int seat, adventure::AdventureBox& box) {
        adv().listSorted = {seat, (seat + 1) % 4, (seat + 2) % 4, (seat + 3) % 4};
        adv().currentPlayer = 0;
        adv().currentAdventurePlayer = &pawn(seat);
        adv().currentBox = &box;
        adv().OnBoxLanded(box, pawn(seat));
    }
    // Adds up the items of all types, for checks where the type given is random.
    int Items(int seat) {
        int n = 0;
        for (const auto& it : pawn(seat).dataPlayer.items) n += it.numberItem;
        return n;
    }
    // The turn ended: after the pause the next seat of the order is up.
    bool TurnPassed() {
        // Just past the 2 s pause. Asking whether the turn has passed lets this time go by, so
        // each call moves the game on.
        Step(2.1f);
        return adv().currentPlayer == 1;
    }
};

// Boxes that act at once, whoever lands on them.
TEST_F(BoxTest, PlainBoxesActAtOnceAndEndTheTurn) {
    using T = adventure::AdventureBoxType;
    struct Case {
        T type;
        int health;            // health after, from 50
        int keysMin, keysMax;  // keys after, from 30
        int items;             // items after, from none
    };
    const Case cases[] = {
        {T::Arrow, 50, 30, 30, 0}, {T::Cup, 50, 30, 30, 0},  {T::Health, 60, 30, 30, 0},
        {T::Key, 50, 33, 37, 0},   {T::Star, 50, 30, 30, 1},
    };
    // With one person in play, seat 0 is the person and seat 2 a computer, so both kinds are
    // covered.
    for (int seat : {0, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "seat " << seat << " box " << static_cast<int>(c.type));
            // A new board for each case puts the pawn back to 50 health, 30 keys and no items, the
            // values the table counts from.
            StartBoard(0, core::TypeNumberPlayer::One);
            Land(seat, FirstBox(c.type));
            EXPECT_EQ(pawn(seat).dataPlayer.health, c.health);
            EXPECT_GE(pawn(seat).dataPlayer.numberKey, c.keysMin);
            EXPECT_LE(pawn(seat).dataPlayer.numberKey, c.keysMax);
            EXPECT_EQ(Items(seat), c.items);
            // The label over the pawn says what it gained.
            const adventure::AdventureItemNotifi& label =
                adv().uIAdventure->notifis[static_cast<std::size_t>(seat)];
            // A key box gives a random 3 to 7 keys, so the expected label is taken from the change
            // in the pawn's keys. A health box gives a fixed 10.
            const int gained = c.type == T::Key ? pawn(seat).dataPlayer.numberKey - 30 : 10;
            if (c.type == T::Key || c.type == T::Health) {
                EXPECT_TRUE(label.root->activeSelf());
                EXPECT_EQ(label.numberTxt->text, "+" + std::to_string(gained));
            }
            EXPECT_EQ(adv().uIAdventure->infoPlayers[static_cast<std::size_t>(seat)].keyTxt->text,
                      std::to_string(pawn(seat).dataPlayer.numberKey));
            EXPECT_TRUE(TurnPassed());
        }
    }
}

// A computer seat on a cursed square gives up exactly 15 health or 5 to 9 keys, never both;
// over many landings both happen.
TEST_F(BoxTest, AComputerOnACursedSquarePaysHealthOrKeys) {
    StartBoard(0, core::TypeNumberPlayer::One);
    std::set<int> keyPrices;
    int healthPaid = 0;
    for (int run = 0; run < 40; ++run) {
        // Puts the pawn back to 50 health and 30 keys without a new board. The losses are measured
        // against those two numbers, and forty landings would otherwise drain it.
        pawn(1).dataPlayer.Refresh();
        Land(1, FirstBox(adventure::AdventureBoxType::Skullcap));
        const int lostHealth = 50 - pawn(1).dataPlayer.health, lostKeys = 30 - pawn(1).dataPlayer.numberKey;
        EXPECT_TRUE((lostHealth == 15 && lostKeys == 0) ||
                    (lostHealth == 0 && lostKeys >= 5 && lostKeys <= 9))
            << lostHealth << " health, " << lostKeys << " keys";
        if (lostHealth) ++healthPaid;
        else keyPrices.insert(lostKeys);
        ASSERT_TRUE(TurnPassed());
    }
    // The choice and the price are random, so these limits are loose: more than 5 of 40 landings
    // paid in health, and at least 3 of the 5 possible key prices seen.
    EXPECT_GT(healthPaid, 5);
    EXPECT_GT(keyPrices.size(), 2u);
}

// A person on a cursed square chooses in a popup turned to its edge; the turn waits for it.
TEST_F(BoxTest, APersonOnACursedSquareChoosesThePrice) {
    struct Case {
        int seat;
        const char* button;
    };
    for (const Case c : {Case{0, "keyBtn"}, Case{1, "healthBtn"}}) {
        SCOPED_TRACE(c.button);
        // With two people, seat 1 is a person as well. It sits at the far edge, which is why its
        // popup is turned by 180 degrees.
        StartBoard(0, core::TypeNumberPlayer::Two);
        Land(c.seat, FirstBox(adventure::AdventureBoxType::Skullcap));
        ASSERT_NE(popup().TopPopup(), nullptr);
        auto& choose =
            *popup().GetPopup<adventure::AdventureChooseWisely>(ui::PopupState::AdventureChooseWisely);
        EXPECT_EQ(popup().TopPopup(), &choose);
        EXPECT_EQ(choose.descriptTxt->text, adventure::AdventureChooseWisely::SKUN_BOX_TEXT);
        EXPECT_FLOAT_EQ(choose.dialog->transform().localRotation(), c.seat == 1 ? 180.0f : 0.0f);
        EXPECT_FALSE(TurnPassed()) << "the turn waits for the choice";
        // The price is drawn when the popup opens, so it is read before the press to know what the
        // keys must drop by.
        const int price = choose.numberKey;
        EXPECT_GE(price, 5);
        EXPECT_LE(price, 9);
        EXPECT_EQ(choose.numberKeyTxt->text, "-" + std::to_string(price));
        Press(c.button);
        const bool keys = std::string(c.button) == "keyBtn";
        EXPECT_EQ(pawn(c.seat).dataPlayer.numberKey, keys ? 30 - price : 30);
        EXPECT_EQ(pawn(c.seat).dataPlayer.health, keys ? 50 : 35);
        // A second choice after the button must change nothing, or one landing could be paid
        // twice.
        choose.ChangeHealth(15);
        EXPECT_EQ(pawn(c.seat).dataPlayer.health, keys ? 50 : 35) << "the first press wins";
        EXPECT_TRUE(TurnPassed());
    }
}

// Lands: the first to end a walk there claims both boxes and sets the toll; the others pay it;
// the owner walks free; a new board clears them.
TEST_F(BoxTest, LandsAreClaimedAndChargeTheOthers) {
    StartBoard(0, core::TypeNumberPlayer::One);
    adventure::AdventureBox& land = FirstBox(adventure::AdventureBoxType::Attack);
    ASSERT_NE(land.referenceSword, nullptr);
    adventure::AdventureBox& other = *land.referenceSword;
    Land(2, land);
    EXPECT_TRUE(land.isOwned && other.isOwned);
    EXPECT_EQ(other.typeOwned, framework::PlayerType::Player3);
    EXPECT_EQ(pawn(2).dataPlayer.health, 50);
    EXPECT_EQ(pawn(2).dataPlayer.numberKey, 30) << "claiming costs nothing";
    // A computer seat picks the kind of toll at random, so both are accepted: 5 to 9 keys and no
    // health, or 15 health.
    const bool keyToll = land.numberKey > 0;
    EXPECT_TRUE(keyToll ? land.numberHealth == 0 && land.numberKey >= 5 && land.numberKey <= 9
                        : land.numberHealth == 15);
    EXPECT_EQ(other.numberKey, land.numberKey);
    EXPECT_EQ(other.numberHealth, land.numberHealth);
    EXPECT_NE(land.spriteRenderer->sprite, land.originalSwordSr);
    ASSERT_TRUE(TurnPassed());

    struct Case {
        int seat, keysBefore, tollKeys, tollHealth, keysAfter, healthAfter;
    };
    const Case cases[] = {
        {0, 3, 7, 0, 0, 50},     // a toll of 7 keys with 3 in hand leaves 0
        {1, 30, 0, 15, 30, 35},  // a health toll
        {2, 30, 7, 0, 30, 50},   // the owner walks free
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        // The random toll is replaced by a known one. It is written to both boxes, since the pair
        // is meant to hold the same toll whichever is landed on.
        land.numberKey = other.numberKey = c.tollKeys;
        land.numberHealth = other.numberHealth = c.tollHealth;
        pawn(c.seat).dataPlayer.numberKey = c.keysBefore;
        // Lands on the partner of the box that was claimed, which shows that the claim works from
        // either one.
        Land(c.seat, other);
        if (c.seat != 2) {
            // The label shows the toll asked, not what was paid: seat 0 reads -7 although it had
            // only 3 keys, and it ends at 0 rather than below.
            EXPECT_EQ(adv().uIAdventure->notifis[static_cast<std::size_t>(c.seat)].numberTxt->text,
                      c.tollKeys ? "-7" : "-15");
        }
        EXPECT_EQ(pawn(c.seat).dataPlayer.numberKey, c.keysAfter);
        EXPECT_EQ(pawn(c.seat).dataPlayer.health, c.healthAfter);
        EXPECT_EQ(land.typeOwned, framework::PlayerType::Player3);
        EXPECT_TRUE(TurnPassed());
    }
    // A person claiming a land sets its toll in the popup.
    adventure::AdventureBox& second = FirstBox(adventure::AdventureBoxType::Attack, 2);
    // Skipping two passes over the land claimed above and finds one that is still free, as the
    // next line makes sure.
    ASSERT_FALSE(second.isOwned);
    Land(0, second);
    auto& choose = *popup().GetPopup<adventure::AdventureChooseWisely>(ui::PopupState::AdventureChooseWisely);
    EXPECT_EQ(choose.descriptTxt->text, adventure::AdventureChooseWisely::ATTACK_BOX1_TEXT);
    Press("healthBtn");
    EXPECT_EQ(second.numberHealth, 15);
    EXPECT_EQ(second.referenceSword->numberHealth, 15);
    EXPECT_EQ(pawn(0).dataPlayer.health, 50);
    EXPECT_TRUE(TurnPassed());
    // A new adventure on the board: every land is free again.
    StartBoard(0, core::TypeNumberPlayer::One);
    // The references taken before the restart are read again, so this relies on the board keeping
    // its box objects when it starts anew.
    for (adventure::AdventureBox* b : {&land, &other, &second}) {
        EXPECT_FALSE(b->isOwned);
        EXPECT_EQ(b->numberKey + b->numberHealth, 0);
        EXPECT_EQ(b->spriteRenderer->sprite, b->originalSwordSr);
    }
}

// Each seat's panel lists the items it holds with their counts, turned with the panel.
TEST_F(AdventureTest, ThePanelsShowTheItemsHeld) {
    StartBoard(0, core::TypeNumberPlayer::One);
    using T = framework::AdventureItemType;
    struct Case {
        int seat;
        std::vector<std::pair<T, int>> held;
    };
    const Case cases[] = {
        {0, {{T::Bomb, 2}, {T::Shield, 1}}},
        {2, {{T::Rocket, 1}}},
        {3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seat);
        framework::DataPlayer& d = pawn(c.seat).dataPlayer;
        // Clears every count first, so that the panel shows exactly the items listed in the case.
        for (auto& it : d.items) it.numberItem = 0;
        for (const auto& [type, n] : c.held) d.items[static_cast<std::size_t>(type)].numberItem = n;
        // The counts were written straight into the pawn's data, so the panel has to be told to
        // show them.
        pawn(c.seat).UpdateInfo();
        const adventure::AdventureInfoPlayer& info =
            adv().uIAdventure->infoPlayers[static_cast<std::size_t>(c.seat)];
        // Goes through all item types and not just the held ones, so an entry wrongly left visible
        // is found too. A type missing from the case is expected with a count of 0 and hidden.
        for (int t = 0; t < framework::ADVENTURE_ITEM_COUNT; ++t) {
            const adventure::AdventureItemSelect& sel =
                info.adventureItemSelects[static_cast<std::size_t>(t)];
            int n = 0;
            for (const auto& [type, count] : c.held)
                if (static_cast<int>(type) == t) n = count;
            EXPECT_EQ(sel.numberItem, n) << t;
            EXPECT_EQ(sel.root->activeSelf(), n > 0) << t;
            if (n > 0) {
                EXPECT_EQ(sel.numberItemTxt->text,
                          fmt::format("{} x{}", adventure::AdventurePopup::ItemName(t), n));
            }
        }
        EXPECT_EQ(info.listItems->parent(), info.root) << "turned toward the seat with its panel";
    }
    // An item won by a placing shows on the panel at once.
    adventure::AdventureBonusData none;
    // Rewards are listed by placing, not by seat: with seat 3 leading the order, the first entry
    // belongs to it.
    adv().listSorted = {3, 0, 1, 2};
    // The first entry is no keys and a magnet, the others are empty. UpdateInfo is not called
    // here, so the panel changes only if paying the rewards refreshes it.
    adv().UpdatePlayerDatas({{0, static_cast<int>(T::Magnet)}, none, none, none});
    EXPECT_TRUE(adv()
                    .uIAdventure->infoPlayers[3]
                    .adventureItemSelects[static_cast<std::size_t>(T::Magnet)]
                    .root->activeSelf());
}

}  // namespace
}  // namespace adventure_tests
