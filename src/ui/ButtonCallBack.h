#pragma once
#include <functional>

namespace engine {
class Button;
}

namespace ui {

// Every button of the interface is wired through here, so every click sounds first.
struct ButtonCallBack {
    // Each click of the button plays the click sound, then runs callback.
    static void AddListener(engine::Button& button, std::function<void()> callback);
    // Plays the click sound, then runs callback when given.
    static void PlayClick(const std::function<void()>& callback = {});
};

}  // namespace ui
