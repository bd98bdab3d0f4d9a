#pragma once
#include <array>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "progression/PageHooks.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UiFactory;
}  // namespace engine

namespace progression {

class UI7DaysReward;

// One day of the calendar: highlighted while claimable, ticked once claimed.
struct UI7DaysItem {
    engine::Button* button = nullptr;
    engine::Image* active = nullptr;
    engine::Image* tick = nullptr;
    engine::Text* value = nullptr;
    core::RewardState state = core::RewardState::Unfinish;
    void SetState(core::RewardState s);
};

// The daily reward popup: five entries claimed in order, one a day from the first midnight after
// the last claim. A claimable entry opens the reward panel, whose claim pays the entry once (twice
// over after a video) and marks it claimed in the same write.
class UI7Days : public engine::Behaviour {
public:
    static constexpr int ENTRY_COUNT = 5;

    void Build(engine::UiFactory& f, PageHooks hooks);
    void OnShow();
    // Escape: claims a reward being shown once (so it is not lost), else closes.
    void Back();
    void ShowInfo();
    // A press on entry i: only the current, claimable entry does anything.
    void ClaimReward(int index);
    void Close();

    std::array<UI7DaysItem, ENTRY_COUNT> items;
    UI7DaysReward* rewards = nullptr;
    engine::Text* promptTxt = nullptr;
    const PageHooks& hooks() const { return hooks_; }

private:
    PageHooks hooks_;
};

// The panel of the reward being claimed.
class UI7DaysReward : public engine::Behaviour {
public:
    void Build(engine::UiFactory& f, UI7Days& days);
    // Shows entry `index` and its coins.
    void OnShow(int index);
    // Pays multiple x the coins and claims the entry in one write, then closes the popup.
    void ClaimReward(int multiple);
    void ClaimX2();
    bool Open() const;

    UI7Days* uI7Days = nullptr;
    engine::Text* valueTxt = nullptr;
    engine::Text* dayTxt = nullptr;
    engine::Button* claimX2 = nullptr;
    engine::Button* claim = nullptr;
    int currentValue = 0;
    int currentIndex = -1;

private:
    bool claimed_ = true;
    bool videoPending_ = false;
    int showId_ = 0;
};

}  // namespace progression
