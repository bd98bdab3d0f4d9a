#pragma once
#include <initializer_list>
#include <map>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/UiTypes.h"

namespace core {
struct FlowLinks;
}

namespace ui {

class IScreen;

// The layer of full-screen pages: exactly one is shown. Keeps the history for the back button,
// decides per screen whether the banner shows, and offers every screen change to an interstitial
// once the first minute after launch has passed. Carries the in-game display's events.
class UIScreen : public engine::Component {
public:
    // links gives the interstitial; it must outlive the layer (null: changes happen at once).
    explicit UIScreen(const core::FlowLinks* links = nullptr) : links_(links) {}

    // Registers every entry of allScreen under its state (a repeated state logs a warning and the
    // first page stays), subscribes the in-game events to the GamePlay page and makes Home the
    // active screen without showing it.
    void RegisterAll();
    // Registers one more page (pages that come with later features). False for a repeated state.
    bool Register(IScreen* screen);

    // Switches screens (after the interstitial once the gate is open). An unregistered state logs
    // a warning and leaves the layer as it was.
    void SetActiveState(ScreenState newState, bool isJumpingBack);
    // The back button: the screen before the current one, or Home when there is none.
    void JumpBack();
    // Hides the shown screen; nothing else changes.
    void InActiveState();

    void ExcuteOnUpdateTime(float time) { OnUpdateTime.Raise(time); }
    void ExcuteOnUpdateScore(std::span<const int> scores) { OnUpdateScore.Raise(scores); }
    void ExcuteOnUpdateScore(std::initializer_list<int> scores) {
        OnUpdateScore.Raise(std::span<const int>(scores.begin(), scores.size()));
    }
    void ExcuteOnUpdateRace(int numberRace) { OnUpdateRace.Raise(numberRace); }
    void ExcuteOnUpdateBullet(int seat, int numberBullet) { OnUpdateBullet.Raise(seat, numberBullet); }

    const std::map<ScreenState, IScreen*>& ScreenDictionary() const { return screenDictionary; }
    IScreen* Get(ScreenState s) const;
    template <class T>
    T* Get(ScreenState s) const {
        return dynamic_cast<T*>(Get(s));
    }
    ScreenState ActiveState() const;

    std::vector<IScreen*> allScreen;
    std::map<ScreenState, IScreen*> screenDictionary;
    IScreen* activeScreen = nullptr;
    std::vector<ScreenState> stateHistory;  // a stack: back() is the top
    engine::Event<float> OnUpdateTime;
    engine::Event<std::span<const int>> OnUpdateScore;
    engine::Event<int> OnUpdateRace;
    engine::Event<int, int> OnUpdateBullet;  // seat, ammunition
    std::vector<ScreenState> screenInActiveBanner;

private:
    void Switch(ScreenState newState, bool isJumpingBack);
    const core::FlowLinks* links_;
    std::vector<engine::ScopedConnection> hud_;
};

// True once the interstitial gate is open (one minute after launch).
bool InterstitialGateOpen();

}  // namespace ui
