// The authored catalogues of the content folder, and the built-in ones when it is missing.
#include <gtest/gtest.h>

#include <set>

#include "core/Catalogues.h"
#include "core/ContentJson.h"
#include "core/GameHelper.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace core_tests {
namespace {

using core::Catalogues;
using core::CostType;
using core::ItemState;

// The weights add up to 1, so components between 0 and 1 give a result in the same range. Green
// counts most and blue least, which is how two equally bright-looking codes can differ in
// lightness.
float Luminance(engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

TEST(Content, AuthoredCataloguesLoadWithoutWarnings) {
    engine::LogCapture log;
    const Catalogues c = Catalogues::Load(core::content_json::ResolveContentDir({}));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);

    const auto& shop = c.shopData;
    // Fatal, because the seat loop below indexes the first four colours.
    ASSERT_GE(shop.colorDatas.size(), 16u);
    EXPECT_EQ(shop.hatDatas.size(), 25u);
    EXPECT_GE(shop.effectDatas.size(), 8u);
    EXPECT_FALSE(shop.levelDatas.empty());
    std::set<std::string> codes;
    for (const auto& col : shop.colorDatas) {
        // The codes are stored without the leading "#", so it is added before parsing. A colour
        // that comes back with alpha 0 fails.
        EXPECT_NE(core::GameHelper::GetColorFromString("#" + col.nameColor).a, 0.0f) << col.nameColor;
        codes.insert(col.nameColor);
    }
    // A set drops repeats, so equal sizes mean that no code occurs twice.
    EXPECT_EQ(codes.size(), shop.colorDatas.size());
    // The four seat colours: owned from the start, bright, and spread in lightness so that they
    // stay apart for colour-blind players as well.
    std::set<int> lightness;
    for (int s = 0; s < 4; ++s) {
        EXPECT_NE(shop.colorDatas[s].itemState, ItemState::Normal);
        const auto col = core::GameHelper::GetColorFromString("#" + shop.colorDatas[s].nameColor);
        EXPECT_GE(std::max({col.r, col.g, col.b}), 0.85f);
        // Sorts luminance into steps of a tenth: 0.72 and 0.79 both fall in step 7. Two of the
        // four seats may share a step, but no more.
        lightness.insert(static_cast<int>(Luminance(col) * 10.0f));
    }
    EXPECT_GE(lightness.size(), 3u);
    // Effect 0 is worn by every seat of a new profile.
    EXPECT_NE(shop.effectDatas[0].itemState, ItemState::Normal);

    // Economy: the cheapest hat costs what a few quick games pay (16 to 40 coins each).
    int cheapestHat = 1 << 30;
    for (const auto& h : shop.hatDatas)
        if (h.type == CostType::Coin) cheapestHat = std::min(cheapestHat, h.cost);
    EXPECT_GE(cheapestHat, 40);
    // Also fails when no hat is sold for coins, since cheapestHat then keeps its huge starting
    // value. 160 coins are four games at 40 or ten at 16.
    EXPECT_LE(cheapestHat, 160);
    for (std::size_t l = 0; l < shop.levelDatas.size(); ++l) {
        // Levels are numbered from 1 without gaps, so the entry at index 0 is level 1.
        EXPECT_EQ(shop.levelDatas[l].level, static_cast<int>(l) + 1);
        EXPECT_GE(shop.levelDatas[l].exp, 1);
    }

    ASSERT_EQ(c.gameData.gameDataItems.size(), 20u);
    for (int g = 0; g < 20; ++g) {
        const auto* item = c.gameData.GetDataItem(static_cast<core::GameState>(g));
        ASSERT_NE(item, nullptr);
        // Needed beside the null check: a look-up that finds no match returns the first item, so a
        // missing game would otherwise pass unnoticed.
        EXPECT_EQ(static_cast<int>(item->gameState), g);
        EXPECT_FALSE(item->strName.empty());
    }
    EXPECT_EQ(c.gameData.GetDataItem(core::GameState::GhostAttack)->MapCount(), 3);
    ASSERT_EQ(c.data7Days.rewards.size(), 5u);
    for (int d = 1; d < 5; ++d) EXPECT_GE(c.data7Days.CoinsOf(d), c.data7Days.CoinsOf(d - 1));
}

TEST(Content, MissingFolderGivesTheBuiltInCataloguesWithWarnings) {
    testing_support::TempDir empty;
    engine::LogCapture log;
    const Catalogues c = Catalogues::Load(empty.path());
    // Three warnings match the three catalogues checked below.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 3);
    EXPECT_EQ(c.gameData.gameDataItems.size(), 20u);
    EXPECT_GE(c.shopData.colorDatas.size(), 4u);
    EXPECT_EQ(c.shopData.hatDatas.size(), 25u);
    EXPECT_EQ(c.data7Days.rewards.size(), 5u);
}

TEST(Content, LevelTableLookups) {
    core::ShopData shop;
    shop.levelDatas = {{1, 3, 50}, {2, 4, 75}};
    EXPECT_EQ(shop.GetLevelData(1).reward, 50);
    EXPECT_EQ(shop.GetLevelData(2).reward, 75);
    // A level past the table gives the last row and one before it the first, so callers get a row
    // for either.
    EXPECT_EQ(shop.GetLevelData(9).reward, 75);
    EXPECT_EQ(shop.GetLevelData(0).reward, 50);
}

TEST(Content, GameDataLookupFallsBackToTheFirstItem) {
    core::GameData data;
    EXPECT_EQ(data.GetDataItem(core::GameState::Run), nullptr);
    data.gameDataItems.push_back({core::GameState::Soccer, "", "", {}, "x"});
    EXPECT_EQ(data.GetDataItem(core::GameState::Run)->gameState, core::GameState::Soccer);
    // Replaces the name "x" with one taken from the item's state.
    data.Add();
    EXPECT_EQ(data.gameDataItems[0].strName, "Soccer");
}

}  // namespace
}  // namespace core_tests
