#pragma once
#include "engine/core/Color.h"

namespace engine {

// Anything with a colour (sprites, images, texts) can be faded and tinted by tweens.
class ITweenColor {
public:
    virtual ~ITweenColor() = default;
    virtual Color TweenColor() const = 0;
    virtual void SetTweenColor(Color c) = 0;
};

// Anything with a fill amount 0..1 (images with a fill) can be filled by tweens.
class ITweenFill {
public:
    virtual ~ITweenFill() = default;
    virtual float TweenFill() const = 0;
    virtual void SetTweenFill(float amount) = 0;
};

}  // namespace engine
