// What every built game's computer seats must do: beat a person who never touches the controls,
// and act only through the seat's own stick and button.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "app/MatchRunner.h"
#include "engine/core/Clock.h"
#include "framework/ComputerPlayer.h"
#include "framework/MiniGameController.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/PlayerBase.h"
#include "support/TempDir.h"

namespace {

constexpr float LONGEST_MATCH = 300.0f;

class ComputerPlayers : public ::testing::Test {
protected:
    std::unique_ptr<app::MatchRunner> Runner(uint64_t seed) {
        app::GameOptions options;
        options.seed = seed;
        options.dataFolder = dir_.path();
        options.clock = &clock_;
        return std::make_unique<app::MatchRunner>(std::move(options));
    }
    static app::MatchSetup Setup(const framework::MiniGameDescriptor& game, int people, uint64_t seed) {
        app::MatchSetup s;
        s.game = game.state;
        s.people = people;
        s.seed = seed;
        return s;
    }

    testing_support::TempDir dir_;
    engine::FakeClock clock_;
};

// A person at seat 0 who never touches anything is beaten (a draw is not a win for either) in
// most matches at Normal.
TEST_F(ComputerPlayers, NormalBeatsASeatNobodyTouches) {
    for (const framework::MiniGameDescriptor* game : app::Game::BuiltMiniGames()) {
        int beaten = 0;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            auto runner = Runner(seed);
            ASSERT_TRUE(runner->Start(Setup(*game, 1, seed))) << game->name;
            ASSERT_TRUE(runner->RunUntilWin(LONGEST_MATCH)) << game->name << " seed " << seed;
            const std::vector<int> scores = runner->scoreList();
            bool idleFirst = true;
            for (int s = 1; s < 4; ++s)
                idleFirst = idleFirst && scores[0] >= scores[static_cast<std::size_t>(s)];
            const bool draw = std::count(scores.begin(), scores.end(), scores[0]) == 4;
            beaten += !idleFirst && !draw ? 1 : 0;
        }
        EXPECT_GE(beaten, 11) << game->name << ": the idle seat was beaten in " << beaten << " of 20";
    }
}

// Easy is beatable but still beats a seat nobody touches: in Ghost Attack its runners do not
// wander into the ghosts they see, in Soccer it keeps a ball it wins and shoots past the keeper,
// in Ninja Warrior it steps back to strike again instead of leaning on its target.
TEST_F(ComputerPlayers, EasyBeatsASeatNobodyTouches) {
    for (const core::GameState state :
         {core::GameState::GhostAttack, core::GameState::Soccer, core::GameState::NinjaWarrior}) {
        const framework::MiniGameDescriptor* game = nullptr;
        for (const framework::MiniGameDescriptor* d : app::Game::BuiltMiniGames())
            if (d->state == state) game = d;
        ASSERT_NE(game, nullptr);
        int beaten = 0;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            auto runner = Runner(seed);
            app::MatchSetup setup = Setup(*game, 1, seed);
            setup.map = static_cast<int>(seed % static_cast<uint64_t>(game->playableMaps()));
            setup.levels.fill(core::ComputerLevel::Easy);
            ASSERT_TRUE(runner->Start(setup)) << game->name;
            ASSERT_TRUE(runner->RunUntilWin(LONGEST_MATCH)) << game->name << " seed " << seed;
            const std::vector<int> scores = runner->scoreList();
            bool idleFirst = true;
            for (int s = 1; s < 4; ++s)
                idleFirst = idleFirst && scores[0] >= scores[static_cast<std::size_t>(s)];
            const bool draw = std::count(scores.begin(), scores.end(), scores[0]) == 4;
            beaten += !idleFirst && !draw ? 1 : 0;
        }
        EXPECT_GE(beaten, 11) << game->name << ": the idle seat was beaten in " << beaten << " of 20";
    }
}

// Passes a computer seat's commands on and keeps them.
class Recorder : public framework::ComputerPlayer {
public:
    explicit Recorder(framework::ComputerPlayer& mind) : mind_(&mind) {}
    framework::SeatCommand Decide(float dt) override {
        commands.push_back(mind_->Decide(dt));
        return commands.back();
    }
    std::vector<framework::SeatCommand> commands;

private:
    framework::ComputerPlayer* mind_;
};

// Gives the kept commands back, one per step, as a scripted stick and button would.
class Script : public framework::ComputerPlayer {
public:
    explicit Script(std::vector<framework::SeatCommand> commands) : commands_(std::move(commands)) {}
    framework::SeatCommand Decide(float) override {
        return next_ < commands_.size() ? commands_[next_++] : framework::SeatCommand{};
    }

private:
    std::vector<framework::SeatCommand> commands_;
    std::size_t next_ = 0;
};

// Swapping a computer seat's mind for a script that gives the same commands plays the same match:
// the computer has no way to the game but the seat's stick and button.
TEST_F(ComputerPlayers, ActOnlyThroughTheSeatsControls) {
    constexpr int SEAT = 2;
    for (const framework::MiniGameDescriptor* game : app::Game::BuiltMiniGames())
        for (core::ComputerLevel level : {core::ComputerLevel::Normal, core::ComputerLevel::Hard}) {
            SCOPED_TRACE(::testing::Message() << game->name << " " << core::ComputerLevelName(level));
            app::MatchSetup setup = Setup(*game, 1, 4);
            setup.levels.fill(level);
            auto first = Runner(4);
            ASSERT_TRUE(first->Start(setup));
            auto* controller = dynamic_cast<framework::MiniGameController*>(first->gamePlay());
            framework::PlayerBase* seat = controller ? controller->SeatPlayer(SEAT) : nullptr;
            if (!seat || !seat->computer) continue;  // a game without computer minds for its seats
            Recorder recorder(*seat->computer);
            seat->computer = &recorder;
            ASSERT_TRUE(first->RunUntilWin(LONGEST_MATCH));
            const std::vector<int> expected = first->scoreList();
            const float seconds = first->simulatedSeconds();
            first.reset();

            auto second = Runner(4);
            ASSERT_TRUE(second->Start(setup));
            Script script(recorder.commands);
            dynamic_cast<framework::MiniGameController*>(second->gamePlay())->SeatPlayer(SEAT)->computer =
                &script;
            ASSERT_TRUE(second->RunUntilWin(LONGEST_MATCH));
            EXPECT_EQ(second->scoreList(), expected);
            EXPECT_FLOAT_EQ(second->simulatedSeconds(), seconds);
        }
}

}  // namespace
