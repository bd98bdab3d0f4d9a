/*
 * Turns pointer events on an on-screen button into press and release calls on MoveController, and
 * animates the button to match. Tab picks the clip, and TabAnimation then eases scale and tint
 * towards that clip's end on each Update.
 */
#include "framework/Tab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "framework/MoveController.h"

namespace framework {

namespace {
constexpr float PRESSED_SCALE = 0.88f;
}

float TabAnimation::Length() const { return clip_ == Tab::PRE_ANIM_TAB ? 0.08f : 0.16f; }

void TabAnimation::Play(std::string_view clip) {
    clip_ = std::string(clip);
    elapsed_ = 0.0f;
    // Starting from the current scale avoids a jump when a press is cut short: released halfway,
    // at 0.94, the button grows from 0.94.
    fromScale_ = transform().localScale().y;
}

void TabAnimation::Update() {
    if (clip_.empty()) return;
    // Unscaled time lets a clip finish even while the game is slowed or paused.
    elapsed_ += time().unscaledDeltaTime;
    const float p = std::min(1.0f, elapsed_ / Length());
    const bool pressed = clip_ == Tab::PRE_ANIM_TAB;
    const float to = pressed ? PRESSED_SCALE : 1.0f;
    // The release overshoots a little, so the button visibly springs back.
    float s = fromScale_ + (to - fromScale_) * p;
    // The sine is zero at both ends, so only the middle is lifted: from 0.88, p = 0.75 gives about
    // 1.005.
    if (!pressed) s += std::sin(p * 3.14159265f) * 0.05f;
    transform().SetLocalScale({s, s});
    if (target) {
        const float shade = pressed ? 1.0f - 0.2f * p : 0.8f + 0.2f * p;
        target->stateTint = {shade, shade, shade, 1.0f};
    }
}

void Tab::OnPointerDown(const engine::PointerEventData&) { Press(); }
void Tab::OnPointerUp(const engine::PointerEventData&, bool) { Release(); }
void Tab::OnPointerCancel(int) { Release(); }

void Tab::Press() {
    if (time().timeScale == 0.0f) return;
    held_ = true;
    if (MoveController::Ins) MoveController::Ins->PressTab(index);
    if (animation) animation->Play(PRE_ANIM_TAB);
}

void Tab::Release() {
    if (time().timeScale == 0.0f) return;
    held_ = false;
    if (MoveController::Ins) MoveController::Ins->ReleaseTab(index);
    if (animation) animation->Play(PRE_ANIM_UNTAB);
}

}  // namespace framework
