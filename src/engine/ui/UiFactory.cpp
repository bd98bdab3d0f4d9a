/*
 * Builds canvases, pages and ready-made widgets as objects in a scene. Widget objects come from
 * NewWidget, which looks for a name clash first and creates the child whatever it found. The
 * builder then adds a RectTransform, the picture or text, and last the behaviour component, wired
 * to its parts. The builders stack: a button starts as a panel, and a panel is an image with
 * another draw type.
 */
#include "engine/ui/UiFactory.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/core/Log.h"

#include "engine/core/Scene.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
const Color INK{OUTLINE_R, OUTLINE_G, OUTLINE_B, 1.0f};
// A builder that gives a child a new fixed name must list it here, or the second such widget on a
// page sets off the duplicate warning.
constexpr std::string_view PART_NAMES[] = {"Label", "Icon", "Handle", "Fill", "HandleArea", "Checkmark"};

bool IsPartName(std::string_view n) {
    return std::find(std::begin(PART_NAMES), std::end(PART_NAMES), n) != std::end(PART_NAMES);
}

// Searches depth first below o; o's own name is not compared. The object `except` cannot match,
// but its children are still searched, and null excludes nothing.
bool HasName(const GameObject& o, std::string_view name, const GameObject* except) {
    for (const GameObject* c : o.children()) {
        if (c != except && c->name() == name) return true;
        if (HasName(*c, name, except)) return true;
    }
    return false;
}

// A part name is left out of the count, yet the walk still goes below it, so an ordinary name
// inside a part is counted.
void CollectNames(const GameObject& o, std::map<std::string, int>& counts) {
    for (const GameObject* c : o.children()) {
        if (!IsPartName(c->name())) ++counts[c->name()];
        CollectNames(*c, counts);
    }
}
}  // namespace

// Climbs from the widget itself, so a direct child of a canvas object is its own page, and the
// canvas object returns itself.
GameObject* UiFactory::PageOf(GameObject& widget) {
    for (GameObject* o = &widget; o; o = o->parent()) {
        if (o->GetComponent<Canvas>()) return o;
        if (o->parent() && o->parent()->GetComponent<Canvas>()) return o;
    }
    return nullptr;
}

// Counts the objects below page but not page itself, whereas NewWidget also compares with the
// page's own name. The map orders its keys, so the result is sorted and holds each repeated name
// once.
std::vector<std::string> UiFactory::DuplicateNames(GameObject& page) {
    std::map<std::string, int> counts;
    CollectNames(page, counts);
    std::vector<std::string> out;
    for (const auto& [name, n] : counts)
        if (n > 1) out.push_back(name);
    return out;
}

// The rotation is set, not added, so repeated calls give the same result and an earlier local
// rotation is lost.
void UiFactory::FaceSeat(GameObject& widget, int seat) {
    widget.transform().SetLocalRotation(IsFarSeat(seat) ? 180.0f : 0.0f);
}

// The check runs before the child exists, so nothing has to be excluded from the search. Directly
// under a canvas only the sibling pages are compared, which lets two pages each hold a "Play";
// deeper down the whole page is searched. A parent outside a canvas has no page and goes
// unchecked. A clash is only logged.
GameObject& UiFactory::NewWidget(GameObject& parent, const std::string& name) {
    if (!IsPartName(name)) {
        if (parent.GetComponent<Canvas>()) {
            // A new page: unique among the canvas's pages.
            for (const GameObject* c : parent.children())
                if (c->name() == name)
                    Log::Warning("The page name {} is used twice in {}", name, parent.name());
        } else if (GameObject* page = PageOf(parent);
                   page && (page->name() == name || HasName(*page, name, nullptr))) {
            Log::Warning("The widget name {} is used twice in the page {}", name, page->name());
        }
    }
    return parent.scene().CreateObject(name, &parent);
}

RectTransform& UiFactory::Rect(GameObject& o, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size) {
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchor(anchor, pos, size);
    return rt;
}

// The canvas object is made without a parent and without NewWidget, so its name is not checked for
// duplicates.
Canvas& UiFactory::CreateCanvas(Scene& scene, const std::string& name, int sortingOrder) {
    GameObject& o = scene.CreateObject(name);
    auto& c = o.AddComponent<Canvas>();
    c.sortingOrder = sortingOrder;
    return c;
}

GameObject& UiFactory::Group(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                             glm::vec2 size) {
    GameObject& o = NewWidget(parent, name);
    auto& rt = o.AddComponent<RectTransform>();
    // Both sides must be zero or less to stretch, and anchor and pos are then unused. A size of
    // {0, 50} still goes to SetAnchor, with a width of 0.
    if (size.x <= 0.0f && size.y <= 0.0f) rt.Stretch();
    else rt.SetAnchor(anchor, pos, size);
    return o;
}

Image& UiFactory::CreateImage(GameObject& parent, const std::string& name, const std::string& sprite,
                              glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color) {
    GameObject& o = NewWidget(parent, name);
    Rect(o, anchor, pos, size);
    return o.AddComponent<Image>(sprite.empty() ? nullptr : g_.GetSprite(sprite), color);
}

Image& UiFactory::CreatePanel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                              glm::vec2 size, Color color, const std::string& sprite) {
    Image& img = CreateImage(parent, name, sprite, anchor, pos, size, color);
    img.type = Image::Type::Sliced;
    return img;
}

Text& UiFactory::CreateText(GameObject& parent, const std::string& name, const std::string& text,
                            glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize, Color color,
                            bool bold) {
    GameObject& o = NewWidget(parent, name);
    Rect(o, anchor, pos, size);
    auto& t = o.AddComponent<Text>(text, fontSize, bold);
    t.color = color;
    // Text takes no pointer hits, so a touch on a button's label is left to the button's own
    // image.
    t.raycastTarget = false;
    return t;
}

Button& UiFactory::CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                                glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, Color color,
                                const std::string& icon) {
    Image& img = CreatePanel(parent, name, anchor, pos, size, color, "button");
    img.pixelsPerUnitScale = 0.8f;
    GameObject& o = img.gameObject();
    const float iconSize = size.y * 0.62f;
    if (!icon.empty()) {
        // For a size of {420, 110} the icon is 68.2 wide and centred at -210 + 34.1 + 24 = -151.9,
        // which keeps 24 units free at the left edge. Without a label it sits in the middle.
        const float x = label.empty() ? 0.0f : -size.x * 0.5f + iconSize * 0.5f + 24.0f;
        CreateImage(o, "Icon", icon, {0.5f, 0.5f}, {x, 4.0f}, {iconSize, iconSize}).raycastTarget = false;
    }
    if (!label.empty()) {
        // An icon of 68.2 gives left = 88.2, so the label is centred at 44.1 and is 420 - 88.2 -
        // 24 = 307.8 wide. It runs from -109.8 to 198: 8 units clear of the icon, 12 short of the
        // button's right edge.
        const float left = icon.empty() ? 0.0f : iconSize + 20.0f;
        Text& t = CreateText(o, "Label", label, {0.5f, 0.5f}, {left * 0.5f, 4.0f},
                             {size.x - left - 24.0f, size.y - 16.0f}, size.y * 0.38f, colors::White, true);
        t.outlineWidth = 3.0f;
        t.outlineColor = INK;
        t.bestFit = true;
    }
    auto& b = o.AddComponent<Button>();
    b.pressedSprite = g_.GetSprite("button_pressed");
    // The pressed picture's face sits 8 pixels lower; its top border is drawn at img's scale.
    b.pressedShift = 8.0f * img.pixelsPerUnitScale;
    return b;
}

Slider& UiFactory::CreateSlider(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                glm::vec2 size, Color fillColor) {
    Image& track = CreatePanel(parent, name, anchor, pos, size, colors::White, "slider_track");
    GameObject& o = track.gameObject();
    Image& fill = CreateImage(o, "Fill", "slider_fill", {0.5f, 0.5f}, {0, 0}, {0, 0}, fillColor);
    // Replaces the zero size passed above: the fill covers the whole track, and its Filled type
    // decides how much of it shows.
    fill.gameObject().GetComponent<RectTransform>()->Stretch();
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.raycastTarget = false;
    GameObject& area = Group(o, "HandleArea");
    Image& handle =
        CreateImage(area, "Handle", "slider_handle", {0.0f, 0.5f}, {0, 0}, {size.y * 1.5f, size.y * 1.5f});
    // SetAnchor made {0, 0.5} the pivot as well. With the pivot back in the centre, the handle's
    // middle and not its left edge marks the position.
    handle.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    auto& s = o.AddComponent<Slider>();
    s.fillImage = &fill;
    s.handle = handle.gameObject().GetComponent<RectTransform>();
    // Comes after fillImage and handle are assigned, so the slider has both parts when it takes
    // its first value.
    s.SetValue(0.5f, false);
    return s;
}

Toggle& UiFactory::CreateToggle(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pos,
                                float size, Color checkColor, bool isOn) {
    Image& box = CreateImage(parent, name, "toggle_box", anchor, pos, {size, size});
    Image& check = CreateImage(box.gameObject(), "Checkmark", "toggle_check", {0.5f, 0.5f}, {0, 0},
                               {size, size}, checkColor);
    check.raycastTarget = false;
    // The component goes on the box, which takes the touches; the check only shows the state.
    auto& t = box.gameObject().AddComponent<Toggle>();
    t.checkmark = &check.gameObject();
    t.SetIsOn(isOn, false);
    return t;
}

Joystick& UiFactory::CreateJoystick(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                    glm::vec2 pos, float size) {
    Image& base = CreateImage(parent, name, "joystick_base", anchor, pos, {size, size});
    Image& handle = CreateImage(base.gameObject(), "Handle", "joystick_handle", {0.5f, 0.5f}, {0, 0},
                                {size * 0.48f, size * 0.48f});
    // Touches on the handle are left to the base, which carries the Joystick.
    handle.raycastTarget = false;
    auto& j = base.gameObject().AddComponent<Joystick>();
    j.handle = handle.gameObject().GetComponent<RectTransform>();
    j.handleImage = &handle;
    j.handleRange = 0.55f;
    return j;
}

ScrollList& UiFactory::CreateScrollList(GameObject& parent, const std::string& name, glm::vec2 anchor,
                                        glm::vec2 pos, glm::vec2 size, float itemHeight) {
    GameObject& o = NewWidget(parent, name);
    Rect(o, anchor, pos, size);
    auto& s = o.AddComponent<ScrollList>();
    s.itemHeight = itemHeight;
    s.itemBackground = g_.GetSprite("rounded_box");
    return s;
}

}  // namespace engine
