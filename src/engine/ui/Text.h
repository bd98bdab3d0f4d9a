#pragma once
#include <string>

#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label in its rect: DejaVu Sans (regular or bold), size in canvas units, alignment inside the
// rect, optional word wrapping at the rect's width, optional dark outline. Glyphs are rasterised
// at the size they appear on screen (so they stay crisp at any window size) and cached in the
// atlas; the layout is redone only when the text, size or screen scale changes. Turned with its
// object (a far-seat label is rotated 180 degrees and reads right from the other edge).
class Text : public Graphic {
public:
    std::string text;
    float fontSize = 36.0f;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = false;
    float lineSpacing = 1.0f;
    float outlineWidth = 0.0f;  // canvas units
    Color outlineColor{0.11f, 0.10f, 0.17f, 1.0f};
    // Shrinks the text (not below minFontSize) when it would not fit its rect, so a long label
    // stays inside its button. Off: the text keeps fontSize and may spill over.
    bool bestFit = false;
    float minFontSize = 10.0f;

    Text() = default;
    explicit Text(std::string t, float size = 36.0f, bool isBold = false)
        : text(std::move(t)), fontSize(size), bold(isBold) {}
    void SetText(std::string t) { text = std::move(t); }

    void EmitUi(UiDrawContext& ctx, const RectTransform& rect) override;
    // The laid-out glyphs of the last draw (pixels); for tests.
    const TextLayout& layout() const { return layout_; }

private:
    TextLayout layout_;
    std::string laidText_;
    TextStyle laidStyle_;  // as asked for, before any fitting
    glm::vec2 laidRect_{0.0f};
    bool laidFit_ = false;
    float laidMinFont_ = 0.0f;
    bool laid_ = false;
};

}  // namespace engine
