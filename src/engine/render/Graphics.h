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
    // Rasterises every registered recipe into the atlas (call after the features registered theirs;
    // calling again re-rasterises, so recipes added later appear too).
    void BuildAtlas() { atlas_.AddRecipes(recipes_); }
    const Sprite* GetSprite(const std::string& name) const { return atlas_.Get(name); }

    // The Graphics of the scene's RenderWorld, or null in a scene that draws nothing.
    static Graphics* Of(Scene& scene);
    // Adds a picture to the atlas once (and its recipe to the registry, so a rebuild keeps it).
    // A Graphics without fonts belongs to a run that shows nothing (tests, simulations): its
    // pictures keep their names and sizes but stay blank, as rasterising is the slow part of
    // starting up.
    const Sprite* Picture(const std::string& name, const RecipeRegistry::Builder& build);

private:
    RecipeRegistry recipes_;
    SpriteAtlas atlas_;
    FontLibrary fonts_;
};

}  // namespace engine
