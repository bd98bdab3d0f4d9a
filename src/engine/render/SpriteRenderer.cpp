#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderUtil.h"
#include "engine/render/RenderWorld.h"

namespace engine {

void SpriteRenderer::Emit(FrameContext& ctx) {
    if (!sprite || color.a <= 0.0f) return;
    const Transform& t = transform();
    const Affine2 m = ctx.worldToDevice * Affine2::TRS(t.position(), t.rotation(), t.lossyScale());
    const glm::vec2 sz = (size.x > 0.0f && size.y > 0.0f) ? size : sprite->worldSize();
    const glm::vec2 min = -sprite->pivot * sz;
    EmitSpriteRect(ctx.list, *sprite, m, min, min + sz, color, flipX, flipY);
}

}  // namespace engine
