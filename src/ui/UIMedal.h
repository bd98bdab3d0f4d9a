#pragma once
#include "ui/IScreen.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace ui {

// Pays the level-up coins waiting in the profile (CoinWait), once or twice over for a video.
class UIMedal : public IPopup {
public:
    UIMedal() : IPopup(PopupState::Medal) {}
    void Build(UiKit& kit) override;
    void OnShow() override;
    // Escape claims the coins.
    void OnBack() override { ClaimReward(1); }

    void SetCoinReward(int value);
    int CoinReward() const { return coinReward; }
    // Pays multiValue x coinReward, closes, and clears CoinWait.
    void ClaimReward(int multiValue);
    void ClaimX();

    engine::Image* medal = nullptr;
    engine::Button* claimBtn = nullptr;
    engine::Button* claimXBtn = nullptr;
    engine::Text* numberCoin = nullptr;
    engine::Text* levelTxt = nullptr;
    int coinReward = 0;

private:
    bool claimed_ = false;
    bool videoPending_ = false;
};

}  // namespace ui
