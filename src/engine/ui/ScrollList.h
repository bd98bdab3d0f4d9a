#pragma once
#include <functional>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

struct Sprite;

// A looping list of pictures shown as an endless vertical strip inside its rect (clipped to
// it): item n shows picture n modulo the picture count, so any item number is valid, negative
// ones too. position is the item number at the middle of the rect (fractions between items).
// ScrollTo glides to an item over a duration (ease-out by default); a finger can drag the strip,
// and on release it settles on the nearest item.
class ScrollList : public Graphic, public IPointerHandler {
public:
    float itemHeight = 160.0f;  // canvas units per item, spacing included
    float itemPadding = 12.0f;  // room around each picture inside its cell
    const Sprite* itemBackground = nullptr;
    Color itemBackgroundColor = colors::White;
    bool draggable = true;
    bool useUnscaledTime = false;
    std::function<float(float)> ease;  // 0..1 -> 0..1; null: cubic ease-out

    void SetSprites(std::vector<const Sprite*> sprites) { sprites_ = std::move(sprites); }
    const std::vector<const Sprite*>& sprites() const { return sprites_; }
    // Moves to the item at once (ends any glide).
    void JumpTo(int item);
    void ScrollTo(int item, float duration);
    bool scrolling() const { return scrolling_; }
    float position() const { return position_; }
    int currentItem() const;
    // The picture index item n shows.
    int PictureOf(int item) const;

    void Update() override;
    // Advances a glide by dt seconds (Update does this each frame).
    void Advance(float dt);
    void EmitUi(UiDrawContext& ctx, const RectTransform& rect) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e, bool overSelf) override;

private:
    std::vector<const Sprite*> sprites_;
    float position_ = 0.0f;
    bool scrolling_ = false;
    float from_ = 0.0f, to_ = 0.0f, elapsed_ = 0.0f, duration_ = 0.0f;
    bool dragging_ = false;
    int finger_ = 0;
    float dragStartPosition_ = 0.0f;
    glm::vec2 dragStart_{0.0f};
};

}  // namespace engine
