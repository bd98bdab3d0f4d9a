#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/Game.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "core/GameStates.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "support/TempDir.h"

namespace core_tests {

// A mini-game controller that only records what the flow does to it.
class FakeGame : public core::GamePlay {
public:
    void OnShow(int indexMap) override {
        GamePlay::OnShow(indexMap);
        ++shows;
        lastMap = indexMap;
    }
    void OnHide() override {
        GamePlay::OnHide();
        ++hides;
    }
    int shows = 0;
    int hides = 0;
    int lastMap = -1;
};

// A fresh Game on a temporary folder with a fake clock; Restart() builds a new Game on the same
// folder, as a new launch would.
class CoreFixture : public ::testing::Test {
protected:
    static engine::DateTime Start() { return engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0); }

    void SetUp() override { Build(); }
    void TearDown() override { game.reset(); }

    void Build() {
        app::GameOptions o;
        o.seed = 7;
        o.clock = &clock;
        o.dataFolder = dir.path();
        o.headless = true;
        if (tweakOptions) tweakOptions(o);
        game = std::make_unique<app::Game>(o);
    }
    void Restart() {
        game.reset();
        Build();
    }

    core::GameManager& gm() { return game->gameManager(); }
    core::GameController& gc() { return game->gameController(); }
    core::GamePlayController& gpc() { return game->gamePlayController(); }

    // Registers n fake games under GameState 0..n-1 (the build's own controllers are replaced).
    std::vector<FakeGame*> AddFakeGames(int n) {
        std::vector<FakeGame*> out;
        engine::GameObject& parent = gpc().gameObject();
        gpc().allGamePlay.clear();
        gpc().gamePlayDictionary.clear();
        for (int i = 0; i < n; ++i) {
            auto& o = game->scene().CreateObject("Fake", &parent);
            out.push_back(&o.AddComponent<FakeGame>());
            gpc().allGamePlay.push_back({static_cast<core::GameState>(i), out.back()});
        }
        gpc().RegisterAll();
        return out;
    }

    // Changes the options of every Game built (set before Restart).
    std::function<void(app::GameOptions&)> tweakOptions;
    testing_support::TempDir dir;
    engine::FakeClock clock{Start()};
    std::unique_ptr<app::Game> game;
};

}  // namespace core_tests
