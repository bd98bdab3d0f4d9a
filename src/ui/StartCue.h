#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Image;
class Input;
class Text;
}  // namespace engine

namespace ui {

class UiKit;

// The start cue: during a match's start freeze every seat gets a marker at its player, turned
// toward its own edge of the table: the seat's emblem and "P1".."P4" in its colour, "CPU" on the
// computer's seats, the seat's controls on people's seats, and a 3-2-1 count over the freeze.
class StartCue : public engine::Behaviour {
public:
    void Build(UiKit& kit);
    // Starts by itself when a match's freeze begins and hides when it ends.
    void Update() override;
    // Starts the cue for the match on show now.
    void Begin();
    void Hide();

    // The controls a person's seat plays with: its keys, its pad, or the touch control, for a
    // stick game or a one-button game. input may be null (a tablet: touch only).
    static std::string ControlsText(int seat, bool tap, const engine::Input* input);

    // For tests and screenshots: the texts of a seat's marker.
    const engine::GameObject& Marker(int seat) const {
        return *markers_[static_cast<std::size_t>(seat)].root;
    }
    const engine::Text& NameText(int seat) const { return *markers_[static_cast<std::size_t>(seat)].name; }
    const engine::Text& ControlsTextOf(int seat) const {
        return *markers_[static_cast<std::size_t>(seat)].controls;
    }
    const engine::Text& CountText(int seat) const { return *markers_[static_cast<std::size_t>(seat)].count; }
    bool ShowsCpu(int seat) const;

private:
    struct MarkerWidgets {
        engine::GameObject* root = nullptr;
        engine::Image* emblem = nullptr;
        engine::Text* name = nullptr;
        engine::Text* cpu = nullptr;
        engine::Text* controls = nullptr;
        engine::Text* count = nullptr;
    };
    // Moves each marker to its player; false when no match is in its freeze.
    bool Follow();
    std::array<MarkerWidgets, 4> markers_{};
    float elapsed_ = 0.0f;  // real seconds since the cue began
    float length_ = 1.0f;   // the freeze's length in real seconds
    bool running_ = false;
};

}  // namespace ui
