/*
 * Draws a looping strip of pictures around position_, a fractional item number that both glides
 * and drags write. ScrollTo records a start, an end and a duration, and Update feeds Advance until
 * the glide ends. A press stops the glide and gives the strip to one finger; the release starts a
 * short glide to the nearest item. Item numbers are left unwrapped, and only PictureOf folds them
 * into the picture list.
 */
#include "engine/ui/ScrollList.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScrollList::JumpTo(int item) {
    scrolling_ = false;
    position_ = float(item);
}

void ScrollList::ScrollTo(int item, float duration) {
    // Handled apart because Advance divides by the duration.
    if (duration <= 0.0f) {
        JumpTo(item);
        return;
    }
    scrolling_ = true;
    // Starting from the present position lets a call made during a glide change course without a
    // jump.
    from_ = position_;
    to_ = float(item);
    elapsed_ = 0.0f;
    duration_ = duration;
}

int ScrollList::currentItem() const { return int(std::lround(position_)); }

int ScrollList::PictureOf(int item) const {
    const int n = int(sprites_.size());
    if (n == 0) return -1;
    // The remainder of a negative number is negative in C++, hence the second step: with 5
    // pictures, item -1 gives -1, then 4; item 7 gives 2.
    return ((item % n) + n) % n;
}

void ScrollList::Update() {
    const Time& t = time();
    Advance(useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

void ScrollList::Advance(float dt) {
    if (!scrolling_) return;
    elapsed_ += dt;
    const float f = std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
    // The default ease is already at 0.875 when half the time has passed.
    const float e = ease ? ease(f) : 1.0f - (1.0f - f) * (1.0f - f) * (1.0f - f);
    position_ = from_ + (to_ - from_) * e;
    if (f >= 1.0f) {
        // Lands exactly on the target even if a custom ease does not return 1 at the end.
        position_ = to_;
        scrolling_ = false;
    }
}

void ScrollList::EmitUi(UiDrawContext& ctx, const RectTransform& rect) {
    const Affine2 m = ctx.canvasToDevice * rect.localToCanvas();
    const glm::vec2 mn = rect.localMin(), mx = rect.localMax();
    // Clip to the rect's bounds on screen.
    glm::vec2 a = m.Apply(mn), b = m.Apply(mx), c = m.Apply({mn.x, mx.y}), d = m.Apply({mx.x, mn.y});
    // Turning can put any corner at any extreme, so all four are compared to get an upright box.
    const glm::vec2 lo = glm::min(glm::min(a, b), glm::min(c, d)),
                    hi = glm::max(glm::max(a, b), glm::max(c, d));
    const ClipRect saved = ctx.list.clip();
    ClipRect clip{int(std::floor(lo.x)), int(std::floor(lo.y)), int(std::ceil(hi.x - lo.x)),
                  int(std::ceil(hi.y - lo.y)), true};
    ctx.list.SetClip(clip);
    const float h = std::max(1.0f, itemHeight);
    const float midY = (mn.y + mx.y) * 0.5f;
    // One spare item is added at each end. At position 3 in a rect 480 high with items of 160, the
    // loop runs from 0 to 6.
    const int first = int(std::floor(position_ - (mx.y - mn.y) * 0.5f / h)) - 1;
    const int last = int(std::ceil(position_ + (mx.y - mn.y) * 0.5f / h)) + 1;
    const Color col = drawColor();
    for (int item = first; item <= last; ++item) {
        // Later items sit lower on the strip.
        const float cy = midY - (float(item) - position_) * h;
        const glm::vec2 cellMin{mn.x + itemPadding * 0.5f, cy - h * 0.5f + itemPadding * 0.5f};
        const glm::vec2 cellMax{mx.x - itemPadding * 0.5f, cy + h * 0.5f - itemPadding * 0.5f};
        if (itemBackground) {
            const Sprite& bg = *itemBackground;
            const glm::vec2 corners[4] = {m.Apply({cellMin.x, cellMax.y}), m.Apply(cellMax),
                                          m.Apply({cellMax.x, cellMin.y}), m.Apply(cellMin)};
            const int page = bg.DrawnPage();  // places the picture: its coordinates follow
            ctx.list.AddQuad(page, corners, bg.uv, itemBackgroundColor * col);
        }
        const int pic = PictureOf(item);
        // The background is already drawn by now, so an empty list or a null picture leaves a bare
        // cell.
        if (pic < 0 || !sprites_[pic]) continue;
        const Sprite& s = *sprites_[pic];
        const glm::vec2 room = cellMax - cellMin - glm::vec2(itemPadding);
        const float aspect = s.h > 0 ? float(s.w) / float(s.h) : 1.0f;
        glm::vec2 fit = room;
        // Keeps the picture's proportions: in a room of 300 x 100, a picture of aspect 1.5 is
        // limited by height and becomes 150 x 100.
        if (room.x / std::max(room.y, 1e-3f) > aspect) fit.x = room.y * aspect;
        else fit.y = room.x / aspect;
        const glm::vec2 center = (cellMin + cellMax) * 0.5f;
        const glm::vec2 p0 = center - fit * 0.5f, p1 = center + fit * 0.5f;
        const glm::vec2 corners[4] = {m.Apply({p0.x, p1.y}), m.Apply(p1), m.Apply({p1.x, p0.y}), m.Apply(p0)};
        const int page = s.DrawnPage();
        ctx.list.AddQuad(page, corners, s.uv, col);
    }
    // Puts back the earlier clip so that later drawing is not cut to this strip.
    ctx.list.SetClip(saved);
}

void ScrollList::OnPointerDown(const PointerEventData& e) {
    if (!draggable || dragging_) return;
    dragging_ = true;
    finger_ = e.fingerId;
    scrolling_ = false;
    // Drags are measured from this press, not added up move by move, so rounding errors do not
    // build up.
    dragStartPosition_ = position_;
    dragStart_ = e.canvasPosition;
}

void ScrollList::OnDrag(const PointerEventData& e) {
    if (!dragging_ || e.fingerId != finger_) return;
    // Dragging up brings later items into view.
    position_ = dragStartPosition_ + (e.canvasPosition.y - dragStart_.y) / std::max(1.0f, itemHeight);
}

void ScrollList::OnPointerUp(const PointerEventData& e, bool) {
    if (!dragging_ || e.fingerId != finger_) return;
    // Takes in the finger's final position before the nearest item is chosen.
    OnDrag(e);
    dragging_ = false;
    ScrollTo(currentItem(), 0.2f);
}

}  // namespace engine
