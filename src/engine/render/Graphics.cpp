#include "engine/render/Graphics.h"

#include <algorithm>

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
    ShapeRecipe recipe = build();
    const int w = std::max(1, recipe.width), h = std::max(1, recipe.height);
    const glm::vec4 border = recipe.border;
    const glm::vec2 pivot = recipe.pivot;
    const float ppu = recipe.pixelsPerUnit;
    const bool shown = fonts_.available();
    // Known from the recipe, so a run that leaves its pictures blank still leaves out the same
    // covered layers as one that shows them.
    const std::array<PixelRect, 2> opaque = OpaqueArea(recipe);
    auto draw = [r = std::move(recipe), shown] {
        return shown ? Rasterize(r) : Bitmap(std::max(1, r.width), std::max(1, r.height));
    };
    const Sprite* s = atlas_.AddLater(name, w, h, std::move(draw), border, pivot, ppu);
    atlas_.SetOpaqueArea(s, OpaqueParts(opaque));
    return s;
}

}  // namespace engine
