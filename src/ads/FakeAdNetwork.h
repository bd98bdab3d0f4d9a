#pragma once
#include <array>
#include <deque>
#include <string>

#include "ads/AdNetworkBase.h"

namespace ads {

// A scripted network for tests: each load succeeds, fails or waits as the script says, shown
// advertisements stay on screen until the test closes them, and every call is counted. Events
// still arrive from Update(), like a real network's.
class FakeAdNetwork final : public AdNetworkBase {
public:
    enum class LoadOutcome : uint8_t { Succeed, Fail, Hold };

    FakeAdNetwork();

    // The outcome of every later load of a format (default: Succeed).
    void SetLoadOutcome(AdFormat format, LoadOutcome outcome) { defaultOutcome_[Index(format)] = outcome; }
    // Outcomes used, in order, before the default one.
    void QueueLoadOutcome(AdFormat format, LoadOutcome outcome) { queued_[Index(format)].push_back(outcome); }
    // Answers the loads held so far.
    void ResolveHeldLoads(AdFormat format, bool succeed);

    // The shown interstitial or rewarded video: the person earns the reward (rewarded only) and / or
    // closes it. False when none of that format is on screen.
    bool EarnReward();
    bool Close(AdFormat format);
    // The person taps the visible banner. False when no banner is visible.
    bool TapBanner();

    int LoadCount(AdFormat format) const { return loads_[Index(format)]; }
    int ShowCount(AdFormat format) const { return shows_[Index(format)]; }
    int LiveCount(AdFormat format) const { return static_cast<int>(Records(format).size()); }
    bool IsShowing(AdFormat format) const;
    bool BannerVisible() const;
    // The unit identifier of the newest advertisement of a format ("" when there is none).
    std::string LastUnitId(AdFormat format) const;
    BannerType LastBannerType() const;

    std::string failMessage = "No fill";
    std::vector<AdapterStatus> adapters = {{"fake.partner.a", true, "ready"},
                                           {"fake.partner.b", false, "timeout"}};

protected:
    void OnLoadRequested(Record& record) override;
    void OnShowRequested(Record& record) override;
    std::vector<AdapterStatus> Adapters() const override { return adapters; }

private:
    static std::size_t Index(AdFormat f) { return static_cast<std::size_t>(f); }
    Record* Showing(AdFormat format);

    std::array<LoadOutcome, AD_FORMAT_COUNT> defaultOutcome_{};
    std::array<std::deque<LoadOutcome>, AD_FORMAT_COUNT> queued_;
    std::array<int, AD_FORMAT_COUNT> loads_{};
    std::array<int, AD_FORMAT_COUNT> shows_{};
    std::vector<uint32_t> held_;
};

}  // namespace ads
