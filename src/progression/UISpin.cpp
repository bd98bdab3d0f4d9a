/*
 * Runs the lucky wheel: it draws the prize, locks the wheel, plays the turn and hands the result
 * to the prize panel. Spin settles the prize before the animation starts, so the turn only shows
 * it and Finish may come early. After a claim the panel reports back through PrizeDone. Timer
 * events from GameManager drive the countdown text. ShowSpinButon derives the visible buttons from
 * spinning_, the open panel, the wait time, videoSpinEarned_ and isOutSpin, so a change to these
 * shows only after another call.
 */
#include "progression/UISpin.h"

#include <fmt/format.h>

#include <cmath>

#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/TileArt.h"
#include "presentation/AudioManager.h"
#include "presentation/EffectTween.h"

namespace progression {

namespace palette = framework::palette;

namespace {
// Diameter of the wheel. Spoke length and disc distance are fractions of it: 720 gives spokes of
// 360 and discs centred 230.4 from the middle.
constexpr float WHEEL = 720.0f;
// Segment colours, in value order.
constexpr engine::Color SEGMENT_COLORS[SPIN_SEGMENTS] = {palette::GOLD, palette::PINK,   palette::GREEN,
                                                         palette::INK,  palette::ORANGE, palette::TEAL};
// Indexed by the value of TypeRewardSpin, like the colours and icons, so the order has to follow
// the enum or the wheel stops on a segment that does not match the prize.
constexpr const char* SEGMENT_LABELS[SPIN_SEGMENTS] = {"50", "COLOUR", "250", "UNLUCKY", "100", "HAT"};
constexpr const char* SEGMENT_ICONS[SPIN_SEGMENTS] = {"icon_coin", "circle",    "icon_coin",
                                                      "",          "icon_coin", "hat_store_2"};

// A colour or hat still to own, drawn uniformly; -1 when every one is owned.
int RandomNotOwned(const std::vector<core::ItemState>& owned, engine::Random& random) {
    // Collects the indices first, so each unowned item is equally likely. If only items 1 and 4
    // are Normal, the list is {1, 4} and Range(0, 2) picks a position in it, which relies on the
    // upper bound being exclusive.
    std::vector<int> candidates;
    for (std::size_t i = 0; i < owned.size(); ++i)
        if (owned[i] == core::ItemState::Normal) candidates.push_back(static_cast<int>(i));
    // An empty list must not reach the draw below, which would index into it.
    if (candidates.empty()) return -1;
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}
}  // namespace

void UISpin::Build(engine::UiFactory& f, PageHooks hooks) {
    hooks_ = std::move(hooks);
    engine::GameObject& page = gameObject();
    MakeBackground(f, page, palette::TEAL, palette::SKY_BOTTOM);
    closeBtn = &MakeButton(
        f, page, "back", "", {0, 1}, {40, -40}, {130, 130}, palette::ORANGE, [this] { Back(); }, "icon_back");
    MakeLabel(f, page, "Title", "LUCKY SPIN", {0.5f, 1}, {0, -30}, {900, 110}, 80);

    // The wheel: six segments, segment v centred v x 60 degrees anticlockwise from the top.
    engine::Image& rim = f.CreateImage(page, "WheelRim", "circle", {0.5f, 0.5f}, {-300, -50},
                                       {WHEEL + 40, WHEEL + 40}, palette::INK);
    rim.raycastTarget = false;
    engine::CentrePivot(rim.gameObject());
    spin = &f.Group(rim.gameObject(), "Wheel", {0.5f, 0.5f}, {0, 0}, {WHEEL, WHEEL});
    engine::CentrePivot(*spin);
    f.CreateImage(*spin, "WheelFace", "circle", {0.5f, 0.5f}, {0, 0}, {WHEEL, WHEEL}, palette::CREAM)
        .raycastTarget = false;
    for (int v = 0; v < SPIN_SEGMENTS; ++v) {
        // The spoke between segment v and v + 1.
        engine::GameObject& arm =
            f.Group(*spin, fmt::format("Spoke{}", v), {0.5f, 0.5f}, {0, 0}, {WHEEL, WHEEL});
        engine::CentrePivot(arm);
        // Half a segment further than the segment centre: segment 0 sits at 0 degrees and segment
        // 1 at 60, so their spoke is at 30.
        arm.transform().SetLocalRotation(30.0f + 60.0f * static_cast<float>(v));
        f.CreateImage(arm, fmt::format("line{}", v), "", {0.5f, 0.5f}, {0, WHEEL * 0.25f}, {10, WHEEL * 0.5f},
                      palette::INK)
            .raycastTarget = false;
        engine::GameObject& seg =
            f.Group(*spin, fmt::format("Segment{}", v), {0.5f, 0.5f}, {0, 0}, {WHEEL, WHEEL});
        engine::CentrePivot(seg);
        // Turning the whole group moves the disc into place and tilts its icon and label with it,
        // so they stand upright once the wheel has brought this segment to the top.
        seg.transform().SetLocalRotation(60.0f * static_cast<float>(v));
        engine::Image& disc = f.CreateImage(seg, fmt::format("disc{}", v), "circle", {0.5f, 0.5f},
                                            {0, WHEEL * 0.32f}, {170, 170}, SEGMENT_COLORS[v]);
        disc.raycastTarget = false;
        engine::CentrePivot(disc.gameObject());
        // A segment without an icon name gets only its label, which then sits in the middle of the
        // disc instead of 48 lower.
        if (*SEGMENT_ICONS[v]) {
            engine::Image& icon =
                f.CreateImage(disc.gameObject(), fmt::format("icon{}", v), SEGMENT_ICONS[v], {0.5f, 0.5f},
                              {0, 18}, {80, 80}, v == 1 ? palette::PURPLE : palette::WHITE);
            icon.raycastTarget = false;
            icon.preserveAspect = true;
            engine::CentrePivot(icon.gameObject());
        }
        MakeLabel(f, disc.gameObject(), fmt::format("label{}", v), SEGMENT_LABELS[v], {0.5f, 0.5f},
                  {0, *SEGMENT_ICONS[v] ? -48 : 0}, {200, 50}, v == 3 ? 30 : 38);
    }
    f.CreateImage(rim.gameObject(), "Hub", "circle", {0.5f, 0.5f}, {0, 0}, {110, 110}, palette::INK)
        .raycastTarget = false;
    // Attached to the rim and not to the turning group, so it stays in place while the wheel moves
    // beneath it.
    engine::Image& pointer =
        f.CreateImage(rim.gameObject(), "Pointer", "icon_play", {0.5f, 1}, {0, 60}, {110, 110}, palette::RED);
    pointer.raycastTarget = false;
    engine::CentrePivot(pointer.gameObject());
    pointer.gameObject().transform().SetLocalRotation(-90.0f);

    // The buttons and the countdown, on the right.
    engine::Image& side =
        f.CreatePanel(page, "SpinPanel", {1, 0.5f}, {-80, -50}, {620, 640}, {1, 1, 1, 0.92f});
    if (auto* rt = side.gameObject().GetComponent<engine::RectTransform>()) rt->pivot = {1, 0.5f};
    engine::GameObject& s = side.gameObject();
    resultTxt = &f.CreateText(s, "resultTxt", "A FREE SPIN EVERY 3 HOURS", {0.5f, 1}, {0, -40}, {580, 120},
                              36, palette::INK, true);
    resultTxt->raycastTarget = false;
    spinBtn = &MakeButton(
        f, s, "spinBtn", "SPIN!", {0.5f, 0.5f}, {0, 10}, {460, 170}, palette::GREEN, [this] { Spin(); },
        "icon_star");
    // Shares its position with spinBtn; ShowSpinButon shows at most one of the two.
    videoSpin = &MakeButton(
        f, s, "videoSpin", "SPIN", {0.5f, 0.5f}, {0, 10}, {460, 170}, palette::PURPLE,
        [this] { VideoSpin(); }, "ui/video");
    for (engine::Button* b : {spinBtn, videoSpin}) engine::CentrePivot(b->gameObject());
    MakeLabel(f, s, "NextCaption", "NEXT FREE SPIN", {0.5f, 0}, {0, 150}, {580, 60}, 40);
    timeWaitSpin =
        &MakeLabel(f, s, "timeWaitSpin", "00:00:00", {0.5f, 0}, {0, 50}, {580, 100}, 80, palette::GOLD);

    // The prize panel over everything.
    engine::GameObject& panel = f.Group(page, "SpinReward");
    rewardBox = &panel.AddComponent<SpinReward>();
    rewardBox->Build(f, *this);

    // The wait may have begun or ended before this page existed, so the current state is applied
    // by hand after subscribing. This has to follow the widgets and the prize panel, because the
    // handlers use them.
    if (auto* gm = core::GameManager::Ins) {
        links_.emplace_back(gm->OnStartTimeSpin.Subscribe([this] { StartTimeSpin(); }));
        links_.emplace_back(gm->OnEndTimeSpin.Subscribe([this] { EndTimeSpin(); }));
        links_.emplace_back(gm->OnUpdateTimeSpin.Subscribe([this](double left) { UpdateTimeSpin(left); }));
        if (gm->TimeWaitSpin() > gm->clock().Now()) StartTimeSpin();
        else EndTimeSpin();
    }
    // StartTimeSpin sets only the countdown, and without a GameManager neither handler runs, so
    // the buttons are set here.
    ShowSpinButon();
}

void UISpin::OnShow() {
    gameObject().SetActive(true);
    // A turn cut short by leaving the page: its prize is already decided and kept.
    if (spinning_) Finish();
    // A panel whose close was cut short by leaving the page.
    if (!rewardBox->Open()) rewardBox->gameObject().SetActive(false);
    // Puts the last result under the pointer again: for Coin_100, value 4, the wheel is at -240
    // and its segment at +240, which adds up to the top.
    spin->transform().SetLocalRotation(-60.0f * static_cast<float>(type));
    ShowSpinButon();
}

void UISpin::Back() {
    if (spinning_) return;  // the wheel finishes its turn first
    if (hooks_.back) hooks_.back();
}

void UISpin::ShowSpinButon() {
    core::GameManager* gm = core::GameManager::Ins;
    closeBtn->gameObject().SetActive(!spinning_);
    spinBtn->gameObject().SetActive(false);
    videoSpin->gameObject().SetActive(false);
    if (spinning_ || rewardBox->Open() || !gm) return;
    // An earned video spin shows the normal button even during the wait. Otherwise a video is
    // offered until isOutSpin is set, and EndTimeSpin clears that flag when the countdown ends.
    if (videoSpinEarned_ || gm->TimeWaitSpin() <= gm->clock().Now()) spinBtn->gameObject().SetActive(true);
    else if (!isOutSpin) videoSpin->gameObject().SetActive(true);
}

void UISpin::StartTimeSpin() {
    timeWaitSpin->gameObject().SetActive(true);
    // Fills in the time at once instead of leaving the old text until the next timer update.
    if (auto* gm = core::GameManager::Ins) UpdateTimeSpin(gm->TimeWaitSpin().SecondsSince(gm->clock().Now()));
}

void UISpin::UpdateTimeSpin(double remainingSeconds) {
    // Rounds down and stops at zero, so a late update shows no negative time: 10799.6 seconds
    // become 10799 and read 02:59:59.
    const long total = std::max(0L, static_cast<long>(std::floor(remainingSeconds)));
    timeWaitSpin->SetText(fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60));
}

void UISpin::EndTimeSpin() {
    isOutSpin = false;
    timeWaitSpin->SetText("READY!");
    ShowSpinButon();
}

void UISpin::VideoSpin() {
    if (spinning_ || videoPending_ || isOutSpin || !hooks_.rewardedVideo) return;
    videoPending_ = true;
    hooks_.rewardedVideo([this](bool watched) {
        videoPending_ = false;
        if (!watched) return;
        // Earned once; if the page was left meanwhile the spin waits for the player's return.
        isOutSpin = true;
        // Has to be set before Spin, which refuses to turn during the wait without it. On an
        // inactive page the flag stays, and the next OnShow offers the spin button.
        videoSpinEarned_ = true;
        if (gameObject().activeInHierarchy()) Spin();
    });
}

void UISpin::Spin() {
    core::GameManager* gm = core::GameManager::Ins;
    if (!gm || spinning_ || rewardBox->Open()) return;
    // Checked again here because the video callback also calls Spin, without going through the
    // button's visibility.
    const bool free = gm->TimeWaitSpin() <= gm->clock().Now();
    if (!free && !videoSpinEarned_) return;
    videoSpinEarned_ = false;
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(presentation::SoundType::SpinWheel);
    if (hooks_.spinBadge) hooks_.spinBadge(false);

    // Range leaves out its upper bound, which gives the draws 0 to 99 that PrizeOfDraw divides up.
    type = PrizeOfDraw(cosmeticRandom().Range(0, 100));
    // Stays -1 for coins and the blank; the steps below use it to tell an item prize from the
    // rest.
    lastItemIndex = -1;
    if (type == TypeRewardSpin::Random_1_Color || type == TypeRewardSpin::Random_1_Hat) {
        const auto kind =
            type == TypeRewardSpin::Random_1_Color ? core::ShopKind::Color : core::ShopKind::Hat;
        // With nothing left to own the type itself changes, so the wheel's target, the text and
        // the panel all agree on 250 coins.
        lastItemIndex = RandomNotOwned(gm->OwnedStates(kind), cosmeticRandom());
        // Everything of that kind owned: the biggest coin prize instead.
        if (lastItemIndex < 0) type = TypeRewardSpin::Coin_250;
        else gm->GrantSpinPrize(kind, lastItemIndex);
    }
    // The wheel locks as the prize is decided: leaving or closing the game now cannot spin again.
    if (lastItemIndex < 0) gm->WaitForSpin();
    hasResult_ = true;
    // Set before the buttons are refreshed, so that they hide, and before the turn, because Finish
    // does nothing without it and runs at once when there is no tween.
    spinning_ = true;
    ShowSpinButon();
    resultTxt->SetText("GOOD LUCK!");
    // Twenty full turns clockwise plus the segment's angle. Coin_250, value 2, gives -7320; its
    // segment at +120 then ends at -7200, which is the top.
    const float target = -7200.0f - 60.0f * static_cast<float>(type);
    if (auto* tween = presentation::EffectTween::Ins)
        tween->SpinRotate(
            spin->transform(), timeRotate, {0, 0, target}, [this] { Finish(); },
            engine::RotateMode::Beyond360);
    else Finish();
}

void UISpin::Finish() {
    // OnShow may finish a turn before its tween calls back; whichever comes second stops here, so
    // the prize is shown once.
    if (!spinning_) return;
    spinning_ = false;
    // Lands exactly on the segment even if the turn was cut short, and drops the twenty extra
    // turns.
    spin->transform().SetLocalRotation(-60.0f * static_cast<float>(type));
    if (auto* audio = presentation::AudioManager::Ins) audio->TurnOffSound();
    // The blank has nothing to claim, so the panel is skipped and the buttons come back directly.
    if (type == TypeRewardSpin::Unlucky) {
        resultTxt->SetText("UNLUCKY! TRY AGAIN LATER");
        PrizeDone();
        return;
    }
    resultTxt->SetText(fmt::format("YOU WON {}!", PrizeName(type)));
    // The panel opens before the buttons are refreshed, because ShowSpinButon keeps both spin
    // buttons hidden while Open is true.
    rewardBox->OnShow(type, lastItemIndex);
    ShowSpinButon();
}

// SpinReward calls this after hiding its panel, so Open is already false and a spin button can
// show again.
void UISpin::PrizeDone() { ShowSpinButon(); }

}  // namespace progression
