/*
 * Tests two list widgets in a bare scene, without the full game. Each test builds the object tree
 * by hand, runs one frame so the widget can set itself up, then checks which children are active.
 * The trees must be complete before that frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/SmartScrollView.h"
#include "ui/TabSystem.h"

namespace ui_tests {
namespace {

TEST(TabSystem, StartsOnTheSecondTabAndIgnoresTheActiveOne) {
    engine::Scene scene;
    auto& root = scene.CreateObject("Tabs");
    auto& tabs = root.AddComponent<ui::TabSystem>();
    for (int i = 0; i < 3; ++i) {
        auto& o = scene.CreateObject("Tab", &root);
        scene.CreateObject("Selected", &o);
        o.AddComponent<engine::Button>();
        auto& item = o.AddComponent<ui::TabItem>();
        item.tabSystem = &tabs;
        // tabItems and pages are parallel lists: tab i opens page i, so both must grow together.
        tabs.tabItems.push_back(&item);
        tabs.pages.push_back(&scene.CreateObject("Page", &root));
    }
    scene.RunFrames(1);
    EXPECT_EQ(tabs.itemSelected, tabs.tabItems[1]);
    EXPECT_TRUE(tabs.pages[1]->activeSelf());
    // The test never assigns activeImage or button; the item finds them on its own object and its
    // child.
    EXPECT_TRUE(tabs.tabItems[1]->activeImage->activeSelf());
    tabs.tabItems[0]->button->Click();
    EXPECT_EQ(tabs.currentPage, tabs.pages[0]);
    EXPECT_FALSE(tabs.pages[1]->activeSelf());
    EXPECT_FALSE(tabs.tabItems[1]->activeImage->activeSelf());
    tabs.tabItems[0]->button->Click();  // a tap on the selected tab changes nothing
    EXPECT_EQ(tabs.currentPage, tabs.pages[0]);
    EXPECT_TRUE(tabs.pages[0]->activeSelf());
    EXPECT_TRUE(tabs.tabItems[0]->Active());
}

TEST(SmartScrollView, OnlyItemsInViewKeepTheirEffect) {
    engine::Scene scene;
    auto& root = scene.CreateObject("List");
    // Kept inactive while it is filled, so the view wakes up with its list and content already in
    // place.
    root.SetActive(false);
    auto& content = root.AddComponent<engine::RectTransform>();
    // Anchored and pivoted at the left edge, so a negative x is the distance scrolled: 760 / 250
    // is 3.04, which makes item 3 the first in view.
    content.anchorMin = content.anchorMax = content.pivot = {0.0f, 0.5f};
    content.sizeDelta = {3000.0f, 200.0f};
    auto& view = root.AddComponent<ui::SmartScrollView>();
    view.rectTransform = &content;
    for (int i = 0; i < 10; ++i) {
        auto& o = scene.CreateObject("Item", &root);
        scene.CreateObject("Body", &o);
        scene.CreateObject("Effect", &o);
        view.scrollViewItems.push_back(&o.AddComponent<ui::ScrollViewItem>());
    }
    root.SetActive(true);
    content.SetAnchoredPosition({-760.0f, 0.0f});  // 760 / 250 -> items 3..8 in view
    scene.RunFrames(1);
    for (int i = 0; i < 10; ++i) {
        // The index is never set here; the view numbers its items by their place in the list.
        EXPECT_EQ(view.scrollViewItems[i]->index, i);
        EXPECT_EQ(view.scrollViewItems[i]->effect->activeSelf(), i >= 3 && i <= 8) << i;
    }
}

}  // namespace
}  // namespace ui_tests
