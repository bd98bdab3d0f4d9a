#pragma once
// How to build a page
// -------------------
//   UiFactory ui(graphics);
//   Canvas& canvas = ui.CreateCanvas(scene, "Screens");          // one per layer (screens, popups)
//   GameObject& home = ui.Group(canvas.gameObject(), "Home");     // a page: stretched over the canvas
//   ui.CreatePanel(home, "Board", {0.5f, 0.5f}, {0, 0}, {900, 600});
//   Button& play = ui.CreateButton(home, "Play", "Play", {0.5f, 0.0f}, {0, 80}, {420, 110},
//                                  colors::White, "icon_play");
//   play.onClick.Subscribe([] { /* ... */ });
//   home.SetActive(false);                                        // pages are shown and hidden
//
// Positions and sizes are canvas units: the canvas is 1920 x 1080 at 16:9 (wider at 21:9, taller
// at 4:3) and always lies inside the safe area. `anchor` pins the widget to a point of its parent
// (0,0 bottom-left .. 1,1 top-right) and is also its pivot, so {1, 1} with pos {-30, -30} keeps a
// widget 30 units from the top-right corner at every screen shape.
//
// Names: every name given here is unique within its page (a warning says when it is not), so
// tests and automation reach widgets by name: canvas.Find<Button>("Play", &home),
// canvas.Press("Play"), uiSystem.FindWidget("Home/Play"). The parts a widget makes for itself
// ("Label", "Icon", "Handle", "Fill", "HandleArea", "Checkmark") are reached by path: "Play/Label".
//
// Far seats: seats 1 and 2 read the table from the other edge; FaceSeat(widget, seat) turns a
// widget (and its texts) by 180 degrees for them.
//
// Long labels: button labels shrink to fit their button (Text::bestFit); set it on other texts
// that must stay inside their rect.
#include <glm/vec2.hpp>

#include <string>
#include <string_view>
#include <vector>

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
    Image& CreateImage(GameObject& parent, const std::string& name, const std::string& sprite,
                       glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color = colors::White);
    // A nine-sliced panel.
    Image& CreatePanel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                       glm::vec2 size, Color color = colors::White, const std::string& sprite = "panel");
    Text& CreateText(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                     glm::vec2 pos, glm::vec2 size, float fontSize = 36.0f, Color color = colors::White,
                     bool bold = false);
    // A tinted button with a bold outlined label (the label is the child "Label"; empty: none) and
    // an optional icon (child "Icon").
    Button& CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                         glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color,
                         const std::string& icon = "");
    Slider& CreateSlider(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                         glm::vec2 size, Color fillColor);
    Toggle& CreateToggle(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                         float size, Color checkColor, bool isOn);
    Joystick& CreateJoystick(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                             float size);
    ScrollList& CreateScrollList(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                 glm::vec2 size, float itemHeight);

    // Turns a widget by 180 degrees for the far seats (1 and 2), upright for the others.
    static void FaceSeat(GameObject& widget, int seat);
    static bool IsFarSeat(int seat) { return seat == 1 || seat == 2; }
    // The page a widget belongs to: its ancestor right below the canvas object (the canvas
    // object itself for a widget placed directly on it; null outside a canvas).
    static GameObject* PageOf(GameObject& widget);
    // Names given to more than one object of the page (the widgets' own part names excepted,
    // as they repeat in every widget); empty when every name is unique.
    static std::vector<std::string> DuplicateNames(GameObject& page);

private:
    RectTransform& Rect(GameObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size);
    // Makes the object for a widget, warning when its page has that name already (the widgets'
    // own part names are not checked: they repeat from widget to widget).
    GameObject& NewWidget(GameObject& parent, const std::string& name);
    Graphics& g_;
};

}  // namespace engine
