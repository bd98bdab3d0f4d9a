#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/Affine2.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

class DrawList;
class Graphics;
class RectTransform;

// What a widget needs while it writes its triangles.
struct UiDrawContext {
    DrawList& list;
    Graphics& graphics;
    Affine2 canvasToDevice;
    float devicePixelsPerUnit;  // device pixels per canvas unit (canvas scale x HiDPI scale)
};

// Base of the visible widgets (Image, Text, ScrollList). Drawn by its canvas in tree order
// (parents before children, components in the order added) inside its object's RectTransform.
// raycastTarget graphics catch pointers: the pointer goes to the nearest pointer handler on the
// object or its parents (a button's label passes its press to the button).
class Graphic : public Component, public ITweenColor {
public:
    Color color = colors::White;
    bool raycastTarget = true;
    // Set by buttons and toggles to show their pressed/disabled state; multiplies color.
    Color stateTint = colors::White;

    Color drawColor() const { return color * stateTint; }
    virtual void EmitUi(UiDrawContext& ctx, const RectTransform& rect) = 0;
    Color TweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }
};

}  // namespace engine
