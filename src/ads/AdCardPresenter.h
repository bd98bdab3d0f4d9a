#pragma once
#include <functional>

#include "ads/IAdPresenter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Graphics;
class Image;
class Scene;
class Text;
}  // namespace engine

namespace ads {

// The demo network's screen: a full-screen card over everything (title, a line on what closing
// early means, the countdown and a close button) and a strip at the bottom for the banner. It
// draws what the network tells it and reports presses; the rules stay in the network.
//
// Widgets, on the canvas "Ads": the page "AdCard" with "AdTitle", "AdHint", "AdCountdown" and
// the button "AdClose"; the page "AdBanner" with the button "AdBannerTap".
class AdCardPresenter final : public engine::Behaviour, public IAdPresenter {
public:
    // Makes the canvas (drawn over the screens and popups) with the card and the banner, both
    // hidden. Uses the common art of `graphics` ("panel", "button").
    static AdCardPresenter& Build(engine::Scene& scene, engine::Graphics& graphics);

    void ShowCard(AdFormat format, float seconds, std::function<void()> closePressed) override;
    void SetCardRemaining(float seconds) override;
    void HideCard() override;
    void SetBannerVisible(bool visible, BannerType type, std::function<void()> tapped) override;

    // Leaves the ad manager's network before the screen goes, so no card outlives it.
    void OnDestroy() override;

    bool CardShown() const;
    bool BannerShown() const;
    engine::Canvas* canvas() const { return canvas_; }

private:
    engine::Canvas* canvas_ = nullptr;
    engine::GameObject* card_ = nullptr;
    engine::GameObject* banner_ = nullptr;
    engine::Text* title_ = nullptr;
    engine::Text* hint_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::Button* bannerTap_ = nullptr;
    AdFormat format_ = AdFormat::Rewarded;
    std::function<void()> closePressed_;
    std::function<void()> bannerTapped_;
    engine::ScopedConnection closeClick_;
    engine::ScopedConnection bannerClick_;
};

}  // namespace ads
