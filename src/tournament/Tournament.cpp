/*
 * Runs a series of mini-games, adds up the seats' scores and keeps a record so that a series left
 * midway can be resumed. Play draws the stops, UpdateStack or UpdateTankStack stores them as a
 * stack, and SetUp resets the state and saves. NextGame then saves, pops a stop and starts it, and
 * UpdateScore takes in the result, until an empty stack ends the series and sets the bonus.
 * series_ holds the stops in playing order, while games and tankId hold the remaining ones
 * reversed, with the next at the back.
 */
#include "tournament/Tournament.h"

#include <algorithm>

#include "core/GameController.h"
#include "core/GamePlayController.h"
#include "core/ResumeFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/MiniGameDescriptor.h"
#include "ui/IScreen.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"

namespace tournament {

namespace {

// Random and tank series draw this many stops independently, so the same one can come up twice.
constexpr int SERIES_DRAWS = 3;

// Modes and games are stored by name, but people as the enum's number, so renumbering that enum
// would change the meaning of old records. FromJson has to accept whatever is written here.
nlohmann::json ToJson(const SavedTournament& s) {
    nlohmann::json series = nlohmann::json::array();
    for (const TournamentStop& stop : s.series)
        series.push_back({{"game", core::GameStateName(stop.game)}, {"map", stop.map}});
    return {{"mode", TournamentModeName(s.mode)},
            {"people", static_cast<int>(s.people)},
            {"series", series},
            {"played", s.played},
            {"playerScores", s.playerScores},
            {"lastScores", s.lastScores}};
}

// The record as saved, or nothing when a field is missing or out of range.
std::optional<SavedTournament> FromJson(const nlohmann::json& j) {
    SavedTournament s;
    // The key is tested first, because operator[] on a const json object requires the key to
    // exist.
    auto isInt = [&j](const char* k) { return j.contains(k) && j[k].is_number_integer(); };
    if (!j.contains("mode") || !j["mode"].is_string() ||
        !TournamentModeFromName(j["mode"].get<std::string>(), s.mode))
        return std::nullopt;
    if (!isInt("people") || !isInt("played") || !j.contains("series") || !j["series"].is_array())
        return std::nullopt;
    const int people = j["people"].get<int>();
    // The enum value is zero-based, so with four seats 0 to 3 pass. The check comes before the
    // cast.
    if (people < 0 || people >= core::SEAT_COUNT) return std::nullopt;
    s.people = static_cast<core::TypeNumberPlayer>(people);
    for (const nlohmann::json& e : j["series"]) {
        TournamentStop stop;
        if (!e.is_object() || !e.contains("game") || !e["game"].is_string() || !e.contains("map") ||
            !e["map"].is_number_integer() ||
            !core::GameStateFromName(e["game"].get<std::string>(), stop.game))
            return std::nullopt;
        stop.map = e["map"].get<int>();
        if (stop.map < 0) return std::nullopt;
        s.series.push_back(stop);
    }
    s.played = j["played"].get<int>();
    // played may equal the series length, meaning no stop is left; anything beyond would index
    // past the end.
    if (s.played < 0 || s.played > static_cast<int>(s.series.size())) return std::nullopt;
    if (!j.contains("playerScores") || !j["playerScores"].is_array() ||
        j["playerScores"].size() != core::SEAT_COUNT)
        return std::nullopt;
    for (std::size_t i = 0; i < core::SEAT_COUNT; ++i) {
        if (!j["playerScores"][i].is_number_integer()) return std::nullopt;
        s.playerScores[i] = j["playerScores"][i].get<int>();
    }
    // Last scores are optional, being empty until a game has reported. A missing or misshapen list
    // does not reject the record, and a non-integer entry becomes 0.
    if (j.contains("lastScores") && j["lastScores"].is_array() && j["lastScores"].size() == core::SEAT_COUNT)
        for (const nlohmann::json& v : j["lastScores"])
            s.lastScores.push_back(v.is_number_integer() ? v.get<int>() : 0);
    return s;
}

// Whether this build can play the stop.
bool Playable(const TournamentStop& stop) {
    const core::GameController* gc = core::GameController::Ins;
    if (!gc || !gc->gamePlayController || !gc->gamePlayController->Get(stop.game)) return false;
    const framework::MiniGameDescriptor* d = framework::MiniGames::Find(stop.game);
    // Tank stops use the arena count, which can differ from the number of playable maps. The lower
    // limit of 1 below means map 0 passes for every registered game, even one reporting no maps.
    const int maps =
        stop.game == core::GameState::Alive ? Tournament::TankArenaCount() : (d ? d->playableMaps() : 1);
    return stop.map < std::max(1, maps);
}

}  // namespace

// A value outside the name table falls back to "Random", so the result is always usable as text.
std::string TournamentModeName(TournamentMode mode) {
    const int i = static_cast<int>(mode);
    return i >= 0 && i < static_cast<int>(TOURNAMENT_MODE_NAMES.size())
               ? std::string(TOURNAMENT_MODE_NAMES[static_cast<std::size_t>(i)])
               : std::string("Random");
}

// Leaves out untouched when the name is unknown; callers have to check the result.
bool TournamentModeFromName(std::string_view name, TournamentMode& out) {
    for (std::size_t i = 0; i < TOURNAMENT_MODE_NAMES.size(); ++i)
        if (TOURNAMENT_MODE_NAMES[i] == name) {
            out = static_cast<TournamentMode>(i);
            return true;
        }
    return false;
}

// Without storage file_ stays null, and saving, loading and clearing all do nothing.
Tournament::Tournament(core::EncryptHelper* storage) {
    if (storage) file_ = std::make_unique<core::ResumeFile>(*storage, std::string(SAVE_NAME));
}

// Clears the controller's pointer only if it still refers to this object, so another tournament
// registered since then is kept.
Tournament::~Tournament() {
    if (core::GameController* gc = core::GameController::Ins; gc && gc->tournament == this)
        gc->tournament = nullptr;
}

// Saved also deletes a record it finds unplayable, and Playable says no without a GameController.
// The controller and its games must therefore be set up before this runs.
void Tournament::Awake() { hasSaved_ = Saved().has_value(); }

void Tournament::Update() {
    const ui::UI* ui = ui::UI::Ins;
    if (!ui || !ui->screen || !ui->popup) return;
    const ui::IScreen* shown = ui->screen->activeScreen;
    const bool home = shown && shown->state == ui::ScreenState::Home && shown->gameObject().activeSelf();
    // Arms the offer only when the home screen goes from hidden to shown, not on each frame it
    // stays there. Leaving home disarms it.
    if (home && !homeWasShown_) offerPending_ = true;
    homeWasShown_ = home;
    if (!home) offerPending_ = false;
    // After the daily reward, the medal or any other popup the home screen opened.
    if (offerPending_ && hasSaved_ && offer && !ui->popup->IsOpen()) {
        // Cleared before the call, so each showing of the home screen makes the offer at most
        // once.
        offerPending_ = false;
        offer();
    }
}

std::vector<core::GameState> Tournament::RegisteredGames() {
    std::vector<core::GameState> out;
    const core::GameController* gc = core::GameController::Ins;
    if (!gc || !gc->gamePlayController) return out;
    for (int g = 0; g < core::GAME_COUNT; ++g)
        if (gc->gamePlayController->Get(static_cast<core::GameState>(g)))
            out.push_back(static_cast<core::GameState>(g));
    return out;
}

bool Tournament::HasTankBattle() {
    const core::GameController* gc = core::GameController::Ins;
    return gc && gc->gamePlayController && gc->gamePlayController->Get(core::GameState::Alive);
}

// Gives 0 when the tank game is not registered and 1 when it has no descriptor. Otherwise a
// positive battleMaps takes precedence over the playable map count.
int Tournament::TankArenaCount() {
    if (!HasTankBattle()) return 0;
    const framework::MiniGameDescriptor* d = framework::MiniGames::Find(core::GameState::Alive);
    if (!d) return 1;
    return d->battleMaps > 0 ? d->battleMaps : d->playableMaps();
}

void Tournament::RaiseHeadAndScore() {
    if (ui::UI::Ins && ui::UI::Ins->popup) ui::UI::Ins->popup->ExcuteOnUpdateTournamentHeadAndScore();
}

// The caller must have set tournamentMode and filled the matching stack already, because the Save
// at the end reads the remaining stops from there. A bonus not yet taken is dropped.
void Tournament::SetUp(std::vector<TournamentStop> series) {
    playerScores = {0, 0, 0, 0};
    series_ = std::move(series);
    played_ = 0;
    started_ = 0;
    lastScores_.clear();
    running_ = true;
    awaitingResult_ = false;
    bonusPending_ = 0;
    if (const core::GameController* gc = core::GameController::Ins) people_ = gc->typeNumberPlayer;
    // A new tournament replaces one left mid-way.
    Save();
}

// The list comes in playing order and is reversed for the stack: A, B, C is stored as C, B, A, so
// pop_back yields A first.
void Tournament::UpdateStack(const std::vector<core::GameState>& list) {
    std::vector<core::GameState> copy = list;
    std::reverse(copy.begin(), copy.end());
    games = std::move(copy);
    std::vector<TournamentStop> series;
    for (core::GameState g : list) series.push_back({g, 0});
    SetUp(std::move(series));
    RaiseHeadAndScore();
}

void Tournament::UpdateTankStack(std::vector<int> list) {
    // Built before the reversal, since series_ keeps playing order.
    std::vector<TournamentStop> series;
    for (int id : list) series.push_back({core::GameState::Alive, id});
    std::reverse(list.begin(), list.end());
    tankId = std::move(list);
    SetUp(std::move(series));
    RaiseHeadAndScore();
}

// Walks the stack from the back, which turns it into playing order again. The mode decides which
// stack counts.
std::vector<TournamentStop> Tournament::StopsLeft() const {
    std::vector<TournamentStop> out;
    if (tournamentMode == TournamentMode::TankBattle)
        for (auto it = tankId.rbegin(); it != tankId.rend(); ++it)
            out.push_back({core::GameState::Alive, *it});
    else
        for (auto it = games.rbegin(); it != games.rend(); ++it) out.push_back({*it, 0});
    return out;
}

void Tournament::Save() {
    if (!file_) return;
    SavedTournament s;
    s.mode = tournamentMode;
    s.people = people_;
    s.series = series_;
    s.played = played_;
    // The series as it stands: the stops finished, then what the stacks still hold.
    const std::vector<TournamentStop> left = StopsLeft();
    // With one of three stops played, this keeps the first and the next line appends the two still
    // on the stack.
    s.series.resize(static_cast<std::size_t>(std::min<int>(played_, static_cast<int>(s.series.size()))));
    s.series.insert(s.series.end(), left.begin(), left.end());
    s.playerScores = playerScores;
    s.lastScores = lastScores_;
    // The flag is raised only after a successful write.
    if (file_->Save(ToJson(s))) hasSaved_ = true;
}

// Starts the next stop, or ends the series when the mode's stack is empty.
void Tournament::NextGame() {
    core::GameController* gc = core::GameController::Ins;
    const bool tank = tournamentMode == TournamentMode::TankBattle;
    if (tank ? tankId.empty() : games.empty()) {
        // Nothing left: the record goes before the bonus is paid, so a crash in between can lose
        // the bonus but never pay it twice.
        if (file_ && file_->Clear()) hasSaved_ = false;
        // Only a running series earns a bonus; running_ drops right after, so calling again at the
        // end cannot grant another. The amount is set before showVictory, so the callback can
        // already take it.
        bonusPending_ = running_ ? Bonus(tournamentMode) : 0;
        running_ = false;
        awaitingResult_ = false;
        if (showVictory) showVictory();
        return;
    }
    // The last game's coins are paid by now: this is the point a resume plays on from.
    if (running_) Save();
    // The save above happened before the pop, so the record still lists this game as unplayed and
    // a resume after quitting midway starts it again.
    awaitingResult_ = true;
    ++started_;
    if (tank) {
        const int id = tankId.back();
        tankId.pop_back();
        if (gc) gc->PlayGame(core::GameState::Alive, id);
        return;
    }
    const core::GameState g = games.back();
    games.pop_back();
    if (gc) gc->PlayGame(g, 0);
}

void Tournament::UpdateScore(const std::vector<int>& list) {
    // Too few scores would be read past the end below, so the whole report is refused and the stop
    // is not counted.
    if (list.size() < core::SEAT_COUNT) {
        engine::Log::Warning("A tournament game reported {} scores instead of four; the table is unchanged",
                             list.size());
        return;
    }
    for (std::size_t i = 0; i < core::SEAT_COUNT; ++i) playerScores[i] += list[i];
    lastScores_.assign(list.begin(), list.begin() + core::SEAT_COUNT);
    // One started game advances played_ once, even if a second report follows. The new count
    // reaches the file at the next NextGame.
    if (awaitingResult_) {
        awaitingResult_ = false;
        played_ = std::min(played_ + 1, static_cast<int>(series_.size()));
    }
    // The table (often already showing: the result comes just after the win) reads the series
    // as it now stands.
    if (ui::UI::Ins && ui::UI::Ins->popup) ui::UI::Ins->popup->ExcuteOnUpdateTournamentRank(list);
}

void Tournament::Play() {
    const std::vector<core::GameState> registered = RegisteredGames();
    engine::Random& random = scene().random();
    switch (tournamentMode) {
        case TournamentMode::Random: {
            if (registered.empty()) return;
            std::vector<core::GameState> list;
            // Range's upper bound is used as exclusive here, so the draw is a valid index.
            for (int i = 0; i < SERIES_DRAWS; ++i)
                list.push_back(registered[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(registered.size())))]);
            UpdateStack(list);
            return;
        }
        case TournamentMode::Championship: {
            // Five different games, as the picker asks for (all of them when fewer are built).
            std::vector<core::GameState> pool = registered, list;
            // Each pick is removed from the pool, so no game repeats. With three registered games
            // the series is those three in random order.
            while (!pool.empty() && static_cast<int>(list.size()) < CHAMPIONSHIP_GAMES) {
                const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
                list.push_back(pool[k]);
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
            }
            if (!list.empty()) UpdateStack(list);
            return;
        }
        case TournamentMode::TankBattle: {
            const int arenas = TankArenaCount();
            if (arenas <= 0) return;
            std::vector<int> list;
            for (int i = 0; i < SERIES_DRAWS; ++i) list.push_back(random.Range(0, arenas));
            UpdateTankStack(list);
            return;
        }
    }
}

std::vector<int> Tournament::Ranking() const {
    return core::GameController::Rank(std::vector<int>(playerScores.begin(), playerScores.end()));
}

int Tournament::Bonus(TournamentMode mode) {
    // Tank battles share the bonus of the random mode.
    return mode == TournamentMode::Championship ? CHAMPIONSHIP_BONUS : RANDOM_BONUS;
}

// Hands the bonus out once: the exchange leaves 0 for the next caller.
int Tournament::TakeBonus() { return std::exchange(bonusPending_, 0); }

// Loads and checks the record, keeping hasSaved_ in step. A record that is malformed or cannot be
// played on is deleted, so this is more than a query.
std::optional<SavedTournament> Tournament::Saved() {
    if (!file_) return std::nullopt;
    const std::optional<nlohmann::json> record = file_->Load();
    if (!record) {
        hasSaved_ = false;
        return std::nullopt;
    }
    std::optional<SavedTournament> s = FromJson(*record);
    bool playable = s.has_value();
    // Only the stops still to come are checked; one already finished may be missing from this
    // build.
    if (s)
        for (int i = s->played; i < static_cast<int>(s->series.size()); ++i)
            playable = playable && Playable(s->series[static_cast<std::size_t>(i)]);
    if (!playable) {
        engine::Log::Warning("The tournament left mid-way cannot be played on in this build; it was removed");
        file_->Clear();
        hasSaved_ = false;
        return std::nullopt;
    }
    hasSaved_ = true;
    return s;
}

bool Tournament::Resume() {
    std::optional<SavedTournament> s = Saved();
    if (!s) return false;
    core::GameController* gc = core::GameController::Ins;
    // The controller gets its mode and player count before NextGame starts a game at the end.
    if (gc) {
        gc->playMode = core::PlayMode::Tournament;
        gc->typeNumberPlayer = s->people;
    }
    tournamentMode = s->mode;
    people_ = s->people;
    series_ = s->series;
    played_ = s->played;
    started_ = s->played;
    playerScores = s->playerScores;
    lastScores_ = s->lastScores;
    running_ = true;
    awaitingResult_ = false;
    bonusPending_ = 0;
    games.clear();
    tankId.clear();
    // Pushed from last to first: with three stops and one played, stop 2 goes in and then stop 1,
    // which ends at the back and is played next.
    for (int i = static_cast<int>(series_.size()) - 1; i >= played_; --i) {
        const TournamentStop& stop = series_[static_cast<std::size_t>(i)];
        if (tournamentMode == TournamentMode::TankBattle) tankId.push_back(stop.map);
        else games.push_back(stop.game);
    }
    // Scores are restored by now, so the listeners read the right totals. The table is restored
    // before NextGame, which starts a game or ends the series.
    RaiseHeadAndScore();
    if (restoreTable) restoreTable();
    NextGame();
    return true;
}

// Removes only the saved record; the series in memory is untouched. If the removal fails, the flag
// stays set.
void Tournament::Abandon() {
    if (file_ && file_->Clear()) hasSaved_ = false;
}

}  // namespace tournament
