#pragma once
#include <string>

#include "engine/core/Color.h"
#include "framework/MixAndMatch.h"

namespace engine {
class GameObject;
class RecipeRegistry;
class Scene;
class SpriteAtlas;
class SpriteRenderer;
class Transform;
struct Sprite;
}  // namespace engine

namespace core {
struct ShopData;
}

namespace framework {

class Figure;
class PlayerAnimController;

// The characters' art, drawn from shape recipes (white where the seat colour tints it):
//   "fig_head", "fig_face", "fig_hand", "fig_shadow", "fig_back_head", "fig_tank", "fig_car",
//   "hat_store_0".."hat_store_24" (store pictures), "hat_0".."hat_24" (in-game, tinted),
//   "ninja_head", "ninja_body", "ninja_limb", "ninja_band",
//   "fx_spark", "fx_heart", "fx_star", "fx_bubble", "fx_confetti", "fx_flame", "fx_snow",
//   "tab_base", "tab_ring".
// Sizes are for 200 pixels per world unit; a character's head is 0.6 units across.
void RegisterFigureArt(engine::RecipeRegistry& registry);

// The sprite atlas of the scene's renderer, or null in a scene that draws nothing.
const engine::SpriteAtlas* SceneAtlas(engine::Scene& scene);
// A named sprite of the scene's atlas, or null (no atlas, or no such sprite).
const engine::Sprite* SceneSprite(engine::Scene& scene, const std::string& name);

// A hat picture with the tint it is drawn in.
struct HatLook {
    const engine::Sprite* sprite = nullptr;
    engine::Color color = engine::colors::White;
};

// The pictures that go with the store's catalogue entries.
struct ShopLooks {
    // The head and hands of colour `colorIndex` (white pictures tinted by the colour).
    static BodyData bodyDatas(engine::Scene& scene, const core::ShopData& shop, int colorIndex);
    // The same for the ninja figure: its head and lower-arm pieces in the colour.
    static BodyData ninjaBodyDatas(engine::Scene& scene, const core::ShopData& shop, int colorIndex);
    // spriteHats entry `index` of colour `colorIndex`: 0-24 the store pictures (own colours),
    // 25-49 the in-game pictures in the colour. Nothing for an index out of range.
    static HatLook spriteHats(engine::Scene& scene, const core::ShopData& shop, int colorIndex, int index);
    // The back of the head in the colour (the on-screen controls show it).
    static HatLook adventureBackHeadDatas(engine::Scene& scene, const core::ShopData& shop, int colorIndex);
    static engine::Color ColorOf(const core::ShopData& shop, int colorIndex);
};

// The parts of a built character, for its player to keep.
struct CharacterParts {
    engine::GameObject* root = nullptr;  // the figure's own object
    Figure* figure = nullptr;
    MixAndMatch* mixAndMatch = nullptr;
    PlayerAnimController* anim = nullptr;
    engine::SpriteRenderer* hat = nullptr;  // hidden until dressed
    engine::Transform* effectHolder = nullptr;
};

struct CharacterOptions {
    bool tank = false;  // the tank part is shown
    bool car = false;   // the car part is shown
    int sortingOrder = 10;
    // The figure's scale: 1.4 makes a character about one world unit across.
    float scale = 1.4f;
};

// Builds a top-down character under `parent`: shadow, optional car or tank, hands, head, face and
// a hat slot, as a Figure with the template skin "base" (slots "car", "tank", "body", "hand_L",
// "hand_R", "head", "mat"). It faces its object's up axis.
CharacterParts BuildCharacter(engine::GameObject& parent, const CharacterOptions& options = {});
// Builds the side-view ninja of eleven limb pieces (slots "leg_upper_L", "leg_lower_L",
// "leg_upper_R", "leg_lower_R", "arm_upper_L", "arm_lower_L", "body", "head", "band",
// "arm_upper_R", "arm_lower_R"), its MixAndMatch swapping "head" and the two lower arms.
CharacterParts BuildNinja(engine::GameObject& parent, int sortingOrder = 10);

}  // namespace framework
