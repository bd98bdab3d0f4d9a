#pragma once
#include "ads/AdNetworkBase.h"
#include "ads/IAdPresenter.h"

namespace ads {

// What the demo network offers.
struct DemoAdSettings {
    float rewardedSeconds = 5.0f;      // the countdown a rewarded card must run to earn its reward
    bool interstitials = false;        // offer interstitial cards at all
    float interstitialSeconds = 3.0f;  // an interstitial card closes itself after this
    bool banner = false;               // offer a banner strip at all

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("rewardedSeconds", s.rewardedSeconds);
        v("interstitials", s.interstitials);
        v("interstitialSeconds", s.interstitialSeconds);
        v("banner", s.banner);
    }
};

// The network of desktop builds: a rewarded video is a short in-game card with a countdown and a
// close button. The reward is earned only when the countdown runs out (the card then closes by
// itself); closing it early earns nothing. Interstitials and the banner exist only when the
// settings switch them on. Time is counted in unscaled seconds, so a paused game does not stop a
// card. Without a presenter nothing can be shown, so nothing loads.
class DemoAdNetwork final : public AdNetworkBase {
public:
    explicit DemoAdNetwork(DemoAdSettings settings = {}, IAdPresenter* presenter = nullptr);
    ~DemoAdNetwork() override;

    // The presenter must outlive the network or be replaced before it goes.
    void SetPresenter(IAdPresenter* presenter);
    const DemoAdSettings& settings() const { return settings_; }
    IAdPresenter* presenter() const { return presenter_; }
    bool CardShown() const { return card_ != 0; }

protected:
    void OnLoadRequested(Record& record) override;
    void OnShowRequested(Record& record) override;
    void OnBannerVisibility(Record& record, bool visible) override;
    void OnDestroyed(Record& record) override;
    void OnUpdate(float unscaledSeconds) override;
    std::vector<AdapterStatus> Adapters() const override;

private:
    void ClosePressed(uint32_t id);
    void EndCard();

    DemoAdSettings settings_;
    IAdPresenter* presenter_;
    uint32_t card_ = 0;  // the advertisement on the card, 0 = none
    AdFormat cardFormat_ = AdFormat::Rewarded;
    float remaining_ = 0.0f;
};

}  // namespace ads
