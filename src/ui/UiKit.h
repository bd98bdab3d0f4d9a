#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/UiFactory.h"

namespace engine {
class Button;
class GameObject;
class Graphics;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace ui {

// The building blocks every page is made of, in the game's look: bright backgrounds, white
// panels with thick dark outlines, bold outlined labels, round icon buttons.
class UiKit {
public:
    explicit UiKit(engine::Graphics& graphics) : graphics_(graphics), f(graphics) {}

    engine::Graphics& graphics() { return graphics_; }
    const engine::Sprite* Sprite(const std::string& name) const;

    // A full-page gradient with a few soft shapes.
    engine::GameObject& Background(engine::GameObject& page, engine::Color top, engine::Color bottom);
    // A bold label with a dark outline.
    engine::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                        glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize,
                        engine::Color color = {1, 1, 1, 1});
    // A plain label (dark, no outline) for text on white panels.
    engine::Text& Plain(engine::GameObject& parent, const std::string& name, const std::string& text,
                        glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize, bool bold = false);
    // A page title at the top centre.
    engine::Text& Title(engine::GameObject& page, const std::string& text);
    // A coloured button wired through ButtonCallBack.
    engine::Button& Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                           glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, engine::Color color,
                           std::function<void()> onClick, const std::string& icon = "");
    // A big button with its icon above its label.
    engine::Button& TileButton(engine::GameObject& parent, const std::string& name, const std::string& label,
                               glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, engine::Color color,
                               const std::string& icon, float fontSize, std::function<void()> onClick);
    // Sets the font size of a button's label.
    static void LabelSize(engine::Button& button, float fontSize);
    // The round back button at the top left, running onClick.
    engine::Button& BackButton(engine::GameObject& page, std::function<void()> onClick);
    // A popup's dialog panel, centred.
    engine::Image& Dialog(engine::GameObject& page, glm::vec2 size, engine::Color color = {1, 1, 1, 1});

private:
    engine::Graphics& graphics_;

public:
    engine::UiFactory f;
};

}  // namespace ui
