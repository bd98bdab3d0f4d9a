#pragma once
#include "engine/tween/TweenTargets.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct Sprite;

// A picture in its rect. Simple stretches the sprite (or fits it with preserveAspect); Sliced
// keeps the sprite's nine-slice border at `pixelsPerUnitScale` canvas units per sprite pixel and
// stretches the middle; Filled shows a part (fillAmount 0..1) horizontally, vertically or as a
// clock sweep (Radial360). A null sprite draws a plain rectangle.
//
// The colour-gradient effect: with useGradient the colour is multiplied by a ramp from
// gradientTop to gradientBottom across the rect (top to bottom, or left to right when
// gradientHorizontal). gradientOffset (-1..1) slides the ramp along: at t (0 at the start edge,
// 1 at the end) the ramp shows its value at t - offset, held at the end colours beyond them, so
// animating the offset sweeps the colours across the picture.
class Image : public Graphic, public ITweenFill {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1.0f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float pixelsPerUnitScale = 1.0f;
    bool useGradient = false;
    Color gradientTop = colors::White;
    Color gradientBottom = colors::White;
    bool gradientHorizontal = false;
    float gradientOffset = 0.0f;
    // The gradient's multiplier at t (0 start edge .. 1 end edge), offset applied.
    Color GradientAt(float t) const;

    Image() = default;
    explicit Image(const Sprite* s, Color c = colors::White) : sprite(s) { color = c; }

    void EmitUi(UiDrawContext& ctx, const RectTransform& rect) override;
    float TweenFill() const override { return fillAmount; }
    void SetTweenFill(float amount) override { fillAmount = amount; }

private:
    void EmitSliced(UiDrawContext& ctx, const Affine2& m, glm::vec2 mn, glm::vec2 mx);
    void EmitRadial(UiDrawContext& ctx, const Affine2& m, glm::vec2 mn, glm::vec2 mx);
    void Quad(UiDrawContext& ctx, const Affine2& m, glm::vec2 mn, glm::vec2 mx, glm::vec4 uv,
              glm::vec2 rectMin, glm::vec2 rectMax);
};

}  // namespace engine
