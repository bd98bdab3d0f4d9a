#include "engine/render/Graphics.h"

namespace engine {

Graphics::Graphics(std::unique_ptr<GlyphRasterizer> rasterizer) : fonts_(atlas_, std::move(rasterizer)) {}

}  // namespace engine
