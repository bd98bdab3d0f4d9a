#pragma once
#include <memory>

#include "engine/render/Font.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {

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

private:
    RecipeRegistry recipes_;
    SpriteAtlas atlas_;
    FontLibrary fonts_;
};

}  // namespace engine
