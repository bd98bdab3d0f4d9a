#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "ui/UiTypes.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Graphics;
class Image;
class Input;
struct Sprite;
}  // namespace engine

namespace ui {

class IPopup;
class IScreen;
class UIPopup;
class UIScreen;

// The advertisement calls the interface makes. Unset entries go to ManagerAds::Ins when there
// is one; without it a rewarded video answers false at once and the banner calls do nothing.
struct AdHooks {
    std::function<void(std::function<void(bool)>)> showRewardedVideo;
    std::function<void()> showBanner;
    std::function<void()> hideBanner;
    std::function<void()> moreGame;
    std::function<void()> rateApp;

    void ShowRewardedVideo(std::function<void(bool)> callback) const;
    void ShowBanner() const;
    void HideBanner() const;
    void MoreGame() const;
    void RateApp() const;
};

// The calls the set-up screens and result popups make into the tournament and the adventure
// board. They are set by those modes; an unset entry does nothing (isChampionship: false).
struct ModeHooks {
    std::function<bool()> isChampionship;                                  // Tournament mode is Championship
    std::function<void(const std::vector<core::GameState>&)> updateStack;  // Tournament.UpdateStack
    std::function<void()> nextGame;                                        // Tournament.NextGame
    std::function<void(int)> setNumberCup;                                 // adventure.numberCup :=
    std::function<void(int)> showBoard;                                    // Adventure.OnShow(index)
    std::function<void()> hideAllMap;                                      // Adventure.HideAllMap
    std::function<void()> randomChest;                                     // Adventure.RandomChest()
    std::function<void(const std::vector<int>&)> showAgain;                // Adventure.ShowAgain(ranking)
    std::vector<std::string> adventureIcons;                               // the board maps' pictures
    std::vector<std::string> adventureNames;                               // and their names
};

// The interface: the screen layer, the popup layer and the control layer of the mini-games,
// the seats' name labels and the keyboard focus. One instance, reached through Ins.
//
// Keyboard: the arrow keys move a focus ring over the buttons of the page on top (the popup when
// one is open), Enter presses the focused button, left and right move a focused slider, Escape
// is the page's back step. During a match only Escape is read (the arrows belong to a seat).
class UI : public engine::Behaviour {
public:
    static UI* Ins;
    UI();
    ~UI() override;

    void Update() override;

    // The mini-games' on-screen controls, laid out by the framework (through this hook).
    void SetUpControl(bool isAdventure);
    // The hat anchor of a hat: the framework's hat table (posLocalHat replaces it when set).
    glm::vec3 GetPosLocalHat(int hatIndex) const;

    // The widget named `name` on the page on top (override popup, popup, then screen), or null.
    engine::GameObject* FindWidget(std::string_view name) const;
    // Clicks it as a tap would (false when there is no such active, interactable button).
    bool Press(std::string_view name);
    // The object of the page on top.
    engine::GameObject* TopPage() const;

    // The keys read by the focus (null: none). Must outlive its use.
    void SetInput(const engine::Input* input) { input_ = input; }
    const engine::Input* input() const { return input_; }
    // The focused button or slider (null: none).
    engine::GameObject* Focused() const;
    void SetFocus(engine::GameObject* widget);

    engine::GameObject* gamePlayControl = nullptr;
    UIScreen* screen = nullptr;
    UIPopup* popup = nullptr;
    // The name label pictures of the four seats.
    std::array<const engine::Sprite*, 4> namePlayerData{};
    std::function<void(bool)> setUpControl;
    std::function<glm::vec3(int)> posLocalHat;
    AdHooks ads;
    ModeHooks modes;
    engine::Canvas* canvas = nullptr;
    engine::Graphics* graphics = nullptr;
    // The ring drawn around the focused button.
    engine::Image* focusRing = nullptr;

private:
    void MoveFocus(int dx, int dy);
    void Back();
    void CollectFocusable(engine::GameObject& o);
    void PlaceRing();
    void RememberFocus(engine::ObjectRef page, engine::ObjectRef widget, bool ring);
    struct PageFocus {
        engine::ObjectRef page;
        engine::ObjectRef widget;
        bool ring = false;
    };
    std::vector<PageFocus> pageFocus_;
    const engine::Input* input_ = nullptr;
    engine::ObjectRef focused_;
    engine::ObjectRef focusPage_;
    std::vector<engine::GameObject*> focusable_;
    bool showRing_ = false;
    float pulse_ = 0.0f;
};

}  // namespace ui
