#pragma once
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
}

namespace framework {

// Plays the two clips of an action button: "TabPressed" sinks and darkens it, "TabIdle" lets it
// spring back. Runs on unscaled time so it also shows during a freeze.
class TabAnimation : public engine::Behaviour {
public:
    engine::Image* target = nullptr;
    void Play(std::string_view clip);
    bool IsPlaying(std::string_view clip) const { return clip_ == clip && elapsed_ < Length(); }
    const std::string& clip() const { return clip_; }
    void Update() override;

private:
    float Length() const;
    std::string clip_;
    float elapsed_ = 0.0f;
    float fromScale_ = 1.0f;
};

// One seat's action button: a press calls the seat's Tab(), a release its UnTab(), through the
// input router. Presses and releases while the game time stands still (the start freeze, a
// pause) are ignored.
class Tab : public engine::Behaviour, public engine::IPointerHandler {
public:
    static constexpr const char* PRE_ANIM_TAB = "TabPressed";
    static constexpr const char* PRE_ANIM_UNTAB = "TabIdle";

    int index = 0;
    engine::Image* tabImage = nullptr;
    TabAnimation* animation = nullptr;
    // The ring around the button, in the seat's colour (may be null).
    engine::Image* ring = nullptr;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e, bool overSelf) override;
    void OnPointerCancel(int fingerId) override;
    // The same as a finger going down / up (the seat's keys and pad use these).
    void Press();
    void Release();
    bool held() const { return held_; }

private:
    bool held_ = false;
};

}  // namespace framework
