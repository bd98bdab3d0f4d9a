// The store through its page: buying, dressing a seat, the colour rule, and what a restart keeps.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "framework/FigureArt.h"
#include "framework/MixAndMatch.h"
#include "framework/MoveController.h"
#include "framework/PlayerBase.h"
#include "progression/UIStore.h"
#include "ui/IScreen.h"
#include "ui/UiFixture.h"

namespace progression_tests {
namespace {

using core::ItemState;
using core::ShopKind;

// Drives the store page by widget name, as a player would, and checks the result mostly in the
// game manager's state. A test sets coins and ownership, calls Open, then presses seats, tabs and
// tiles. The first press on an unowned tile tries to buy it or offers its video; once the item is
// owned, a further press dresses the selected seat. After a Restart, Open comes again before the
// page is used.
class Store : public ui_tests::UiFixture {
protected:
    // The assertion ends this helper alone: if the store did not come up, the calling test still
    // runs on and fails further down too.
    void Open() {
        ui().screen->SetActiveState(ui::ScreenState::Store, false);
        game->RunFrames(1);
        ASSERT_EQ(Shown(), ui::ScreenState::Store);
    }
    progression::UIStore& store() {
        return *screen().Get(ui::ScreenState::Store)->gameObject().GetComponent<progression::UIStore>();
    }
    ItemState Owned(ShopKind k, int i) { return gm().OwnedStates(k)[static_cast<std::size_t>(i)]; }
    // Looks the seat up anew on each call, so a check after a press or a Restart reads the present
    // list.
    const core::JsonPlayerData& Seat(int s) { return gm().ListJsonPlayerData()[static_cast<std::size_t>(s)]; }
};

// Hat 8 costs 300 coins, colour 14 unlocks after two videos (the content catalogue).
TEST_F(Store, BuyingTakesTheCoinsOnceOrNothing) {
    // The rows sit on either side of the price of 300: 299 leaves 300 - 299 = 1 missing, hence "1
    // MORE", while 300 leaves exactly 0. Their order matters, because purchases outlast a Restart:
    // the short row expects hat 8 unowned, so it must run before the row that buys it.
    struct Case {
        const char* what;
        int coins;
        const char* tile;
        ShopKind kind;
        int index;
        bool ownedBefore;
        int coinsAfter;
        ItemState after;
        const char* message;  // part of the message shown ("" for none)
    } cases[] = {
        {"one coin short", 299, "HatItem:8", ShopKind::Hat, 8, false, 299, ItemState::Normal,
         "NOT ENOUGH COINS: 1 MORE"},
        {"exact price", 300, "HatItem:8", ShopKind::Hat, 8, false, 0, ItemState::Bought, "BOUGHT"},
        {"already owned", 500, "HatItem:8", ShopKind::Hat, 8, true, 500, ItemState::Bought, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        if (c.ownedBefore) {
            // This is a copy; the change counts once SetHatDatas hands it back.
            auto hats = gm().HatDatas();
            hats[8] = ItemState::Bought;
            gm().SetHatDatas(hats);
        }
        gm().SetCoin(c.coins);
        Open();
        Press(c.kind == ShopKind::Hat ? "HatTab" : "ColorTab");
        Press(c.tile);
        EXPECT_EQ(gm().Coin(), c.coinsAfter);
        EXPECT_EQ(Owned(c.kind, c.index), c.after);
        if (*c.message) {
            EXPECT_NE(store().Message().find(c.message), std::string::npos) << store().Message();
        }
        // A second tap on a tile just bought dresses the seat; it never charges again.
        Press(c.tile);
        // In the first row the tile is still unowned, so this second tap is another refused
        // purchase and the 299 coins stay.
        EXPECT_EQ(gm().Coin(), c.coinsAfter);
    }
}

TEST_F(Store, VideoPricedItemsUnlockAfterThatManyWatchedVideos) {
    // More than enough coins, so an unlock that charged them would show in the balance check
    // below.
    gm().SetCoin(5000);
    Open();
    Press("ColorItem:14");  // two videos
    AnswerVideo(false);     // refused: nothing counts
    EXPECT_EQ(gm().VideoCount(), 0);
    Press("ColorItem:14");
    AnswerVideo(true);
    EXPECT_EQ(gm().VideoCount(), 1);
    // One video of two is not enough: the count has moved to 1, but the item stays locked and the
    // message gives the remaining 2 - 1 = 1.
    EXPECT_EQ(Owned(ShopKind::Color, 14), ItemState::Normal);
    EXPECT_NE(store().Message().find("1 MORE VIDEO"), std::string::npos) << store().Message();
    Press("ColorItem:14");
    AnswerVideo(true);
    EXPECT_EQ(Owned(ShopKind::Color, 14), ItemState::Bought);
    EXPECT_EQ(gm().Coin(), 5000);  // never coins
    Press("ColorItem:14");
    EXPECT_EQ(Seat(0).colorIndex, 14);
    Restart();
    EXPECT_EQ(gm().VideoCount(), 2);
    EXPECT_EQ(Owned(ShopKind::Color, 14), ItemState::Bought);
}

TEST_F(Store, TakingAnotherSeatsColourSwapsTheTwo) {
    auto colours = gm().ColorDatas();
    colours[5] = ItemState::Bought;
    gm().SetColorDatas(colours);
    auto seats = gm().ListJsonPlayerData();
    // The colours differ from the seat numbers, so a swap that mixed up the two would be caught.
    // Seat 1 wears 2 and takes 5 from seat 3, which must receive 2 in return.
    seats[1].colorIndex = 2;
    seats[2].colorIndex = 1;
    seats[3].colorIndex = 5;
    seats[3].hatIndex = 4;
    gm().SetListJsonPlayerData(seats);
    Open();
    Press("PlayerSelected:1");
    Press("ColorItem:5");
    EXPECT_EQ(Seat(1).colorIndex, 5);
    EXPECT_EQ(Seat(3).colorIndex, 2);
    EXPECT_EQ(Seat(3).hatIndex, 4);  // only the colour moves

    // Any sequence of choices keeps the four colours distinct.
    for (int i = 0; i < 40; ++i) {
        Press("PlayerSelected:" + std::to_string(i % 4));
        // (i * 7) % 6 equals i % 6, so i = 9 gives seat 1 and colour 3. The seat and colour pairs
        // repeat every 12 steps, and 40 steps go through them three times.
        Press("ColorItem:" + std::to_string((i * 7) % 6));
        std::set<int> used;
        for (int s = 0; s < 4; ++s) used.insert(Seat(s).colorIndex);
        // The set drops duplicates, so two seats sharing a colour would leave 3. Stopping here
        // names the first choice that broke the rule.
        ASSERT_EQ(used.size(), 4u) << "after choice " << i;
    }
    // A colour not owned is not worn (it is offered for sale instead).
    gm().SetCoin(0);
    Press("ColorItem:6");
    EXPECT_NE(Seat(store().currentPlayerIndex).colorIndex, 6);
}

TEST_F(Store, WhatSeatTwoBoughtAndWearsSurvivesARestart) {
    gm().SetCoin(1000);
    Open();
    Press("HatTab");
    Press("HatItem:3");  // buy
    Press("ColorTab");
    Press("ColorItem:4");  // buy
    Press("PlayerSelected:2");
    Press("ColorItem:4");  // wear
    Press("HatTab");
    Press("HatItem:3");  // wear
    Press("EffectTab");
    // Two purchases at 150 each; the two presses that wear the items add no charge.
    EXPECT_EQ(gm().Coin(), 1000 - 150 - 150);
    EXPECT_EQ(Seat(2).hatIndex, 3);
    // The preview shows the seat's colour and the worn hat at once.
    EXPECT_EQ(store().previewHead->color, gm().GetColorPlayer(2));
    EXPECT_TRUE(store().previewHat->gameObject().activeSelf());

    Restart();
    EXPECT_EQ(gm().Coin(), 700);
    EXPECT_EQ(Seat(2).colorIndex, 4);
    EXPECT_EQ(Seat(2).hatIndex, 3);
    // -1 means no hat: buying the hat dressed nobody, and wearing it on seat 2 left seat 0 bare.
    EXPECT_EQ(Seat(0).hatIndex, -1);
    EXPECT_EQ(Owned(ShopKind::Hat, 3), ItemState::Bought);
    EXPECT_EQ(Owned(ShopKind::Color, 4), ItemState::Bought);
    Open();
    Press("PlayerSelected:2");
    // The first index is the kind of item, 1 for hats, and the second is the tile. Checking hat 2
    // as well shows that the mark is not simply on everywhere.
    EXPECT_TRUE(store().items[1][3].selected->gameObject().activeSelf());
    EXPECT_FALSE(store().items[1][2].selected->gameObject().activeSelf());

    // And the next match dresses seat 2 with them.
    Press("back");
    for (const char* w : {"quickmatchBtn", "GameItem:GhostAttack", "ChooseNumberPlayer:One", "MapItem:1"})
        Press(w);
    ASSERT_EQ(Shown(), ui::ScreenState::GamePlay);
    game->RunFrames(5);
    ASSERT_TRUE(framework::MoveController::Ins);
    const auto& players = framework::MoveController::Ins->playerBase;
    // The match has four players even after the One choice, so players[2] exists and stands for
    // seat 2.
    ASSERT_EQ(players.size(), 4u);
    const framework::PlayerBase& p2 = *players[2];
    ASSERT_TRUE(p2.hat && p2.hat->gameObject().activeSelf());
    // The expected look comes from the same shop data the match uses, for colour 4 and hat 3, the
    // pair seat 2 wears. Sprite and tint are both compared.
    const framework::HatLook worn =
        framework::ShopLooks::spriteHats(game->scene(), gm().shopData, 4, 3 + core::ShopData::HAT_COUNT);
    EXPECT_EQ(p2.hat->sprite, worn.sprite);
    EXPECT_EQ(p2.hat->color, worn.color);
    EXPECT_FALSE(players[0]->hat->gameObject().activeSelf());
}

TEST_F(Store, KeyboardAloneBuysAndWearsAColourAndEscapeGoesBack) {
    engine::Input input;
    ui().SetInput(&input);
    // Press and release each get a frame of their own, fed to the input before the game runs. The
    // release lets the next tap of the same key count as a new press, which the two Enters below
    // rely on.
    auto tap = [&](engine::Key k) {
        input.BeginFrame();
        input.KeyDown(k);
        input.EndFeed();
        game->RunFrames(1);
        input.BeginFrame();
        input.KeyUp(k);
        input.EndFeed();
        game->RunFrames(1);
    };
    gm().SetCoin(500);
    Open();
    ui().SetFocus(ui().FindWidget("ColorItem:3"));
    tap(engine::Key::Right);
    // Stops if the focus did not move one tile on, as the Enters would then act on another item.
    ASSERT_EQ(ui().Focused()->name(), "ColorItem:4");
    tap(engine::Key::Enter);  // buy
    tap(engine::Key::Enter);  // wear
    // 500 - 150: the second Enter wore the colour without paying again.
    EXPECT_EQ(gm().Coin(), 350);
    EXPECT_EQ(Seat(0).colorIndex, 4);
    tap(engine::Key::Escape);
    EXPECT_EQ(Shown(), ui::ScreenState::Home);
}

}  // namespace
}  // namespace progression_tests
