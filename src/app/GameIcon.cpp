#include "app/GameIcon.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SvgWriter.h"
#include "ui/UiArt.h"

namespace app {

namespace {
using P = engine::ShapePrimitive;
using engine::Color;

// Darker copy of a colour for the bottom of a gradient.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
}  // namespace

engine::ShapeRecipe GameIconRecipe(int size) {
    // Drawn on a 512 grid and scaled. The tile's outline stays at least a pixel wide so small
    // icons keep their edge; below 32 px the heads' and star's outlines shrink with the rest,
    // or a whole pixel of ink would swallow shapes only a few pixels across.
    const float k = size / 512.0f;
    auto v = [k](float x, float y) { return glm::vec2(x * k, y * k); };
    auto line = [k](float w) { return std::max(1.0f, w * k); };
    auto detailLine = [k, size, &line](float w) { return size < 32 ? w * k : line(w); };
    const bool detailed = size >= 48;

    engine::ShapeRecipe r;
    r.width = r.height = size;
    auto layer = [&r](P shape, Color fill, float outline = 0.0f) -> engine::ShapeLayer& {
        return r.Add(std::move(shape), fill, outline, engine::OUTLINE_COLOR);
    };
    auto gradient = [](engine::ShapeLayer& l, Color bottom) {
        l.gradient = true;
        l.fillBottom = bottom;
    };

    engine::ShapeLayer& shadow = layer(P::RoundedBox(v(256, 268), v(472, 472), 104 * k), {0, 0, 0, 0.35f});
    shadow.softness = line(16);
    gradient(layer(P::RoundedBox(v(256, 252), v(464, 464), 100 * k), {0.36f, 0.42f, 0.86f, 1}, line(14)),
             {0.20f, 0.18f, 0.52f, 1});
    // The table: a lighter disc the four seats sit around.
    layer(P::Circle(v(256, 256), 150 * k), {1, 1, 1, 0.14f});

    const glm::vec2 seats[4] = {
        {150, 362}, {150, 146}, {362, 146}, {362, 362}};  // seat order as at the table
    for (int s = 0; s < 4; ++s) {
        const Color c = ui::DefaultSeatColor(s);
        const glm::vec2 at = seats[s];
        gradient(layer(P::Circle(v(at.x, at.y), 86 * k), c, detailLine(13)), Shade(c, 0.78f));
        if (!detailed) continue;
        layer(P::Ellipse(v(at.x - 30, at.y - 36), v(20, 12), -30), {1, 1, 1, 0.55f});
        engine::ShapeLayer& eyes =
            layer(P::Ellipse(v(at.x - 24, at.y - 4), v(11, 17)), engine::OUTLINE_COLOR);
        eyes.shapes.push_back(P::Ellipse(v(at.x + 24, at.y - 4), v(11, 17)));
        engine::ShapeLayer& shine = layer(P::Circle(v(at.x - 21, at.y - 11), 4.5f * k), {1, 1, 1, 1});
        shine.shapes.push_back(P::Circle(v(at.x + 27, at.y - 11), 4.5f * k));
    }
    gradient(layer(P::Star(v(256, 262), 5, 92 * k, 42 * k), {1.0f, 0.90f, 0.35f, 1}, detailLine(13)),
             {0.96f, 0.63f, 0.10f, 1});
    if (detailed) layer(P::Ellipse(v(232, 222), v(16, 9), -35), {1, 1, 1, 0.6f});
    return r;
}

const std::vector<int>& GameIconSizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

int RunExportIcon(const std::string& dir) {
    namespace fs = std::filesystem;
    auto folder = [&dir](const std::string& name) -> std::optional<fs::path> {
        const fs::path p = fs::path(dir) / name / "apps";
        std::error_code ec;
        fs::create_directories(p, ec);
        if (ec) {
            engine::Log::Error("Cannot make the folder {}: {}", p.string(), ec.message());
            return std::nullopt;
        }
        return p;
    };
    for (int size : GameIconSizes()) {
        const auto at = folder(fmt::format("{0}x{0}", size));
        if (!at ||
            !engine::WritePng(engine::Rasterize(GameIconRecipe(size)), (*at / "partygame.png").string()))
            return 1;
    }
    // The scalable icon is the detailed drawing at the largest size.
    const auto svg = engine::RecipeToSvg(GameIconRecipe(GameIconSizes().back()));
    const auto at = folder("scalable");
    if (!svg || !at) {
        if (!svg) engine::Log::Error("The icon uses art an SVG file cannot show");
        return 1;
    }
    std::ofstream out(*at / "partygame.svg", std::ios::binary);
    out << *svg;
    if (!out.flush()) {
        engine::Log::Error("Cannot write {}", (*at / "partygame.svg").string());
        return 1;
    }
    fmt::print("Wrote the icon at {} sizes and as SVG into {}\n", GameIconSizes().size(), dir);
    return 0;
}

}  // namespace app
