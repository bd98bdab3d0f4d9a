#include "engine/render/Graphics.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Graphics::Graphics(std::unique_ptr<GlyphRasterizer> rasterizer) : fonts_(atlas_, std::move(rasterizer)) {}

Graphics* Graphics::Of(Scene& scene) {
    auto* world = scene.GetSystem<RenderWorld>();
    return world ? &world->graphics() : nullptr;
}

const Sprite* Graphics::Picture(const std::string& name, const RecipeRegistry::Builder& build) {
    if (const Sprite* s = atlas_.Find(name)) return s;
    if (!recipes_.Has(name)) recipes_.Register(name, build);
    const ShapeRecipe recipe = build();
    return atlas_.Add(name, fonts_.available() ? Rasterize(recipe) : Bitmap(recipe.width, recipe.height),
                      recipe.border, recipe.pivot, recipe.pixelsPerUnit);
}

}  // namespace engine
