#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ads {

// The three kinds of advertisement.
enum class AdFormat : uint8_t { Banner = 0, Interstitial = 1, Rewarded = 2 };
inline constexpr int AD_FORMAT_COUNT = 3;
const char* AdFormatName(AdFormat format);

// The two banner sizes.
enum class BannerType : int { Banner = 0, SmartBanner = 1 };

// A yes / no / not-said request tag (child-directed treatment, under the age of consent).
enum class AdTag : int { Unspecified = -1, False = 0, True = 1 };

// What every advertisement request carries.
struct RequestConfiguration {
    AdTag tagForChildDirectedTreatment = AdTag::Unspecified;
    AdTag tagForUnderAgeOfConsent = AdTag::Unspecified;
    std::string maxAdContentRating;  // the rating's name ("G", "PG", ...); empty = not said
};

// One mediation partner reported by the network's start-up.
struct AdapterStatus {
    std::string name;
    bool ready = false;
    std::string description;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// The events of one advertisement. For a banner, onOpening means the person tapped it.
struct AdHandlers {
    std::function<void()> onLoaded;
    std::function<void(const std::string& message)> onFailedToLoad;
    std::function<void()> onOpening;
    std::function<void()> onClosed;
    std::function<void(const Reward&)> onUserEarnedReward;
};

// One advertisement object of a network. Destroying it destroys the advertisement: a banner
// disappears, a card on screen goes away, and no event of it is delivered any more.
// Banners are shown as soon as they are loaded unless Hide() was called (and Show() not since).
class Ad {
public:
    virtual ~Ad() = default;
    virtual AdFormat format() const = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Interstitial and rewarded: show it if loaded (else nothing). Banner: make it visible.
    virtual void Show() = 0;
    // Banner: hide it (it stays loaded). Others: nothing.
    virtual void Hide() = 0;
};

// An advertising network (an SDK and its mediation partners, or a local stand-in).
//
// Contract with the ad manager: every event is delivered from Update(), on the main thread, never
// inside another call of the manager, and never for an advertisement already destroyed; a handler
// may create and destroy advertisements (its own included). The network outlives its Ads.
class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    // Starts the network; onComplete receives the partners' states (from a later Update).
    virtual void Initialize(std::function<void(const std::vector<AdapterStatus>&)> onComplete) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    // The consent and age flags the mediation partners need.
    virtual void SetPrivacyFlags(bool consentGranted, bool ageRestrictedUser) = 0;
    virtual std::unique_ptr<Ad> Create(AdFormat format, const std::string& unitId, BannerType bannerType,
                                       AdHandlers handlers) = 0;
    // Advances the network by unscaled seconds and delivers its pending events.
    virtual void Update(float unscaledSeconds) = 0;
};

}  // namespace ads
