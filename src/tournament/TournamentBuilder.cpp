/*
 * Creates the tournament and its pages and ties them to the rest of the game with callbacks. Pages
 * are built and registered with their layer, then the table is given its tournament, and last the
 * function slots of the UI, the flow links and the tournament are filled. The callbacks hold
 * references or pointers to these objects, so the objects must live for as long as anything may
 * call them.
 */
#include "tournament/TournamentBuilder.h"

#include "core/FlowLinks.h"
#include "core/GameController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "tournament/Tournament.h"
#include "tournament/TournamentPopup.h"
#include "tournament/UITournamentMode.h"
#include "tournament/UITournamentRandom.h"
#include "tournament/UITournamentVictory.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiKit.h"

namespace tournament {

namespace {
template <class T>
T& MakePage(ui::UiKit& kit, engine::GameObject& layer, const std::string& name) {
    engine::GameObject& o = kit.f.Group(layer, name);
    T& page = o.AddComponent<T>();
    // Children are created while the page is active; it is switched off afterwards and stays
    // hidden until its layer shows it.
    page.Build(kit);
    o.SetActive(false);
    return page;
}
}  // namespace

Tournament& BuildTournament(engine::Scene& scene, ui::UI& ui, engine::Graphics& graphics,
                            core::FlowLinks& links, core::GameController& controller,
                            core::EncryptHelper* storage) {
    engine::GameObject& o = scene.CreateObject("Tournament");
    Tournament& t = o.AddComponent<Tournament>(storage);
    controller.tournament = &t;

    ui::UiKit kit(graphics);
    engine::GameObject& screens = ui.canvas->gameObject();
    engine::GameObject& popups = ui.popup->gameObject();
    ui.screen->Register(&MakePage<UITournamentMode>(kit, screens, "TournamentMode"));
    ui.screen->Register(&MakePage<UITournamentRandom>(kit, screens, "TournamentRandomMode"));
    ui.screen->Register(&MakePage<UITournamentVictory>(kit, screens, "TournamentVictory"));
    TournamentPopup& table = MakePage<TournamentPopup>(kit, popups, "TournamentPopup");
    ui.popup->Register(&table);
    // Drawn under the end-of-game popup, which is laid over its middle between games.
    if (ui::IPopup* end = ui.popup->GetPopup(ui::PopupState::EndPopup))
        table.gameObject().SetSiblingIndex(end->gameObject().SiblingIndex());
    // Without this, Restore, ShowOffer and Refresh return at once and the popup would show no
    // series.
    table.SetTournament(&t);
    table.subscriptions.emplace_back(
        ui.popup->OnUpdateTournamentHeadAndScore.Subscribe([&table] { table.UpdateHeadAndScore(); }));
    table.subscriptions.emplace_back(ui.popup->OnUpdateTournamentRank.Subscribe(
        [&table](const std::vector<int>& scores) { table.UpdateRank(scores); }));
    // Starts the rows at zero, with crown, place and gain hidden, in place of the sample texts
    // Build put in.
    table.UpdateHeadAndScore();

    // The flow and the set-up screens reach the tournament through these.
    ui.modes.isChampionship = [&t] { return t.GetTournamentMode() == TournamentMode::Championship; };
    ui.modes.updateStack = [&t](const std::vector<core::GameState>& list) { t.UpdateStack(list); };
    ui.modes.nextGame = [&t] { t.NextGame(); };
    links.tournamentUpdateScore = [&t](const std::vector<int>& list) { t.UpdateScore(list); };
    // A local copy, so the callback keeps the pointer itself rather than a reference to ui.
    ui::UIScreen* screen = ui.screen;
    t.showVictory = [screen] { screen->SetActiveState(ui::ScreenState::TournamentVictory, false); };
    t.restoreTable = [&table] { table.Restore(); };
    t.offer = [&table] { table.ShowOffer(); };
    return t;
}

}  // namespace tournament
