#pragma once
#include <array>

#include "core/GameEnums.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class Image;
class Slider;
struct Sprite;
}  // namespace engine

namespace ui {

// Sound and music volumes (stored in the profile and applied at once), the computer's level (three
// buttons, the chosen one lit; stored at once) and the store pages.
class Setting : public IPopup {
public:
    static constexpr float MAX_VOLUME = 100.0f;
    Setting() : IPopup(PopupState::Setting) {}
    void Build(UiKit& kit) override;
    // First shown: the sliders take the stored volumes and start reporting changes.
    void Start() override;

    // Store the state and show the matching icon when it changes.
    void SetSoundCheck(bool on);
    void SetMusicCheck(bool on);
    void SoundValueChange();
    void MusicValueChange();
    // Stores the level and lights its button.
    void SetComputerLevel(core::ComputerLevel level);
    void MoreGame();
    void RateGame();

    engine::Button* moreGame = nullptr;
    engine::Button* rate = nullptr;
    engine::Slider* soundSlider = nullptr;
    engine::Slider* musicSlider = nullptr;
    engine::Image* sound = nullptr;
    engine::Image* music = nullptr;
    const engine::Sprite* soundActive = nullptr;
    const engine::Sprite* soundInActive = nullptr;
    const engine::Sprite* musicActive = nullptr;
    const engine::Sprite* musicInActive = nullptr;
    // Named "computerLevel:Easy", "computerLevel:Normal", "computerLevel:Hard".
    std::array<engine::Button*, core::COMPUTER_LEVEL_COUNT> computerLevels{};
    bool soundCheck = true;
    bool musicCheck = true;
};

}  // namespace ui
