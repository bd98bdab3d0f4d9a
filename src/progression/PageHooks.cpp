/*
 * Builds and relabels the shared widgets of the progression pages on top of UiFactory. The makers
 * create a widget under the given parent and then adjust it; buttons and labels are handed back by
 * reference so that pages can keep pointers to them. Page actions come in as callbacks, so nothing
 * here depends on a particular page.
 */
#include "progression/PageHooks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/TileArt.h"
#include "presentation/AudioManager.h"

namespace progression {

engine::Button& MakeButton(engine::UiFactory& f, engine::GameObject& parent, const std::string& name,
                           const std::string& label, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                           engine::Color color, std::function<void()> onClick, const std::string& icon) {
    engine::Button& b = f.CreateButton(parent, name, label, anchor, pos, size, color, icon);
    // Without a callback nothing is subscribed here, so such a button gets no click sound from
    // this function either.
    if (onClick)
        b.onClick.Subscribe([cb = std::move(onClick)] {
            // Looked up at each press, so the callback still runs when there is no AudioManager.
            if (auto* audio = presentation::AudioManager::Ins)
                audio->PlaySound(presentation::SoundType::Click);
            cb();
        });
    return b;
}

engine::Text& MakeLabel(engine::UiFactory& f, engine::GameObject& parent, const std::string& name,
                        const std::string& text, glm::vec2 anchor, glm::vec2 pos, glm::vec2 size,
                        float fontSize, engine::Color color) {
    engine::Text& t = f.CreateText(parent, name, text, anchor, pos, size, fontSize, color, true);
    // The outline grows with the font but not below 3: size 84 gives 6.72, while size 30 would
    // give 2.4 and gets 3.
    t.outlineWidth = std::max(3.0f, fontSize * 0.08f);
    t.outlineColor = framework::palette::INK;
    t.raycastTarget = false;
    return t;
}

void MakeBackground(engine::UiFactory& f, engine::GameObject& page, engine::Color top, engine::Color bottom) {
    engine::Image& bg = f.CreateImage(page, "bg", "", {0.5f, 0.5f}, {0, 0}, {0, 0});
    bg.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    bg.useGradient = true;
    bg.gradientTop = top;
    bg.gradientBottom = bottom;
}

// Finds the text through the child named "Label"; a button without one is left unchanged.
void SetButtonLabel(engine::Button& button, const std::string& text) {
    if (engine::GameObject* l = button.gameObject().FindChild("Label"))
        if (auto* t = l->GetComponent<engine::Text>()) t->SetText(text);
}

}  // namespace progression
