#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/UiTypes.h"

namespace ui {

class IPopup;

// The layer of dialogs over the screens: one popup, and an override popup over it. Opening never
// touches the banner or the interstitial. Carries the result popups' events.
class UIPopup : public engine::Component {
public:
    // Registers every entry of allPopup under its state (a repeated state logs a warning).
    void RegisterAll();
    bool Register(IPopup* popup);

    // Shows the layer and the popup, hiding the one shown before; an unregistered state logs a
    // warning (the layer is shown all the same).
    void OnShow(PopupState newState, bool isJumpingBack);
    // Shows a popup over the current one, which stays visible beneath it.
    void OverrideShow(PopupState newState);
    // Closes the layer: with its animation and then callback, or at once without the callback.
    void InActiveState(bool isRightAway, std::function<void()> callback);
    // The close buttons.
    void In_InActiveState() { InActiveState(false, {}); }
    // Shows the layer with the dice popup current (the board's centre dice).
    void ShowDiceCenter(int idx);
    // The play mode's result popup: tournament table or quick-game end (nothing in the adventure).
    void CheckWin();

    IPopup* GetPopup(PopupState s) const;
    template <class T>
    T* GetPopup(PopupState s) const {
        return dynamic_cast<T*>(GetPopup(s));
    }
    // Whether the layer is shown.
    bool IsOpen() const;
    // The popup on top: the override when shown, else the active popup (null when closed).
    IPopup* TopPopup() const;
    bool IsClosing() const { return closing_; }

    void ExcuteOnUpdatePlayerWin(int seat, bool isTeam) { OnUpdatePlayerWin.Raise(seat, isTeam); }
    void ExcuteOnUpdateTournamentHeadAndScore() { OnUpdateTournamentHeadAndScore.Raise(); }
    void ExcuteOnUpdateTournamentRank(const std::vector<int>& scores) {
        OnUpdateTournamentRank.Raise(scores);
    }
    void ExcuteOnUpdateAdventureRankDefault() { OnUpdateAdventureRankDefault.Raise(); }
    void ExcuteOnUpdateAdventureRankData(const std::vector<int>& ranking) {
        OnUpdateAdventureRankData.Raise(ranking);
    }
    void ExcuteOnUpdateChooseWiseItem(int boxType, int activeItem) {
        OnUpdateChooseWiseItem.Raise(boxType, activeItem);
    }

    std::vector<IPopup*> allPopup;
    std::map<PopupState, IPopup*> popupDictionary;
    IPopup* activePopup = nullptr;
    IPopup* activeOverridePopup = nullptr;
    std::vector<PopupState> stateHistory;
    engine::Event<int, bool> OnUpdatePlayerWin;  // seat, team result
    engine::Event<> OnUpdateTournamentHeadAndScore;
    engine::Event<const std::vector<int>&> OnUpdateTournamentRank;
    engine::Event<> OnUpdateAdventureRankDefault;
    engine::Event<const std::vector<int>&> OnUpdateAdventureRankData;
    engine::Event<int, int> OnUpdateChooseWiseItem;  // box type, chosen item
    // The dice popup's own entry (set by the board): DicePopup.OnShowDiceCenter(idx).
    std::function<void(int)> showDiceCenter;

private:
    void FinishClose();
    bool closing_ = false;
};

}  // namespace ui
