/*
 * Lays out a label in device pixels, then places the glyphs in the rect in canvas units and emits
 * one quad for each. The layout is kept between draws and redone when an input that shapes it
 * differs from the stored copy. With bestFit on, a new layout is repeated at smaller sizes until
 * it fits or a limit is reached. Placement, snapping and colours are worked out afresh on each
 * draw that has something to show.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Text::EmitUi(UiDrawContext& ctx, const RectTransform& rect) {
    if (text.empty() || drawColor().a <= 0.0f) return;
    const float k = ctx.devicePixelsPerUnit;  // device pixels per canvas unit
    TextStyle style;
    style.font = bold ? FontStyle::Bold : FontStyle::Regular;
    // A fontSize of 36 at 1.5 device pixels per unit gives 54 pixels.
    style.pixelSize = std::max(4, int(std::lround(fontSize * k)));
    // A requested outline keeps at least one pixel, so it does not vanish in a small window.
    style.outline = outlineWidth > 0.0f ? std::max(1, int(std::lround(outlineWidth * k))) : 0;
    style.align = align;
    style.valign = valign;
    style.maxWidth = wrap ? rect.size().x * k : 0.0f;
    style.lineSpacing = lineSpacing;
    const glm::vec2 room = rect.size() * k;
    // The rect's size matters here only for bestFit; otherwise its width counts through maxWidth
    // when wrapping. A change of valign needs no new layout, as it is applied below.
    const bool same = laid_ && laidText_ == text && laidStyle_.font == style.font &&
                      laidStyle_.pixelSize == style.pixelSize && laidStyle_.outline == style.outline &&
                      laidStyle_.align == style.align && laidStyle_.maxWidth == style.maxWidth &&
                      laidStyle_.lineSpacing == style.lineSpacing && laidFit_ == bestFit &&
                      (!bestFit || (laidRect_ == room && laidMinFont_ == minFontSize));
    if (!same) {
        laidText_ = text;
        // Stored before any shrinking: compared with the shrunken size, the next draw would never
        // match and would fit the text again every frame.
        laidStyle_ = style;
        laidRect_ = room;
        laidFit_ = bestFit;
        laidMinFont_ = minFontSize;
        laid_ = true;
        ctx.graphics.fonts().Layout(text, style, layout_);
        if (bestFit && room.x > 0.0f && room.y > 0.0f) {
            const int smallest = std::max(4, int(std::lround(minFontSize * k)));
            // Glyph widths do not scale exactly with the size: shrink by the overflow, then
            // step down until it fits.
            for (int tries = 0; tries < 8 && style.pixelSize > smallest &&
                                (layout_.size.x > room.x + 0.5f || layout_.size.y > room.y + 0.5f);
                 ++tries) {
                const float over = std::max(layout_.size.x / room.x, layout_.size.y / room.y);
                // At 40 pixels and 1.25 times too wide, the next size is 32. The other bound makes
                // each pass drop at least one pixel. After eight passes, or at the smallest size,
                // the text is accepted even if it still spills over.
                const int next = std::min(style.pixelSize - 1, int(std::floor(style.pixelSize / over)));
                style.pixelSize = std::max(smallest, next);
                // Thins the outline in step with the glyphs; laidStyle_ still holds the size
                // before shrinking.
                style.outline =
                    outlineWidth > 0.0f
                        ? std::max(
                              1, int(std::lround(outlineWidth * k * style.pixelSize / laidStyle_.pixelSize)))
                        : 0;
                ctx.graphics.fonts().Layout(text, style, layout_);
            }
        }
    }
    // Place the text box inside the rect (local canvas units, y up).
    const glm::vec2 mn = rect.localMin(), mx = rect.localMax();
    const glm::vec2 box = layout_.size / k;
    float left = mn.x;
    if (align == TextAlign::Center) left = (mn.x + mx.x - box.x) * 0.5f;
    if (align == TextAlign::Right) left = mx.x - box.x;
    float top = mx.y;
    // For a rect from 0 to 100 and a box 40 high, the top is 70 and the text fills 30 to 70.
    if (valign == TextVAlign::Middle) top = (mn.y + mx.y + box.y) * 0.5f;
    if (valign == TextVAlign::Bottom) top = mn.y + box.y;

    const Affine2 m = ctx.canvasToDevice * rect.localToCanvas();
    // Upright or half-turned text maps glyph pixels to device pixels one to one: snap the box's
    // corner to whole pixels so the glyphs stay sharp.
    const bool axisAligned = std::abs(m.b) < 1e-4f && std::abs(m.c) < 1e-4f;
    glm::vec2 origin = m.Apply({left, top});
    glm::vec2 snap{0.0f};
    // One offset is shared by all glyphs, so their spacing stays as laid out.
    if (axisAligned) snap = glm::vec2(std::round(origin.x), std::round(origin.y)) - origin;
    const Color fill = drawColor();
    // Multiplying by the fill's alpha makes the outline fade together with the text.
    const Color edge = outlineColor * glm::vec4(1.0f, 1.0f, 1.0f, fill.a);
    for (const PlacedGlyph& g : layout_.glyphs) {
        // Glyph positions run downward from the top of the box while canvas y runs up, hence the
        // subtraction.
        const glm::vec2 p0{left + g.pos.x / k, top - g.pos.y / k};
        const glm::vec2 p1{p0.x + g.sprite->w / k, p0.y - g.sprite->h / k};
        const glm::vec2 corners[4] = {m.Apply({p0.x, p0.y}) + snap, m.Apply({p1.x, p0.y}) + snap,
                                      m.Apply({p1.x, p1.y}) + snap, m.Apply({p0.x, p1.y}) + snap};
        // Called before uv is read, because placing the picture can change its coordinates.
        const int page = g.sprite->DrawnPage();
        ctx.list.AddQuad(page, corners, g.sprite->uv, g.outline ? edge : fill);
    }
}

}  // namespace engine
