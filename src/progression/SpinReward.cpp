/*
 * Maps a wheel draw to its prize and runs the panel that pays it. UISpin calls OnShow when the
 * wheel stops; the panel then waits for a claim, either directly through ClaimCoin or through
 * ClaimX after a video. Closing ends in UISpin::PrizeDone, which refreshes the spin buttons.
 * claimed_ and prizeId_ together keep a prize from being paid twice, and Build has to run before
 * the panel is shown because it sets the widgets and the wheel pointer.
 */
#include "progression/SpinReward.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/FigureArt.h"
#include "framework/TileArt.h"
#include "presentation/EffectTween.h"
#include "progression/PageHooks.h"
#include "progression/UISpin.h"

namespace progression {

namespace palette = framework::palette;

// The thresholds are cumulative upper bounds, so their order matters. With uniform draws the
// chances are 3% hat, 20% nothing, 40% 50 coins, 24% 100 coins, 10% 250 coins and 3% colour; a
// draw of 62 still gives 50 coins and 63 gives 100.
TypeRewardSpin PrizeOfDraw(int draw) {
    if (draw <= 2) return TypeRewardSpin::Random_1_Hat;
    if (draw <= 22) return TypeRewardSpin::Unlucky;
    if (draw <= 62) return TypeRewardSpin::Coin_50;
    if (draw <= 86) return TypeRewardSpin::Coin_100;
    if (draw <= 96) return TypeRewardSpin::Coin_250;
    return TypeRewardSpin::Random_1_Color;
}

int CoinsOf(TypeRewardSpin type) {
    switch (type) {
        case TypeRewardSpin::Coin_50: return 50;
        case TypeRewardSpin::Coin_100: return 100;
        case TypeRewardSpin::Coin_250: return 250;
        default: return 0;
    }
}

const char* PrizeName(TypeRewardSpin type) {
    switch (type) {
        case TypeRewardSpin::Coin_50: return "50 COINS";
        case TypeRewardSpin::Random_1_Color: return "A COLOUR";
        case TypeRewardSpin::Coin_250: return "250 COINS";
        case TypeRewardSpin::Unlucky: return "NOTHING";
        case TypeRewardSpin::Coin_100: return "100 COINS";
        case TypeRewardSpin::Random_1_Hat: return "A HAT";
    }
    return "";
}

void SpinReward::Build(engine::UiFactory& f, UISpin& spin) {
    uISpin = &spin;
    engine::GameObject& root = gameObject();
    engine::Image& dim =
        f.CreateImage(root, "Dim", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.05f, 0.04f, 0.10f, 0.62f});
    dim.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::Image& panel =
        f.CreatePanel(root, "RewardPanel", {0.5f, 0.5f}, {0, 0}, {900, 700}, palette::WHITE);
    panel.gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    group = &panel.gameObject();
    titleTxt =
        &MakeLabel(f, *group, "rewardTitle", "YOU WON!", {0.5f, 1}, {0, -30}, {820, 110}, 84, palette::GOLD);
    coinObj = &f.Group(*group, "coinObj", {0.5f, 0.5f}, {0, 40}, {500, 160});
    f.CreateImage(*coinObj, "CoinIcon", "icon_coin", {0, 0.5f}, {20, 0}, {140, 140}).raycastTarget = false;
    coinTxt =
        &f.CreateText(*coinObj, "coinTxt", "0", {0, 0.5f}, {180, 0}, {320, 140}, 100, palette::INK, true);
    coinTxt->align = engine::TextAlign::Left;
    coinTxt->raycastTarget = false;
    colorImg = &f.CreateImage(*group, "colorImg", "circle", {0.5f, 0.5f}, {0, 40}, {220, 220});
    hatImg = &f.CreateImage(*group, "hatImg", "", {0.5f, 0.5f}, {0, 40}, {240, 240});
    for (engine::Image* i : {colorImg, hatImg}) {
        i->raycastTarget = false;
        i->preserveAspect = true;
        i->gameObject().GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    }
    claim = &MakeButton(
        f, *group, "claimBtn", "CLAIM", {0.5f, 0}, {-210, 50}, {360, 150}, palette::BLUE,
        [this] { ClaimCoin(1); }, "icon_check");
    claimX = &MakeButton(
        f, *group, "claimXBtn", "x2", {0.5f, 0}, {210, 50}, {360, 150}, palette::GREEN, [this] { ClaimX(); },
        "ui/video");
    // Starts hidden; claimed_ is also true from the start, so Open stays false until the first
    // OnShow.
    root.SetActive(false);
}

// False as soon as the prize is claimed, even while the closing animation still keeps the object
// active.
bool SpinReward::Open() const { return gameObject().activeSelf() && !claimed_; }

void SpinReward::OnShow(TypeRewardSpin type, int itemIndex) {
    core::GameManager* gm = core::GameManager::Ins;
    gameObject().SetActive(true);
    // The closing tween works on this same transform, so full scale is restored for each showing.
    group->transform().SetLocalScale({1, 1});
    claimed_ = false;
    // A new id lets ClaimX recognise a video answer that belongs to an earlier prize.
    ++prizeId_;
    coin = CoinsOf(type);
    coinObj->SetActive(coin > 0);
    colorImg->gameObject().SetActive(type == TypeRewardSpin::Random_1_Color);
    hatImg->gameObject().SetActive(type == TypeRewardSpin::Random_1_Hat);
    coinTxt->SetText(fmt::format("{}", coin));
    // Doubling only means something for coins.
    claimX->gameObject().SetActive(coin > 0);
    // With the x2 button hidden, the claim button moves to the middle.
    claim->gameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        {coin > 0 ? -210.0f : 0.0f, 50});
    if (!gm) return;
    if (type == TypeRewardSpin::Random_1_Color) {
        colorImg->color = framework::ShopLooks::ColorOf(gm->shopData, itemIndex);
        titleTxt->SetText("NEW COLOUR!");
    } else if (type == TypeRewardSpin::Random_1_Hat) {
        const framework::HatLook look = framework::ShopLooks::spriteHats(scene(), gm->shopData, 0, itemIndex);
        hatImg->sprite = look.sprite;
        hatImg->color = look.color;
        titleTxt->SetText(gm->ItemName(core::ShopKind::Hat, itemIndex) + "!");
    } else {
        titleTxt->SetText("YOU WON!");
    }
}

void SpinReward::ClaimCoin(int multiple) {
    if (claimed_) return;
    // Set before anything is paid, so a second press during the closing animation returns at the
    // check above. An item prize has coin 0 and therefore passes 0 to ClaimSpinCoins.
    claimed_ = true;
    if (auto* gm = core::GameManager::Ins) gm->ClaimSpinCoins(multiple * coin);
    auto done = [this] {
        gameObject().SetActive(false);
        uISpin->PrizeDone();
    };
    // On an inactive page the panel closes at once without the tween, for example when a video
    // answer arrives after the page was left.
    if (auto* tween = presentation::EffectTween::Ins; tween && gameObject().activeInHierarchy())
        tween->CloseButton(group->transform(), done, 0.0f);
    else done();
}

void SpinReward::ClaimX() {
    if (claimed_ || videoPending_ || !uISpin->hooksVideo()) return;
    videoPending_ = true;
    // The id ties the answer to this prize. If the player claims while the video is pending, the
    // id still matches but claimed_ stops a second payment: 250 coins end as 250 or 500, never
    // 750.
    const int id = prizeId_;
    uISpin->hooksVideo()([this, id](bool watched) {
        // Cleared for an unwatched video too, so the button can be tried again.
        videoPending_ = false;
        // A late answer for a prize already claimed pays nothing.
        if (watched && id == prizeId_) ClaimCoin(2);
    });
}

}  // namespace progression
