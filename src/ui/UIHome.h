#pragma once
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Event.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace ui {

// The home screen: the profile (level, experience, coins), the daily and spin reminders, the
// free-coin button, settings, and the three ways to play.
class UIHome : public IScreen {
public:
    UIHome() : IScreen(ScreenState::Home) {}
    void Build(UiKit& kit) override;
    void Start() override;
    // Shows the screen with the profile's values; opens the medal popup while level-up coins wait.
    void OnShow() override;
    // Escape on the home screen does nothing.
    void OnBack() override {}
    // The first arrow lands on the quick match, the way into play, not on the gear in the corner.
    engine::GameObject* FirstFocus() const override;

    void UpdateCoinValue();
    void ChangePlayMode(core::PlayMode mode);
    // A rewarded video for free coins.
    void GetFreeCoin();
    void SetUpBG();
    bool IsShowDaily() const { return isShowDaily; }
    void SetIsShowDaily(bool on);
    bool IsShowSpin() const { return isShowSpin; }
    void SetIsShowSpin(bool on);
    void ShowNotifi(TypeNotifi) {}

    engine::Button* spinBtn = nullptr;
    engine::Button* storeBtn = nullptr;
    engine::Button* dailyBtn = nullptr;
    engine::Button* claimBtn = nullptr;
    engine::Button* settingBtn = nullptr;
    engine::Button* tournamentBtn = nullptr;
    engine::Button* adventureBtn = nullptr;
    engine::Button* quickmatchBtn = nullptr;
    engine::Text* levelTxt = nullptr;
    engine::Text* coinsTxt = nullptr;
    engine::Text* expTxt = nullptr;
    engine::Image* expFill = nullptr;
    engine::GameObject* bg = nullptr;
    engine::GameObject* dailyNotifi = nullptr;
    engine::GameObject* spinNotifi = nullptr;
    bool isShowDaily = false;
    bool isShowSpin = false;

private:
    std::vector<engine::ScopedConnection> links_;
};

}  // namespace ui
