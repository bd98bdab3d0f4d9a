#pragma once
#include <array>
#include <optional>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace tournament {

class SeatFigure;
class Tournament;
struct TournamentStop;

// One seat's line of the points table: its character's head, the crown of the last game's
// winner, the running total, the last game's placing and its gain ("+N"). A far seat's line is
// turned to face its edge of the table.
class TournamentRank : public engine::Behaviour {
public:
    // A new head (a colour may have changed in the store), total back to 0.
    void UpdateHeadAndScore(int seat);
    // Adds one game's points: 3 shows the crown, 2 / 1 / 0 the label "2ND" / "3RD" / "4TH"; any
    // other value leaves crown and label as they were.
    void OnShow(int scoreIns);
    // Shows a total as saved (a resumed tournament), with the last game's placing when known.
    void Restore(int total, std::optional<int> last);
    int Score() const { return _score; }

    SeatFigure* head = nullptr;
    engine::Image* crown = nullptr;
    engine::Text* scoreTxt = nullptr;
    engine::Text* rankTxt = nullptr;
    engine::Text* textEffectTxt = nullptr;
    engine::Text* nameTxt = nullptr;
    engine::GameObject* cpu = nullptr;
    int seat = 0;
    int _score = 0;

private:
    void Label(int scoreIns);
};

// The points table between the games of a tournament: four lines at the seats' corners, the
// series in the middle. Two seconds after it shows, the end-of-game popup is laid over its middle
// (the lines stay in view around it).
//
// It is also the offer to play on with a tournament left mid-way (the home screen shows it),
// with its table, the games still to play and the buttons resumeTournament, abandonTournament
// and closeOffer (later).
class TournamentPopup : public ui::IPopup {
public:
    TournamentPopup() : IPopup(ui::PopupState::TournamentPopup) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    void OnHide() override;
    // Between games the countdown runs on by itself; on the offer Escape means later.
    void OnBack() override;
    engine::GameObject* FirstFocus() const override;

    // Wired by the builder: the series it shows and the calls of its buttons.
    void SetTournament(Tournament* t) { tournament_ = t; }

    // Every row: the seat's head, totals to 0.
    void UpdateHeadAndScore();
    // Adds a game's score list (seat order) to the rows.
    void UpdateRank(const std::vector<int>& scores);
    // Shows the totals the tournament holds (a resumed one).
    void Restore();
    // Opens the popup as the offer to play on with the saved tournament.
    void ShowOffer();
    bool IsOffer() const { return offer_; }

    std::array<TournamentRank*, core::SEAT_COUNT> tournamentRanks{};
    float timeWaitShowEnd = 2.0f;
    // Its subscriptions to the popup layer's tournament events.
    std::vector<engine::ScopedConnection> subscriptions;

private:
    engine::Routine ShowEndPop();
    void Refresh();
    void SetStrip(const std::vector<TournamentStop>& series, bool tank, int played, int next);
    void ResumeClicked();
    void AbandonClicked();
    void Later();

    Tournament* tournament_ = nullptr;
    bool offer_ = false;
    bool leaving_ = false;
    std::array<engine::Text*, 2> titles_{};
    std::array<engine::Text*, 2> captions_{};
    struct StripTile {
        engine::GameObject* tile = nullptr;
        engine::Image* icon = nullptr;
        engine::Image* frame = nullptr;
        engine::Image* check = nullptr;
        engine::Text* order = nullptr;
    };
    std::vector<StripTile> strip_;
    engine::GameObject* stripGroup_ = nullptr;
    engine::GameObject* offerButtons_ = nullptr;
    engine::Button* resume_ = nullptr;
    engine::GameObject* centre_ = nullptr;
};

}  // namespace tournament
