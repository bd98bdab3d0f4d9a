/*
 * Acts as an advertising network whose advertisements are drawn by a presenter. Requests arrive
 * through the On... hooks and are answered with posted events. The id in card_ ties the parts
 * together: showing sets it, OnUpdate counts down while it is set, and EndCard clears it on each
 * way out.
 */
#include "ads/DemoAdNetwork.h"

#include <algorithm>

namespace ads {

DemoAdNetwork::DemoAdNetwork(DemoAdSettings settings, IAdPresenter* presenter)
    : settings_(settings), presenter_(presenter) {}

DemoAdNetwork::~DemoAdNetwork() {
    if (card_ && presenter_) presenter_->HideCard();
}

void DemoAdNetwork::SetPresenter(IAdPresenter* presenter) {
    if (presenter_ == presenter) return;
    if (card_) {
        // The card goes with its presenter: an early close, no reward.
        const uint32_t id = card_;
        // Runs while presenter_ is still the old one, so the card is taken down where it was
        // drawn. The id is copied first because EndCard zeroes card_.
        EndCard();
        Post(id, EventType::Closed);
    }
    // A visible banner moves to the new screen layer.
    for (Record* banner : Records(AdFormat::Banner)) {
        if (!banner->bannerVisible) continue;
        // With one visible banner, the hide goes to the old presenter and the show to the new one,
        // hence the swap between the two calls.
        OnBannerVisibility(*banner, false);
        presenter_ = presenter;
        OnBannerVisibility(*banner, true);
    }
    // Still needed when no banner is visible, since the loop then swaps nothing.
    presenter_ = presenter;
}

std::vector<AdapterStatus> DemoAdNetwork::Adapters() const {
    return {{"demo", presenter_ != nullptr, presenter_ ? "in-game cards" : "no presenter"}};
}

void DemoAdNetwork::OnLoadRequested(Record& r) {
    if (!presenter_) return Post(r.id, EventType::FailedToLoad, "nothing to show advertisements on");
    const bool offered = r.format == AdFormat::Rewarded ||
                         (r.format == AdFormat::Interstitial && settings_.interstitials) ||
                         (r.format == AdFormat::Banner && settings_.banner);
    if (!offered)
        return Post(r.id, EventType::FailedToLoad, std::string(AdFormatName(r.format)) + " is switched off");
    Post(r.id, EventType::Loaded);
}

void DemoAdNetwork::OnShowRequested(Record& r) {
    if (!presenter_ || card_) {
        // Nothing to draw on, or a card is already up: this one closes unseen.
        Post(r.id, EventType::Closed);
        return;
    }
    card_ = r.id;
    cardFormat_ = r.format;
    // Clamped here too, because settings given straight to the constructor have not been through
    // the checks of FromJsonText.
    remaining_ = std::max(
        0.0f, r.format == AdFormat::Rewarded ? settings_.rewardedSeconds : settings_.interstitialSeconds);
    // The button keeps the id and not the record, which may be gone by the time it is pressed.
    const uint32_t id = r.id;
    presenter_->ShowCard(r.format, remaining_, [this, id] { ClosePressed(id); });
    Post(r.id, EventType::Opening);
}

void DemoAdNetwork::ClosePressed(uint32_t id) {
    if (card_ != id) return;  // a stale button of a card already gone
    EndCard();
    Post(id, EventType::Closed);
}

void DemoAdNetwork::OnUpdate(float unscaledSeconds) {
    if (!card_) return;
    // With 0.3 s left, a frame of 0.5 s gives 0, not -0.2. A negative frame time counts as 0, so
    // it cannot lengthen the countdown.
    remaining_ = std::max(0.0f, remaining_ - std::max(0.0f, unscaledSeconds));
    if (presenter_) presenter_->SetCardRemaining(remaining_);
    if (remaining_ > 0.0f) return;
    const uint32_t id = card_;
    const AdFormat format = cardFormat_;
    EndCard();
    // Posted ahead of Closed, because ManagerAds answers false to a close that comes while the
    // reward is still owed.
    if (format == AdFormat::Rewarded) Post(id, EventType::EarnedReward, {}, Reward{"reward", 1.0});
    Post(id, EventType::Closed);
}

void DemoAdNetwork::EndCard() {
    card_ = 0;
    if (presenter_) presenter_->HideCard();
}

void DemoAdNetwork::OnBannerVisibility(Record& r, bool visible) {
    if (!presenter_) return;
    const uint32_t id = r.id;
    presenter_->SetBannerVisible(visible, r.bannerType, [this, id] {
        // Looked up at the time of the tap: the banner may have been destroyed or hidden since the
        // strip was drawn.
        const Record* banner = Find(id);
        if (banner && banner->bannerVisible) Post(id, EventType::Opening);
    });
}

void DemoAdNetwork::OnDestroyed(Record& r) {
    // Takes the card down without posting Closed, so the owner of a destroyed advertisement must
    // settle its own callers, as ManagerAds does in its Request methods.
    if (card_ == r.id) EndCard();
}

}  // namespace ads
