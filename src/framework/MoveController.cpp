/*
 * Routes seat input to players through delegates built at registration. The list index is the seat
 * number throughout: the Update methods fill the tables, FixedUpdate pushes sticks each step, and
 * PressTab and ReleaseTab fire the button delegates when called. In tab mode or while play is
 * locked no stick is delivered at all, not even a zero one.
 */
#include "framework/MoveController.h"

#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Joystick.h"
#include "framework/PlayerBase.h"

namespace framework {

MoveController* MoveController::Ins = nullptr;

MoveController::MoveController() {
    // The first instance alive holds Ins; a later one neither replaces it nor clears it on
    // destruction.
    if (!Ins) Ins = this;
}

MoveController::~MoveController() {
    if (Ins == this) Ins = nullptr;
}

namespace {
template <class T>
void Grow(std::vector<T>& v, std::size_t n) {
    // Tables grow but do not shrink: after lists of 4 and then 2 players, joyDiction still has 4
    // entries, and FixedUpdate stops at the 2 in playerBase.
    if (v.size() < n) v.resize(n);
}
}  // namespace

void MoveController::UpdateDiction(const std::vector<PlayerBase*>& list) {
    playerBase = list;
    Grow(joyDiction, list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        PlayerBase* p = list[k];
        // The delegate captures a raw pointer, so the player must outlive its entry. A null player
        // stores an empty function, which the delivery step skips.
        joyDiction[k] = p ? JoyAction([p](glm::vec3 dir) { p->Joystick(dir); }) : JoyAction();
    }
}

void MoveController::UpdateTab(const std::vector<PlayerBase*>& list) {
    playerBase = list;
    Grow(tabDiction, list.size());
    Grow(unTabDiction, list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        PlayerBase* p = list[k];
        tabDiction[k] = p ? Action([p] { p->Tab(); }) : Action();
        unTabDiction[k] = p ? Action([p] { p->UnTab(); }) : Action();
    }
}

void MoveController::UpdateUnTab(const std::vector<PlayerBase*>& list) {
    Grow(unTabDiction, list.size());
    for (std::size_t k = 0; k < list.size(); ++k) {
        PlayerBase* p = list[k];
        unTabDiction[k] = p ? Action([p] { p->UnTab(); }) : Action();
    }
}

void MoveController::UpdateListMoveTest(const std::vector<MoveItem*>& list) {
    playerBase.clear();
    moveItems.insert(moveItems.end(), list.begin(), list.end());
}

void MoveController::PressTab(int index) {
    if (index >= 0 && index < static_cast<int>(tabDiction.size()) &&
        tabDiction[static_cast<std::size_t>(index)])
        tabDiction[static_cast<std::size_t>(index)]();
}

void MoveController::ReleaseTab(int index) {
    if (index >= 0 && index < static_cast<int>(unTabDiction.size()) &&
        unTabDiction[static_cast<std::size_t>(index)])
        unTabDiction[static_cast<std::size_t>(index)]();
}

// An assigned on-screen stick decides by being visible; only a seat without one falls back to the
// highest person seat. The seat must not be negative, as only the upper bound is tested.
bool MoveController::IsPersonSeat(int seat) const {
    if (seat < static_cast<int>(joysticks.size()) && joysticks[static_cast<std::size_t>(seat)])
        return joysticks[static_cast<std::size_t>(seat)]->gameObject().activeInHierarchy();
    const core::GameController* gc = core::GameController::Ins;
    return gc && seat <= gc->HighestPersonSeat();
}

glm::vec3 MoveController::SeatDirection(int seat) const {
    glm::vec2 v(0.0f);
    if (seat < static_cast<int>(joysticks.size()) && joysticks[static_cast<std::size_t>(seat)]) {
        const engine::Joystick& j = *joysticks[static_cast<std::size_t>(seat)];
        if (j.gameObject().activeInHierarchy()) v = {j.Horizontal(), j.Vertical()};
    }
    // The seat's keys or pad stand in while its on-screen stick is untouched.
    if (v.x == 0.0f && v.y == 0.0f && input_ && seat < engine::Input::SEAT_COUNT && IsPersonSeat(seat))
        v = input_->Seat(seat).stick;
    return {v.x, v.y, 0.0f};
}

void MoveController::FixedUpdate() {
    const core::GameController* gc = core::GameController::Ins;
    if ((gc && gc->isPlayLocked) || isUseTab) return;
    const std::size_t n = playerBase.size();
    // The second bound matters because UpdateTab also sets playerBase but leaves joyDiction at its
    // old size.
    for (std::size_t k = 0; k < n && k < joyDiction.size(); ++k)
        if (joyDiction[k]) joyDiction[k](SeatDirection(static_cast<int>(k)));
}

}  // namespace framework
