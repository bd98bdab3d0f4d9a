/*
 * Plays matches of the tile-painting game in simulated time and checks how points, items, stuns,
 * ties and the clock behave. The fixture starts a match and hands back its live controller; tests
 * then move cars by writing their transforms and running a few frames, and read the result from
 * the controller's fields. Parking comes first in the tests that move cars, because a car paints
 * the tile it stands on, so scores and tile counts are noted after it. Map 0 is played with items
 * and pays for tiles when the score item is taken, while map 1 pays as a tile changes hands.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "minigames/MiniGameKit.h"
#include "minigames/color_switch/ColorSwitchAI.h"
#include "minigames/color_switch/ColorSwitchBox.h"
#include "minigames/color_switch/ColorSwitchController.h"
#include "minigames/color_switch/ColorSwitchItems.h"
#include "minigames/color_switch/ColorSwitchPlayer.h"

namespace {

using minigames::ColorSwitchBox;
using minigames::ColorSwitchController;
using minigames::ColorSwitchPlayer;

class ColorSwitchTest : public minigame_kit::MiniGameKit {
protected:
    ColorSwitchController& StartSwitch(int map, int people = 4, uint64_t seed = 3,
                                       core::ComputerLevel level = core::ComputerLevel::Normal) {
        app::MatchSetup s;
        s.game = core::GameState::ColorSwitch;
        s.people = people;
        s.map = map;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        ColorSwitchController& c = *runner().gamePlayAs<ColorSwitchController>();
        runner().RunSeconds(1.1f);  // past the start freeze
        return c;
    }
    // Puts the car on a spot and lets the physics report what it now touches.
    void DriveTo(ColorSwitchPlayer& p, glm::vec2 at) {
        p.transform().SetPosition(at);
        runner().RunFrames(3);
    }
    // Plays on until the items of the paint yard are out (the first come five seconds into play).
    void WaitForItems(const ColorSwitchController& c) {
        // Gives up quietly after 400 frames, so callers check the spawn flags before they follow
        // the item pointers. Both items have to be out at the same moment to end the wait early.
        for (int k = 0; k < 400 && !(c.ScoreSpawned && c.GunSpawned); ++k) runner().RunFrames(1);
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
    // Parks every car in a corner of its own, away from the tiles a test uses.
    void Park(ColorSwitchController& c) {
        const auto& tiles = c.tempList;
        // With rows of eight, indices 0 and 7 are the ends of the first row, size - 8 and size - 1
        // those of the last. The subtraction is unsigned, so the board needs at least eight tiles.
        const std::size_t corners[4] = {0, tiles.size() - 1, 7, tiles.size() - 8};
        for (std::size_t s = 0; s < 4; ++s) DriveTo(*c.colorSwitchPlayers[s], Pos(tiles[corners[s]]));
    }
};

TEST_F(ColorSwitchTest, OnTheCannonCourtOnlyATileChangingHandsEarnsAPoint) {
    ColorSwitchController& c = StartSwitch(1);
    Park(c);
    // A copy, taken after parking, because the parking tiles may already have paid a point each on
    // this map. The checks below are therefore relative to it.
    const std::array<int, 4> parked = c.playerScores;
    ColorSwitchBox& tile = *c.tempList[40];
    ColorSwitchPlayer& a = *c.colorSwitchPlayers[0];
    ColorSwitchPlayer& b = *c.colorSwitchPlayers[1];
    DriveTo(a, Pos(&tile));
    EXPECT_TRUE(tile.OwnedBy(0));
    EXPECT_EQ(c.playerScores[0], parked[0] + 1);
    // Back and forth over one's own tile: nothing more.
    DriveTo(a, Pos(&tile) + glm::vec2(0.0f, 3.0f));
    // Read only once the car is off the tile, since the spot 3 units up may be a new tile that
    // pays too. Only the way back has to be free.
    const int after = c.playerScores[0];
    DriveTo(a, Pos(&tile));
    EXPECT_EQ(c.playerScores[0], after);
    // Clears the tile before the other car arrives, so one car alone touches it. This spot was
    // painted by the same seat before, which is why `after` still holds at the end.
    DriveTo(a, Pos(&tile) + glm::vec2(0.0f, 3.0f));
    // Taken from another seat: a point for the taker, nothing lost by the other.
    DriveTo(b, Pos(&tile));
    EXPECT_TRUE(tile.OwnedBy(1));
    EXPECT_EQ(c.playerScores[1], parked[1] + 1);
    EXPECT_EQ(c.playerScores[0], after);
}

TEST_F(ColorSwitchTest, OnThePaintYardTheScoreItemCashesInTheTakersTilesOnly) {
    ColorSwitchController& c = StartSwitch(0);
    Park(c);
    ColorSwitchPlayer& a = *c.colorSwitchPlayers[0];
    ColorSwitchPlayer& b = *c.colorSwitchPlayers[1];
    for (int k : {30, 31, 32}) DriveTo(a, Pos(c.tempList[static_cast<std::size_t>(k)]));
    DriveTo(b, Pos(c.tempList[60]));
    EXPECT_EQ(c.playerScores, (std::array<int, 4>{0, 0, 0, 0})) << "painting alone earns nothing here";
    const int mine = c.TilesOf(0);
    const int hers = c.TilesOf(1);
    // A lower bound, as a car may touch neighbouring tiles as well.
    ASSERT_GE(mine, 4);  // three tiles and the parking spot
    WaitForItems(c);
    ASSERT_TRUE(c.ScoreSpawned && c.scoreOnField);
    DriveTo(a, Pos(c.scoreOnField->GetComponent<minigames::ColorSwitchItem>()));
    EXPECT_FALSE(c.ScoreSpawned);
    // Not an exact match: the drive to the item can paint one more tile before the cash-in, so
    // with 4 tiles counted the score may be 5.
    EXPECT_GE(c.playerScores[0], mine);
    EXPECT_LE(c.TilesOf(0), 1) << "the cashed tiles go neutral (the one under the car is painted again)";
    EXPECT_EQ(c.TilesOf(1), hers);
    EXPECT_EQ(c.playerScores[1], 0);
}

TEST_F(ColorSwitchTest, AGunNeverStunsItsTakerButStunsACarInItsRingForTheStunTime) {
    ColorSwitchController& c = StartSwitch(0);
    Park(c);
    WaitForItems(c);
    ASSERT_TRUE(c.GunSpawned && c.gunOnField);
    ColorSwitchPlayer& taker = *c.colorSwitchPlayers[0];
    ColorSwitchPlayer& near = *c.colorSwitchPlayers[1];
    const glm::vec2 gun = Pos(c.gunOnField->GetComponent<minigames::ColorSwitchGun>());
    // The car on the gun's right in the line of the ring; the others well out of the way.
    const glm::vec2 side = gun.x < 0.0f ? glm::vec2(1.2f, 0.0f) : glm::vec2(-1.2f, 0.0f);
    // No frames run until the taker moves, so all the other cars are in place before the gun goes
    // off.
    near.transform().SetPosition(gun + side);
    c.colorSwitchPlayers[2]->transform().SetPosition({-20.0f, 20.0f});
    c.colorSwitchPlayers[3]->transform().SetPosition({20.0f, 20.0f});
    DriveTo(taker, gun);
    EXPECT_FALSE(c.GunSpawned);
    EXPECT_TRUE(taker.isShoot);
    runner().RunSeconds(0.5f);
    EXPECT_FALSE(taker.IsStun());
    EXPECT_TRUE(near.IsStun()) << "the ring's bullet beside it hits the car standing there";
    // The stun runs its own time and then ends.
    const float stun = game().configs()._colorSwitchConfigs.timeStun;
    // The stun began before the check above, so a full stun time from here passes its end
    // whichever frame the hit fell in.
    runner().RunSeconds(stun + 0.2f);
    EXPECT_FALSE(near.IsStun());
}

TEST_F(ColorSwitchTest, EqualPointsGoToWhoeverHadThemFirst) {
    ColorSwitchController& c = StartSwitch(1);
    Park(c);
    // Seats 1 and 2 tie on 7, and seat 2 got there at 4 s against 9 s, so seat 2 places 3 and seat
    // 1 places 2. Seat 0 follows with 1 and seat 3 with 0, which gives {1, 2, 3, 0} by seat.
    c.playerScores = {5, 7, 7, 2};
    c.reachedAt = {1.0f, 9.0f, 4.0f, 2.0f};
    // A clock below zero ends the match on the next steps, before play can change the totals set
    // above.
    c.time = -1.0f;
    ASSERT_TRUE(runner().RunUntilWin(2.0f));
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{1, 2, 3, 0}));
}

TEST_F(ColorSwitchTest, AnEasyCarWithNothingToScoreKeepsItsHeading) {
    ColorSwitchController& c = StartSwitch(0, 1, 5, core::ComputerLevel::Easy);
    ColorSwitchPlayer& p = *c.colorSwitchPlayers[3];
    ASSERT_TRUE(p.bot);
    // With the whole board in seat 3's colour no tile is left for it to gain, and this early in
    // play no item is out either.
    for (ColorSwitchBox* b : c.tempList) b->UpdateColor(3);
    p.bot->dirMove = glm::vec2(1.0f, 0.0f);
    // Called directly with no frames run, so nothing but this decision can change the heading.
    p.bot->CheckDir();
    EXPECT_EQ(p.bot->dirMove, glm::vec2(1.0f, 0.0f));
}

TEST_F(ColorSwitchTest, EveryComputerMatchEndsOnTheClockWithAPlacing) {
    for (int map : {0, 1})
        for (core::ComputerLevel level :
             {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
            for (uint64_t seed : {1u, 9u}) {
                SCOPED_TRACE(::testing::Message()
                             << "map " << map << " " << core::ComputerLevelName(level) << " seed " << seed);
                StartSwitch(map, 0, seed, level);
                ExpectFinishedMatch(90.0f);
                // One second of start freeze comes on top of the play time; the 1.1 s already run
                // by StartSwitch is part of the total.
                EXPECT_NEAR(runner().simulatedSeconds(), game().configs()._colorSwitchConfigs.timePlay + 1.0f,
                            0.2f);
            }
}

}  // namespace
