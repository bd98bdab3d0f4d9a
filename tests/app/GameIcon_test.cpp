/*
 * Exports the game's icon into a folder tree of PNG sizes plus one SVG, then reads the files back.
 * Pixels are sampled to prove the shape, the star and the seat colours, while the SVG is only
 * checked as text. The recipe behind the pictures is also tested directly for how its layers
 * depend on size.
 */
#include "app/GameIcon.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "support/TempDir.h"
#include "ui/UiArt.h"

namespace {

namespace fs = std::filesystem;

TEST(GameIcon, ExportsEveryThemeSizeAndAScalableCopy) {
    testing_support::TempDir dir;
    // Keeps what the export prints out of the test output; every capture has to be closed by the
    // matching Get call.
    testing::internal::CaptureStdout();
    ASSERT_EQ(app::RunExportIcon(dir.str()), 0);
    testing::internal::GetCapturedStdout();
    // Sizes come from the code under test, so a newly added size is checked at once.
    for (int size : app::GameIconSizes()) {
        SCOPED_TRACE(size);
        const auto path =
            dir.path() / (std::to_string(size) + "x" + std::to_string(size)) / "apps" / "partygame.png";
        const engine::Bitmap png = engine::DecodePng(testing_support::ReadFileBytes(path));
        ASSERT_EQ(png.width, size);
        ASSERT_EQ(png.height, size);
        // A rounded tile: clear corners, an opaque middle holding the gold star.
        EXPECT_EQ(png.GetPixel(0, 0).a, 0.0f);
        const engine::Color middle = png.GetPixel(size / 2, size / 2);
        EXPECT_EQ(middle.a, 1.0f);
        EXPECT_GT(middle.r, 0.7f);
        // Red well above blue tells gold from white, which would pass the check on red alone.
        EXPECT_GT(middle.r - middle.b, 0.4f);
    }
    // The four seats in their colours, at the large size.
    const engine::Bitmap big =
        engine::DecodePng(testing_support::ReadFileBytes(dir.path() / "512x512/apps/partygame.png"));
    // One point per seat on the 512 picture, mirrored about its middle: 150 + 362 = 512. Colours
    // are read 40 pixels further along both axes, so seat 0 is sampled at (190, 402).
    const int seatAt[4][2] = {{150, 362}, {150, 146}, {362, 146}, {362, 362}};
    for (int seat = 0; seat < 4; ++seat) {
        const engine::Color want = ui::DefaultSeatColor(seat);
        const engine::Color got = big.GetPixel(seatAt[seat][0] + 40, seatAt[seat][1] + 40);
        // The wide tolerance allows for shading on top of the flat seat colour.
        EXPECT_NEAR(got.r, want.r, 0.25f) << "seat " << seat;
        EXPECT_NEAR(got.g, want.g, 0.25f) << "seat " << seat;
        EXPECT_NEAR(got.b, want.b, 0.25f) << "seat " << seat;
    }
    const auto svg = testing_support::ReadFileBytes(dir.path() / "scalable/apps/partygame.svg");
    const std::string text(svg.begin(), svg.end());
    // Searching backwards from position 0 can only match at the very start, so this means "begins
    // with".
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("viewBox=\"0 0 512 512\""), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
}

TEST(GameIcon, SmallSizesLeaveOutTheFaces) {
    // Faces appear from 48 pixels up: 32 has fewer layers, while 48 and 512 have the same number.
    EXPECT_LT(app::GameIconRecipe(32).layers.size(), app::GameIconRecipe(48).layers.size());
    EXPECT_EQ(app::GameIconRecipe(48).layers.size(), app::GameIconRecipe(512).layers.size());
}

TEST(GameIcon, AFolderThatCannotBeMadeFails) {
    testing_support::TempDir dir;
    // A plain file stands where the export folder should go, so no subfolder can be made under it.
    std::ofstream(dir.path() / "file") << "in the way";
    EXPECT_NE(app::RunExportIcon((dir.path() / "file").string()), 0);
}

}  // namespace
