/*
 * Fills a scene with one of three previews of the player art. The art recipes and the atlas come
 * first, then a backdrop with floor tiles, then either a still gallery of hats and figures or four
 * walking players with the table controls over them. The walking players are taken from the object
 * pool, so the pool component has to be in the scene before the first of them is requested. The
 * shop data is loaded once per preview and handed to each builder that dresses something.
 */
#include "framework/PlayersPreview.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

#include "core/Catalogues.h"
#include "core/ContentJson.h"
#include "core/JsonPlayerData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "framework/Figure.h"
#include "framework/FigureArt.h"
#include "framework/HatAnchors.h"
#include "framework/MoveController.h"
#include "framework/PlayerAnimController.h"
#include "framework/PlayerBase.h"
#include "framework/Poolers.h"
#include "framework/UIGamePlayControl.h"

namespace framework {

namespace {

constexpr float TWO_PI = 6.28318531f;

// A dressed player walking a loop around its seat's quarter of the arena, now and then striking.
class PreviewPlayer : public PlayerBase {
public:
    Figure* figure = nullptr;
    PlayerAnimController* anim = nullptr;
    glm::vec2 centre{0.0f};
    glm::vec2 radii{1.6f, 1.0f};
    float phase = 0.0f;
    float angularSpeed = 1.2f;
    bool striker = false;

    void Update() override {
        phase += angularSpeed * time().deltaTime;
        // The loop is an ellipse: phase 0 lies radii.x to the side of the centre, so a centre of
        // (-4.2, -2) gives (-2.6, -2), and one turn takes TWO_PI of phase.
        const glm::vec2 p = centre + glm::vec2(std::cos(phase) * radii.x, std::sin(phase) * radii.y);
        const glm::vec2 v(-std::sin(phase) * radii.x, std::cos(phase) * radii.y);
        transform().SetPosition(p);
        transform().SetUp(v);
        const bool attacking = striker && std::fmod(phase, TWO_PI) > 4.4f;
        if (anim) anim->PlayState(attacking ? SkeletonState::attack : SkeletonState::move);
    }
};

const engine::Prefab& PlayerTemplate() {
    // Static because Poolers keys its lists by the template's address: one lasting object lets all
    // seats share a list and outlives the pool. The PreviewPlayer on the root is also the PoolItem
    // that the pool requires.
    static const engine::Prefab prefab{"Preview Player", [](engine::GameObject& root) {
                                           auto& p = root.AddComponent<PreviewPlayer>();
                                           const CharacterParts parts = BuildCharacter(root);
                                           p.mixAndMatch = parts.mixAndMatch;
                                           p.hat = parts.hat;
                                           p.effectHolder = parts.effectHolder;
                                           p.figure = parts.figure;
                                           p.anim = parts.anim;
                                       }};
    return prefab;
}

void BuildArena(engine::Scene& scene) {
    engine::GameObject& cam = scene.CreateObject("Main Camera");
    cam.AddComponent<engine::Camera>();
    engine::GameObject& sky = scene.CreateObject("Backdrop");
    auto& backdrop = sky.AddComponent<engine::GradientBackdrop>();
    backdrop.top = engine::ColorFromRGBA8(92, 170, 120);
    backdrop.bottom = engine::ColorFromRGBA8(62, 132, 96);
    backdrop.sortingOrder = -100;
    // A few floor tiles so the trails read against something.
    for (int x = -4; x <= 4; ++x)
        for (int y = -2; y <= 2; ++y) {
            // Keeps every other cell, 23 of the 45, as a checkerboard. Negative odd sums give -1
            // rather than 1, so the test is against 0.
            if ((x + y) % 2 != 0) continue;
            engine::GameObject& tile = scene.CreateObject("Tile");
            tile.transform().SetPosition({x * 2.0f, y * 2.0f});
            auto& sr = tile.AddComponent<engine::SpriteRenderer>(SceneSprite(scene, "rounded_box"),
                                                                 engine::Color(1, 1, 1, 0.07f));
            // Slightly under the 2.0 grid step, so diagonal neighbours do not touch at their
            // corners.
            sr.size = {1.9f, 1.9f};
            sr.sortingOrder = -50;
        }
}

core::ShopData Shop() { return core::Catalogues::Load(core::content_json::ResolveContentDir({})).shopData; }

void BuildPlayers(engine::Scene& scene, const core::ShopData& shop) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    // Must come before the loop below: the constructor sets Poolers::Ins, which the loop uses
    // without a null check.
    managers.AddComponent<Poolers>();
    managers.AddComponent<MoveController>();
    // Seats 0 and 3 by the near edge, 1 and 2 by the far edge; each wears something different.
    const std::array<glm::vec2, 4> centres = {glm::vec2(-4.2f, -2.0f), glm::vec2(-4.2f, 2.0f),
                                              glm::vec2(4.2f, 2.0f), glm::vec2(4.2f, -2.0f)};
    const std::array<core::JsonPlayerData, 4> looks = {
        core::JsonPlayerData(0, 4, 2), core::JsonPlayerData(1, 6, 3), core::JsonPlayerData(2, 20, 7),
        core::JsonPlayerData(3, 17, 4)};
    for (int s = 0; s < 4; ++s) {
        // The cast is unchecked and holds only because PlayerTemplate puts a PreviewPlayer on the
        // root. The object is already active when it comes back, so the fields below are set after
        // it has been shown.
        auto* p = static_cast<PreviewPlayer*>(
            Poolers::Ins->GetObject(PlayerTemplate(), glm::vec3(centres[s], 0.0f), 0.0f));
        p->centre = centres[static_cast<std::size_t>(s)];
        // Starts the seats at 0, 1.7, 3.4 and 5.1 radians, so the four are at different points of
        // their loops.
        p->phase = s * 1.7f;
        p->angularSpeed = s % 2 == 0 ? 1.3f : -1.1f;
        p->striker = s == 3;
        p->typeControl = TypeControl::PlayerControl;
        // Each seat owns a band of ten sorting orders with the hat at its end: seat 2 runs from 30
        // to 39 and seat 3 starts at 40, so overlapping players do not mix their hats and bodies.
        p->figure->SetSortingOrder(10 + s * 10);
        p->hat->sortingOrder = 19 + s * 10;
        p->ApplyLooks(looks[static_cast<std::size_t>(s)], shop);
    }
}

void BuildControls(engine::Scene& scene, engine::Graphics& g, const core::ShopData& shop, bool tabs) {
    engine::UiFactory ui(g);
    engine::Canvas& canvas = ui.CreateCanvas(scene, "Controls Canvas", 10);
    UIGamePlayControl& control = UIGamePlayControl::Build(ui, canvas.gameObject());
    // Filled for all four seats first, because ApplyLayout takes the looks together in one call.
    std::array<UIGamePlayControl::SeatLook, 4> looks{};
    for (int s = 0; s < 4; ++s) {
        const HatLook h = ShopLooks::adventureBackHeadDatas(scene, shop, s);
        looks[static_cast<std::size_t>(s)] = {h.sprite, h.color};
    }
    control.ApplyLayout(tabs, 3, looks);
}

// Every hat on a head in its seat colour, and the part-swapped figures.
void BuildFigures(engine::Scene& scene, const core::ShopData& shop) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<Poolers>();
    for (int h = 0; h < HatAnchors::HAT_COUNT; ++h) {
        engine::GameObject& o = scene.CreateObject(fmt::format("Hat{}", h));
        // Nine hats to a row, with integer division giving the row: hat 10 lands in column 1 of
        // row 1, at (-5.75, 2.0).
        o.transform().SetPosition({-7.2f + (h % 9) * 1.45f, 3.6f - (h / 9) * 1.6f});
        auto& p = o.AddComponent<PreviewPlayer>();
        const CharacterParts parts = BuildCharacter(o);
        p.mixAndMatch = parts.mixAndMatch;
        p.hat = parts.hat;
        p.figure = parts.figure;
        // The centre is still the origin here, so a running Update would pull every hat off its
        // grid cell onto the same loop and replace the idle state.
        p.SetEnabled(false);  // stands still
        parts.anim->PlayState(SkeletonState::idle);
        // The seat colour cycles with the remainder while the hat number keeps counting: hat 6 is
        // shown in colour 2.
        p.ApplyLooks(core::JsonPlayerData(h % 4, h, 0), shop);
    }
    const std::array<SkeletonState, 3> states = {SkeletonState::idle, SkeletonState::move,
                                                 SkeletonState::attack};
    // Each pass adds one tank, one car and one ninja in the same state. Their shop indices start
    // at 0, 4 and 8, so the nine figures use nine different entries.
    for (int k = 0; k < 3; ++k) {
        engine::GameObject& tank = scene.CreateObject("Tank");
        tank.transform().SetPosition({-6.5f + k * 1.5f, -3.0f});
        CharacterOptions t;
        t.tank = true;
        const CharacterParts tp = BuildCharacter(tank, t);
        // The tank first: it starts from the template's parts, then the colour goes on.
        tp.mixAndMatch->ApplyTank(SceneSprite(scene, "fig_tank"), ShopLooks::ColorOf(shop, k));
        tp.mixAndMatch->Apply(ShopLooks::bodyDatas(scene, shop, k));
        tp.anim->PlayState(states[static_cast<std::size_t>(k)]);

        engine::GameObject& car = scene.CreateObject("Car");
        car.transform().SetPosition({-1.5f + k * 1.5f, -3.0f});
        CharacterOptions c;
        c.car = true;
        const CharacterParts cp = BuildCharacter(car, c);
        cp.mixAndMatch->Apply(ShopLooks::bodyDatas(scene, shop, k + 4));
        // The other way round from the tank: the body data goes on first and the car's sprite and
        // colour follow.
        cp.mixAndMatch->ApplyCar(SceneSprite(scene, "fig_car"), ShopLooks::ColorOf(shop, k + 4));
        cp.anim->PlayState(states[static_cast<std::size_t>(k)]);

        engine::GameObject& ninja = scene.CreateObject("Ninja");
        ninja.transform().SetPosition({3.2f + k * 1.6f, -3.3f});
        const CharacterParts np = BuildNinja(ninja);
        np.mixAndMatch->Apply(ShopLooks::ninjaBodyDatas(scene, shop, k + 8));
        np.anim->PlayState(states[static_cast<std::size_t>(k)]);
    }
}

}  // namespace

// Callers should check a name here first, since BuildPreview rejects nothing: an unknown name
// builds the walking players with the tabs flag off.
bool IsPreviewName(std::string_view name) { return name == "players" || name == "tabs" || name == "figures"; }

void BuildPreview(std::string_view name, engine::Scene& scene, engine::Graphics& graphics) {
    // Registered before BuildAtlas so that the atlas includes the figure art; the builders that
    // follow ask for sprites by name.
    RegisterFigureArt(graphics.recipes());
    graphics.BuildAtlas();
    BuildArena(scene);
    const core::ShopData shop = Shop();
    // Returns early because BuildFigures and BuildPlayers each create their own Managers object
    // with a pool, and a scene should get just one.
    if (name == "figures") {
        BuildFigures(scene, shop);
        return;
    }
    BuildPlayers(scene, shop);
    BuildControls(scene, graphics, shop, name == "tabs");
}

}  // namespace framework
