#include "ui/Setting.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/UiFixture.h"

namespace ui_tests {
namespace {

using ui::PopupState;

class SettingTest : public UiFixture {
protected:
    ui::Setting& setting() { return *popup().GetPopup<ui::Setting>(PopupState::Setting); }
    void Open() {
        popup().OnShow(PopupState::Setting, false);
        game->RunFrames(1);
    }
};

TEST_F(SettingTest, SlidersStoreWholeVolumesAndApplyThem) {
    Open();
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
    ASSERT_NE(setting().musicActive, setting().musicInActive);
    setting().musicSlider->SetValue(0.0f);
    EXPECT_EQ(setting().music->sprite, setting().musicInActive);
    setting().musicSlider->SetValue(1.0f);
    EXPECT_EQ(setting().music->sprite, setting().musicActive);
    setting().soundSlider->SetValue(0.0f);
    EXPECT_EQ(setting().sound->sprite, setting().soundInActive);
    Restart();
    Open();
    EXPECT_EQ(setting().sound->sprite, setting().soundInActive) << "a stored silence shows at once";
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
