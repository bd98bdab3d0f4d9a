#pragma once
#include <functional>

#include "ads/AdNetwork.h"

namespace ads {

// How the demo network puts its advertisements on screen; the front end implements it. The
// network keeps all the timing and rules: the presenter only draws what it is told and reports
// the person's presses.
class IAdPresenter {
public:
    virtual ~IAdPresenter() = default;
    // Shows a full-screen card for an interstitial or a rewarded video with a countdown starting
    // at `seconds` and a close button that calls closePressed (at any time; the network decides
    // what an early close means). Only one card is shown at a time.
    virtual void ShowCard(AdFormat format, float seconds, std::function<void()> closePressed) = 0;
    // The countdown of the card shown, in seconds left (reaches 0 just before the card goes).
    virtual void SetCardRemaining(float seconds) = 0;
    virtual void HideCard() = 0;
    // Shows or hides the banner strip at the bottom of the screen; a tap on it calls tapped.
    virtual void SetBannerVisible(bool visible, BannerType type, std::function<void()> tapped) = 0;
};

}  // namespace ads
