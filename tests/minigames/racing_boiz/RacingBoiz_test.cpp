#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/Layers.h"
#include "minigames/MiniGameKit.h"
#include "minigames/racing_boiz/RacingBoizController.h"
#include "minigames/racing_boiz/RacingBoizPlayer.h"
#include "minigames/racing_boiz/RacingTrack.h"

namespace {

using minigames::RacingBoizController;
using minigames::RacingBoizPlayer;
using minigames::RacingTrack;

constexpr int LOOP_WITH_TUNNEL = 0;
constexpr int FIGURE_EIGHT = 1;

class RacingTest : public minigame_kit::MiniGameKit {
protected:
    RacingBoizController& StartRace(int map, int people = 4, uint64_t seed = 3,
                                    core::ComputerLevel level = core::ComputerLevel::Normal) {
        app::MatchSetup s;
        s.game = core::GameState::RacingBoiz;
        s.people = people;
        s.map = map;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        RacingBoizController& c = *runner().gamePlayAs<RacingBoizController>();
        runner().RunSeconds(1.1f);  // past the start freeze
        return c;
    }
    // Puts the car at a distance along the line, facing along it, and lets the physics report it.
    void Place(RacingBoizPlayer& car, float s, float sideways = 0.0f) {
        const RacingTrack& t = car.controller->track();
        const glm::vec2 d = t.DirectionAt(s);
        car.transform().SetPosition(t.PointAt(s) + glm::vec2(-d.y, d.x) * sideways);
        car.transform().SetUp(d);
        if (car.rb) car.rb->SetVelocity({0.0f, 0.0f});
        runner().RunFrames(3);
    }
    // Parks the other cars far away from the one under test.
    static void ParkOthers(RacingBoizController& c, const RacingBoizPlayer& keep) {
        float x = -30.0f;
        for (RacingBoizPlayer* p : c.racingBoizPlayers)
            if (p != &keep) p->transform().SetPosition({x += 3.0f, 30.0f});
    }
};

TEST_F(RacingTest, ALapCountsOnlyAfterTheCheckpointAndOncePerPass) {
    RacingBoizController& c = StartRace(FIGURE_EIGHT);
    RacingBoizPlayer& car = *c.racingBoizPlayers[0];
    ParkOthers(c, car);
    const RacingTrack& t = c.track();
    const float L = t.length();
    // Over the finish with no checkpoint: nothing; nor a second time.
    for (int pass = 0; pass < 2; ++pass) {
        Place(car, L - 1.5f);
        Place(car, L - 0.35f);
        Place(car, 1.5f);
    }
    EXPECT_EQ(car._score, 0);
    // Forward past the checkpoint arms the lap; the next forward crossing counts it.
    for (float s = L * 0.3f; s < L * 0.95f; s += 0.3f) Place(car, s);
    EXPECT_TRUE(car.isChecked);
    Place(car, L - 0.35f);
    EXPECT_EQ(car._score, 1);
    EXPECT_FALSE(car.isChecked);
    // Backing over the line and driving over it again gains nothing.
    Place(car, L - 1.5f);
    Place(car, L - 0.35f);
    EXPECT_EQ(car._score, 1);
}

TEST_F(RacingTest, ACarDrivenFlatOutNeverGoesFasterThanThree) {
    RacingBoizController& c = StartRace(LOOP_WITH_TUNNEL, 4);
    ParkOthers(c, *c.racingBoizPlayers[0]);
    runner().SetStickScript(0, [](float seconds) {
        // Full stick, swinging round so the car drifts as well as runs straight.
        return glm::vec2(std::cos(seconds * 0.8f), std::sin(seconds * 0.8f));
    });
    float fastest = 0.0f;
    for (int f = 0; f < 600; ++f) {
        runner().RunFrames(1);
        fastest = std::max(fastest, glm::length(c.racingBoizPlayers[0]->rb->velocity()));
    }
    EXPECT_GT(fastest, 2.5f);
    EXPECT_LE(fastest, RacingBoizPlayer::MAX_SPEED + 1e-3f);
}

TEST_F(RacingTest, ATunnelCarriesACarToTheOtherMouthAndNotBack) {
    RacingBoizController& c = StartRace(LOOP_WITH_TUNNEL);
    RacingBoizPlayer& car = *c.racingBoizPlayers[0];
    ParkOthers(c, car);
    const auto& mouths = c.groupMap().tunnels;
    ASSERT_EQ(mouths.size(), 2u);
    const RacingTrack& t = c.track();
    const float a = t.Project(mouths[0]->position()).s, b = t.Project(mouths[1]->position()).s;
    Place(car, a - 1.0f);
    Place(car, a);
    EXPECT_LT(glm::distance(car.transform().position(), mouths[1]->position()), 0.3f);
    EXPECT_TRUE(car.isInTunnel);
    runner().RunFrames(5);  // sitting in the far mouth does not carry it back
    EXPECT_LT(glm::distance(car.transform().position(), mouths[1]->position()), 0.3f);
    // Out of the far mouth, the tunnel works again (here backwards, from the far mouth).
    Place(car, b + 1.2f);
    EXPECT_FALSE(car.isInTunnel);
    Place(car, b);
    EXPECT_LT(glm::distance(car.transform().position(), mouths[0]->position()), 0.3f);
}

TEST_F(RacingTest, ABridgeTakesACarUnderFromTheSideAndOverAlongItsLength) {
    RacingBoizController& c = StartRace(FIGURE_EIGHT);
    ASSERT_TRUE(c.groupMap().hasBridge);
    RacingBoizPlayer& over = *c.racingBoizPlayers[0];
    RacingBoizPlayer& under = *c.racingBoizPlayers[1];
    ParkOthers(c, over);
    const RacingTrack& t = c.track();
    const auto crossing = t.FindCrossing();
    ASSERT_TRUE(crossing);
    // Along the deck: each car drives in from three units out, a step at a time.
    for (float k = -3.0f; k <= 0.01f; k += 0.25f) Place(over, crossing->first + k);
    for (float k = -3.0f; k <= 0.01f; k += 0.25f) Place(under, crossing->second + k);
    EXPECT_TRUE(over.aboveBridge);
    EXPECT_EQ(over.gameObject().layer(), framework::Layers::ABOVE_BRIDGE_LAYER);
    EXPECT_FALSE(under.aboveBridge);
    EXPECT_EQ(under.gameObject().layer(), framework::Layers::UNDER_BRIDGE_LAYER);
    // On top of each other, they do not push each other apart.
    const glm::vec2 overAt = over.transform().position();
    runner().RunFrames(20);
    EXPECT_LT(glm::distance(over.transform().position(), overAt), 0.05f);
    // Out of the bridge's reach the car below comes up again.
    for (float k = 0.25f; k <= 3.5f; k += 0.25f) Place(under, crossing->second + k);
    EXPECT_TRUE(under.aboveBridge);
    EXPECT_EQ(under.gameObject().layer(), framework::Layers::ABOVE_BRIDGE_LAYER);
}

TEST_F(RacingTest, TheFirstCarHomeWinsAndTheRestArePlacedByHowFarBehindTheyAre) {
    RacingBoizController& c = StartRace(LOOP_WITH_TUNNEL);
    // The cars stand still; seat 2 is made to have come furthest, then seat 0, 3, 1.
    const float L = c.track().length();
    const float progress[4] = {2.0f * L + 5.0f, 2.0f * L + 1.0f, 3.0f * L, 2.0f * L + 3.0f};
    for (int s = 0; s < 4; ++s) c.racingBoizPlayers[static_cast<std::size_t>(s)]->progress = progress[s];
    c.CheckWin(2);
    ASSERT_TRUE(runner().RunUntilWin(1.0f));
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{2, 0, 3, 1}));
    // A second finisher changes nothing.
    c.CheckWin(1);
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{2, 0, 3, 1}));
}

TEST_F(RacingTest, EveryComputerRaceOnEveryTrackEndsWithAPlacing) {
    for (int map = 0; map < 3; ++map)
        for (core::ComputerLevel level :
             {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard}) {
            SCOPED_TRACE(::testing::Message() << "track " << map << " " << core::ComputerLevelName(level));
            RacingBoizController& c = StartRace(map, 0, 11 + static_cast<uint64_t>(map), level);
            ExpectFinishedMatch(150.0f);
            const auto winner =
                std::max_element(c.racingBoizPlayers.begin(), c.racingBoizPlayers.end(),
                                 [](const auto* a, const auto* b) { return a->_score < b->_score; });
            EXPECT_EQ((*winner)->_score, c.numberRound);
            EXPECT_EQ(runner().scoreList()[static_cast<std::size_t>((*winner)->playerType)], 3);
        }
}

TEST_F(RacingTest, ARaceNobodyDrivesEndsAtTheTimeLimitPlacedByHowFarRoundTheCarsGot) {
    // Four people at the table, none touching a stick; one car is set down a little way round.
    RacingBoizController& c = StartRace(LOOP_WITH_TUNNEL, 4);
    RacingBoizPlayer& ahead = *c.racingBoizPlayers[3];
    Place(ahead, 4.0f);
    runner().RunSeconds(RacingBoizController::RACE_LIMIT_SECONDS - 3.0f);
    EXPECT_FALSE(runner().won());
    ASSERT_TRUE(runner().RunUntilWin(5.0f));
    const std::vector<int> scores = runner().scoreList();
    EXPECT_EQ(scores[3], 3);
    std::vector<int> sorted = scores;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
