#pragma once
#include <memory>

#include "engine/render/Font.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

class Scene;

// The drawing resources of a game: the recipe registry, the atlas built from it, and the fonts.
// One per game, made by the app (or a test) and shared by every scene's RenderWorld.
class Graphics {
public:
    // rasterizer may be null (no text is drawn then, but layouts still measure).
    explicit Graphics(std::unique_ptr<GlyphRasterizer> rasterizer);

    RecipeRegistry& recipes() { return recipes_; }
    SpriteAtlas& atlas() { return atlas_; }
    FontLibrary& fonts() { return fonts_; }
    // Adds every registered recipe to the atlas, each drawn when first shown (call after the
    // features registered theirs; calling again redraws, so recipes added later appear too).
    void BuildAtlas() { atlas_.AddRecipes(recipes_); }
    const Sprite* GetSprite(const std::string& name) const { return atlas_.Get(name); }

    // The Graphics of the scene's RenderWorld, or null in a scene that draws nothing.
    static Graphics* Of(Scene& scene);
    // Adds a picture to the atlas once (and its recipe to the registry, so a rebuild keeps it).
    // The recipe is built now for its size; it is rasterised when the picture is first drawn
    // (or prefetched). A Graphics without fonts belongs to a run that shows nothing (tests,
    // simulations): its pictures keep their names and sizes but stay blank.
    const Sprite* Picture(const std::string& name, const RecipeRegistry::Builder& build);

private:
    RecipeRegistry recipes_;
    SpriteAtlas atlas_;
    FontLibrary fonts_;
};

}  // namespace engine
