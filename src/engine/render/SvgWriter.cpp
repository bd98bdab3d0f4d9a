/*
 * Builds SVG text from a shape recipe in one pass over its layers. Each layer adds a group to the
 * body and, where it has a gradient, a soft edge or an outline, definitions that the group refers
 * to by id; both strings are joined into the document at the end. Element writes only geometry and
 * takes the paint as ready attribute text, so one shape can serve as fill, clip path and stroke. A
 * layer that cannot be expressed ends the whole conversion, so no partial picture comes out.
 */
#include "engine/render/SvgWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Alpha is left out here and travels through Opacity. The clamp keeps each channel to two hex
// digits: 1.2 gives ff, and 0.5 gives 127.5, rounded to 128, so 80.
std::string Hex(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02x}{:02x}{:02x}", byte(c.r), byte(c.g), byte(c.b));
}

// Empty at full alpha, since SVG's own default is opaque. The text starts with a space so that it
// can follow another attribute directly.
std::string Opacity(const char* attribute, Color c) {
    return c.a >= 1.0f ? std::string()
                       : fmt::format(" {}=\"{:.3g}\"", attribute, std::clamp(c.a, 0.0f, 1.0f));
}

// SVG turns about the origin unless a centre is given, so the shape's own centre goes along with
// the angle.
std::string Rotation(float degrees, glm::vec2 centre) {
    // Our rotations turn clockwise on screen with y down, as SVG's do.
    return degrees == 0.0f
               ? std::string()
               : fmt::format(" transform=\"rotate({:.4g} {:.4g} {:.4g})\"", degrees, centre.x, centre.y);
}

std::string Points(const std::vector<glm::vec2>& v) {
    // The empty string marks the first point, which gets no space before it: (1, 2) and (3, 4.5)
    // give "1,2 3,4.5".
    std::string s;
    for (const glm::vec2& p : v) s += fmt::format("{}{:.4g},{:.4g}", s.empty() ? "" : " ", p.x, p.y);
    return s;
}

// One primitive as an SVG element; attrs (fill, stroke, ...) go inside its tag.
std::string Element(const ShapePrimitive& p, const std::string& attrs) {
    using K = ShapePrimitive::Kind;
    switch (p.kind) {
        case K::Circle:
            return fmt::format("<circle cx=\"{:.4g}\" cy=\"{:.4g}\" r=\"{:.4g}\"{}/>", p.center.x, p.center.y,
                               p.radius, attrs);
        case K::Ellipse:
            // Here size holds the two radii, while for a rounded box it holds the full width and
            // height.
            return fmt::format("<ellipse cx=\"{:.4g}\" cy=\"{:.4g}\" rx=\"{:.4g}\" ry=\"{:.4g}\"{}{}/>",
                               p.center.x, p.center.y, p.size.x, p.size.y, Rotation(p.rotation, p.center),
                               attrs);
        case K::RoundedBox:
            // A rect is placed by its top left corner: centre (50, 40) with size (20, 10) gives
            // x=40, y=35.
            return fmt::format(
                "<rect x=\"{:.4g}\" y=\"{:.4g}\" width=\"{:.4g}\" height=\"{:.4g}\" rx=\"{:.4g}\"{}{}/>",
                p.center.x - p.size.x * 0.5f, p.center.y - p.size.y * 0.5f, p.size.x, p.size.y, p.radius,
                Rotation(p.rotation, p.center), attrs);
        case K::Capsule: {
            const glm::vec2 d = p.b - p.a;
            const float len = glm::length(d);
            // Ends this close together give no usable direction, and dividing by len below could
            // divide by zero, so a circle at a stands for the shape.
            if (len < 1e-4f)
                return fmt::format("<circle cx=\"{:.4g}\" cy=\"{:.4g}\" r=\"{:.4g}\"{}/>", p.a.x, p.a.y,
                                   p.radius, attrs);
            // The axis turned by a quarter and scaled to the radius: a=(0,0), b=(10,0) and radius
            // 2 give n=(0,2), so a1=(0,2), b1=(10,2), b2=(10,-2) and a2=(0,-2).
            const glm::vec2 n = glm::vec2(-d.y, d.x) / len * p.radius;
            const glm::vec2 a1 = p.a + n, b1 = p.b + n, b2 = p.b - n, a2 = p.a - n;
            return fmt::format(
                "<path d=\"M{:.4g},{:.4g} L{:.4g},{:.4g} A{r:.4g},{r:.4g} 0 0 1 {:.4g},{:.4g} L{:.4g},{:.4g} "
                "A{r:.4g},{r:.4g} 0 0 1 {:.4g},{:.4g} Z\"{}/>",
                a1.x, a1.y, b1.x, b1.y, b2.x, b2.y, a2.x, a2.y, a1.x, a1.y, attrs, fmt::arg("r", p.radius));
        }
        case K::Ring: {
            // Two circles, the inner one a hole by the even-odd rule.
            auto circle = [&](float r) {
                // An SVG arc whose start and end coincide is not drawn, so a full circle takes two
                // halves. With centre (50, 50) and r=10 the path starts at (40, 50), goes 20 to
                // the right and then 20 back.
                return fmt::format(
                    "M{:.4g},{:.4g} a{r:.4g},{r:.4g} 0 1 0 {:.4g},0 a{r:.4g},{r:.4g} 0 1 0 {:.4g},0 Z",
                    p.center.x - r, p.center.y, 2 * r, -2 * r, fmt::arg("r", r));
            };
            // radius runs along the middle of the band and radius2 is the band's full width: 10
            // and 4 give circles of 12 and 8. A band reaching past the centre gets an inner radius
            // of 0 instead of a negative one.
            const float half = p.radius2 * 0.5f;
            return fmt::format("<path fill-rule=\"evenodd\" d=\"{} {}\"{}/>", circle(p.radius + half),
                               circle(std::max(0.0f, p.radius - half)), attrs);
        }
        case K::Star:
        case K::Polygon:
            return fmt::format("<polygon points=\"{}\"{}/>", Points(p.Prepared().vertices), attrs);
    }
    // Reached only when the kind matches no case above; the layer's group then simply lacks this
    // shape.
    return {};
}

// The rows a primitive covers (top, bottom), for the gradient's span.
glm::vec2 Rows(const ShapePrimitive& p) {
    using K = ShapePrimitive::Kind;
    switch (p.kind) {
        case K::Circle: return {p.center.y - p.radius, p.center.y + p.radius};
        case K::Ring:
            return {p.center.y - p.radius - p.radius2 * 0.5f, p.center.y + p.radius + p.radius2 * 0.5f};
        case K::Ellipse: {
            const float t = p.rotation * 0.0174532925f;
            // The half-height of a turned ellipse. Radii 20 and 10 give 10 unturned and 20 at 90
            // degrees.
            const float h =
                std::sqrt(std::pow(p.size.x * std::sin(t), 2.0f) + std::pow(p.size.y * std::cos(t), 2.0f));
            return {p.center.y - h, p.center.y + h};
        }
        case K::RoundedBox: {
            const float t = p.rotation * 0.0174532925f;
            // Half the height of the turned box: a 20 by 10 box gives 5 unturned and 10 at 90
            // degrees.
            const float h = 0.5f * (std::abs(p.size.x * std::sin(t)) + std::abs(p.size.y * std::cos(t)));
            return {p.center.y - h, p.center.y + h};
        }
        case K::Capsule: return {std::min(p.a.y, p.b.y) - p.radius, std::max(p.a.y, p.b.y) + p.radius};
        case K::Star:
        case K::Polygon: {
            // Starts inside out, so that the first vertex sets both ends.
            glm::vec2 r{1e9f, -1e9f};
            for (const glm::vec2& v : p.Prepared().vertices) r = {std::min(r.x, v.y), std::max(r.y, v.y)};
            return r;
        }
    }
    return {0.0f, 0.0f};
}

}  // namespace

std::optional<std::string> RecipeToSvg(const ShapeRecipe& recipe) {
    std::string defs, body;
    int id = 0;
    for (const ShapeLayer& layer : recipe.layers) {
        // Comes before the checks below, so a layer without shapes never makes the conversion
        // fail, whatever else it holds.
        if (layer.shapes.empty()) continue;
        if (!layer.cuts.empty() || layer.erase || layer.inflate != 0.0f) return std::nullopt;
        if (layer.outlineWidth > 0.0f && layer.shapes.size() != 1) return std::nullopt;
        // One number names all of a layer's definitions (g, f and c), which keeps the ids unique
        // within the document.
        ++id;
        std::string fill =
            fmt::format(" fill=\"{}\"{}", Hex(layer.fill), Opacity("fill-opacity", layer.fill));
        if (layer.gradient) {
            // The span is the union of all the layer's shapes, so they share one ramp: circles of
            // radius 10 at y 20 and 50 give y1=10 and y2=60. User space units are needed for this,
            // as SVG's default would start the ramp anew for each shape. The layer's offset is not
            // added, since the group's translation moves the gradient too.
            glm::vec2 rows{1e9f, -1e9f};
            for (const ShapePrimitive& s : layer.shapes) {
                const glm::vec2 r = Rows(s);
                rows = {std::min(rows.x, r.x), std::max(rows.y, r.y)};
            }
            defs += fmt::format(
                "<linearGradient id=\"g{}\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"{:.4g}\" x2=\"0\" "
                "y2=\"{:.4g}\">"
                "<stop offset=\"0\" stop-color=\"{}\"{}/><stop offset=\"1\" "
                "stop-color=\"{}\"{}/></linearGradient>\n",
                id, rows.x, rows.y, Hex(layer.fill), Opacity("stop-opacity", layer.fill),
                Hex(layer.fillBottom), Opacity("stop-opacity", layer.fillBottom));
            fill = fmt::format(" fill=\"url(#g{})\"", id);
        }
        std::string group = "<g";
        if (layer.offset != glm::vec2(0.0f))
            group += fmt::format(" transform=\"translate({:.4g} {:.4g})\"", layer.offset.x, layer.offset.y);
        // A softness of up to 1 gets no filter; 6 gives a deviation of 2. The filter region is
        // widened by 20 percent on each side to leave room for the blur outside the shapes.
        if (layer.softness > 1.0f) {
            // The rasteriser ramps coverage linearly over `softness` pixels; a blur of about a
            // third of that gives the same width of fall-off.
            defs += fmt::format(
                "<filter id=\"f{}\" x=\"-20%\" y=\"-20%\" width=\"140%\" height=\"140%\">"
                "<feGaussianBlur stdDeviation=\"{:.4g}\"/></filter>\n",
                id, layer.softness / 3.0f);
            group += fmt::format(" filter=\"url(#f{})\"", id);
        }
        group += ">";
        for (const ShapePrimitive& s : layer.shapes) group += Element(s, fill);
        // Written after the fills because SVG paints later elements on top, and inside the same
        // group so that it takes the same offset and blur.
        if (layer.outlineWidth > 0.0f) {
            // An inward outline: a stroke twice as wide, clipped to the shape itself.
            defs += fmt::format("<clipPath id=\"c{}\">{}</clipPath>\n", id, Element(layer.shapes[0], ""));
            // SVG centres a stroke on the edge, so a width of 3 is written as 6, with 3 on each
            // side.
            group += Element(
                layer.shapes[0],
                fmt::format(" fill=\"none\" stroke=\"{}\"{} stroke-width=\"{:.4g}\" clip-path=\"url(#c{})\"",
                            Hex(layer.outline), Opacity("stroke-opacity", layer.outline),
                            layer.outlineWidth * 2.0f, id));
        }
        body += group + "</g>\n";
    }
    // The viewBox repeats the width and height, so one recipe unit is one SVG unit. Definitions
    // and body fill the two unnamed places in that order.
    return fmt::format(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{w}\" height=\"{h}\" viewBox=\"0 0 {w} {h}\">\n"
        "<defs>\n{}</defs>\n{}</svg>\n",
        defs, body, fmt::arg("w", recipe.width), fmt::arg("h", recipe.height));
}

}  // namespace engine
