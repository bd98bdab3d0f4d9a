/*
 * Builds the common pieces of the interface on top of the factory f, so pages share one look.
 * Pages call these helpers while they are being built; each creates objects under the given parent
 * and returns a reference for further changes. The button helpers go through Button, which
 * attaches the click handler, and decorative children are set to ignore taps so that the object
 * beneath receives them.
 */
#include "ui/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/ButtonCallBack.h"
#include "ui/UiArt.h"

namespace ui {

const engine::Sprite* UiKit::Sprite(const std::string& name) const { return graphics_.GetSprite(name); }

engine::GameObject& UiKit::Background(engine::GameObject& page, engine::Color top, engine::Color bottom) {
    engine::Image& bg = f.CreateImage(page, "bg", "", {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Stretch makes the image follow its parent, which is why it is created with a size of zero.
    bg.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    bg.useGradient = true;
    bg.gradientTop = top;
    bg.gradientBottom = bottom;
    // Soft round shapes give the flat background some depth without drawing attention.
    const struct {
        glm::vec2 anchor, pos;
        float size, alpha;
    } blobs[] = {{{0, 1}, {120, -80}, 520, 0.10f},
                 {{1, 0}, {-160, 140}, 640, 0.10f},
                 {{1, 1}, {-300, -120}, 260, 0.08f},
                 {{0, 0}, {260, 120}, 300, 0.07f}};
    int n = 0;
    for (const auto& b : blobs) {
        engine::Image& c = f.CreateImage(bg.gameObject(), "blob" + std::to_string(++n), "circle", b.anchor,
                                         b.pos, {b.size, b.size}, {1, 1, 1, b.alpha});
        // The blobs let taps through to the background image, which takes them.
        c.raycastTarget = false;
        // With the pivot in the middle, pos places a blob's centre. The first sits 120 right of
        // and 80 below the top left corner, and at 520 across it runs past the page's edge.
        c.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    }
    bg.raycastTarget = true;  // a tap on the background is still a tap on the interface
    return bg.gameObject();
}

engine::Text& UiKit::Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                           glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize,
                           engine::Color color) {
    engine::Text& t = f.CreateText(parent, name, text, anchor, pos, size, fontSize, color, true);
    // The outline grows with the text but never drops below 3: size 84 gives 6.72, while size 30
    // would give 2.4 and is raised to 3. The floor applies up to size 37.5.
    t.outlineWidth = std::max(3.0f, fontSize * 0.08f);
    t.outlineColor = palette::INK;
    return t;
}

engine::Text& UiKit::Plain(engine::GameObject& parent, const std::string& name, const std::string& text,
                           glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, float fontSize, bool bold) {
    return f.CreateText(parent, name, text, anchor, pos, size, fontSize, palette::INK, bold);
}

engine::Text& UiKit::Title(engine::GameObject& page, const std::string& text) {
    return Label(page, "Title", text, {0.5f, 1.0f}, {0, -40}, {1200, 120}, 84);
}

engine::Button& UiKit::Button(engine::GameObject& parent, const std::string& name, const std::string& label,
                              glm::vec2 anchor, glm::vec2 pos, glm::vec2 size, engine::Color color,
                              std::function<void()> onClick, const std::string& icon) {
    engine::Button& b = f.CreateButton(parent, name, label, anchor, pos, size, color, icon);
    // An empty function adds no listener, so a caller can pass one and attach its own later.
    if (onClick) ButtonCallBack::AddListener(b, std::move(onClick));
    return b;
}

engine::Button& UiKit::TileButton(engine::GameObject& parent, const std::string& name,
                                  const std::string& label, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                                  engine::Color color, const std::string& icon, float fontSize,
                                  std::function<void()> onClick) {
    engine::Button& b = Button(parent, name, "", anchor, pos, size, color, std::move(onClick));
    // The icon takes the height left by the label's line and 40 units of spacing: 16 above the
    // icon, 18 below the label and 6 between. A 300 high tile with size 40 text gets 300 - 52 - 40
    // = 208. The tile must be taller than 1.3 times the font size plus 40, or nothing is left for
    // the icon.
    const float iconSize = size.y - fontSize * 1.3f - 40.0f;
    f.CreateImage(b.gameObject(), "Icon", icon, {0.5f, 1.0f}, {0, -16}, {iconSize, iconSize}).raycastTarget =
        false;
    engine::Text& t = f.CreateText(b.gameObject(), "Label", label, {0.5f, 0.0f}, {0, 18},
                                   {size.x - 30, fontSize * 1.3f}, fontSize, palette::WHITE, true);
    t.outlineWidth = std::max(3.0f, fontSize * 0.08f);
    t.outlineColor = palette::INK;
    return b;
}

void UiKit::LabelSize(engine::Button& button, float fontSize) {
    // Finds the text by its child name, so that name has to stay in step with the one given when
    // the button is built. A button without such a child or text is left as it is.
    if (engine::GameObject* l = button.gameObject().FindChild("Label"))
        if (auto* t = l->GetComponent<engine::Text>()) t->fontSize = fontSize;
}

engine::Button& UiKit::BackButton(engine::GameObject& page, std::function<void()> onClick) {
    return Button(page, "back", "", {0.0f, 1.0f}, {40, -40}, {130, 130}, palette::ORANGE, std::move(onClick),
                  "icon_back");
}

engine::Image& UiKit::Dialog(engine::GameObject& page, glm::vec2 size, engine::Color color) {
    engine::Image& d = f.CreatePanel(page, "Dialog", {0.5f, 0.5f}, {0, 0}, size, color);
    // Centring the pivot as well as the anchor keeps the dialog in the middle of the page whatever
    // its size.
    d.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    return d;
}

}  // namespace ui
