#pragma once
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiFactory;
}  // namespace engine

namespace progression {

// What the progression pages need from the interface around them, given when it builds them:
// they sit below the interface layer and reach it only through these.
struct PageHooks {
    // The screen layer's back navigation.
    std::function<void()> back;
    // Closes the popup layer with its animation, then runs the callback.
    std::function<void(std::function<void()>)> closePopup;
    // A rewarded video; the callback runs once with whether it was watched.
    std::function<void(std::function<void(bool)>)> rewardedVideo;
    // The home screen's reminder badges of the spin wheel and the daily calendar.
    std::function<void(bool)> spinBadge;
    std::function<void(bool)> dailyBadge;
};

// A button in the game's look that sounds Click and then runs onClick.
engine::Button& MakeButton(engine::UiFactory& f, engine::GameObject& parent, const std::string& name,
                           const std::string& label, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                           engine::Color color, std::function<void()> onClick, const std::string& icon = "");
// A bold label with the dark outline of the game's look.
engine::Text& MakeLabel(engine::UiFactory& f, engine::GameObject& parent, const std::string& name,
                        const std::string& text, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                        float fontSize, engine::Color color = {1, 1, 1, 1});
// A full-page gradient background.
void MakeBackground(engine::UiFactory& f, engine::GameObject& page, engine::Color top, engine::Color bottom);
// Sets a button's label text.
void SetButtonLabel(engine::Button& button, const std::string& text);

}  // namespace progression
