/*
 * Defines the ids of the full-screen pages, the popups and the reminder badges, with text names
 * for the first two. The names are matched to the enums by position alone, so an enum, its count
 * and its name array have to change together.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ui {

// The full-screen pages. The value is the registration key and never changes.
enum class ScreenState : int {
    Home = 0,
    NumberPlayer = 1,
    Store = 2,
    TournamentMode = 3,
    ChooseGame = 4,
    ChooseMap = 5,
    TournamentVictory = 6,
    Spin = 7,
    GameSelected = 8,
    TournamentRandomMode = 9,
    GamePlay = 10,
    AdventureScreen = 11,
    AdventureMiniGameNotification = 12,
};
// One more than the last value: AdventureMiniGameNotification is 12, so 13.
inline constexpr int SCREEN_STATE_COUNT = 13;

// The dialogs shown over the screens.
enum class PopupState : int {
    DailyReward = 0,
    QuickGameEnd = 1,
    Setting = 2,
    AdventureTutorial = 3,
    EndPopup = 4,
    TournamentPopup = 5,
    AdventurePopup = 6,
    DicePopup = 7,
    AdventureChooseWisely = 8,
    Medal = 9,
    Pause = 10,
    AdventureResume = 11,
};
inline constexpr int POPUP_STATE_COUNT = 12;

// Entry i names the state with value i. An entry too many does not compile, but one too few does
// and leaves an empty last name.
inline constexpr std::array<std::string_view, SCREEN_STATE_COUNT> SCREEN_STATE_NAMES = {
    "Home",
    "NumberPlayer",
    "Store",
    "TournamentMode",
    "ChooseGame",
    "ChooseMap",
    "TournamentVictory",
    "Spin",
    "GameSelected",
    "TournamentRandomMode",
    "GamePlay",
    "AdventureScreen",
    "AdventureMiniGameNotification",
};
inline constexpr std::array<std::string_view, POPUP_STATE_COUNT> POPUP_STATE_NAMES = {
    "DailyReward",     "QuickGameEnd",    "Setting",   "AdventureTutorial",     "EndPopup",
    "TournamentPopup", "AdventurePopup",  "DicePopup", "AdventureChooseWisely", "Medal",
    "Pause",           "AdventureResume",
};

// A value with no table entry comes back as its decimal number.
std::string ScreenStateName(ScreenState s);
std::string PopupStateName(PopupState s);
// False when the text names no screen / popup.
bool ScreenStateFromName(std::string_view name, ScreenState& out);
// On false, `out` keeps the value it had.
bool PopupStateFromName(std::string_view name, PopupState& out);

// The home screen's reminder badges.
enum class TypeNotifi : int { Spin = 0, Daily = 1 };

}  // namespace ui
