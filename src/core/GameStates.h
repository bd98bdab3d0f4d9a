#pragma once
#include "core/GameEnums.h"

namespace core {

struct FlowLinks;

// The two-state flag that tells the interface a mini-game has a result.
class GameStates {
public:
    static GameStates* Ins;

    // links must outlive this object.
    explicit GameStates(const FlowLinks& links);
    ~GameStates();
    GameStates(const GameStates&) = delete;
    GameStates& operator=(const GameStates&) = delete;

    PlayState GetPlayState() const { return playState; }
    // Stores the state, then ExcuteState.
    void SetPlayState(PlayState state);
    // On Win, asks the popup layer for the play mode's result popup (UIPopup.CheckWin).
    void ExcuteState();

    PlayState playState = PlayState::Menu;

private:
    const FlowLinks* links_;
};

}  // namespace core
