/*
 * Draws a seat's character from a few interface images and dresses it from the profile. Build lays
 * out the parts without seat-specific pictures; Apply then fills in sprites and colours, and has
 * to be called again whenever the seat's choices change.
 */
#include "tournament/SeatFigure.h"

#include "core/GameManager.h"
#include "core/ShopData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/FigureArt.h"
#include "ui/UiKit.h"

namespace tournament {

SeatFigure& SeatFigure::Build(ui::UiKit& kit, engine::GameObject& parent, const std::string& name, float size,
                              bool withHands) {
    engine::GameObject& g = kit.f.Group(parent, name, {0.5f, 0.5f}, {0, 0}, {size, size});
    auto& fig = g.AddComponent<SeatFigure>();
    // Offsets and sizes are fractions of the figure's size: at 200, the left hand sits at (-72,
    // -20) and is 52 across.
    auto part = [&](const char* n, glm::vec2 pos, float s) {
        engine::Image& i = kit.f.CreateImage(g, name + n, "", {0.5f, 0.5f}, pos * size, glm::vec2(s * size));
        i.raycastTarget = false;
        i.preserveAspect = true;
        return &i;
    };
    // Without hands both pointers stay null, which Apply allows for.
    if (withHands) {
        fig.handL = part("HandL", {-0.36f, -0.10f}, 0.26f);
        fig.handR = part("HandR", {0.36f, -0.10f}, 0.26f);
    }
    fig.head = part("Head", {0, 0}, 0.72f);
    // A child of the head with its own picture; Apply tints the head image and leaves the eyes
    // alone.
    engine::Image& eyes = kit.f.CreateImage(fig.head->gameObject(), name + "Eyes", "tournament/eyes",
                                            {0.5f, 0.5f}, {0, 0.02f * size}, glm::vec2(0.40f, 0.23f) * size);
    eyes.raycastTarget = false;
    fig.hat = part("Hat", {0, 0.27f}, 0.52f);
    return fig;
}

void SeatFigure::Apply(int seat) {
    core::GameManager* gm = core::GameManager::Ins;
    // An unknown seat leaves the figure as it was.
    if (!gm || seat < 0 || seat >= static_cast<int>(gm->ListJsonPlayerData().size())) return;
    const core::JsonPlayerData& data = gm->ListJsonPlayerData()[static_cast<std::size_t>(seat)];
    const framework::BodyData body = framework::ShopLooks::bodyDatas(scene(), gm->shopData, data.colorIndex);
    head->sprite = body.head;
    head->color = body.color;
    for (engine::Image* h : {handL, handR})
        if (h) {
            h->sprite = seat >= 0 ? body.hand_L : nullptr;
            h->color = body.color;
        }
    // The loop gave both hands the left picture, so this must follow it.
    if (handR) handR->sprite = body.hand_R;
    if (data.hatIndex >= 0) {
        // Hat 2 is fetched as HAT_COUNT + 2, the worn look; a negative index hides the hat.
        const framework::HatLook look = framework::ShopLooks::spriteHats(
            scene(), gm->shopData, data.colorIndex, data.hatIndex + core::ShopData::HAT_COUNT);
        hat->sprite = look.sprite;
        hat->color = look.color;
        hat->gameObject().SetActive(look.sprite != nullptr);
    } else {
        hat->gameObject().SetActive(false);
    }
}

}  // namespace tournament
