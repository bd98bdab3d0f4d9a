/*
 * Assembles the board mode in one pass: the content is loaded, then the maps, camera, pawn
 * template, item pieces and pages are made, and last the interface's hooks are pointed at the
 * result. Box indexes from the layout tie a map together: lands and cups are resolved through the
 * map's box list, so that list has to be filled first and in layout order. Adventure collects
 * pointers to what is built, while the scene's objects own it. Maps, item pieces and pages are
 * left inactive for later code to show.
 */
#include "adventure/AdventureBuilder.h"

#include <fmt/format.h>

#include <algorithm>

#include "adventure/Adventure.h"
#include "adventure/AdventureBox.h"
#include "adventure/AdventureCamera.h"
#include "adventure/AdventureChooseWisely.h"
#include "adventure/AdventureItems.h"
#include "adventure/AdventurePathFollow.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/AdventurePopup.h"
#include "adventure/AdventureResume.h"
#include "adventure/AdventureTutorial.h"
#include "adventure/BoardArt.h"
#include "adventure/BoardContent.h"
#include "adventure/DicePopup.h"
#include "adventure/HeldWeapon.h"
#include "adventure/ItemArt.h"
#include "adventure/UIAdventure.h"
#include "core/ContentJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyDef.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/FigureArt.h"
#include "framework/Layers.h"
#include "framework/ObjectTags.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiKit.h"

namespace adventure {

namespace {

// Draw orders, the higher in front. With the offsets used below they stack as sea -101, island
// -100, box -60, edge -59, chest -40, pawn 10, held weapon 16, smoke 17, shield 18, target 30,
// pellet 31, rocket 32, flash 34, bomb 59 and plane 60. Moving one of these values moves its
// offsets with it, so keep the gaps wide enough.
constexpr int BOARD_ORDER = -100;
constexpr int BOX_ORDER = -60;
constexpr int CHEST_ORDER = -40;
constexpr int PAWN_ORDER = 10;
// In world units. The pawn's collider and AdventureItems both take this value, so changing it here
// keeps the two in step.
constexpr float PAWN_RADIUS = 0.34f;
constexpr int ITEM_ORDER = 30;
constexpr int PLANE_ORDER = 60;

// Asks the graphics object for the picture called `name`, handing over the recipe that describes
// it. Without graphics the result is nullptr, which Sprite passes on to the renderer as it is.
const engine::Sprite* Pic(engine::Graphics* g, const std::string& name,
                          const engine::RecipeRegistry::Builder& b) {
    return g ? g->Picture(name, b) : nullptr;
}

// Adds the renderer to an object that already exists and returns it, so a caller such as the box
// loop can keep a pointer for later picture changes.
engine::SpriteRenderer& Sprite(engine::GameObject& o, const engine::Sprite* s, glm::vec2 size, int order) {
    auto& sr = o.AddComponent<engine::SpriteRenderer>(s);
    sr.size = size;
    sr.sortingOrder = order;
    return sr;
}

// Owns what the board needs for as long as it lives: the content and the pawns' template (the
// pool keys lists by template address).
class AdventureContent : public engine::Component {
public:
    BoardsContent boards;
    engine::Prefab pawn;
};

// Makes a page as a group under `layer`, lets its Build fill in the widgets, then hides it.
// Registering the page with the screen or popup layer is left to the caller, which must do it
// separately.
template <class T, class Layer>
T& MakePage(ui::UiKit& kit, engine::GameObject& layer, const std::string& name) {
    engine::GameObject& o = kit.f.Group(layer, name);
    T& page = o.AddComponent<T>();
    page.Build(kit);
    o.SetActive(false);
    (void)sizeof(Layer);
    return page;
}

// Makes one held weapon as a hidden child of the pawn, so it travels with the pawn. Its order of
// 16 puts it in front of the character at 10 but behind the smoke at 17 and the shield at 18.
HeldWeapon& Weapon(engine::Scene& s, engine::GameObject& parent, engine::Graphics* g, const char* name,
                   const std::string& picture, engine::ShapeRecipe (*recipe)(), glm::vec2 size,
                   framework::AdventureItemType type) {
    engine::GameObject& o = s.CreateObject(name, &parent);
    Sprite(o, Pic(g, picture, recipe), size, PAWN_ORDER + 6);
    auto& w = o.AddComponent<HeldWeapon>();
    w.type = type;
    o.SetActive(false);
    return w;
}

}  // namespace

// The returned pointer is borrowed: the component belongs to the AdventureController object in the
// scene. The order inside matters, because the pages and hooks near the end take the address of
// the adventure made near the start.
Adventure* BuildAdventure(engine::Scene& scene, ui::UI& ui, engine::GameObject* controls,
                          const std::filesystem::path& contentDir) {
    BoardsContent content = BoardsContent::Load(core::content_json::ResolveContentDir(contentDir));
    // Tested before anything is created, so a failed load leaves the scene and the interface as
    // they were.
    if (content.boards.empty()) return nullptr;
    // The pawns carry physics bodies, so the scene needs a physics world; one that is already
    // there is kept.
    if (!scene.GetSystem<engine::PhysicsWorld>()) scene.AddSystem<engine::PhysicsWorld>();
    engine::Graphics* g = ui.graphics;

    engine::GameObject& holder = scene.CreateObject("AdventureController");
    auto& own = holder.AddComponent<AdventureContent>();
    own.boards = std::move(content);
    // Refers to the data inside the component, which outlives this function. The local `content`
    // has been moved from and must not be read after this point.
    const BoardsContent& boards = own.boards;
    auto& adventure = holder.AddComponent<Adventure>();
    adventure.routeSpeed = boards.routeSpeed;

    engine::GameObject& board = scene.CreateObject("Adventure");
    adventure.board = &board;
    // A child of the board, so the camera goes inactive together with it.
    engine::GameObject& cameraObject = scene.CreateObject("Adventure Camera", &board);
    adventure.camera = &cameraObject.AddComponent<engine::Camera>();
    adventure.adventureCamera = &cameraObject.AddComponent<AdventureCamera>();
    // Set by hand, so the camera component is known even before Awake, which looks for one only
    // when this is still null.
    adventure.adventureCamera->camera = adventure.camera;
    adventure.adventureCamera->input = ui.input();

    // Requested once here with its recipe, because the box loop below fetches this picture by name
    // alone through GetSprite.
    for (const engine::Sprite* s : {Pic(g, "adv/box_edge", BoxEdgeRecipe)}) (void)s;
    adventure.ownedLandSprite = Pic(g, "adv/land_owned", OwnedLandRecipe);
    for (std::size_t m = 0; m < boards.boards.size(); ++m) {
        const BoardLayout& layout = boards.boards[m];
        engine::GameObject& map = scene.CreateObject(fmt::format("Map {}", m), &board);
        engine::GameObject& sea = scene.CreateObject("Sea", &map);
        // The recipe captures the layout by value, so it does not depend on the loop's reference
        // if it is run later. The island's recipe below copies the whole content for the same
        // reason.
        Sprite(sea, Pic(g, fmt::format("adv/sea_{}", m), [layout] { return SeaRecipe(layout); }),
               glm::vec2(SEA_SIZE), BOARD_ORDER - 1);
        engine::GameObject& floor = scene.CreateObject("Island", &map);
        Sprite(floor,
               Pic(g, fmt::format("adv/board_{}", m),
                   [all = boards, layout] { return BoardRecipe(all, layout); }),
               layout.size, BOARD_ORDER);
        AdventureMap data;
        data.map = &map;
        data.size = layout.size;
        data.pos = layout.start;
        data.posRevive = layout.revive;
        // Each pair of neighbouring boxes on a path becomes one corridor: a path of 3, 4, 7 gives
        // 3 to 4 and 4 to 7. Testing k + 1 against the size means a path with one box or none adds
        // nothing, with no unsigned wrap-around.
        for (const PathLayout& p : layout.paths)
            for (std::size_t k = 0; k + 1 < p.boxes.size(); ++k)
                data.corridors.Add(layout.boxes[static_cast<std::size_t>(p.boxes[k])].pos,
                                   layout.boxes[static_cast<std::size_t>(p.boxes[k + 1])].pos,
                                   boards.pathHalfWidth);
        // One neighbour list per box, indexed like layout.boxes. It is sized before the loop
        // because both ends of a pair are written by index.
        data.links.resize(layout.boxes.size());
        for (const PathLayout& p : layout.paths)
            for (std::size_t k = 0; k + 1 < p.boxes.size(); ++k) {
                // Links go both ways. For the path 3, 4, 7 the lists become 3: {4}, 4: {3, 7} and
                // 7: {4}.
                const int a = p.boxes[k], b = p.boxes[k + 1];
                auto& la = data.links[static_cast<std::size_t>(a)];
                auto& lb = data.links[static_cast<std::size_t>(b)];
                // Two paths may share a stretch, so a neighbour is added only when it is not
                // listed yet.
                if (std::find(la.begin(), la.end(), b) == la.end()) la.push_back(b);
                if (std::find(lb.begin(), lb.end(), a) == lb.end()) lb.push_back(a);
            }
        // The start pad is walkable ground but not a box, so it gets a corridor and no entry in
        // the links.
        data.corridors.Add(layout.startPadFrom, layout.startPadTo, layout.startPadHalfWidth);
        for (const auto& route : layout.routes)
            data.pathFollows.push_back(
                std::make_unique<engine::BezierPath>(engine::BezierPath::Smooth(route, true)));

        // Boxes are appended in layout order, so data.boxes[i] is the box the layout calls i. The
        // lands and cups below rely on that.
        for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
            const BoxLayout& b = layout.boxes[i];
            engine::GameObject& o = scene.CreateObject(fmt::format("Box {}", i), &map);
            o.transform().SetLocalPosition(b.pos);
            auto& box = o.AddComponent<AdventureBox>();
            box.controller = &adventure;
            box.type = b.type;
            box.index = static_cast<int>(i);
            box.halfSize = boards.boxSize * 0.5f;
            const std::string name = BoxPictureName(b.type);
            box.spriteRenderer = &Sprite(o, Pic(g, name, [t = b.type] { return BoxRecipe(t); }),
                                         glm::vec2(boards.boxSize), BOX_ORDER);
            // Kept so that an unclaimed land can get its first picture back after ChangeSword has
            // replaced it.
            box.originalSwordSr = box.spriteRenderer->sprite;
            engine::GameObject& edge = scene.CreateObject("Edge", &o);
            Sprite(edge, g ? g->GetSprite("adv/box_edge") : nullptr, glm::vec2(boards.boxSize),
                   BOX_ORDER + 1);
            box.edge = &edge;
            // Only cup boxes get a chest; on the others `chest` stays nullptr, so code that
            // reaches for it has to check.
            if (b.type == AdventureBoxType::Cup) {
                engine::GameObject& chestObject = scene.CreateObject("Chest", &o);
                chestObject.transform().SetLocalPosition({0.0f, 0.18f});
                auto& chest = chestObject.AddComponent<Chest>();
                engine::GameObject& closed = scene.CreateObject("Closed", &chestObject);
                // The closed and open pictures share the same place, size and order, so showing
                // one instead of the other looks like the lid moving.
                Sprite(closed, Pic(g, "adv/chest_closed", [] { return ChestRecipe(false); }),
                       glm::vec2(1.05f), CHEST_ORDER);
                engine::GameObject& opened = scene.CreateObject("Open", &chestObject);
                Sprite(opened, Pic(g, "adv/chest_open", [] { return ChestRecipe(true); }), glm::vec2(1.05f),
                       CHEST_ORDER);
                chest.closed = &closed;
                chest.opened = &opened;
                box.chest = &chest;
                // Hiding the parent hides both pictures at once, whatever their own active state.
                chestObject.SetActive(false);
            }
            data.boxes.push_back(&box);
        }
        // Lands: each box links to the next of its land, the last back to the first.
        for (std::size_t i = 0; i < layout.boxes.size(); ++i) {
            // A second pass, because a box may link to one with a higher index that did not exist
            // during the first. Boxes without a land keep a null referenceSword.
            const std::vector<int>& land = layout.boxes[i].land;
            if (land.empty()) continue;
            const auto at = std::find(land.begin(), land.end(), static_cast<int>(i));
            // The remainder closes the ring. In the land {5, 6, 7}, box 7 is at position 2, and (2
            // + 1) % 3 = 0 leads back to box 5. A land of one box links to itself. A box has to
            // appear in its own list, since its position there picks the neighbour.
            const int next =
                land[static_cast<std::size_t>((at - land.begin() + 1) % static_cast<long>(land.size()))];
            data.boxes[i]->referenceSword = data.boxes[static_cast<std::size_t>(next)];
            // Only the box that heads its land's list is recorded, so a land whose boxes share one
            // list appears once in `swords`; the rest of it is reached through the ring.
            if (at == land.begin()) adventure.swords.push_back(data.boxes[i]);
        }
        for (int c : layout.cups) data.cups.push_back(data.boxes[static_cast<std::size_t>(c)]);
        // The map keeps its own cups, while the adventure's list gathers those of all boards, one
        // board after another.
        adventure.cups.insert(adventure.cups.end(), data.cups.begin(), data.cups.end());
        map.SetActive(false);
        adventure.maps.push_back(&map);
        // Done last because `data` is spent by the move. The pointers already stored in `swords`
        // and `cups` stay good, as they point at components in the scene. Both vectors grow once
        // per pass, so maps[m] and mapsData[m] describe the same board.
        adventure.mapsData.push_back(std::move(data));
    }
    board.SetActive(false);

    // The pawn: a round body that never pushes (pawns pass through each other on the paths), the
    // seat's character, its shield bubble, poison cloud and the three held weapons.
    const float speed = boards.routeSpeed;
    // The function is stored in the template and runs for pawns made after this build has
    // returned, so it captures the graphics pointer and the speed by value. Capturing locals by
    // reference here would leave it reading a dead stack frame.
    own.pawn = engine::Prefab{
        "Adventure Player", [g, speed](engine::GameObject& o) {
            engine::Scene& s = o.scene();
            o.SetTag(framework::ObjectTags::Tags().player);
            o.SetLayer(framework::Layers::PLAYER_LAYER);
            auto& p = o.AddComponent<AdventurePlayer>();
            engine::ColliderDef circle = engine::ColliderDef::Circle(PAWN_RADIUS);
            circle.isTrigger = true;
            p.rb = &engine::AddBody(o, {.type = engine::RigidbodyType2D::Kinematic,
                                        .gravityScale = 0.0f,
                                        .freezeRotation = true,
                                        .sleepingAllowed = false,
                                        .colliders = {circle}});
            framework::CharacterOptions look;
            look.scale = 1.25f;
            look.sortingOrder = PAWN_ORDER;
            const framework::CharacterParts parts = framework::BuildCharacter(o, look);
            p.mixAndMatch = parts.mixAndMatch;
            p.hat = parts.hat;
            p.effectHolder = parts.effectHolder;
            p.look = parts.root;
            engine::GameObject& shield = s.CreateObject("Shield", &o);
            // The shield is in front of the smoke, so a pawn with both still shows its bubble.
            // Each starts hidden and is reached later through the pointer stored on the player.
            Sprite(shield, Pic(g, "adv/shield", ShieldRecipe), glm::vec2(1.1f), PAWN_ORDER + 8);
            shield.SetActive(false);
            p.shieldObj = &shield;
            engine::GameObject& smoke = s.CreateObject("Toxic Smoke", &o);
            Sprite(smoke, Pic(g, "adv/smoke", SmokeRecipe), glm::vec2(1.2f), PAWN_ORDER + 7);
            smoke.SetActive(false);
            p.toxicSmokeFx = &smoke;
            p.shortGun = &Weapon(s, o, g, "ShortGun", "adv/shotgun", ShotgunRecipe, {0.3f, 0.6f},
                                 framework::AdventureItemType::ShortGun);
            p.rocket = &Weapon(s, o, g, "Rocket", "adv/rocket_launcher", RocketLauncherRecipe, {0.3f, 0.6f},
                               framework::AdventureItemType::Rocket);
            p.magnet = &Weapon(s, o, g, "Magnet", "adv/magnet", MagnetRecipe, {0.45f, 0.6f},
                               framework::AdventureItemType::Magnet);
            auto& follow = o.AddComponent<AdventurePathFollow>();
            follow.speed = speed;
            p.pathFollow = &follow;
        }};
    adventure.player = &own.pawn;

    // The items' pieces: made once, reused for every use.
    for (int t = 0; t < framework::ADVENTURE_ITEM_COUNT; ++t)
        Pic(g, ItemPictureName(t), [t] { return ItemRecipe(t); });
    engine::GameObject& itemsObject = scene.CreateObject("Items", &board);
    auto& items = itemsObject.AddComponent<AdventureItems>();
    items.adventure = &adventure;
    items.pawnRadius = PAWN_RADIUS;
    adventure.items = &items;
    // Makes one hidden piece under the Items object. It captures by reference, which is fine only
    // because it is called within this function and never stored.
    const auto piece = [&](const char* name, const std::string& picture, engine::ShapeRecipe (*recipe)(),
                           glm::vec2 size, int order) -> engine::GameObject& {
        engine::GameObject& o = scene.CreateObject(name, &itemsObject);
        Sprite(o, Pic(g, picture, recipe), size, order);
        o.SetActive(false);
        return o;
    };
    items.target = &piece("Target", "adv/target", TargetRecipe, glm::vec2(1.0f), ITEM_ORDER);
    items.plane = &piece("Plane", "adv/plane", PlaneRecipe, glm::vec2(2.4f), PLANE_ORDER);
    items.bomb = &piece("Bomb", "adv/bomb", BombRecipe, glm::vec2(0.9f), PLANE_ORDER - 1);
    items.rocket = &piece("RocketBullet", "adv/rocket", RocketRecipe, {0.35f, 0.7f}, ITEM_ORDER + 2);
    // The loop variable is a reference to the pointer, so the assignment fills the array slot
    // itself and each slot gets its own object.
    for (engine::GameObject*& p : items.pellets)
        p = &piece("Pellet", "adv/pellet", PelletRecipe, glm::vec2(0.22f), ITEM_ORDER + 1);
    items.flashSprites = {Pic(g, "adv/blast", BlastRecipe), Pic(g, "adv/swirl", SwirlRecipe),
                          Pic(g, "adv/sparkle", SparkleRecipe), Pic(g, "adv/shield", ShieldRecipe),
                          Pic(g, "adv/smoke", SmokeRecipe)};
    // These slots hold the renderers rather than the objects. They all start with the blast
    // picture, and the pictures in flashSprites are there to be swapped in.
    for (engine::SpriteRenderer*& f : items.flashes)
        f = piece("Flash", "adv/blast", BlastRecipe, glm::vec2(1.8f), ITEM_ORDER + 4)
                .GetComponent<engine::SpriteRenderer>();

    // The pages.
    Pic(g, "adv/die", DieRecipe);
    ui::UiKit kit(*g);
    engine::GameObject& screens = ui.screen->gameObject();
    engine::GameObject& popups = ui.popup->gameObject();
    auto& boardScreen = MakePage<UIAdventure, int>(kit, screens, "AdventureScreen");
    boardScreen.controls = controls;
    auto& notice =
        MakePage<UIAdventureMiniGameNotification, int>(kit, screens, "AdventureMiniGameNotification");
    ui.screen->Register(&boardScreen);
    ui.screen->Register(&notice);
    auto& dice = MakePage<DicePopup, int>(kit, popups, "DicePopup");
    ui.popup->Register(&dice);
    ui.popup->Register(&MakePage<AdventureChooseWisely, int>(kit, popups, "AdventureChooseWisely"));
    ui.popup->Register(&MakePage<AdventureTutorial, int>(kit, popups, "AdventureTutorial"));
    auto& resumeOffer = MakePage<AdventureResume, int>(kit, popups, "AdventureResume");
    resumeOffer.SetAdventure(&adventure);
    ui.popup->Register(&resumeOffer);
    // Looks the interface up when called and does nothing if there is none by then.
    adventure.offer = [] {
        if (ui::UI::Ins) ui::UI::Ins->popup->OnShow(ui::PopupState::AdventureResume, false);
    };
    auto& placing = MakePage<AdventurePopup, int>(kit, popups, "AdventurePopup");
    placing.Listen(*ui.popup);
    ui.popup->Register(&placing);
    // The captured reference is to the page component in the scene, not to a local, so it lasts as
    // long as the page does.
    ui.popup->showDiceCenter = [&dice](int seat) { dice.OnShowDiceCenter(seat); };
    adventure.uIAdventure = &boardScreen;

    // The set-up screens and result popups reach the board through these.
    Adventure* a = &adventure;
    // The hooks hold a plain pointer to the adventure, so they must not be called once its holder
    // object is destroyed.
    ui.modes.setNumberCup = [a](int cups) { a->numberCup = cups; };
    ui.modes.showBoard = [a](int index) {
        // An index of -1 is passed on to OnShow but draws no chest. For other indexes the chest is
        // drawn here only when there is no interface or it has no tutorial popup.
        a->OnShow(index);
        // The tutorial, when it is part of the build, starts the chest with its button.
        if (index != -1 && !(ui::UI::Ins && ui::UI::Ins->popup->GetPopup(ui::PopupState::AdventureTutorial)))
            a->RandomChest();
    };
    ui.modes.hideAllMap = [a] { a->HideAllMap(); };
    ui.modes.randomChest = [a] { a->RandomChest(); };
    ui.modes.showAgain = [a](const std::vector<int>& ranking) { a->ShowAgain(ranking); };
    // Emptied first so that building again does not list the boards twice. Names and icons are
    // pushed together, keeping entry m of both lists on board m.
    ui.modes.adventureIcons.clear();
    ui.modes.adventureNames.clear();
    for (std::size_t m = 0; m < boards.boards.size(); ++m) {
        const std::string name = fmt::format("adv/map_{}", m);
        const BoardLayout layout = boards.boards[m];
        // The interface gets the icon's name, not a sprite, so the recipe is registered under that
        // same name with its own copies of the board data.
        if (g) g->recipes().Register(name, [all = boards, layout] { return BoardIconRecipe(all, layout); });
        ui.modes.adventureIcons.push_back(name);
        ui.modes.adventureNames.push_back(layout.name);
    }
    return &adventure;
}

}  // namespace adventure
