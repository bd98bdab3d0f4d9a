#include "ui/InterfaceBuilder.h"

#include "engine/ui/Text.h"
#include "ui/SaveNotice.h"

#include <set>

#include "core/FlowLinks.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DefaultArt.h"
#include "engine/render/Graphics.h"
#include "engine/render/ShapeRecipe.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "presentation/EffectTween.h"
#include "progression/UI7Days.h"
#include "progression/UISpin.h"
#include "progression/UIStore.h"
#include "ui/EndPopup.h"
#include "ui/PausePopup.h"
#include "ui/QuickGameEnd.h"
#include "ui/Setting.h"
#include "ui/UI.h"
#include "ui/UIChooseGame.h"
#include "ui/UIChooseMap.h"
#include "ui/UIGamePlay.h"
#include "ui/UIGameSelected.h"
#include "ui/UIHome.h"
#include "ui/UIMedal.h"
#include "ui/UINumberPlayer.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"
#include "ui/UiKit.h"

namespace ui {

namespace {

template <class T>
T& MakePage(UiKit& kit, engine::GameObject& layer, const std::string& name) {
    engine::GameObject& o = kit.f.Group(layer, name);
    T& page = o.AddComponent<T>();
    page.Build(kit);
    o.SetActive(false);
    return page;
}

// A progression page (built below the interface layer) registered as a screen.
template <class Page, ScreenState STATE>
class HostedScreen : public IScreen {
public:
    explicit HostedScreen(Page& p) : IScreen(STATE), page(p) {}
    void OnShow() override { page.OnShow(); }
    void OnBack() override { page.Back(); }
    Page& page;
};

template <class Page, ScreenState STATE>
HostedScreen<Page, STATE>& MakeHostedScreen(UiKit& kit, engine::GameObject& layer, const std::string& name,
                                            const progression::PageHooks& hooks) {
    engine::GameObject& o = kit.f.Group(layer, name);
    Page& page = o.AddComponent<Page>();
    page.Build(kit.f, hooks);
    auto& host = o.AddComponent<HostedScreen<Page, STATE>>(page);
    o.SetActive(false);
    return host;
}

// A progression page registered as a popup.
template <class Page, PopupState STATE>
class HostedPopup : public IPopup {
public:
    explicit HostedPopup(Page& p) : IPopup(STATE), page(p) {}
    void OnShow() override {
        IPopup::OnShow();
        page.OnShow();
    }
    void OnBack() override { page.Back(); }
    Page& page;
};

template <class Page, PopupState STATE>
HostedPopup<Page, STATE>& MakeHostedPopup(UiKit& kit, engine::GameObject& layer, const std::string& name,
                                          const progression::PageHooks& hooks) {
    engine::GameObject& o = kit.f.Group(layer, name);
    Page& page = o.AddComponent<Page>();
    page.Build(kit.f, hooks);
    auto& host = o.AddComponent<HostedPopup<Page, STATE>>(page);
    o.SetActive(false);
    return host;
}

}  // namespace

UI& BuildInterface(engine::Scene& scene, engine::Graphics& graphics, core::FlowLinks& links) {
    // Only pictures the atlas lacks are drawn; a run without fonts keeps them blank (see Picture).
    auto add = [&graphics](const std::string& name, const engine::RecipeRegistry::Builder& build) {
        graphics.Picture(name, build);
    };
    // The engine's common art (when the caller has not drawn it) and the interface's own; other
    // features draw their own pictures when they need them.
    engine::RecipeRegistry common;
    engine::RegisterDefaultArt(common);
    for (const auto& [name, build] : common.entries()) add(name, build);
    engine::RecipeRegistry own;
    const core::GameData games =
        core::GameManager::Ins ? core::GameManager::Ins->gameData : core::GameData::Default();
    RegisterUiArt(own, games);
    // Map thumbnails wait until a map screen shows them (EnsureSprite): there are many.
    std::set<std::string> later;
    for (const core::GameDataItem& item : games.gameDataItems)
        later.insert(item.mapIcons.begin(), item.mapIcons.end());
    for (const auto& [name, build] : own.entries()) {
        if (later.count(name)) graphics.recipes().Register(name, build);
        else add(name, build);
    }

    UiKit kit(graphics);
    // Three layers, each its own canvas so every page (a canvas's direct child) keeps its own
    // widget names: the screens, the popups over them, and the keyboard focus ring over all.
    engine::Canvas& canvas = kit.f.CreateCanvas(scene, "Screens", 10);
    engine::Canvas& popupCanvas = kit.f.CreateCanvas(scene, "Popups", 20);
    engine::Canvas& focusCanvas = kit.f.CreateCanvas(scene, "Focus", 30);
    engine::GameObject& screens = canvas.gameObject();
    engine::GameObject& popups = popupCanvas.gameObject();
    if (!presentation::EffectTween::Ins) screens.AddComponent<presentation::EffectTween>();
    UI& ui = screens.AddComponent<UI>();
    ui.canvas = &canvas;
    ui.graphics = &graphics;
    for (int s = 0; s < 4; ++s)
        ui.namePlayerData[static_cast<std::size_t>(s)] =
            graphics.GetSprite("ui/name_player_" + std::to_string(s));

    engine::Image& dim =
        kit.f.CreateImage(popups, "Dim", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0.05f, 0.04f, 0.10f, 0.62f});
    dim.gameObject().GetComponent<engine::RectTransform>()->Stretch();
    engine::Image& ring = kit.f.CreatePanel(focusCanvas.gameObject(), "FocusRing", {0, 0}, {0, 0}, {10, 10},
                                            palette::GOLD, "ui/focus");
    ring.raycastTarget = false;
    ring.gameObject().SetActive(false);
    ui.focusRing = &ring;

    // Over everything, so it shows on every page and popup.
    SaveNotice& notice = focusCanvas.gameObject().AddComponent<SaveNotice>();
    // Below the home screen's top bar and title, clear of every page's buttons.
    engine::Image& strip = kit.f.CreateImage(focusCanvas.gameObject(), "saveProblem", "", {0.5f, 1.0f},
                                             {0, -396}, {1560, 64}, {0.62f, 0.12f, 0.14f, 0.92f});
    strip.raycastTarget = false;
    notice.strip = &strip.gameObject();
    notice.text = &kit.Label(strip.gameObject(), "saveProblemTxt", "", {0.5f, 0.5f}, {0, 0}, {1520, 60}, 28);
    notice.text->raycastTarget = false;
    strip.gameObject().SetActive(false);

    UIScreen& screen = screens.AddComponent<UIScreen>(&links);
    UIPopup& popup = popups.AddComponent<UIPopup>();
    ui.screen = &screen;
    ui.popup = &popup;

    // What the store, spin and calendar pages reach the interface through.
    progression::PageHooks hooks;
    hooks.back = [&screen] { screen.JumpBack(); };
    hooks.closePopup = [&popup](std::function<void()> done) { popup.InActiveState(false, std::move(done)); };
    hooks.rewardedVideo = [&ui](std::function<void(bool)> done) {
        ui.ads.ShowRewardedVideo(std::move(done));
    };

    // Screens. Pages of the tournament and adventure register themselves when those features are
    // built (UIScreen::Register); until then their buttons only warn.
    UIHome& home = MakePage<UIHome>(kit, screens, "Home");
    hooks.spinBadge = [&home](bool on) { home.SetIsShowSpin(on); };
    hooks.dailyBadge = [&home](bool on) { home.SetIsShowDaily(on); };
    screen.allScreen = {
        &home,
        &MakePage<UINumberPlayer>(kit, screens, "NumberPlayer"),
        &MakePage<UIChooseGame>(kit, screens, "ChooseGame"),
        &MakePage<UIChooseMap>(kit, screens, "ChooseMap"),
        &MakePage<UIGameSelected>(kit, screens, "GameSelected"),
        &MakePage<UIGamePlay>(kit, screens, "GamePlay"),
        &MakeHostedScreen<progression::UIStore, ScreenState::Store>(kit, screens, "Store", hooks),
        &MakeHostedScreen<progression::UISpin, ScreenState::Spin>(kit, screens, "Spin", hooks)};
    screen.screenInActiveBanner = {ScreenState::GamePlay, ScreenState::AdventureScreen,
                                   ScreenState::AdventureMiniGameNotification};
    screen.RegisterAll();
    home.gameObject().SetActive(true);

    auto& quickEnd = MakePage<QuickGameEnd>(kit, popups, "QuickGameEnd");
    auto& endPopup = MakePage<EndPopup>(kit, popups, "EndPopup");
    popup.allPopup = {
        &quickEnd,
        &endPopup,
        &MakePage<UIMedal>(kit, popups, "Medal"),
        &MakePage<Setting>(kit, popups, "Setting"),
        &MakePage<PausePopup>(kit, popups, "Pause"),
        &MakeHostedPopup<progression::UI7Days, PopupState::DailyReward>(kit, popups, "DailyReward", hooks)};
    popup.RegisterAll();
    popup.OnUpdatePlayerWin.Subscribe(
        [&quickEnd](int seat, bool isTeam) { quickEnd.UpdatePlayerWin(seat, isTeam); });
    popups.SetActive(false);

    // The flow reaches the interface through these slots.
    links.showGamePlayScreen = [&screen] { screen.SetActiveState(ScreenState::GamePlay, false); };
    links.showDailyReward = [&popup] { popup.OnShow(PopupState::DailyReward, false); };
    links.checkWin = [&popup] { popup.CheckWin(); };
    links.quickGameEndCoinReward = [&quickEnd](int coin) { quickEnd.UpdateCoinReward(coin); };
    links.endPopupCoinReward = [&endPopup](int coin) { endPopup.UpdateCoinReward(coin); };
    links.showEndPopupRanking = [&popup, &endPopup](const std::vector<int>& ranking) {
        endPopup.SetListSorted(ranking);
        popup.OnShow(PopupState::EndPopup, false);
    };
    if (!links.setUpControl) links.setUpControl = [&ui](bool isAdventure) { ui.SetUpControl(isAdventure); };
    return ui;
}

}  // namespace ui
