#pragma once
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Component.h"
#include "ui/IScreen.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ui {

// A seat's ammunition: one icon per unit, shown while the seat has it.
class UIBullet : public engine::Component {
public:
    // Icon i is opaque when i < number, transparent otherwise.
    void UpdateUIBullet(int number);
    std::vector<engine::Image*> bulletcanvas;
};

class UIBulletGroup : public engine::Component {
public:
    // An index outside the seats is ignored.
    void UpdateUIBullet(int indexBullet, int number);
    std::array<UIBullet*, 4> bullets{};
};

// The seats' health bars (Ninja Warrior, Warzone).
class HealthInfo : public engine::Component {
public:
    // Shows the bars, all full.
    void OnShow();
    // Bar `index` shows restHealth (0..1); an index outside the bars is ignored.
    void UpdateInfo(int index, float restHealth);
    std::array<engine::Image*, 4> healthBars{};
};

// The screen shown while a mini-game runs: per game a clock (shown at both table edges), the
// four seats' scores in their colours, the lap counter, ammunition, health bars and the home
// button. Mini-games reach it only through the screen layer's events and HealthInfo.
class StartCue;

class UIGamePlay : public IScreen {
public:
    UIGamePlay() : IScreen(ScreenState::GamePlay) {}
    void Build(UiKit& kit) override;
    // Lays the screen out for GameController.currentGameState.
    void OnShow() override;
    // Escape (and a pad's Start) pauses the match; leaving is asked for on the pause overlay.
    void OnBack() override { In_Pause(); }
    // The pause button: opens the pause overlay, unless the result is already in.
    void In_Pause();

    // Both clocks show the time rounded up to whole seconds (never below 00:00).
    void UpdateTime(float time);
    // "mm:ss", each at least two digits (75 gives "01:15").
    static std::string ConvertIntToTime(int t);
    void UpdateScore(std::span<const int> scores);
    void UpdateRace(int currentRace);
    void UpdateUIBullet(int seat, int number);
    // The home button: back to the home screen, leaving the mini-game.
    void In_GoHome();
    // Shows `text` across the middle of the screen, turned toward both edges, for a few seconds.
    void Announce(std::string_view text);
    static constexpr float ANNOUNCE_SECONDS = 2.5f;
    // Characters an announcement line holds without growing.
    static constexpr std::size_t ANNOUNCE_ROOM = 64;

    std::array<engine::Text*, 4> scoreTxts{};
    engine::Text* raceTxt = nullptr;
    engine::Text* timeTxtBot = nullptr;
    engine::Text* timeTxtTop = nullptr;
    engine::GameObject* home = nullptr;
    engine::GameObject* playScores = nullptr;
    engine::GameObject* race = nullptr;
    std::vector<core::GameState> listShowHome;
    UIBulletGroup* bulletGroup = nullptr;
    std::array<engine::Image*, 4> colorPlayers{};
    HealthInfo* healthInfo = nullptr;
    StartCue* startCue = nullptr;

private:
    engine::GameObject* clockBot_ = nullptr;
    engine::GameObject* clockTop_ = nullptr;
    engine::GameObject* raceTop_ = nullptr;
    engine::Text* raceTxtTop_ = nullptr;
    int shownSeconds_ = -1;
    engine::Routine HideAnnouncement();
    engine::GameObject* announcement_ = nullptr;
    std::array<engine::Text*, 2> announceTxts_{};
    engine::RoutineHandle announceCt_;  // the clocks are rewritten only when the whole seconds change
};

}  // namespace ui
