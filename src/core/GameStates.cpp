/*
 * Holds the play state and forwards a Win to the linked result check. The first instance made
 * serves as Ins until it is destroyed.
 */
#include "core/GameStates.h"

#include "core/FlowLinks.h"

namespace core {

GameStates* GameStates::Ins = nullptr;

GameStates::GameStates(const FlowLinks& links) : links_(&links) {
    if (!Ins) Ins = this;
}

GameStates::~GameStates() {
    if (Ins == this) Ins = nullptr;
}

void GameStates::SetPlayState(PlayState state) {
    playState = state;
    ExcuteState();
}

void GameStates::ExcuteState() {
    if (playState == PlayState::Win) FlowLinks::Call(links_->checkWin);
}

}  // namespace core
