/*
 * Fills a scene with two separate layers: world objects seen by a camera, and a canvas of widgets
 * above them. BuildGallery runs once and makes everything; afterwards the scene keeps it moving
 * through three small behaviours and the callbacks subscribed to the buttons and the slider. Those
 * behaviours and callbacks hold plain pointers or references to widgets in the same scene, so the
 * widgets must live as long as whatever updates them. Much of the canvas layout takes two steps:
 * widgets are created with an anchor and an offset, then their pivots are changed, which decides
 * what point of the widget the offset places.
 */
#include "app/Gallery.h"

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "ui/UiArt.h"

namespace app {

using namespace engine;

namespace {

// Widget colours: red, blue, green, yellow. The seats themselves wear the game's seat colours.
const std::array<Color, 4> PALETTE = {ColorFromRGBA8(232, 74, 95), ColorFromRGBA8(63, 167, 245),
                                      ColorFromRGBA8(91, 209, 107), ColorFromRGBA8(255, 201, 60)};

// Takes its argument by value, so the caller's string is untouched: "arrow_left" comes back as
// "arrow left".
std::string Spaced(std::string s) {
    for (char& c : s)
        if (c == '_') c = ' ';
    return s;
}

// Spins its object and bobs it, so the screenshot shows rotated sprites.
class Spinner : public Behaviour {
public:
    float speed = 45.0f;
    // Scaling by the frame time keeps the turning rate the same at any frame rate. Child objects
    // turn along with it.
    void Update() override { transform().Rotate(speed * time().deltaTime); }
};

// Slides a gradient to and fro across its picture (the store's banner does the same).
class GradientSweep : public Behaviour {
public:
    // Must be set before the first Update, which uses it without a null check.
    Image* image = nullptr;
    float step = 0.01f;
    void Update() override {
        // Moves a fixed step per call, so going from 0 to 1 takes about 100 updates. The direction
        // flips just after a limit is passed, and the next step, being the same size, brings the
        // offset back inside.
        image->gradientOffset += step;
        if (image->gradientOffset > 1.0f || image->gradientOffset < -1.0f) step = -step;
    }
};

// Shows a joystick's value in a label every frame.
class JoystickReadout : public Behaviour {
public:
    Joystick* stick = nullptr;
    Text* label = nullptr;
    // Does nothing until both pointers are set. The forced sign and two decimals keep the text in
    // one shape, such as "+0.50 -1.00", so the label hardly shifts as the stick moves.
    void Update() override {
        if (stick && label)
            label->text = fmt::format("{:+.2f} {:+.2f}", stick->Horizontal(), stick->Vertical());
    }
};

void BuildWorld(Scene& scene, Graphics& g) {
    GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<Camera>();

    GameObject& sky = scene.CreateObject("Backdrop");
    auto& backdrop = sky.AddComponent<GradientBackdrop>();
    backdrop.top = ColorFromRGBA8(66, 84, 160);
    backdrop.bottom = ColorFromRGBA8(38, 36, 82);
    backdrop.sortingOrder = -100;

    // The four seats' characters in the middle band, tinted per seat colour.
    for (int s = 0; s < 4; ++s) {
        GameObject& head = scene.CreateObject(fmt::format("Player{}", s + 1));
        // Steps of 1.7 from -2.55 give x = -2.55, -0.85, 0.85 and 2.55, a row centred on the
        // origin.
        head.transform().SetPosition({-2.55f + s * 1.7f, 0.45f});
        auto& sr = head.AddComponent<SpriteRenderer>(g.GetSprite("head"), ::ui::DefaultSeatColor(s));
        sr.sortingOrder = 10;
        // Neighbouring heads turn in opposite directions.
        head.AddComponent<Spinner>().speed = (s % 2 == 0 ? 40.0f : -40.0f);
        // The hands are children of the head, so they circle with it as it spins; their local x is
        // mirrored to put one on each side.
        for (int h = 0; h < 2; ++h) {
            GameObject& hand = scene.CreateObject("Hand", &head);
            hand.transform().SetLocalPosition({h == 0 ? -0.62f : 0.62f, -0.25f});
            hand.AddComponent<SpriteRenderer>(g.GetSprite("hand"), ::ui::DefaultSeatColor(s)).sortingOrder =
                11;
        }
        GameObject& light = scene.CreateObject("Light", &head);
        auto& l = light.AddComponent<Light2D>();
        l.radius = 1.3f;
        l.intensity = 1.4f;
    }
    // A line with a colour ramp and a continuous spark fountain.
    GameObject& lineObj = scene.CreateObject("Line");
    auto& line = lineObj.AddComponent<LineRenderer>();
    line.positions = {{-3.4f, -0.45f}, {-1.7f, -0.15f}, {0.0f, -0.5f}, {1.7f, -0.15f}, {3.4f, -0.45f}};
    line.width = 0.12f;
    line.startColor = PALETTE[0];
    line.endColor = PALETTE[3];
    line.sortingOrder = 5;

    GameObject& sparks = scene.CreateObject("Sparks");
    sparks.transform().SetPosition({0.0f, 0.2f});
    auto& ps = sparks.AddComponent<ParticleSystem>();
    ps.settings.rateOverTime = 40.0f;
    ps.settings.spreadDegrees = 70.0f;
    ps.settings.speedMin = 1.0f;
    ps.settings.speedMax = 2.2f;
    ps.settings.gravity = {0.0f, -2.5f};
    ps.settings.lifetime = 1.1f;
    ps.settings.startSize = 0.35f;
    ps.settings.endSize = 0.05f;
    ps.settings.startColor = {1.0f, 0.9f, 0.4f, 1.0f};
    // Alpha 0 at the end makes each spark fade out while it shrinks, instead of vanishing
    // abruptly.
    ps.settings.endColor = {1.0f, 0.3f, 0.2f, 0.0f};
    ps.sortingOrder = 20;

    // The darkness of the dark arenas, with a light on every character.
    GameObject& dark = scene.CreateObject("Darkness");
    auto& d = dark.AddComponent<DarknessLayer>();
    // The alpha of 0.55 dims the scene only partly, so things outside the lights can still be made
    // out.
    d.color = {0.02f, 0.02f, 0.06f, 0.55f};
    d.sortingOrder = 50;
}

// Builds the widget layer under a single page group: buttons at the left, icons, banner and text
// sizes in the middle, controls at the right and a seat in each corner. The order matters within
// the two side panels, where a loop resets the pivots of the children made so far.
void BuildCanvas(Scene& scene, Graphics& g) {
    UiFactory ui(g);
    Canvas& canvas = ui.CreateCanvas(scene, "Gallery Canvas");
    GameObject& root = canvas.gameObject();
    GameObject& page = ui.Group(root, "Gallery");

    Text& title = ui.CreateText(page, "Title", "Widget and shape gallery", {0.5f, 1.0f}, {0, -22}, {1000, 80},
                                56, colors::White, true);
    title.outlineWidth = 5.0f;

    // Left: buttons on a panel.
    ui.CreatePanel(page, "ButtonPanel", {0.0f, 0.5f}, {30, 0}, {500, 500}, colors::White);
    GameObject& buttons = *page.FindChild("ButtonPanel");
    Text& clicks = ui.CreateText(buttons, "Clicks", "Clicks: 0", {0.5f, 0.0f}, {0, 22}, {440, 44}, 30,
                                 OUTLINE_COLOR, true);
    // The counter is shared by every copy of the lambda, so all the subscribed buttons raise one
    // total, and it outlives this function. The label is captured by reference and belongs to the
    // scene.
    auto count = std::make_shared<int>(0);
    auto onClick = [count, &clicks] { clicks.text = fmt::format("Clicks: {}", ++*count); };
    ui.CreateButton(buttons, "Play", "Play", {0.5f, 1.0f}, {0, -30}, {420, 96}, PALETTE[2], "icon_play")
        .onClick.Subscribe(onClick);
    ui.CreateButton(buttons, "Store", "Store", {0.5f, 1.0f}, {0, -140}, {420, 96},
                    ColorFromRGBA8(255, 150, 60), "icon_coin")
        .onClick.Subscribe(onClick);
    // Has no click handler, so it never adds to the total.
    ui.CreateButton(buttons, "Disabled", "Disabled", {0.5f, 1.0f}, {0, -250}, {420, 96}, PALETTE[1])
        .SetInteractable(false);
    ui.CreateButton(buttons, "Home", "", {0.5f, 1.0f}, {-130, -352}, {90, 90}, PALETTE[1], "icon_home")
        .onClick.Subscribe(onClick);
    ui.CreateButton(buttons, "Back", "", {0.5f, 1.0f}, {0, -352}, {90, 90}, PALETTE[0], "icon_back")
        .onClick.Subscribe(onClick);
    ui.CreateButton(buttons, "Setting", "", {0.5f, 1.0f}, {130, -352}, {90, 90},
                    ColorFromRGBA8(150, 120, 230), "icon_gear")
        .onClick.Subscribe(onClick);
    // With the pivot at the top centre, each y offset is the distance from the panel's top to the
    // button's top: 96-high buttons at -30, -140 and -250 leave gaps of 14. The counter label is
    // left out because it is anchored to the bottom edge. A button created after this loop would
    // keep its original pivot.
    for (auto* o : buttons.children())
        if (auto* rt = o->GetComponent<RectTransform>(); rt && o->name() != "Clicks")
            rt->pivot = {0.5f, 1.0f};
    // Panels' contents hang from their top edge.
    page.FindChild("ButtonPanel")->GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};

    // Middle: the icons with their names, and text sizes.
    const std::vector<std::string> icons = {
        "icon_coin",       "icon_key",         "icon_cup",      "icon_heart",     "icon_star",
        "icon_lock",       "icon_gear",        "icon_home",     "icon_back",      "icon_play",
        "icon_arrow_left", "icon_arrow_right", "icon_arrow_up", "icon_arrow_down"};
    Image& iconPanel = ui.CreatePanel(page, "IconPanel", {0.5f, 1.0f}, {0, -112}, {760, 300},
                                      ColorFromRGBA8(60, 64, 96), "panel_dark");
    iconPanel.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 1.0f};
    for (std::size_t i = 0; i < icons.size(); ++i) {
        // Seven columns 105 apart, centred on the panel, with rows 136 apart. Icon 9 falls in
        // column 2 of row 1, so x = -315 + 210 = -105 and y = -22 - 136 = -158.
        const float x = -315.0f + float(i % 7) * 105.0f, y = -22.0f - float(i / 7) * 136.0f;
        ui.CreateImage(iconPanel.gameObject(), icons[i], icons[i], {0.5f, 1.0f}, {x, y}, {88, 88});
        // substr(5) drops the "icon_" prefix, so every name in the list has to start with it; a
        // name shorter than five characters would throw.
        ui.CreateText(iconPanel.gameObject(), icons[i] + " name", Spaced(icons[i].substr(5)), {0.5f, 1.0f},
                      {x, y - 90}, {104, 26}, 17, colors::White);
    }
    // The colour-gradient effect, sweeping.
    Image& banner =
        ui.CreatePanel(page, "GradientBanner", {0.5f, 0.5f}, {0, -95}, {700, 64}, colors::White, "capsule");
    banner.pixelsPerUnitScale = 1.0f;
    banner.useGradient = true;
    banner.gradientHorizontal = true;
    banner.gradientTop = PALETTE[1];
    banner.gradientBottom = PALETTE[0];
    banner.raycastTarget = false;
    banner.gameObject().AddComponent<GradientSweep>().image = &banner;
    Text& bannerText = ui.CreateText(banner.gameObject(), "BannerText", "Colour gradient", {0.5f, 0.5f},
                                     {0, 2}, {700, 64}, 34, colors::White, true);
    bannerText.outlineWidth = 3.0f;

    GameObject& texts = ui.Group(page, "Texts", {0.5f, 0.0f}, {0, 20}, {760, 300});
    const std::array<float, 5> sizes = {20, 28, 36, 48, 64};
    // Each line moves down by its own size plus a margin, so larger text gets more room: the five
    // lines sit at y = 130, 97, 54, 1 and -67.
    float y = 130;
    for (float s : sizes) {
        Text& t =
            ui.CreateText(texts, fmt::format("Text{}", int(s)), fmt::format("Size {} - Party time!", int(s)),
                          {0.5f, 0.5f}, {0, y}, {760, s * 1.3f}, s, colors::White, s >= 48);
        if (s >= 48) t.outlineWidth = 4.0f;
        y -= s * 1.25f + 8.0f;
    }

    // Right: slider, toggles, fills, looping scroll list.
    Image& right = ui.CreatePanel(page, "ControlPanel", {1.0f, 0.5f}, {-30, 0}, {500, 500}, colors::White);
    GameObject& rp = right.gameObject();
    Text& sliderValue = ui.CreateText(rp, "SliderValue", "Volume 50%", {0.0f, 1.0f}, {30, -45}, {270, 44}, 28,
                                      OUTLINE_COLOR, true);
    Slider& slider = ui.CreateSlider(rp, "Volume", {0.0f, 1.0f}, {45, -100}, {240, 40}, PALETTE[1]);
    // Adding 0.5 before the cast rounds to the nearest percent: 0.286 becomes 29.1 and shows as
    // 29. The label's first text is a literal that stays until the slider reports a change.
    slider.onValueChanged.Subscribe(
        [&sliderValue](float v) { sliderValue.text = fmt::format("Volume {}%", int(v * 100 + 0.5f)); });
    ui.CreateToggle(rp, "Music", {0.0f, 1.0f}, {30, -175}, 64, PALETTE[2], true);
    ui.CreateText(rp, "MusicLabel", "Music", {0.0f, 1.0f}, {110, -175}, {180, 44}, 30, OUTLINE_COLOR, true);
    ui.CreateToggle(rp, "Sound", {0.0f, 1.0f}, {30, -255}, 64, PALETTE[2], false);
    ui.CreateText(rp, "SoundLabel", "Sound", {0.0f, 1.0f}, {110, -255}, {180, 44}, 30, OUTLINE_COLOR, true);
    Image& radial =
        ui.CreateImage(rp, "RadialFill", "circle", {0.0f, 1.0f}, {95, -360}, {120, 120}, PALETTE[3]);
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillOrigin = 2;
    // Shows 252 of the circle's 360 degrees.
    radial.fillAmount = 0.7f;
    // Shares the disc's position and size so that it frames it, and lets pointer input pass
    // through.
    ui.CreateImage(rp, "RadialRing", "ring", {0.0f, 1.0f}, {95, -360}, {120, 120}, OUTLINE_COLOR)
        .raycastTarget = false;
    Image& barBack =
        ui.CreatePanel(rp, "BarBack", {0.0f, 1.0f}, {30, -470}, {270, 48}, OUTLINE_COLOR, "capsule");
    barBack.pixelsPerUnitScale = 0.75f;
    // Inset by 4 on every side of the bar behind it: it starts at 34 against 30, ends at 296
    // against 300, and is 40 high against 48.
    Image& bar = ui.CreatePanel(rp, "BarFill", {0.0f, 1.0f}, {34, -470}, {262, 40}, PALETTE[0], "capsule");
    bar.type = Image::Type::Filled;
    bar.fillAmount = 0.6f;
    bar.useGradient = true;
    bar.gradientTop = {1.0f, 1.0f, 1.0f, 1.0f};
    bar.gradientBottom = {0.7f, 0.7f, 0.7f, 1.0f};
    // Makes the offsets above mean left edge and vertical middle. The disc and its ring are then
    // put back to a centre pivot, since their shared offset marks their centre, and the scroll
    // list is created after the loop so that it is not caught by it.
    for (auto* o : rp.children())
        if (auto* rt = o->GetComponent<RectTransform>()) rt->pivot = {0.0f, 0.5f};
    radial.gameObject().GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    page.FindChild("ControlPanel/RadialRing")->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    ScrollList& list = ui.CreateScrollList(rp, "Roulette", {1.0f, 1.0f}, {-30, -70}, {150, 380}, 120);
    list.gameObject().GetComponent<RectTransform>()->pivot = {1.0f, 1.0f};
    std::vector<const Sprite*> pics;
    for (const auto& name : icons) pics.push_back(g.GetSprite(name));
    list.SetSprites(pics);
    list.itemBackgroundColor = ColorFromRGBA8(230, 232, 240);
    // Counted modulo the 14 icons, index 300 is entry 6 (icon_gear) and 317 is entry 9
    // (icon_play), so the roll covers one full lap and three more. Starting at a high index leaves
    // room to scroll either way.
    list.JumpTo(300);
    list.ScrollTo(317, 4.0f);

    // The four seats: joysticks at the corners (seats 1 and 2 read from the far edge, so their
    // controls and labels are turned by 180 degrees), with the seat's head on the handle.
    const std::array<glm::vec2, 4> corners = {glm::vec2{0, 0}, glm::vec2{0, 1}, glm::vec2{1, 1},
                                              glm::vec2{1, 0}};
    for (int s = 0; s < 4; ++s) {
        const glm::vec2 a = corners[s];
        // The signs turn the offset inwards from whichever corner is used: the third seat,
        // anchored at (1, 1), gets (-330, -150).
        const float sx = a.x == 0 ? 1.0f : -1.0f, sy = a.y == 0 ? 1.0f : -1.0f;
        // s counts from zero, so these are the seats labelled Player 2 and Player 3, at the top
        // corners.
        const bool far = s == 1 || s == 2;
        GameObject& seat = ui.Group(page, fmt::format("Seat{}", s + 1), a, {sx * 330, sy * 150}, {300, 260});
        // The half turn goes round the pivot, so it has to be the centre; turning about a corner
        // would swing the whole group out of its place.
        seat.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        if (far) seat.transform().SetLocalRotation(180.0f);
        // Far seats' groups are upside down: their "bottom" is the screen's top edge.
        Joystick& j = ui.CreateJoystick(seat, fmt::format("Joystick{}", s + 1), {0.5f, 0.5f}, {-70, 0}, 220);
        const Sprite* head = g.GetSprite("head");
        j.SetHandleSprite(head);
        j.handleImage->color = ::ui::DefaultSeatColor(s);
        Image& badge = ui.CreateImage(seat, fmt::format("Badge{}", s + 1), "seat_badge", {0.5f, 0.5f},
                                      {105, 55}, {80, 80}, ::ui::DefaultSeatColor(s));
        Text& num =
            ui.CreateText(badge.gameObject(), fmt::format("Number{}", s + 1), fmt::format("{}", s + 1),
                          {0.5f, 0.5f}, {0, 3}, {80, 80}, 44, colors::White, true);
        num.outlineWidth = 3.0f;
        Text& readout = ui.CreateText(seat, fmt::format("Value{}", s + 1), "+0.00 +0.00", {0.5f, 0.5f},
                                      {105, -30}, {170, 36}, 22, colors::White, true);
        readout.outlineWidth = 2.0f;
        Text& who = ui.CreateText(seat, fmt::format("Name{}", s + 1), fmt::format("Player {}", s + 1),
                                  {0.5f, 0.5f}, {-70, 122}, {220, 36}, 28, ::ui::DefaultSeatColor(s), true);
        who.outlineWidth = 3.0f;
        // One readout per seat, wired at once to that seat's own stick and label.
        auto& ro = seat.AddComponent<JoystickReadout>();
        ro.stick = &j;
        ro.label = &readout;
    }
}

}  // namespace

void BuildGallery(Scene& scene, Graphics& graphics) {
    BuildWorld(scene, graphics);
    BuildCanvas(scene, graphics);
}

}  // namespace app
