#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Bitmap.h"

namespace engine {

// One geometric piece of a shape, in the recipe's pixel frame (origin top-left, y down).
struct ShapePrimitive {
    enum class Kind { Circle, Ellipse, RoundedBox, Capsule, Ring, Star, Polygon };
    Kind kind = Kind::Circle;
    glm::vec2 center{0.0f};  // Circle, Ellipse, RoundedBox, Ring, Star
    glm::vec2 size{0.0f};    // Ellipse radii; RoundedBox full width/height
    float radius = 0.0f;    // Circle/Ring radius, RoundedBox corner radius, Capsule radius, Star outer radius
    float radius2 = 0.0f;   // Ring thickness, Star inner radius
    float rotation = 0.0f;  // degrees, clockwise on screen (RoundedBox, Star, Ellipse)
    int points = 5;         // Star points
    glm::vec2 a{0.0f}, b{0.0f};       // Capsule end centres
    std::vector<glm::vec2> vertices;  // Polygon, in order (either winding)

    // Signed distance in pixels: negative inside.
    float Distance(glm::vec2 p) const;
    // The same shape in the form that is cheapest to measure (a star becomes its polygon).
    ShapePrimitive Prepared() const;

    static ShapePrimitive Circle(glm::vec2 c, float r);
    static ShapePrimitive Ellipse(glm::vec2 c, glm::vec2 radii, float rotation = 0.0f);
    static ShapePrimitive RoundedBox(glm::vec2 c, glm::vec2 size, float cornerRadius, float rotation = 0.0f);
    static ShapePrimitive Capsule(glm::vec2 a, glm::vec2 b, float r);
    static ShapePrimitive Ring(glm::vec2 c, float r, float thickness);
    static ShapePrimitive Star(glm::vec2 c, int points, float outer, float inner, float rotation = 0.0f);
    static ShapePrimitive Polygon(std::vector<glm::vec2> vertices);
};

// One painted layer: the union of `shapes` minus the union of `cuts`, filled (optionally with a
// vertical gradient from `fill` at the top of the layer to `fillBottom`) and outlined inward by
// `outlineWidth` pixels. Layers are painted in order, each over the ones before.
struct ShapeLayer {
    std::vector<ShapePrimitive> shapes;
    std::vector<ShapePrimitive> cuts;
    Color fill = colors::White;
    bool gradient = false;
    Color fillBottom = colors::White;
    float outlineWidth = 0.0f;
    Color outline = colors::Black;
    // Erases what is under the layer instead of painting (punches holes through earlier layers).
    bool erase = false;
    // Grows (positive) or shrinks the shape by this many pixels, e.g. for a drop shadow.
    float inflate = 0.0f;
    glm::vec2 offset{0.0f};
    // Width in pixels of the edge's coverage ramp: 1 is a crisp anti-aliased edge, more is soft.
    float softness = 1.0f;
};

// A picture described as layers of shapes; rasterised with anti-aliased edges (one pixel of
// coverage ramp, from signed distances).
struct ShapeRecipe {
    int width = 64;
    int height = 64;
    std::vector<ShapeLayer> layers;
    // Nine-slice border in pixels (left, bottom, right, top) so panels stretch without bending corners.
    glm::vec4 border{0.0f};
    float pixelsPerUnit = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};

    ShapeLayer& Add(ShapePrimitive p, Color fill, float outlineWidth = 0.0f, Color outline = colors::Black);
};

// Paints a recipe into a new bitmap.
Bitmap Rasterize(const ShapeRecipe& recipe);
// A rectangle of pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
// The pixels of a width x height picture that the layer can change (a bound, not the exact set).
PixelRect LayerBounds(const ShapeLayer& layer, int width, int height);
// Two rectangles of the painted recipe that every layer leaves fully opaque, worked out from the
// shapes (no painting): inside an unrotated box or convex polygon of an opaque colour, with the
// layers over it, until a layer erases. The biggest such rectangle, then the one that adds most
// beside it; empty ones where none is known.
// Pictures narrower or lower than MIN_COVER_SIDE pixels, and shapes of less than a twentieth of
// the picture, are not looked at.
inline constexpr int MIN_COVER_SIDE = 256;
std::array<PixelRect, 2> OpaqueArea(const ShapeRecipe& recipe);
// The same as a sprite's opaque parts (Sprite::opaque).
std::array<glm::vec4, 2> OpaqueParts(const std::array<PixelRect, 2>& rects);
// Paints one layer over `target`, measuring only the pixels inside the layer's bounds.
void PaintLayer(Bitmap& target, const ShapeLayer& layer);
// The same, measuring every pixel of `area` (clipped to the target) and no others.
void PaintLayer(Bitmap& target, const ShapeLayer& layer, PixelRect area);

// Named recipes, filled at start-up by the engine's common art and by each game feature for its
// own sprites; the sprite atlas rasterises them all. Registering a name again replaces it.
class RecipeRegistry {
public:
    using Builder = std::function<ShapeRecipe()>;
    void Register(const std::string& name, Builder builder);
    bool Has(const std::string& name) const { return builders_.count(name) != 0; }
    const std::map<std::string, Builder>& entries() const { return builders_; }

private:
    std::map<std::string, Builder> builders_;
};

}  // namespace engine
