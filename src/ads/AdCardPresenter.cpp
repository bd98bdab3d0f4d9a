#include "ads/AdCardPresenter.h"

#include <cmath>
#include <string>

#include "ads/DemoAdNetwork.h"
#include "ads/ManagerAds.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace ads {

namespace {
constexpr engine::Color INK{0.11f, 0.10f, 0.17f, 1.0f};
constexpr engine::Color CARD{1.0f, 0.97f, 0.88f, 1.0f};
constexpr engine::Color GOLD{1.0f, 0.80f, 0.18f, 1.0f};
constexpr engine::Color RED{0.96f, 0.30f, 0.32f, 1.0f};
constexpr engine::Color SKY{0.24f, 0.58f, 0.98f, 1.0f};
// Over the screens (10), the popups (20) and the focus ring (30).
constexpr int ADS_SORTING_ORDER = 40;
}  // namespace

AdCardPresenter& AdCardPresenter::Build(engine::Scene& scene, engine::Graphics& graphics) {
    engine::UiFactory f(graphics);
    engine::Canvas& canvas = f.CreateCanvas(scene, "Ads", ADS_SORTING_ORDER);
    engine::GameObject& root = canvas.gameObject();
    auto& self = root.AddComponent<AdCardPresenter>();
    self.canvas_ = &canvas;

    // The card: a dimmed screen (it takes every touch, so nothing under it is pressed) and a
    // panel in the middle, readable from either edge of the table.
    engine::GameObject& card = f.Group(root, "AdCard");
    engine::Image& dim =
        f.CreateImage(card, "AdDim", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.05f, 0.04f, 0.10f, 0.80f});
    dim.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    f.CreatePanel(card, "AdPanel", {0.5f, 0.5f}, {0, 0}, {1100, 640}, CARD);
    f.CreatePanel(card, "AdHeader", {0.5f, 0.5f}, {0, 215}, {1020, 130}, SKY);
    self.title_ = &f.CreateText(card, "AdTitle", "Rewarded video", {0.5f, 0.5f}, {0, 215}, {980, 110}, 64.0f,
                                engine::colors::White, true);
    self.title_->outlineWidth = 4.0f;
    self.countdown_ =
        &f.CreateText(card, "AdCountdown", "5", {0.5f, 0.5f}, {0, 40}, {600, 180}, 150.0f, GOLD, true);
    self.countdown_->outlineWidth = 7.0f;
    self.hint_ = &f.CreateText(card, "AdHint", "", {0.5f, 0.5f}, {0, -90}, {940, 100}, 36.0f, INK);
    self.hint_->wrap = true;
    self.close_ = &f.CreateButton(card, "AdClose", "Close", {0.5f, 0.5f}, {0, -220}, {380, 110}, RED);
    self.closeClick_ = self.close_->onClick.Subscribe([s = &self] {
        // The network may end the card from inside: keep the callback until it returns.
        auto pressed = s->closePressed_;
        if (pressed) pressed();
    });
    card.SetActive(false);
    self.card_ = &card;

    // The banner: a strip along the bottom edge.
    engine::GameObject& banner = f.Group(root, "AdBanner", {0.5f, 0.0f}, {0, 0}, {1920, 120});
    engine::Image& strip =
        f.CreatePanel(banner, "AdBannerStrip", {0.5f, 0.5f}, {0, 0}, {1920, 120}, INK, "panel_dark");
    strip.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::Text& line = f.CreateText(banner, "AdBannerText", "More party games for your table", {0.0f, 0.5f},
                                      {60, 0}, {1200, 90}, 42.0f, engine::colors::White, true);
    line.align = engine::TextAlign::Left;
    self.bannerTap_ = &f.CreateButton(banner, "AdBannerTap", "Open", {1.0f, 0.5f}, {-40, 0}, {300, 90}, GOLD);
    self.bannerClick_ = self.bannerTap_->onClick.Subscribe([s = &self] {
        auto tapped = s->bannerTapped_;
        if (tapped) tapped();
    });
    banner.SetActive(false);
    self.banner_ = &banner;
    return self;
}

void AdCardPresenter::ShowCard(AdFormat format, float seconds, std::function<void()> closePressed) {
    if (!card_) return;
    format_ = format;
    closePressed_ = std::move(closePressed);
    const bool rewarded = format == AdFormat::Rewarded;
    title_->SetText(rewarded ? "Rewarded video" : "Advertisement");
    hint_->SetText(rewarded ? "Watch to the end to earn the reward.\nClosing early earns nothing."
                            : "The game goes on in a moment.");
    card_->SetActive(true);
    SetCardRemaining(seconds);
}

void AdCardPresenter::SetCardRemaining(float seconds) {
    if (!countdown_) return;
    const int whole = static_cast<int>(std::ceil(std::max(0.0f, seconds)));
    countdown_->SetText(whole > 0 ? std::to_string(whole)
                                  : (format_ == AdFormat::Rewarded ? "Reward!" : "0"));
}

void AdCardPresenter::HideCard() {
    closePressed_ = nullptr;
    if (card_) card_->SetActive(false);
}

void AdCardPresenter::SetBannerVisible(bool visible, BannerType type, std::function<void()> tapped) {
    bannerTapped_ = visible ? std::move(tapped) : nullptr;
    if (!banner_) return;
    // A smart banner spans the whole width, a plain one keeps a fixed strip in the middle.
    if (auto* rect = banner_->GetComponent<engine::RectTransform>())
        rect->sizeDelta =
            type == BannerType::SmartBanner ? glm::vec2(1920.0f, 120.0f) : glm::vec2(1280.0f, 120.0f);
    banner_->SetActive(visible);
}

bool AdCardPresenter::CardShown() const { return card_ && card_->activeSelf(); }

bool AdCardPresenter::BannerShown() const { return banner_ && banner_->activeSelf(); }

void AdCardPresenter::OnDestroy() {
    // The widgets below this object may be gone already (a scene being cleared frees them in any
    // order): from here on nothing touches them.
    card_ = banner_ = nullptr;
    title_ = hint_ = countdown_ = nullptr;
    close_ = bannerTap_ = nullptr;
    closeClick_.Disconnect();
    bannerClick_.Disconnect();
    ManagerAds* manager = ManagerAds::Ins;
    if (!manager) return;
    auto* demo = dynamic_cast<DemoAdNetwork*>(&manager->network());
    if (demo && demo->presenter() == this) manager->SetPresenter(nullptr);
}

}  // namespace ads
