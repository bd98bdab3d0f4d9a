/*
 * Builds the settings popup and passes each change on as it is made. Build creates the widgets and
 * must run before Start, which uses the sliders and icons without null checks. Start fills them
 * from the game manager and only then subscribes to the sliders. From there a slider change goes
 * to the manager, to the audio and to the icon, and a level button goes to the manager and then
 * relights the row. Without a manager the popup still works, with full volumes and the Normal
 * level.
 */
#include "ui/Setting.h"

#include <cctype>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "presentation/AudioManager.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

namespace {
// The chosen level's button is lit; the others are dimmed.
constexpr engine::Color LEVEL_ON = palette::GOLD;
constexpr engine::Color LEVEL_OFF{0.40f, 0.45f, 0.60f, 1.0f};

// A null button is skipped, and so is one without an Image, so a row that is not fully built does
// no harm here.
void Light(engine::Button* b, bool on) {
    if (auto* img = b ? b->gameObject().GetComponent<engine::Image>() : nullptr)
        img->color = on ? LEVEL_ON : LEVEL_OFF;
}
}  // namespace

void Setting::Build(UiKit& kit) {
    soundActive = kit.Sprite("ui/sound_on");
    soundInActive = kit.Sprite("ui/sound_off");
    musicActive = kit.Sprite("ui/music_on");
    musicInActive = kit.Sprite("ui/music_off");

    engine::Image& dialog = kit.Dialog(gameObject(), {1000, 880}, {0.23f, 0.25f, 0.36f, 1});
    dialog.sprite = kit.Sprite("panel_dark");
    engine::GameObject& d = dialog.gameObject();
    kit.Label(d, "Title", "SETTINGS", {0.5f, 1}, {0, -40}, {800, 110}, 84, palette::GOLD);
    kit.Button(
        d, "close", "", {1, 1}, {30, 30}, {120, 120}, palette::WHITE,
        [] { UI::Ins->popup->In_InActiveState(); }, "ui/close");

    // Builds one volume row. The icon and slider parameters are references to the member pointers,
    // so each call fills two members. The sprite is passed by value and must be loaded before the
    // call.
    auto row = [&](const char* iconName, const engine::Sprite* sprite, const char* sliderName, float y,
                   engine::Color fill, engine::Image*& icon, engine::Slider*& slider) {
        engine::Image& back = kit.f.CreateImage(d, std::string(iconName) + "Badge", "circle", {0, 0.5f},
                                                {80, y}, {140, 140}, palette::BLUE);
        back.raycastTarget = false;
        icon = &kit.f.CreateImage(back.gameObject(), iconName, "", {0.5f, 0.5f}, {0, 0}, {100, 100});
        icon->sprite = sprite;
        icon->raycastTarget = false;
        slider = &kit.f.CreateSlider(d, sliderName, {0, 0.5f}, {260, y}, {640, 60}, fill);
        slider->minValue = 0.0f;
        slider->maxValue = MAX_VOLUME;
    };
    // Both icons begin with their "on" sprite, which matches soundCheck and musicCheck starting as
    // true. SetSoundCheck and SetMusicCheck skip an equal state, so a different first sprite would
    // stay wrong until the state changed.
    row("sound", soundActive, "soundSlider", 190, palette::GREEN, sound, soundSlider);
    row("music", musicActive, "musicSlider", 30, palette::ORANGE, music, musicSlider);

    // The computer's level: a badge like the volumes' and one button per level, under the sliders.
    constexpr float LEVEL_Y = -130;
    engine::Image& cpu =
        kit.f.CreateImage(d, "computerBadge", "circle", {0, 0.5f}, {80, LEVEL_Y}, {140, 140}, palette::BLUE);
    cpu.raycastTarget = false;
    kit.Label(cpu.gameObject(), "computerIcon", "CPU", {0.5f, 0.5f}, {0, 0}, {130, 70}, 46, palette::WHITE);
    // The loop index is both the level's value and its place in computerLevels, and the lighting
    // loops rely on that match.
    for (int i = 0; i < core::COMPUTER_LEVEL_COUNT; ++i) {
        const auto level = static_cast<core::ComputerLevel>(i);
        const std::string name = core::ComputerLevelName(level);
        std::string label = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, which a plain char can hold.
        for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Buttons start 220 apart and are 200 wide, so x is 260, 480, 700 with gaps of 20. All are
        // built dimmed; Start lights the chosen one.
        computerLevels[static_cast<std::size_t>(i)] = &kit.Button(
            d, "computerLevel:" + name, label, {0, 0.5f}, {260.0f + 220.0f * static_cast<float>(i), LEVEL_Y},
            {200, 110}, LEVEL_OFF, [this, level] { SetComputerLevel(level); });
    }

    moreGame = &kit.Button(d, "moreGame", "MORE GAMES", {0.5f, 0}, {-230, 50}, {400, 140}, palette::PURPLE,
                           [this] { MoreGame(); });
    rate = &kit.Button(
        d, "rate", "RATE US", {0.5f, 0}, {230, 50}, {400, 140}, palette::GOLD, [this] { RateGame(); },
        "icon_star");
}

void Setting::Start() {
    const core::GameManager* gm = core::GameManager::Ins;
    soundSlider->maxValue = MAX_VOLUME;
    musicSlider->maxValue = MAX_VOLUME;
    soundSlider->SetValue(gm ? static_cast<float>(gm->SoundVolume()) : MAX_VOLUME, false);
    musicSlider->SetValue(gm ? static_cast<float>(gm->MusicVolume()) : MAX_VOLUME, false);
    // The icons follow the slider, not the manager, so a missing manager gives the "on" icons that
    // go with full volume.
    SetSoundCheck(soundSlider->value() > 0.0f);
    SetMusicCheck(musicSlider->value() > 0.0f);
    const core::ComputerLevel level = gm ? gm->ComputerLevel() : core::ComputerLevel::Normal;
    for (int i = 0; i < core::COMPUTER_LEVEL_COUNT; ++i)
        Light(computerLevels[static_cast<std::size_t>(i)], i == static_cast<int>(level));
    // Subscribed after the values are set, so filling in the stored volumes cannot come back here
    // as a change and be stored again.
    soundSlider->onValueChanged.Subscribe([this](float) { SoundValueChange(); });
    musicSlider->onValueChanged.Subscribe([this](float) { MusicValueChange(); });
}

void Setting::SetSoundCheck(bool on) {
    if (on == soundCheck) return;
    soundCheck = on;
    sound->sprite = on ? soundActive : soundInActive;
}

void Setting::SetMusicCheck(bool on) {
    if (on == musicCheck) return;
    musicCheck = on;
    music->sprite = on ? musicActive : musicInActive;
}

// The manager takes a whole number and the audio the exact value: at 42.7 the manager gets 42 and
// the audio 42.7. Either one may be absent without stopping the other or the icon.
void Setting::SoundValueChange() {
    const float v = soundSlider->value();
    if (auto* gm = core::GameManager::Ins) gm->SetSoundVolume(static_cast<int>(v));
    if (auto* audio = presentation::AudioManager::Ins) audio->SetSoundVolume(v);
    SetSoundCheck(v > 0.0f);
}

void Setting::MusicValueChange() {
    const float v = musicSlider->value();
    if (auto* gm = core::GameManager::Ins) gm->SetMusicVolume(static_cast<int>(v));
    if (auto* audio = presentation::AudioManager::Ins) audio->SetMusicVolume(v);
    SetMusicCheck(v > 0.0f);
}

void Setting::SetComputerLevel(core::ComputerLevel level) {
    // An invalid level is dropped before anything changes; past this point it would reach the
    // manager and leave every button dimmed.
    if (!core::IsValidComputerLevel(static_cast<int>(level))) return;
    if (auto* gm = core::GameManager::Ins) gm->SetComputerLevel(level);
    for (int i = 0; i < core::COMPUTER_LEVEL_COUNT; ++i)
        Light(computerLevels[static_cast<std::size_t>(i)], i == static_cast<int>(level));
}

void Setting::MoreGame() { UI::Ins->ads.MoreGame(); }
void Setting::RateGame() { UI::Ins->ads.RateApp(); }

}  // namespace ui
