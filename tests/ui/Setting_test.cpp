/*
 * Drives the settings dialog through its sliders, buttons and keyboard, and checks the result on
 * the game manager and on the widgets. A test opens the dialog, changes a value, then often calls
 * Restart, which destroys the game and builds a new one on the same temporary profile. What is
 * read after that has come back from storage, not from memory. Restart leaves the popups closed,
 * so Open has to run again before the dialog's widgets are checked.
 */
#include "ui/Setting.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UINumberPlayer.h"
#include "ui/UiFixture.h"

namespace ui_tests {
namespace {

using ui::PopupState;

class SettingTest : public UiFixture {
protected:
    // Looks the dialog up on each call, because Restart destroys the game that owns it; a
    // reference kept across a Restart would dangle.
    ui::Setting& setting() { return *popup().GetPopup<ui::Setting>(PopupState::Setting); }
    void Open() {
        popup().OnShow(PopupState::Setting, false);
        game->RunFrames(1);
    }
};

TEST_F(SettingTest, SlidersStoreWholeVolumesAndApplyThem) {
    Open();
    // The fraction is cut off, not rounded: 37.8 is stored as 37, where rounding would give 38.
    setting().soundSlider->SetValue(37.8f);
    EXPECT_EQ(gm().SoundVolume(), 37);
    setting().musicSlider->SetValue(12.0f);
    EXPECT_EQ(gm().MusicVolume(), 12);
    Restart();
    EXPECT_EQ(gm().SoundVolume(), 37) << "stored at once";
    Open();
    EXPECT_FLOAT_EQ(setting().soundSlider->value(), 37.0f) << "reopening shows the stored volumes";
    EXPECT_FLOAT_EQ(setting().musicSlider->value(), 12.0f);
    EXPECT_FLOAT_EQ(setting().soundSlider->maxValue, 100.0f);
}

TEST_F(SettingTest, IconsShowWhetherAChannelIsAudible) {
    Open();
    // If both states shared one sprite, the comparisons below would pass whichever icon was
    // showing.
    ASSERT_NE(setting().musicActive, setting().musicInActive);
    setting().musicSlider->SetValue(0.0f);
    EXPECT_EQ(setting().music->sprite, setting().musicInActive);
    // 0 and 1 are neighbouring whole volumes, so the pair pins the switch exactly at silence.
    setting().musicSlider->SetValue(1.0f);
    EXPECT_EQ(setting().music->sprite, setting().musicActive);
    setting().soundSlider->SetValue(0.0f);
    EXPECT_EQ(setting().sound->sprite, setting().soundInActive);
    Restart();
    Open();
    EXPECT_EQ(setting().sound->sprite, setting().soundInActive) << "a stored silence shows at once";
}

TEST_F(SettingTest, ComputerLevelIsChosenStoredAndShownOnTheSetUp) {
    using core::ComputerLevel;
    EXPECT_EQ(gm().ComputerLevel(), ComputerLevel::Normal) << "a first run plays at Normal";
    Open();
    // Reads the colour at the moment of the call and goes through setting(), so the same lambda
    // still works on the new dialog after Restart.
    auto lit = [&](int i) {
        return setting()
            .computerLevels[static_cast<std::size_t>(i)]
            ->gameObject()
            .GetComponent<engine::Image>()
            ->color;
    };
    // Normal is button 1 and is chosen now, so its colour serves as the reference for a lit
    // button. It is a copy and outlives the Restart below.
    const engine::Color on = lit(1);
    EXPECT_NE(on, lit(0));
    Press("computerLevel:Hard");
    EXPECT_EQ(gm().ComputerLevel(), ComputerLevel::Hard);
    EXPECT_EQ(lit(2), on) << "the chosen level is lit";
    EXPECT_NE(lit(1), on);
    Restart();
    EXPECT_EQ(gm().ComputerLevel(), ComputerLevel::Hard) << "stored at once";
    Open();
    EXPECT_EQ(lit(2), on) << "reopening shows the stored level";
    Press("computerLevel:Easy");
    // The dialog has to be closed and the set-up page shown afresh before its text is read; the
    // text must then reflect Easy, pressed a moment ago.
    popup().InActiveState(true, {});
    screen().SetActiveState(ui::ScreenState::NumberPlayer, false);
    EXPECT_EQ(screen().Get<ui::UINumberPlayer>(ui::ScreenState::NumberPlayer)->computerLevelTxt->text,
              "Computer: Easy");
}

// Down from the close button walks the dialog's rows in order: no row is skipped.
TEST_F(SettingTest, DownFromCloseVisitsEveryRow) {
    engine::Input input;
    ui().SetInput(&input);
    // Press and release are fed in separate frames, so the UI sees the key go down and come up,
    // and the next tap counts as a new press.
    auto tap = [&](engine::Key k) {
        input.BeginFrame();
        input.KeyDown(k);
        input.EndFeed();
        game->RunFrames(1);
        input.BeginFrame();
        input.KeyUp(k);
        input.EndFeed();
        game->RunFrames(1);
    };
    Open();
    tap(engine::Key::Down);
    ASSERT_NE(ui().Focused(), nullptr);
    ASSERT_EQ(ui().Focused()->name(), "close");
    std::vector<std::string> visited;
    for (int i = 0; i < 4; ++i) {
        tap(engine::Key::Down);
        visited.push_back(ui().Focused()->name());
    }
    ASSERT_EQ(visited.size(), 4u);
    EXPECT_EQ(visited[0], "soundSlider");
    EXPECT_EQ(visited[1], "musicSlider");
    // Only the row matters here, so whichever level button takes the focus is accepted.
    EXPECT_TRUE(visited[2].starts_with("computerLevel:")) << visited[2];
    EXPECT_TRUE(visited[3] == "moreGame" || visited[3] == "rate") << visited[3];
}

TEST_F(SettingTest, KeyboardReachesAndPressesTheComputerLevels) {
    engine::Input input;
    ui().SetInput(&input);
    auto tap = [&](engine::Key k) {
        input.BeginFrame();
        input.KeyDown(k);
        input.EndFeed();
        game->RunFrames(1);
        input.BeginFrame();
        input.KeyUp(k);
        input.EndFeed();
        game->RunFrames(1);
    };
    Open();
    // From the top of the dialog, down until the focus reaches the level row.
    for (int i = 0; i < 6 && !(ui().Focused() && ui().Focused()->name().starts_with("computerLevel:")); ++i)
        tap(engine::Key::Down);
    // The loop also ends after six taps without success, so arrival is checked here, and null is
    // ruled out before name() is used.
    ASSERT_NE(ui().Focused(), nullptr);
    ASSERT_TRUE(ui().Focused()->name().starts_with("computerLevel:")) << ui().Focused()->name();
    for (int i = 0; i < 3 && ui().Focused()->name() != "computerLevel:Hard"; ++i) tap(engine::Key::Right);
    ASSERT_EQ(ui().Focused()->name(), "computerLevel:Hard");
    tap(engine::Key::Enter);
    EXPECT_EQ(gm().ComputerLevel(), core::ComputerLevel::Hard);
    // The levels run Easy, Normal, Hard from left to right, so two steps left from Hard land on
    // Easy.
    tap(engine::Key::Left);
    tap(engine::Key::Left);
    tap(engine::Key::Enter);
    EXPECT_EQ(gm().ComputerLevel(), core::ComputerLevel::Easy);
}

TEST_F(SettingTest, DamagedComputerLevelLoadsAsNormal) {
    gm().SetComputerLevel(core::ComputerLevel::Hard);
    // Writes the raw number past the setter. Hard was set just before, so a Normal result shows a
    // real fallback and not the value left from earlier.
    game->storage().SetInt(core::GameManager::KEY_COMPUTER_LEVEL, 7);
    Restart();
    EXPECT_EQ(gm().ComputerLevel(), core::ComputerLevel::Normal);
}

TEST_F(SettingTest, StoreButtonsOpenThePages) {
    int more = 0, rate = 0;
    ui().ads.moreGame = [&] { ++more; };
    ui().ads.rateApp = [&] { ++rate; };
    Open();
    Press("moreGame");
    Press("rate");
    EXPECT_EQ(more, 1);
    EXPECT_EQ(rate, 1);
}

}  // namespace
}  // namespace ui_tests
