/*
 * Plays simulated matches of the side-scrolling run game and checks how runners, view, dogs,
 * crates, track tiles and computer seats behave. StartRun begins a seeded match and hands back its
 * controller; the tests then advance time through runner() and read positions, velocities and
 * scores from the live objects. Tests that measure motion call Quiet straight after StartRun,
 * because crates and lunges would disturb the figures, and run past the start freeze before they
 * touch a stick or a position. Others play whole matches over several seeds and judge only the
 * outcome.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

#include "core/Configs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/MatchContext.h"
#include "framework/ObjectTags.h"
#include "framework/Poolers.h"
#include "minigames/MiniGameKit.h"
#include "minigames/run/CameraMove.h"
#include "minigames/run/RunBox.h"
#include "minigames/run/RunController.h"
#include "minigames/run/RunDog.h"
#include "minigames/run/RunPlayer.h"

namespace {

using minigames::RunController;
using minigames::RunDog;
using minigames::RunPlayer;

// Seconds before play starts. Tests add it to their first run so that later durations count from
// the first moving frame.
constexpr float FREEZE = 1.0f;

class RunTest : public minigame_kit::MiniGameKit {
protected:
    // Seats from people upward belong to the computer, so StartRun(3) leaves it seat 3. The
    // reference is for the match just begun; fetch it again through this call after each new
    // start.
    RunController& StartRun(int people, uint64_t seed = 3,
                            core::ComputerLevel level = core::ComputerLevel::Easy) {
        app::MatchSetup s;
        s.game = core::GameState::Run;
        s.people = people;
        s.seed = seed;
        s.levels.fill(level);
        Start(s);
        return *runner().gamePlayAs<RunController>();
    }
    // No crates and no lunges unless a test wants them.
    void Quiet() {
        // 1000 s outlasts the longest run that uses this, about 61 s in the track test, so neither
        // timer comes due.
        game().configs()._runConfigs.timeSpawnBox = 1000.0f;
        game().configs()._runConfigs.timeNextMoveDog = 1000.0f;
    }
    static glm::vec2 Pos(const engine::Component* c) { return c->transform().position(); }
};

TEST_F(RunTest, AnUntouchedRunnerRunsRightAtTheViewsSpeedOrFasterBehindItsMiddle) {
    RunController& g = StartRun(4);
    Quiet();
    runner().RunSeconds(FREEZE + 0.1f);
    const RunPlayer* p = g.runPlayers[0];
    // It starts behind the middle: 2.5 until it is level with the view, then the view's 2.
    EXPECT_LT(Pos(p).x, g.ViewX());
    // At 2.5 against the view's 2 a runner gains 0.5 units a second, so the 6 s run below can
    // close a gap of up to 3 units.
    EXPECT_NEAR(p->rb->velocity().x, 2.5f, 1e-3f);
    EXPECT_NEAR(p->rb->velocity().y, 0.0f, 1e-3f);
    runner().RunSeconds(6.0f);
    EXPECT_GE(Pos(p).x, g.ViewX() - 0.05f);
    EXPECT_NEAR(glm::length(p->rb->velocity()), 2.0f, 1e-3f);
    // The view moves only after the freeze: 0.1 s plus 6 s at 2 units a second makes 12.2.
    EXPECT_NEAR(g.ViewX(), 2.0f * 6.1f, 0.05f);
}

TEST_F(RunTest, TheStickTurnsTheRunnerAndANeutralStickKeepsItsHeading) {
    struct Case {
        glm::vec2 stick;
        glm::vec2 heading;
    };
    // The stick (1, -1) is 1.41 long, so the expected heading is its unit vector. The neutral case
    // expects (1, 0), the direction a runner starts in.
    for (const Case c : {Case{{0.0f, 1.0f}, {0.0f, 1.0f}}, Case{{1.0f, -1.0f}, {0.7071f, -0.7071f}},
                         Case{{0.0f, 0.0f}, {1.0f, 0.0f}}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.stick.x, c.stick.y}));
        RunController& g = StartRun(4);
        Quiet();
        runner().RunSeconds(FREEZE + 0.1f);
        runner().SetStick(1, c.stick);
        runner().RunFrames(3);
        // The stick is let go before measuring, so a runner that stopped or swung back to the
        // right would show up.
        runner().SetStick(1, {0.0f, 0.0f});
        runner().RunFrames(3);
        const RunPlayer* p = g.runPlayers[1];
        // It runs where it faces, never stopping.
        const glm::vec2 v = p->rb->velocity();
        EXPECT_NEAR(glm::dot(glm::normalize(v), c.heading), 1.0f, 1e-3f);
        // 1.9 sits just under the slower running speed of 2, so the check holds on either side of
        // the view's middle.
        EXPECT_GT(glm::length(v), 1.9f);
    }
}

TEST_F(RunTest, ADogLungesFourUnitsAndTakesTheRunnersItReaches) {
    RunController& g = StartRun(4);
    Quiet();
    runner().RunSeconds(FREEZE + 0.1f);
    RunDog* dog = g.dogs[1];
    // The dog travels with the view, so its place is kept relative to ViewX. Otherwise about 4
    // units of scroll would be counted as lunge.
    const float rest = Pos(dog).x - g.ViewX();
    // Seat 0 right in the middle dog's reach, seat 1 level with the dog's lane but beyond it.
    g.runPlayers[0]->transform().SetPosition({Pos(dog).x + 3.0f, Pos(dog).y});
    // A lunge covers 4 units, which leaves this runner 2.5 units beyond the dog's furthest point.
    g.runPlayers[1]->transform().SetPosition({Pos(dog).x + 6.5f, Pos(dog).y});
    dog->MoveUp();
    float furthest = 0.0f;
    // 126 frames at 60 a second are 2.1 s, enough for the dog to go out and come back. Sampling
    // every frame catches the peak, which a reading at the end would miss.
    for (int k = 0; k < 126; ++k) {
        runner().RunFrames(1);
        furthest = std::max(furthest, Pos(dog).x - g.ViewX() - rest);
    }
    EXPECT_NEAR(furthest, 4.0f, 0.05f);
    EXPECT_FALSE(dog->lunging());
    EXPECT_NEAR(Pos(dog).x - g.ViewX(), rest, 1e-3f);
    EXPECT_FALSE(g.runPlayers[0]->gameObject().activeSelf());
    EXPECT_TRUE(g.runPlayers[1]->gameObject().activeSelf());
}

TEST_F(RunTest, DogsLungeOneAtATimeEveryFiveSecondsAndCratesComeEverySecond) {
    RunController& g = StartRun(4, 6);
    std::vector<float> lunges;
    int crates = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (int f = 0; f < 60 * 16; ++f) {
        // Read before the step, so a lunge is recorded only on the frame where it begins, however
        // many frames it lasts.
        const bool before =
            std::any_of(g.dogs.begin(), g.dogs.end(), [](const RunDog* d) { return d->lunging(); });
        runner().RunFrames(1);
        int now = 0;
        for (const RunDog* d : g.dogs) now += d->lunging() ? 1 : 0;
        EXPECT_LE(now, 1);
        if (now == 1 && !before) lunges.push_back(runner().simulatedSeconds());
    }
    std::vector<engine::GameObject*> walls;
    game().scene().FindAllWithTag(framework::ObjectTags::Tags().wall, walls);
    for (engine::GameObject* o : walls) {
        // The tag search may also return other walls and crates no longer in use, so only active
        // objects with a RunBox count.
        if (!o->activeSelf() || !o->GetComponent<minigames::RunBox>()) continue;
        ++crates;
        lowest = std::min(lowest, o->transform().position().y);
        highest = std::max(highest, o->transform().position().y);
    }
    // Lunges fall due at 6, 11 and 16 s, and the 960 frames reach just far enough for the third.
    ASSERT_EQ(lunges.size(), 3u);
    for (std::size_t k = 0; k < lunges.size(); ++k) EXPECT_NEAR(lunges[k], FREEZE + 5.0f * (k + 1), 0.05f);
    // 15 s of crates, one a second, each lasting 10 s (some a dog smashed).
    EXPECT_GE(crates, 7);
    EXPECT_LE(crates, 10);
    // The crate count above guards these two checks: with no crates, lowest and highest would keep
    // their starting values and pass.
    EXPECT_GE(lowest, -2.0f);
    EXPECT_LE(highest, 2.0f);
}

TEST_F(RunTest, TheTrackNeverEndsWithTheSameThreeTiles) {
    RunController& g = StartRun(0, 2);
    Quiet();
    // Keep everybody in the race: the view alone is under test.
    runner().RunSeconds(FREEZE);
    for (RunPlayer* p : g.runPlayers) p->gameObject().SetActive(false);
    const std::array<engine::Transform*, 3> first = g.cameraMove->maps;
    for (int minute = 0; minute < 3; ++minute) {
        // Each pass scrolls about 40 units at the view's speed of 2.
        runner().RunSeconds(20.0f);
        std::array<engine::Transform*, 3> now = g.cameraMove->maps;
        // The same three transforms must be there in whatever order, since tiles are moved ahead
        // and reused.
        EXPECT_TRUE(std::is_permutation(now.begin(), now.end(), first.begin()));
        // The view stands over the tiles, with one ready ahead.
        const float x = g.cameraMove->transform().position().x;
        // maps is expected in order from left to right. With tiles one width apart, this bound and
        // the next keep the view between half a width before the first tile's position and one and
        // a half widths past it.
        EXPECT_LE(now[0]->position().x - g.cameraMove->width * 0.5f, x);
        EXPECT_GE(now[2]->position().x, x + g.cameraMove->width * 0.5f);
        for (int k = 0; k < 2; ++k)
            EXPECT_NEAR(now[k + 1]->position().x - now[k]->position().x, g.cameraMove->width, 1e-2f);
    }
}

TEST_F(RunTest, SeatsScoreInTheOrderTheyWentOutAndARunnerLeftBehindIsOut) {
    RunController& g = StartRun(4);
    Quiet();
    runner().RunSeconds(FREEZE + 0.1f);
    g.runPlayers[2]->TakeDamage(0);
    // Seat 0 pushed off the back of the view.
    g.runPlayers[0]->transform().SetPosition({g.ViewX() - 9.5f, 0.0f});
    // Frames must pass here so that seat 0 is found behind the view before seat 3 is put out;
    // otherwise their places could swap.
    runner().RunFrames(2);
    EXPECT_FALSE(g.runPlayers[0]->gameObject().activeSelf());
    g.runPlayers[3]->TakeDamage(0);
    // Each seat scores the number already out: seat 2 gets 0, seat 0 gets 1, seat 3 gets 2, and
    // seat 1, the last one left, gets 3.
    EXPECT_EQ(runner().scoreList(), (std::vector<int>{1, 3, 0, 2}));
}

TEST_F(RunTest, EveryComputerMatchEndsWithAPlacingAtEveryLevel) {
    for (const auto level :
         {core::ComputerLevel::Easy, core::ComputerLevel::Normal, core::ComputerLevel::Hard})
        for (uint64_t seed : {1u, 2u, 7u, 42u}) {
            SCOPED_TRACE(::testing::Message() << core::ComputerLevelName(level) << " seed " << seed);
            // No seat is a person, so computer play alone has to end the match within the limit.
            StartRun(0, seed, level);
            ExpectFinishedMatch(300.0f);
        }
}

TEST_F(RunTest, NormalComputersOutlastAnIdlePerson) {
    int idleWins = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        StartRun(1, seed, core::ComputerLevel::Normal);
        ASSERT_TRUE(runner().RunUntilWin(300.0f)) << seed;
        idleWins += runner().scoreList()[0] == 3 ? 1 : 0;
    }
    // Four equal seats would each win about 5 of 20, so a limit of 4 asks the computers to beat
    // chance.
    EXPECT_LE(idleWins, 4);
}

TEST_F(RunTest, NormalComputerSteersOffALaneACrateBlocks) {
    RunController& g = StartRun(3, 5, core::ComputerLevel::Normal);
    Quiet();
    runner().RunSeconds(FREEZE + 2.0f);
    // With three people, seat 3 is the only computer seat.
    RunPlayer* p = g.runPlayers[3];
    const glm::vec2 at = Pos(p);
    // A crate right in its way, on screen.
    auto* b = static_cast<minigames::RunBox*>(
        g.context().pools->GetObject(*g.Box, glm::vec3(at.x + 3.0f, at.y, 0.0f), 0.0f));
    // A crate taken straight from the pool is given its controller and listed in boxes by hand
    // here, before time moves on.
    b->controller = &g;
    g.boxes.push_back(b);
    // Running straight for 1.6 s at 2 to 2.5 units a second covers 3.2 to 4 units, past the
    // crate's centre 3 units ahead, so keeping the lane would mean meeting it.
    runner().RunSeconds(1.6f);
    // Half the crate plus the runner's radius is the sideways distance at which the two stop
    // overlapping.
    EXPECT_GT(std::fabs(Pos(p).y - at.y), g.boxHalf + p->radius);
    EXPECT_TRUE(p->gameObject().activeSelf());
}

}  // namespace
