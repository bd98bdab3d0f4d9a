#pragma once
#include <array>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "progression/PageHooks.h"
#include "progression/SpinReward.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiFactory;
}  // namespace engine

namespace progression {

// The lucky spin: a six-segment wheel, free every three hours; while the wheel waits, one more
// spin can be had for a rewarded video. The wheel locks as soon as a prize is drawn (the prize is
// kept until it is claimed), so leaving the page or a late tap never spins or pays twice.
class UISpin : public engine::Behaviour {
public:
    void Build(engine::UiFactory& f, PageHooks hooks);
    void OnShow();
    void Back();

    // Spins now, if a spin is offered (the free one, or one just earned with a video).
    void Spin();
    // The video spin of this waiting period.
    void VideoSpin();
    void ShowSpinButon();
    void StartTimeSpin();
    void UpdateTimeSpin(double remainingSeconds);
    void EndTimeSpin();
    // After a prize is claimed or the blank is shown.
    void PrizeDone();

    const std::function<void(std::function<void(bool)>)>& hooksVideo() const { return hooks_.rewardedVideo; }
    bool IsSpinning() const { return spinning_; }
    TypeRewardSpin type = TypeRewardSpin::Coin_50;
    // The last result, for the automation driver and tests ("" before the first spin).
    const char* LastResult() const { return hasResult_ ? PrizeName(type) : ""; }
    int lastItemIndex = -1;

    engine::Button* spinBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Button* videoSpin = nullptr;
    engine::GameObject* spin = nullptr;  // the wheel
    engine::Text* timeWaitSpin = nullptr;
    engine::Text* resultTxt = nullptr;
    SpinReward* rewardBox = nullptr;
    float timeRotate = 1.0f;
    bool isOutSpin = false;

private:
    void Finish();
    PageHooks hooks_;
    std::vector<engine::ScopedConnection> links_;
    bool spinning_ = false;
    bool hasResult_ = false;
    bool videoSpinEarned_ = false;
    bool videoPending_ = false;
};

}  // namespace progression
