#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "ui/UiTypes.h"

namespace ui {

class UiKit;

// The base of every full-screen page: registered under `state`, shown and hidden by the screen
// layer. A page builds its widgets once, under its own object, in Build.
class IScreen : public engine::Behaviour {
public:
    explicit IScreen(ScreenState s) : state(s) {}
    // Activates the page's object.
    virtual void OnShow() { gameObject().SetActive(true); }
    // Deactivates it.
    virtual void OnHide() { gameObject().SetActive(false); }
    virtual void Build(UiKit& /*kit*/) {}
    // What Escape does on this screen (the back button by default).
    virtual void OnBack();
    // Where the first arrow press puts the focus (null: the top-left widget).
    virtual engine::GameObject* FirstFocus() const { return nullptr; }

    ScreenState state;
};

// The base of every popup: registered under `state`, shown and hidden by the popup layer.
class IPopup : public engine::Behaviour {
public:
    explicit IPopup(PopupState s) : state(s) {}
    virtual void OnShow();
    virtual void OnHide() { gameObject().SetActive(false); }
    virtual void Build(UiKit& /*kit*/) {}
    // What Escape does while this popup is on top (the close button by default).
    virtual void OnBack();
    // Where the first arrow press puts the focus (null: the top-left widget).
    virtual engine::GameObject* FirstFocus() const { return nullptr; }

    PopupState state;
};

}  // namespace ui
