/*
 * Converts screen and popup states to their text names and back, treating the enum value as an
 * index into the header's name tables.
 */
#include "ui/UiTypes.h"

#include <fmt/format.h>

namespace ui {

namespace {
template <class E, std::size_t N>
std::string NameOf(const std::array<std::string_view, N>& names, E e) {
    const int v = static_cast<int>(e);
    // A value outside the table becomes its number: 13 as a ScreenState gives "13", which FromName
    // does not turn back.
    if (v < 0 || v >= static_cast<int>(N)) return fmt::format("{}", v);
    return std::string(names[static_cast<std::size_t>(v)]);
}
template <class E, std::size_t N>
bool FromName(const std::array<std::string_view, N>& names, std::string_view name, E& out) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) {
            // The match is exact, case included; without one, `out` stays untouched.
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
}  // namespace

std::string ScreenStateName(ScreenState s) { return NameOf(SCREEN_STATE_NAMES, s); }
std::string PopupStateName(PopupState s) { return NameOf(POPUP_STATE_NAMES, s); }
bool ScreenStateFromName(std::string_view name, ScreenState& out) {
    return FromName(SCREEN_STATE_NAMES, name, out);
}
bool PopupStateFromName(std::string_view name, PopupState& out) {
    return FromName(POPUP_STATE_NAMES, name, out);
}

}  // namespace ui
