#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "core/FlowLinks.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/GamePlay.h"
#include "core/GamePlayController.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace ui_tests {

// A mini-game that only records how often it was shown.
class FakeGame : public core::GamePlay {
public:
    void OnShow(int indexMap) override {
        GamePlay::OnShow(indexMap);
        ++shows;
        lastMap = indexMap;
    }
    int shows = 0;
    int lastMap = -1;
};

// A fresh Game (fake clock, temporary profile, silent audio) whose advertisements are scripted:
// rewarded videos answer `rewardOutcome` when the test calls AnswerVideo(); the interstitial
// and the banner calls are recorded.
class UiFixture : public ::testing::Test {
protected:
    static engine::DateTime Start() { return engine::DateTime::FromParts(2026, 3, 10, 12, 0, 0); }

    void SetUp() override { Build(); }
    void TearDown() override {
        game.reset();
        engine::Log::SetSink(previousSink);
    }

    void Build() {
        app::GameOptions o;
        o.seed = 3;
        o.clock = &clock;
        o.dataFolder = dir.path();
        o.headless = true;
        o.audioDevice = &audio;
        o.safeAreaSize = safeArea;
        game = std::make_unique<app::Game>(o);
        ui().ads.showRewardedVideo = [this](std::function<void(bool)> cb) { pendingVideo = std::move(cb); };
        ui().ads.showBanner = [this] { banner.push_back(true); };
        ui().ads.hideBanner = [this] { banner.push_back(false); };
        game->links().showInterstitial = [this](std::function<void()> cb) {
            interstitials.push_back(std::move(cb));
        };
        // The first frame starts the home screen (and closes the daily reward, not built here).
        game->RunFrames(1);
        ui().popup->InActiveState(true, {});
        interstitials.clear();
        banner.clear();
    }
    // The screen the game is built for (Restart to change it).
    glm::vec2 safeArea{1920.0f, 1080.0f};

    void Restart() {
        game.reset();
        Build();
    }

    // Finishes the pending rewarded video with the outcome.
    void AnswerVideo(bool rewarded) {
        ASSERT_TRUE(pendingVideo) << "no rewarded video was requested";
        auto cb = std::move(pendingVideo);
        pendingVideo = nullptr;
        cb(rewarded);
    }
    // Registers n fake mini-games under GameState 0..n-1.
    std::vector<FakeGame*> AddFakeGames(int n) {
        std::vector<FakeGame*> out;
        auto& gpc = game->gamePlayController();
        gpc.allGamePlay.clear();
        gpc.gamePlayDictionary.clear();
        for (int i = 0; i < n; ++i) {
            auto& o = game->scene().CreateObject("Fake", &gpc.gameObject());
            out.push_back(&o.AddComponent<FakeGame>());
            gpc.allGamePlay.push_back({static_cast<core::GameState>(i), out.back()});
        }
        gpc.RegisterAll();
        return out;
    }
    // Captures warnings from now on.
    void CaptureLog() {
        previousSink =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    ui::UI& ui() { return game->ui(); }
    ui::UIScreen& screen() { return *ui().screen; }
    ui::UIPopup& popup() { return *ui().popup; }
    core::GameManager& gm() { return game->gameManager(); }
    core::GameController& gc() { return game->gameController(); }
    ui::ScreenState Shown() { return screen().ActiveState(); }
    // Presses a widget of the page on top and lets a frame pass.
    void Press(const std::string& name) {
        ASSERT_TRUE(ui().Press(name)) << name;
        game->RunFrames(1);
    }
    // Enough frames for the popup's closing animation.
    void FinishClose() { game->RunFrames(45); }

    testing_support::TempDir dir;
    engine::FakeClock clock{Start()};
    engine::NullAudioDevice audio;
    std::unique_ptr<app::Game> game;
    std::function<void(bool)> pendingVideo;
    std::vector<std::function<void()>> interstitials;
    std::vector<bool> banner;  // true: shown, false: hidden
    std::vector<std::string> log;
    engine::Log::Sink previousSink;
};

}  // namespace ui_tests
