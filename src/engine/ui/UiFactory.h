#pragma once
#include <glm/vec2.hpp>

#include <string>

#include "engine/core/Color.h"

namespace engine {

class Button;
class Canvas;
class GameObject;
class Graphics;
class Image;
class Joystick;
class RectTransform;
class Scene;
class ScrollList;
class Slider;
class Text;
class Toggle;

// Builders for the usual widgets with the engine's common art, so pages read as a list of
// widgets. Every widget is a child object named `name` with a RectTransform pinned at `anchor`
// (0..1 in its parent, also its pivot), placed at `pos` with `size` (canvas units).
class UiFactory {
public:
    explicit UiFactory(Graphics& graphics) : g_(graphics) {}

    Canvas& CreateCanvas(Scene& scene, const std::string& name, int sortingOrder = 0);
    // An empty rect (a page or group); stretched over its parent when size is zero.
    GameObject& Group(GameObject& parent, const std::string& name, glm::vec2 anchor = {0.5f, 0.5f},
                      glm::vec2 pos = {0.0f, 0.0f}, glm::vec2 size = {0.0f, 0.0f});
    Image& CreateImage(GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
                       glm::vec2 pos, glm::vec2 size, Color color = colors::White);
    // A nine-sliced panel.
    Image& CreatePanel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                       Color color = colors::White, const std::string& sprite = "panel");
    Text& CreateText(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                     glm::vec2 pos, glm::vec2 size, float fontSize = 36.0f, Color color = colors::White, bool bold = false);
    // A tinted button with a bold outlined label (the label is the child "Label"; empty: none) and
    // an optional icon (child "Icon").
    Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                         glm::vec2 pos, glm::vec2 size, Color color, const std::string& icon = "");
    Slider& CreateSlider(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                         Color fillColor);
    Toggle& CreateToggle(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size,
                         Color checkColor, bool isOn);
    Joystick& CreateJoystick(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos, float size);
    ScrollList& CreateScrollList(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                 glm::vec2 size, float itemHeight);

private:
    RectTransform& Rect(GameObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
    Graphics& g_;
};

}  // namespace engine
