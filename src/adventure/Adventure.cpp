/*
 * Runs a four-pawn board game as a chain of timed steps. A chest is placed, dice fix the seat
 * order, pawns roll and walk in turn, and after the fourth turn a mini-game is played whose
 * ranking becomes the next order. A finished turn leads back to ActiveNextPlayer, which saves
 * progress and picks the next pawn, until someone holds enough cups and Win ends it. moveOpen_
 * marks the span between a roll and the end of that move, and item use, cancelling and the
 * computer's item logic depend on it. Most waits sit on named routine handles so that a restart
 * can stop them.
 */
#include "adventure/Adventure.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <numeric>

#include "adventure/AdventureBox.h"
#include "adventure/AdventureCamera.h"
#include "adventure/AdventureChooseWisely.h"
#include "adventure/AdventureItems.h"
#include "adventure/AdventurePathFollow.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/AdventureSave.h"
#include "adventure/BoardLinks.h"
#include "adventure/DicePopup.h"
#include "adventure/HeldWeapon.h"
#include "adventure/UIAdventure.h"
#include "core/Configs.h"
#include "core/EncryptHelper.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "core/ResumeFile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/storage/DataFolder.h"
#include "framework/MiniGameDescriptor.h"
#include "framework/MoveController.h"
#include "framework/Poolers.h"
#include "presentation/AudioManager.h"
#include "ui/QuickGameEnd.h"
#include "ui/UI.h"
#include "ui/UIPopup.h"
#include "ui/UIScreen.h"
#include "ui/UiArt.h"

namespace adventure {

// Falls back to the default tuning while no Configs object exists, so callers can read values
// without a null check.
const core::Configs& BoardTuning() {
    const core::Configs* c = core::Configs::Ins();
    return c ? *c : core::Configs::Defaults();
}

void PlayBoardSound(presentation::SoundType s) {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(s);
}

// Null without a game controller; otherwise the board that Awake stored there.
Adventure* CurrentBoard() {
    core::GameController* gc = core::GameController::Ins;
    return gc ? gc->adventure : nullptr;
}

namespace {
ui::UI* Ui() { return ui::UI::Ins; }
}  // namespace

// Walks the states below GAME_COUNT in enum order and leaves out Alive and CaptureFlag. Shuffle
// starts from this list, so a freshly shuffled round plan holds neither.
std::vector<core::GameState> Adventure::BetweenRoundGames() {
    std::vector<core::GameState> list;
    for (int g = 0; g < core::GAME_COUNT; ++g) {
        const auto state = core::GameState(g);
        if (state == core::GameState::Alive || state == core::GameState::CaptureFlag) continue;
        list.push_back(state);
    }
    return list;
}

Adventure::Adventure() = default;
Adventure::~Adventure() = default;

void Adventure::Awake() {
    if (core::GameController* gc = core::GameController::Ins) gc->adventure = this;
}

// Called when the bomber's explosion is over, through the callback BombPlane sets. The view
// returns to the pawn in any case, but it walks on only if its move is still open and it has not
// died since the roll. A pawn that died stays Idle, which is what FixedUpdate waits for before it
// passes the turn.
void Adventure::OnExplode() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (adventureCamera && p) adventureCamera->Follow(&p->transform());
    if (!p || !moveOpen_ || p->deaths != deathsAtMove_) return;
    p->SetState(AdventurePlayerState::Normal);
}

// Keeps currentMap inside the board list: with three boards, 5 becomes 2. With no boards it
// returns 0, which is no valid index then, so callers that read board data check mapsData first.
int Adventure::MapIndex() const {
    if (mapsData.empty()) return 0;
    return std::clamp(currentMap, 0, static_cast<int>(mapsData.size()) - 1);
}

bool Adventure::IsShown() const { return board && board->activeInHierarchy(); }

int Adventure::CurrentSeat() const { return currentAdventurePlayer ? currentAdventurePlayer->seat() : -1; }

const char* Adventure::Phase() const {
    switch (phase_) {
        case Phase_::Chest: return "chest";
        case Phase_::OrderDice: return "orderDice";
        case Phase_::Turn: return "turn";
        case Phase_::MiniGame: return "miniGame";
        case Phase_::Won: return "won";
        default: return "idle";
    }
}

// Both arguments are taken by value because the routine outlives the call that started it; a
// reference could dangle by the time the wait ends.
engine::Routine Adventure::IAfter(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSeconds(seconds);
    if (fn) fn();
}

// All callers share the handle iWait, so a new wait replaces the pending one, whose callback then
// does not run.
void Adventure::WaitTime(float time, std::function<void()> callBack) {
    StopRoutine(iWait);
    iWait = StartRoutine(IAfter(time, std::move(callBack)));
}

bool Adventure::HasPopup(int popupState) const {
    return Ui() && Ui()->popup && Ui()->popup->GetPopup(ui::PopupState(popupState));
}

// Starts or restarts the board. An index picks a board, draws a new mini-game list and deletes the
// saved adventure; -1 keeps the board, the list and the saved record. Resume relies on the -1
// form, because it has filled in the map and the list before calling.
void Adventure::OnShow(int index) {
    if (mapsData.empty()) return;
    if (board) board->SetActive(true);
    if (auto* audio = presentation::AudioManager::Ins) audio->PlayMusic(presentation::MusicType::BGIsland);
    if (Ui()) Ui()->ads.HideBanner();
    isAllowViewMap = false;
    currentAdventurePlayer = nullptr;
    currentPlayer = -1;
    winner_ = -1;
    phase_ = Phase_::Idle;
    // A restart drops what the last adventure still had pending (a chest being placed for the
    // new one stays).
    StopTurnRoutines();
    moveOpen_ = false;
    if (items) items->Reset();
    for (AdventureBox* s : swords) s->RefreshSword();
    if (index != -1) {
        currentMap = std::clamp(index, 0, static_cast<int>(mapsData.size()) - 1);
        Shuffle();
        // A new adventure takes the place of one left mid-way.
        Abandon();
    }
    Play();
}

// Builds the pawns from scratch. The old ones are switched off and dropped from the list before
// new ones are taken from the pool, so their keys, cups and positions do not carry over;
// ApplySaved has to run after this.
void Adventure::Play() {
    if (auto* pool = framework::Poolers::Ins) pool->ClearAll();
    for (AdventurePlayer* p : players) p->gameObject().SetActive(false);
    players.clear();
    if (Ui() && Ui()->screen) Ui()->screen->SetActiveState(ui::ScreenState::AdventureScreen, false);
    for (std::size_t m = 0; m < maps.size(); ++m) maps[m]->SetActive(static_cast<int>(m) == MapIndex());
    HideChest();
    FrameCamera();
    // This is a seat index, not a head count: a highest person seat of 1 makes seats 0 and 1
    // people and seats 2 and 3 computers.
    const int people = HighestPersonSeat();
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = Map().pos[static_cast<std::size_t>(i)];
        framework::PoolItem* item =
            player && framework::Poolers::Ins
                ? framework::Poolers::Ins->GetAdventureObject(*player, glm::vec3(at, 0.0f), 0.0f)
                : nullptr;
        auto* pawn = item ? dynamic_cast<AdventurePlayer*>(item) : nullptr;
        // A pool that is absent or hands out another kind of object leaves the list shorter than
        // four. SaveProgress refuses to save in that case.
        if (!pawn) continue;
        pawn->gameObject().SetParent(board, true);
        pawn->OnShow(this, i <= people, i);
        pawn->UpdatePlayer(i);
        players.push_back(pawn);
    }
    if (uIAdventure) uIAdventure->UpdateSeatLooks();
    // A vector of derived pointers does not convert to a vector of base pointers, so the move
    // controller gets a copy.
    std::vector<framework::PlayerBase*> bases(players.begin(), players.end());
    if (auto* mc = framework::MoveController::Ins) mc->UpdateDiction(bases);
    if (Ui()) Ui()->SetUpControl(true);
    if (core::GameController* g = core::GameController::Ins) g->isPlayLocked = false;
}

void Adventure::FrameCamera() {
    if (!camera) return;
    if (adventureCamera) {
        // The board's outline limits the view; a new board starts close up on its middle.
        const engine::GameObject* m = Map().map;
        const glm::vec2 mid = m ? m->transform().position() : glm::vec2(0.0f);
        adventureCamera->ChangeLock(true);
        adventureCamera->Follow(nullptr);
        // The bounds are the middle plus and minus half the size: a 20 by 12 board centred on (0,
        // 0) gives (-10, -6) to (10, 6). The pawn followed before is let go above, so it cannot
        // pull the view off the new middle.
        adventureCamera->SetBounds(mid - Map().size * 0.5f, mid + Map().size * 0.5f);
        adventureCamera->transform().SetPosition(mid);
        adventureCamera->Snap();
        return;
    }
    // Without the board's camera behaviour: the whole board in view, whatever the screen's shape.
    const glm::vec2 size = Map().size;
    // The floor of 0.1 keeps the division below finite when the camera reports an aspect of zero.
    const float aspect = std::max(camera->aspect(), 0.1f);
    // The orthographic size is half the visible height, and half the visible width is that times
    // the aspect. A 20 by 10 board at aspect 1.6 needs 5 for its height and 10 / 1.6 = 6.25 for
    // its width, so 6.25 is taken and both fit.
    camera->orthographicSize = std::max(size.y * 0.5f, size.x * 0.5f / aspect);
    camera->transform().SetLocalPosition({0.0f, 0.0f});
}

// Refills the list from scratch before mixing it, so the new list holds every between-round game
// once, and starts at its first entry.
void Adventure::Shuffle() {
    gameStates = BetweenRoundGames();
    engine::Random& random = scene().random();
    // A fresh random key per entry, then the order of the keys: a uniform shuffle.
    std::vector<std::pair<float, core::GameState>> keyed;
    for (core::GameState g : gameStates) keyed.emplace_back(random.Range(0.0f, 1.0f), g);
    // Compares the random keys alone; a plain pair comparison would fall back on the game's number
    // when two keys are equal.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) gameStates[i] = keyed[i].second;
    currentMiniGame = 0;
}

// Stepping past either end draws a new order and starts at entry 0. In a list of eight, asking for
// index 8 after 7 therefore begins a fresh list.
void Adventure::SetCurrentMiniGame(int value) {
    if (value >= static_cast<int>(gameStates.size()) || value < 0) {
        Shuffle();
        return;
    }
    currentMiniGame = value;
}

// Gives a game even before the list is filled (GhostAttack) and clamps the index, so a caller
// needs no range check.
core::GameState Adventure::CurrentGame() const {
    if (gameStates.empty()) return core::GameState::GhostAttack;
    return gameStates[static_cast<std::size_t>(
        std::clamp(currentMiniGame, 0, static_cast<int>(gameStates.size()) - 1))];
}

// Hides the other chests first, so that at most one is on show. indexCup is stored even when it is
// out of range, so its readers have to check it before they index cups.
void Adventure::ShowChestOn(int index) {
    HideChest();
    indexCup = index;
    if (index >= 0 && index < static_cast<int>(cups.size()))
        cups[static_cast<std::size_t>(index)]->ShowChest();
}

void Adventure::HideChest() {
    for (AdventureBox* c : cups) c->HideChest();
}

// Picks a cup box at random and shows the chest there in stages: the view gets one second to
// travel to the box, then the chest appears and stays in view for two seconds before the game goes
// on.
engine::Routine Adventure::IRandomChest(std::function<void()> callback) {
    phase_ = Phase_::Chest;
    // Board 0's cup boxes come first in the list; every other board uses the rest.
    const int firstOfBoard = MapIndex() == 0 ? 0 : static_cast<int>(mapsData.front().cups.size());
    const int count = static_cast<int>(Map().cups.size());
    if (count == 0) co_return;
    indexCup = firstOfBoard + scene().random().Range(0, count);
    for (AdventureBox* c : cups) c->HideChest();
    if (adventureCamera && indexCup < static_cast<int>(cups.size()))
        adventureCamera->Follow(&cups[static_cast<std::size_t>(indexCup)]->transform());
    co_await engine::WaitForSeconds(1.0f);
    ShowChestOn(indexCup);
    co_await engine::WaitForSeconds(2.0f);
    // The first chest of an adventure comes without a callback and leads to the dice for the turn
    // order. BuyCup and Resume pass one that goes straight on with the turns, since an order
    // exists by then.
    if (callback) callback();
    else ShowDicePopup();
}

// The handle is not kept, so StopTurnRoutines leaves a running placement alone; StopAllRoutines in
// HideAllMap does end it.
void Adventure::RandomChest(std::function<void()> callback) {
    StartRoutine(IRandomChest(std::move(callback)));
}

void Adventure::ShowDicePopup() {
    phase_ = Phase_::OrderDice;
    if (Ui() && Ui()->popup) Ui()->popup->OnShow(ui::PopupState::DicePopup, false);
}

// Turns the four dice into a turn order, highest first. The stable sort gives a tie to the lower
// seat and a missing value counts as 0: dice {3, 6, 3, 5} give the order 1, 3, 0, 2.
void Adventure::UpdateDiceValues(const std::vector<int>& values, bool /*isFirst*/) {
    if (Ui() && Ui()->popup) Ui()->popup->InActiveState(true, {});
    std::vector<int> order(4);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int va = a < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(a)] : 0;
        const int vb = b < static_cast<int>(values.size()) ? values[static_cast<std::size_t>(b)] : 0;
        return va > vb;
    });
    listSorted = order;
    // One before the first position, because ActiveNextPlayer adds one before it looks up the
    // seat.
    currentPlayer = -1;
    ActiveNextPlayer();
}

// Ends the current turn and starts the next after a pause. The move is closed at once, so during
// the pause no item can be used and FixedUpdate cannot end the same turn again.
// currentAdventurePlayer still names the old pawn until the pause is over.
void Adventure::ActiveNextPlayer() {
    moveOpen_ = false;
    if (items) items->HideTarget();
    // Cleared before the map view closes because ExitViewMap reads it: were it still true, a pawn
    // stopped by the map view would be set walking again after its turn.
    isAllowViewMap = false;
    // The turn is over: the map view (if still on) closes and the view follows the board again.
    if (uIAdventure) uIAdventure->SetIsViewMap(false);
    isAllowUseItem = true;
    phase_ = Phase_::Turn;
    // One pending end of turn at a time: a second call restarts the pause.
    StopRoutine(nextCt_);
    nextCt_ = StartRoutine(IAfter(TURN_PAUSE, [this] {
        // Between two turns: the point a resume plays on from.
        SaveProgress(currentPlayer + 1);
        ++currentPlayer;
        if (uIAdventure) uIAdventure->InActiveInfoPlayer();
        if (currentPlayer > 3) {
            // Everyone has moved: the next mini-game of the list (a game this build lacks is
            // passed over, never played as something else).
            int tries = static_cast<int>(gameStates.size()) * 2 + 2;
            do SetCurrentMiniGame(currentMiniGame + 1);
            while (--tries > 0 && !framework::MiniGames::Find(CurrentGame()));
            currentAdventurePlayer = nullptr;
            currentPlayer = -1;
            phase_ = Phase_::MiniGame;
            if (tries <= 0) {
                // Not one of the mini-games is in this build: the next round begins at once.
                bonusCt_ = StartRoutine(IAfter(0.0f, [this] { ActiveNextPlayer(); }));
                return;
            }
            if (Ui() && Ui()->screen)
                Ui()->screen->SetActiveState(ui::ScreenState::AdventureMiniGameNotification, false);
            // ShowAgain switches the board back on when the mini-game's ranking comes in.
            if (board) board->SetActive(false);
            return;
        }
        // currentPlayer is a place in the order, not a seat. With the order 1, 3, 0, 2, position 2
        // is the turn of seat 0.
        const int seat = listSorted[static_cast<std::size_t>(currentPlayer)];
        currentAdventurePlayer =
            seat < static_cast<int>(players.size()) ? players[static_cast<std::size_t>(seat)] : nullptr;
        if (adventureCamera && currentAdventurePlayer)
            adventureCamera->Follow(&currentAdventurePlayer->transform());
        // A second pause lets the view reach the pawn before the dice appear. The roll comes back
        // through UpdateDiceValueOfCurrentPlayer. The wait sits on iWait, so a restart or a win
        // stops the dice from opening late.
        WaitTime(TURN_PAUSE, [seat] {
            if (Ui() && Ui()->popup) Ui()->popup->ShowDiceCenter(seat);
        });
    }));
}

void Adventure::StopTurnRoutines() {
    for (engine::RoutineHandle* h : {&nextCt_, &bonusCt_, &buyCt_, &winCt_, &iWait}) StopRoutine(*h);
}

// Takes the roll and opens the pawn's move: from here until moveOpen_ is cleared the pawn walks,
// may use one item and may look at the map. The dice popup is closed even when there is no current
// pawn to give the value to.
void Adventure::UpdateDiceValueOfCurrentPlayer(int value) {
    if (Ui() && Ui()->popup) Ui()->popup->InActiveState(true, {});
    if (!currentAdventurePlayer) return;
    currentAdventurePlayer->SetMaxDiceValue(value);
    currentAdventurePlayer->ActivePlayer(value);
    isAllowViewMap = true;
    moveOpen_ = true;
    // Remembers the death count as it stands, so a fall during this move shows up as a difference.
    // A pawn with 2 earlier deaths stores 2, and a count of 3 then tells FixedUpdate that the move
    // is lost.
    deathsAtMove_ = currentAdventurePlayer->deaths;
    if (items) items->ResetComputer();
}

// Brings the board back after a mini-game; list holds the seats in placing order, best first. The
// pawns are the ones from before the mini-game, not new ones as in Play, so their keys, cups and
// items carry over.
void Adventure::ShowAgain(const std::vector<int>& list) {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlayMusic(presentation::MusicType::BGIsland);
    if (auto* pool = framework::Poolers::Ins) pool->ClearAll();
    if (board) board->SetActive(true);
    if (items) items->Reset();
    if (Ui() && Ui()->screen) Ui()->screen->SetActiveState(ui::ScreenState::AdventureScreen, false);
    // A ranking that is not a turn order (wrong length, repeats) leaves the order as it was.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    // Comparing a sorted copy checks length, range and repeats at once: {2, 0, 3, 1} sorts to {0,
    // 1, 2, 3} and is accepted, {1, 1, 0, 2} does not and is ignored.
    if (sorted == std::vector<int>{0, 1, 2, 3}) listSorted = list;
    for (std::size_t m = 0; m < maps.size(); ++m) maps[m]->SetActive(static_cast<int>(m) == MapIndex());
    for (AdventurePlayer* p : players) {
        p->gameObject().SetActive(true);
        p->UpdateInfo();
    }
    std::vector<framework::PlayerBase*> bases(players.begin(), players.end());
    if (auto* mc = framework::MoveController::Ins) mc->UpdateDiction(bases);
    if (Ui()) Ui()->SetUpControl(true);
    if (core::GameController* gc = core::GameController::Ins) gc->isPlayLocked = false;
    phase_ = Phase_::Turn;
    // The placing popup hands the bonus over when it is shown; without it the board pays the
    // placings itself after the same pause.
    if (!HasPopup(static_cast<int>(ui::PopupState::AdventurePopup))) {
        // Drawn before the pause and captured by value, so the amounts are settled whatever
        // happens while the pause runs.
        const std::vector<AdventureBonusData> bonus = PlacingBonus(listSorted);
        StopRoutine(bonusCt_);
        bonusCt_ = StartRoutine(IAfter(TURN_PAUSE, [this, bonus] {
            // This merely starts another pause, at whose end progress is saved. The bonus on the
            // next line is therefore paid before the save and is part of it.
            ActiveNextPlayer();
            UpdatePlayerDatas(bonus);
        }));
    }
}

// Maps a draw from 0 to 99 to an item through cumulative limits. The shares are 20 for Bomb and
// HealthRestore, 13 for ShortGun, 12 for Magnet, 5 for SwapPortal and 10 each for Shield,
// ToxicSmoke and Rocket. A draw of 66 passes the limit of 65 and gives SwapPortal. A changed limit
// also changes the share of the item after it.
framework::AdventureItemType Adventure::RateItem(int r) {
    using T = framework::AdventureItemType;
    if (r < 20) return T::Bomb;
    if (r < 40) return T::HealthRestore;
    if (r < 53) return T::ShortGun;
    if (r < 65) return T::Magnet;
    if (r < 70) return T::SwapPortal;
    if (r < 80) return T::Shield;
    if (r < 90) return T::ToxicSmoke;
    return T::Rocket;
}

// Entry k belongs to placing k, not to seat k. Placings beyond the tuned key list get 0 keys, and
// the first two placings also draw an item.
std::vector<AdventureBonusData> Adventure::PlacingBonus(const std::vector<int>& ranking) {
    const std::vector<int>& keys = BoardTuning().adventureNumberKeyCorresponse;
    std::vector<AdventureBonusData> bonus(ranking.size());
    for (std::size_t k = 0; k < ranking.size(); ++k) {
        bonus[k].numberKey = k < keys.size() ? keys[k] : 0;
        if (k <= 1) bonus[k].itemId = static_cast<int>(RateItem(scene().random().Range(0, 100)));
    }
    return bonus;
}

// Pays entry k to the seat at place k of listSorted, so the new ranking has to be stored there
// first. A negative item id means no item; the keys are still paid.
void Adventure::UpdatePlayerDatas(const std::vector<AdventureBonusData>& bonusDatas) {
    for (std::size_t k = 0; k < listSorted.size() && k < bonusDatas.size(); ++k) {
        const int seat = listSorted[k];
        if (seat < 0 || seat >= static_cast<int>(players.size())) continue;
        AdventurePlayer& p = *players[static_cast<std::size_t>(seat)];
        p.dataPlayer.numberKey += bonusDatas[k].numberKey;
        const int item = bonusDatas[k].itemId;
        if (k <= 1 && item >= 0 && item < static_cast<int>(p.dataPlayer.items.size()))
            ++p.dataPlayer.items[static_cast<std::size_t>(item)].numberItem;
        p.UpdateInfo();
    }
}

// Applies an amount of keys in one of two ways and then ends the turn. On an Attack box it becomes
// the charge of the land just claimed; otherwise the current pawn loses that many keys. It goes by
// currentBox, which must already be the box the pawn landed on.
void Adventure::UpdateKeyPlayer(int numberKey) {
    if (currentBox && currentBox->BoxType() == AdventureBoxType::Attack) {
        // Linked lands share one charge, so the loop follows referenceSword and sets it on each
        // box it meets. It stops at a null link or back at the start: A to B to A sets both once.
        // A chain that led into a ring without currentBox would not end.
        for (AdventureBox* b = currentBox;;) {
            b->numberKey = numberKey;
            b = b->referenceSword;
            if (!b || b == currentBox) break;
        }
    } else if (currentAdventurePlayer) {
        // Keys stop at zero: a pawn holding 2 that loses 5 is left with 0, while the panel still
        // shows the full loss of 5.
        currentAdventurePlayer->dataPlayer.numberKey =
            std::max(0, currentAdventurePlayer->dataPlayer.numberKey - numberKey);
        currentAdventurePlayer->UpdateInfo();
        if (uIAdventure)
            uIAdventure->ShowKey(currentAdventurePlayer->seat(), currentAdventurePlayer->transform(),
                                 -numberKey);
    }
    ActiveNextPlayer();
}

// Counterpart of UpdateKeyPlayer for health: on an Attack box it sets the health charge of the
// linked lands and leaves their key charge as it is, elsewhere it takes the health from the
// current pawn. Either way it ends the turn.
void Adventure::UpdateHealthPlayer(int health) {
    if (currentBox && currentBox->BoxType() == AdventureBoxType::Attack) {
        for (AdventureBox* b = currentBox;;) {
            b->numberHealth = health;
            b = b->referenceSword;
            if (!b || b == currentBox) break;
        }
    } else if (currentAdventurePlayer) {
        currentAdventurePlayer->UpdateHealth(-health);
        if (uIAdventure)
            uIAdventure->ShowHealth(currentAdventurePlayer->seat(), currentAdventurePlayer->transform(),
                                    -health);
    }
    ActiveNextPlayer();
}

// Starts the use of an item but does not take it from the pawn's stock. The type is remembered for
// ExcuteItem, which takes it once the use is confirmed, so a cancelled item costs nothing.
void Adventure::RequireItem(framework::AdventureItemType t) {
    AdventurePlayer* p = currentAdventurePlayer;
    // Only during the pawn's own move (after its step die, before its landing), once a turn.
    if (!p || p->State() != AdventurePlayerState::Normal || !isAllowUseItem || !moveOpen_) return;
    const auto j = static_cast<std::size_t>(t);
    if (j >= p->dataPlayer.items.size() || p->dataPlayer.items[j].numberItem <= 0) return;
    using T = framework::AdventureItemType;
    isAllowUseItem = false;
    // Aiming needs the close view on the pawn.
    if (uIAdventure) uIAdventure->SetIsViewMap(false);
    type = t;
    // These three act on a spot on the board, so a marker has to be placed first. The others start
    // from the pawn itself.
    if (t == T::Bomb || t == T::SwapPortal || t == T::ToxicSmoke) ActiveCamera();
    else ActivePlayer();
}

// Begins placing: the marker appears at the pawn, and the UsingItem state stops further item
// requests and makes CanCancelItem possible.
void Adventure::ActiveCamera() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!p) return;
    if (items) items->ShowTarget(*p);
    p->SetState(AdventurePlayerState::UsingItem);
    p->isTapped = false;
    if (uIAdventure) uIAdventure->ShowItemHelp(p->seat(), true);
}

void Adventure::ActivePlayer() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!p) return;
    using T = framework::AdventureItemType;
    // These three are held and aimed by the pawn, so their help is shown; HealthRestore and Shield
    // need no aiming.
    if (uIAdventure && (type == T::ShortGun || type == T::Magnet || type == T::Rocket))
        uIAdventure->ShowItemHelp(p->seat(), false);
    p->UseItem(type);
}

bool Adventure::PlacingItem() const { return items && items->TargetShown(); }

// Repeats the state checks of RequireItem and adds that the seat belongs to a person whose turn it
// is. RequireItem itself does not ask for a person.
bool Adventure::CanUseItem(int seat) const {
    const AdventurePlayer* p = currentAdventurePlayer;
    return p && p->seat() == seat && p->isPerson() && moveOpen_ && isAllowUseItem &&
           p->State() == AdventurePlayerState::Normal;
}

// Cancelling ends once something is in flight, because then items is busy and the effect can no
// longer be called back.
bool Adventure::CanCancelItem(int seat) const {
    const AdventurePlayer* p = currentAdventurePlayer;
    return p && p->seat() == seat && p->isPerson() && moveOpen_ &&
           p->State() == AdventurePlayerState::UsingItem && !(items && items->Busy());
}

// Undoes RequireItem and the aiming that followed. Since the stock was not touched, putting
// isAllowUseItem back lets the same pawn choose another item in this move.
void Adventure::CancelItem() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!p || !CanCancelItem(p->seat())) return;
    if (items) items->HideTarget();
    for (HeldWeapon* w : {p->shortGun, p->rocket, p->magnet})
        if (w) w->Hide();
    if (uIAdventure) uIAdventure->HideItemHelp();
    if (adventureCamera) {
        adventureCamera->movingTarget = false;
        adventureCamera->Follow(&p->transform());
    }
    p->isTapped = false;
    p->SetState(AdventurePlayerState::Normal);
    isAllowUseItem = true;
    p->UpdateInfo();
}

// Frees the camera and holds the walking pawn meanwhile. A pawn is remembered only if it was in
// Normal, so ExitViewMap does not wake one that was standing still for another reason, such as
// waiting for a bomber.
void Adventure::ViewMap() {
    if (adventureCamera) {
        adventureCamera->ChangeLock(false);
        // A person in play looks around with their own stick too.
        adventureCamera->stickSeat = CheckCurrentPlayerTypeControl() ? CurrentSeat() : -1;
    }
    viewMapPaused_ = nullptr;
    AdventurePlayer* p = currentAdventurePlayer;
    if (p && p->State() == AdventurePlayerState::Normal) {
        p->SetState(AdventurePlayerState::Idle);
        viewMapPaused_ = p;
    }
}

void Adventure::ExitViewMap() {
    if (adventureCamera) adventureCamera->ChangeLock(true);
    // Only the walk the map view stopped goes on, and only while its turn still runs.
    AdventurePlayer* p = viewMapPaused_;
    viewMapPaused_ = nullptr;
    // Idle is tested again because something else may have changed the pawn's state while the map
    // was open, and that state has to stand.
    if (p && p == currentAdventurePlayer && isAllowViewMap && p->State() == AdventurePlayerState::Idle)
        p->SetState(AdventurePlayerState::Normal);
}

// Carries out the item that RequireItem remembered, after its place or aim is confirmed. The pawn
// is put back to Normal before the switch; BombPlane then sets it to Idle, so that order must stay
// or the pawn would walk under the plane.
void Adventure::ExcuteItem() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!p) return;
    // The placing effects below read TargetPosition after the marker is hidden, so HideTarget must
    // leave that position unchanged.
    if (items) items->HideTarget();
    if (uIAdventure) uIAdventure->HideItemHelp();
    // Back on the pawn once the marker is gone (the bomber plane takes the view while it flies).
    if (adventureCamera) {
        adventureCamera->movingTarget = false;
        adventureCamera->Follow(&p->transform());
    }
    p->SetState(AdventurePlayerState::Normal);
    p->dataPlayer.UseItem(type);
    p->UpdateInfo();
    using T = framework::AdventureItemType;
    switch (type) {
        case T::Bomb:
            BombPlane();
            PlayBoardSound(presentation::SoundType::Plane_Item);
            break;
        case T::ShortGun:
            p->ShortgunShoot();
            PlayBoardSound(presentation::SoundType::Shortgun_Item);
            break;
        case T::Magnet:
            p->MagnetSuck();
            PlayBoardSound(presentation::SoundType::Magnet_Item);
            break;
        case T::SwapPortal:
            SwapPortal();
            PlayBoardSound(presentation::SoundType::Swap_Item);
            break;
        case T::ToxicSmoke:
            ToxicSmoke();
            PlayBoardSound(presentation::SoundType::Smoke_Item);
            break;
        case T::Rocket:
            p->RocketShoot();
            PlayBoardSound(presentation::SoundType::Rocket_Item);
            break;
        // Shield and HealthRestore have no board effect to start here.
        default: break;
    }
}

void Adventure::BombPlane() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!items || !p) return;
    // The pawn waits while the plane is over the board.
    p->SetState(AdventurePlayerState::Idle);
    // Set before the plane starts, so that the callback is in place whenever the explosion comes.
    // Without it the pawn would stay Idle and the view would stay on the plane.
    items->explodeCallBack = [this] { OnExplode(); };
    items->BombPlane(items->TargetPosition());
    if (adventureCamera && items->plane) adventureCamera->Follow(&items->plane->transform());
}

// Exchanges the current pawn with the one near the marker. If nobody is within placeRadius, or
// just the user itself, nothing moves, though the item has already been taken from the stock.
void Adventure::SwapPortal() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!items || !p) return;
    AdventurePlayer* other = items->PawnAt(items->TargetPosition(), items->placeRadius);
    if (!other || other == p) return;
    // Both positions are copied before either pawn moves; read afterwards, the first pawn's place
    // would already be the second one's and both would end up together.
    const glm::vec2 mine = p->transform().position(), theirs = other->transform().position();
    p->ChangePos(theirs);
    other->ChangePos(mine);
    items->ShowFlash(AdventureItems::Flash::Swap, mine);
    items->ShowFlash(AdventureItems::Flash::Swap, theirs);
    // A computer pawn picks its route up again from its new place.
    for (AdventurePlayer* q : {p, other}) q->RejoinRoute();
}

// The cloud is drawn even when it catches nobody. On a pawn already in smoke the counter goes back
// to 0, so the effect counts from the start.
void Adventure::ToxicSmoke() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!items || !p) return;
    AdventurePlayer* other = items->PawnAt(items->TargetPosition(), items->placeRadius);
    items->ShowFlash(AdventureItems::Flash::Smoke, items->TargetPosition());
    if (!other) return;
    other->SetIsToxicSmoke(true);
    other->numberToxicSmokeExcuted = 0;
}

const engine::BezierPath* Adventure::GetPathFollow(int seat) const {
    if (mapsData.empty()) return nullptr;
    const auto& routes = Map().pathFollows;
    if (routes.empty()) return nullptr;
    // Board 0: a route per computer seat (seat 0 is always a person's); the other boards share
    // their routes by seat parity.
    const int i = MapIndex() == 0 ? seat - 1 : seat % 2;
    return routes[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(routes.size()) - 1))].get();
}

// Returns the index of the closest box on the current board, or -1 without boxes. The strict
// comparison gives a tie to the box that comes first in the list.
int Adventure::NearestBox(glm::vec2 position) const {
    if (mapsData.empty()) return -1;
    const auto& boxes = Map().boxes;
    int best = -1;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const float d = glm::distance(boxes[i]->transform().position(), position);
        if (best < 0 || d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

// Returns the boxes to walk from one box to the nearest of the goals, both ends included; a start
// that is itself a goal gives just that box. The result is empty when no goal can be reached, the
// start is out of range or links does not hold one list per box.
std::vector<int> Adventure::WalkByPaths(int from, const std::vector<int>& goals) const {
    if (mapsData.empty()) return {};
    const auto& boxes = Map().boxes;
    const auto& links = Map().links;
    const int n = static_cast<int>(boxes.size());
    if (from < 0 || from >= n || static_cast<int>(links.size()) != n) return {};
    // Shortest walk by length along the paths (a board has a few dozen boxes: a plain scan).
    std::vector<float> dist(static_cast<std::size_t>(n), -1.0f);
    std::vector<int> prev(static_cast<std::size_t>(n), -1);
    std::vector<bool> done(static_cast<std::size_t>(n), false);
    dist[static_cast<std::size_t>(from)] = 0.0f;
    const auto isGoal = [&](int i) { return std::find(goals.begin(), goals.end(), i) != goals.end(); };
    for (;;) {
        int at = -1;
        for (int i = 0; i < n; ++i) {
            const auto u = static_cast<std::size_t>(i);
            if (!done[u] && dist[u] >= 0.0f && (at < 0 || dist[u] < dist[static_cast<std::size_t>(at)]))
                at = i;
        }
        if (at < 0) return {};
        const auto ua = static_cast<std::size_t>(at);
        done[ua] = true;
        // Tested when a box is settled, not when it is first seen, because its distance is final
        // only then. A goal first seen over a direct path of length 10 can still drop to 9 by way
        // of another box at 4 + 5.
        if (isGoal(at)) {
            std::vector<int> walk;
            // Follows prev from the goal back to the start, so the list comes out in reverse and
            // is turned round.
            for (int b = at; b >= 0; b = prev[static_cast<std::size_t>(b)]) walk.push_back(b);
            std::reverse(walk.begin(), walk.end());
            return walk;
        }
        const glm::vec2 here = boxes[ua]->transform().position();
        for (int next : links[ua]) {
            const auto un = static_cast<std::size_t>(next);
            // The range test stands before done is read, so a link to a box outside the list is
            // passed over.
            if (next < 0 || next >= n || done[un]) continue;
            const float d = dist[ua] + glm::distance(here, boxes[un]->transform().position());
            if (dist[un] < 0.0f || d < dist[un]) {
                dist[un] = d;
                prev[un] = at;
            }
        }
    }
}

// Translates the chest's place in cups, which spans the boards, into an index in the current
// board's boxes. The result is -1 when there is no chest, when it has been bought or when its box
// belongs to another board.
int Adventure::ChestBoxIndex() const {
    if (mapsData.empty() || indexCup < 0 || indexCup >= static_cast<int>(cups.size())) return -1;
    const AdventureBox* chest = cups[static_cast<std::size_t>(indexCup)];
    if (!chest->isBoxChest) return -1;
    const auto& boxes = Map().boxes;
    const auto at = std::find(boxes.begin(), boxes.end(), chest);
    return at == boxes.end() ? -1 : static_cast<int>(at - boxes.begin());
}

// Gives the revive point nearest to where the pawn fell, measured in a straight line, or that same
// position on a board without such points.
glm::vec2 Adventure::RevivePlayer(glm::vec2 position) const {
    if (mapsData.empty() || Map().posRevive.empty()) return position;
    const auto& points = Map().posRevive;
    std::size_t best = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float d = glm::distance(points[i], position), b = glm::distance(points[best], position);
        // Board 0 gives a tie to its second point; the other boards to the first of equals.
        if (d < b || (d == b && MapIndex() == 0)) best = i;
    }
    return points[best];
}

bool Adventure::CheckCurrentPlayerTypeControl() const {
    return currentAdventurePlayer && currentAdventurePlayer->seat() <= HighestPersonSeat();
}

// Without a game controller seat 0 counts as the one person.
int Adventure::HighestPersonSeat() const {
    const core::GameController* gc = core::GameController::Ins;
    return gc ? gc->HighestPersonSeat() : 0;
}

// Leaves the board for good. StopAllRoutines also ends a chest placement, which a restart lets
// run. The saved adventure is not deleted, so it can still be offered and resumed.
void Adventure::HideAllMap() {
    StopAllRoutines();
    viewMapPaused_ = nullptr;
    if (adventureCamera) {
        adventureCamera->Follow(nullptr);
        adventureCamera->ChangeLock(true);
    }
    moveOpen_ = false;
    if (items) items->Reset();
    phase_ = Phase_::Idle;
    currentAdventurePlayer = nullptr;
    HideChest();
    for (engine::GameObject* m : maps) m->SetActive(false);
    if (board) board->SetActive(false);
}

// Applies the box a pawn's move ended on. Every path has to end the turn exactly once: simple
// boxes fall through to ActiveNextPlayer at the bottom, while a choice returns early because
// UpdateKeyPlayer or UpdateHealthPlayer ends the turn when it is made. A break there would pass
// the turn before the choice.
void Adventure::OnBoxLanded(AdventureBox& box, AdventurePlayer& p) {
    const core::Configs& tuning = BoardTuning();
    engine::Random& random = scene().random();
    using B = AdventureBoxType;
    switch (box.BoxType()) {
        case B::Star: {
            PlayBoardSound(presentation::SoundType::Rare_Item);
            // Draws over the full range of item types, without the weights RateItem uses for
            // placings.
            const int item = random.Range(0, framework::ADVENTURE_ITEM_COUNT);
            ++p.dataPlayer.items[static_cast<std::size_t>(item)].numberItem;
            if (uIAdventure) uIAdventure->ShowItem(p.seat(), p.transform(), item);
            break;
        }
        case B::Health:
            PlayBoardSound(presentation::SoundType::Health_Take);
            // A health box may lift health past the start value; only the health pack stops there.
            p.UpdateHealth(tuning.adventureHealthRestore);
            if (uIAdventure) uIAdventure->ShowHealth(p.seat(), p.transform(), tuning.adventureHealthRestore);
            break;
        case B::Key: {
            PlayBoardSound(presentation::SoundType::Key_Take);
            const int keys = random.Range(tuning.adventureMinKeyPlayerTake, tuning.adventureMaxKeyPlayerTake);
            p.dataPlayer.numberKey += keys;
            if (uIAdventure) uIAdventure->ShowKey(p.seat(), p.transform(), keys);
            break;
        }
        case B::Skullcap:
            // A person is asked through the popup; a computer, or a person when the popup does not
            // exist, gets a random choice instead.
            if (p.isPerson() && ChooseWisely(B::Skullcap, p.seat())) return;
            PlayBoardSound(presentation::SoundType::Skull_Take);
            ChooseAtRandom();
            return;
        case B::Attack: {
            PlayBoardSound(presentation::SoundType::Sword_Take);
            const int seat = p.seat();
            const engine::Color color = core::GameManager::Ins ? core::GameManager::Ins->GetColorPlayer(seat)
                                                               : ui::DefaultSeatColor(seat);
            const int owned =
                box.CheckOwned(seat, ownedLandSprite, color.a > 0.0f ? color : ui::DefaultSeatColor(seat));
            if (owned == 1) {
                // Claimed: its new owner sets what it charges the others.
                if (p.isPerson() && ChooseWisely(B::Attack, seat)) return;
                ChooseAtRandom();
                return;
            }
            // The visitor pays both charges of the land, keys stopping at zero, but one of them is
            // shown: the keys if the charge is at least 1, otherwise the health. A result other
            // than 1 or 3 costs nothing and the turn just ends.
            if (owned == 3) {
                p.dataPlayer.numberKey = std::max(0, p.dataPlayer.numberKey - box.numberKey);
                p.UpdateHealth(-box.numberHealth);
                if (uIAdventure && box.numberKey >= 1)
                    uIAdventure->ShowKey(seat, p.transform(), -box.numberKey);
                else if (uIAdventure) uIAdventure->ShowHealth(seat, p.transform(), -box.numberHealth);
            }
            break;
        }
        default: break;
    }
    p.UpdateInfo();
    ActiveNextPlayer();
}

// True means the popup is open and the rest of the turn waits for its answer, so the caller must
// return without ending the turn. False means there is no such popup and the caller has to choose
// by itself. The key amount is drawn here, before the player decides.
bool Adventure::ChooseWisely(AdventureBoxType boxType, int seat) {
    ui::UIPopup* layer = Ui() ? Ui()->popup : nullptr;
    auto* choose =
        layer ? layer->GetPopup<AdventureChooseWisely>(ui::PopupState::AdventureChooseWisely) : nullptr;
    if (!choose) return false;
    const core::Configs& tuning = BoardTuning();
    const int key =
        scene().random().Range(tuning.adventureMinKeySkullcapTake, tuning.adventureMaxKeySkullcapTake);
    layer->OnShow(ui::PopupState::AdventureChooseWisely, false);
    choose->UpdateItems(boxType, seat, key, tuning.adventureHealthSkullcapTake);
    return true;
}

// Both branches end the turn themselves, so a caller must not call ActiveNextPlayer afterwards.
void Adventure::ChooseAtRandom() {
    // Keys or health with equal chances, as a person might choose.
    const core::Configs& tuning = BoardTuning();
    engine::Random& random = scene().random();
    if (random.Range(0, 2) == 0) {
        UpdateHealthPlayer(tuning.adventureHealthSkullcapTake);
    } else {
        UpdateKeyPlayer(random.Range(tuning.adventureMinKeySkullcapTake, tuning.adventureMaxKeySkullcapTake));
    }
}

// Buys the chest when the pawn can pay, and returns whether it did. An Idle pawn, one that has
// fallen or is held, cannot buy, and neither can anyone after a win.
bool Adventure::BuyCup(AdventureBox& box, AdventurePlayer& p) {
    const int price = BoardTuning().adventureNumberKeyForOpenChest;
    if (p.State() == AdventurePlayerState::Idle || p.dataPlayer.numberKey < price || winner_ >= 0)
        return false;
    PlayBoardSound(presentation::SoundType::Cup_Take);
    // Closed first so that FixedUpdate does not pass the turn while the next chest is being
    // placed.
    moveOpen_ = false;
    p.dataPlayer.numberKey -= price;
    ++p.dataPlayer.numberCup;
    // Its move ends here, steps left or not.
    p.SetState(AdventurePlayerState::Idle);
    p.SettleOn(box.transform().position());
    p.currentBox = &box;
    p.boxOvered = &box;
    currentBox = &box;
    if (box.chest) box.chest->Open();
    // The box stops counting as a chest at once, so ChestBoxIndex gives -1 until a new one is
    // placed.
    box.isBoxChest = false;
    p.UpdateInfo();
    if (p.dataPlayer.numberCup >= numberCup) {
        Win(p);
        return true;
    }
    // The turn passes after the new chest is in place, which also means the save made by
    // ActiveNextPlayer comes after the placement.
    buyCt_ = StartRoutine(IAfter(TURN_PAUSE, [this] { RandomChest([this] { ActiveNextPlayer(); }); }));
    return true;
}

// The reward falls as typeNumberPlayer rises: value 0 pays 100 and value 3 pays 50. A missing
// controller counts as 0.
int Adventure::WinCoins() const {
    const core::GameController* gc = core::GameController::Ins;
    static constexpr int COINS[4] = {100, 80, 60, 50};
    return COINS[std::clamp(gc ? static_cast<int>(gc->typeNumberPlayer) : 0, 0, 3)];
}

// Ends the adventure. winner_ is set before anything else, because SaveProgress and BuyCup refuse
// to act once it is; the record removed here therefore cannot be written again.
void Adventure::Win(AdventurePlayer& p) {
    winner_ = p.seat();
    phase_ = Phase_::Won;
    // A finished adventure leaves nothing to resume (gone before the winner's coins are paid).
    Abandon();
    StopRoutine(iWait);
    if (adventureCamera) {
        adventureCamera->ChangeLock(true);
        adventureCamera->Follow(&p.transform());
    }
    // The won chest flies from the pawn to its seat's panel while the end popup waits.
    if (uIAdventure) uIAdventure->ShowWinChest(p.seat(), p.transform());
    if (Ui() && Ui()->popup) {
        Ui()->popup->ExcuteOnUpdatePlayerWin(winner_, false);
        if (auto* end = Ui()->popup->GetPopup<ui::QuickGameEnd>(ui::PopupState::QuickGameEnd)) {
            end->UpdateCoinReward(WinCoins());
            // The standings of the board (cups held), not of the last mini-game played.
            std::vector<int> cupsHeld;
            // Collected in the order of players, so the index of a count matches the pawn's place
            // in that list.
            for (const AdventurePlayer* s : players) cupsHeld.push_back(s->dataPlayer.numberCup);
            end->UpdateStandings(cupsHeld, HighestPersonSeat());
        }
    }
    winCt_ = StartRoutine(IAfter(TURN_PAUSE, [] {
        if (Ui() && Ui()->popup) Ui()->popup->OnShow(ui::PopupState::QuickGameEnd, false);
    }));
}

// Finds the box under each visible pawn by its position and reports changes as one OnExit followed
// by one OnEnter. A pawn that stays on the same box, or off all boxes, causes no event.
void Adventure::TrackBoxes() {
    if (mapsData.empty()) return;
    const auto& boxes = Map().boxes;
    for (AdventurePlayer* p : players) {
        if (!p->gameObject().activeInHierarchy()) continue;
        const glm::vec2 at = p->transform().position();
        AdventureBox* on = nullptr;
        // The present box is asked first, so where two boxes overlap a pawn stays on the one it
        // entered until it leaves it, instead of switching to whichever is listed first.
        if (p->standingOn && p->standingOn->Contains(at)) on = p->standingOn;
        for (std::size_t i = 0; !on && i < boxes.size(); ++i)
            if (boxes[i]->Contains(at)) on = boxes[i];
        if (on == p->standingOn) continue;
        AdventureBox* left = p->standingOn;
        // Updated before the events go out, so that code called from them already sees the new
        // box; the old one is kept in left for its exit.
        p->standingOn = on;
        if (left) left->OnExit(*p);
        if (on) on->OnEnter(*p);
    }
}

void Adventure::FixedUpdate() {
    // Comes before the checks below because entering a box may end the move, and moveOpen_ is then
    // already false when it is read.
    TrackBoxes();
    AdventurePlayer* p = currentAdventurePlayer;
    if (!moveOpen_ || !p) return;
    // A pawn that fell during its own move (to an item, its own included) has lost the rest of
    // it: the turn passes once nothing is flying any more.
    if (p->deaths != deathsAtMove_ && p->State() == AdventurePlayerState::Idle && !(items && items->Busy())) {
        ActiveNextPlayer();
        return;
    }
    if (!p->isPerson() && items) items->UpdateComputer(*p);
}

// Decides when to offer a saved adventure: once per arrival on the home screen, as soon as no
// popup is open. Leaving home drops an offer still waiting. A refused record triggers the offer
// too, so that its loss can be told.
void Adventure::Update() {
    const ui::UI* u = Ui();
    if (!u || !u->screen || !u->popup) return;
    const ui::IScreen* shown = u->screen->activeScreen;
    const bool home = shown && shown->state == ui::ScreenState::Home && shown->gameObject().activeSelf();
    if (home && !homeWasShown_) offerPending_ = true;
    homeWasShown_ = home;
    if (!home) offerPending_ = false;
    // After the daily reward, the medal, a tournament's offer or any other popup.
    if (offerPending_ && (hasSaved_ || !refused_.empty()) && offer && !u->popup->IsOpen()) {
        // Cleared before the call, so the offer is made once even if it opens no popup.
        offerPending_ = false;
        offer();
    }
}

// Connects the board to its save file, or disconnects it with null. The record is read right away
// through Saved, so both pointers have to be set and the old refusal cleared first: hasSaved_ then
// stands for a usable record, and refused_ for one dropped just now.
void Adventure::SetStorage(core::EncryptHelper* storage) {
    file_ =
        storage ? std::make_unique<core::ResumeFile>(*storage, std::string(ADVENTURE_SAVE_NAME)) : nullptr;
    storage_ = storage;
    refused_.clear();
    hasSaved_ = Saved().has_value();
}

// Writes nothing without a file, without all four pawns or after a win. A failed write leaves
// hasSaved_ as it was, since an earlier record may still be there.
void Adventure::SaveProgress(int nextTurn) {
    if (!file_ || players.size() != 4 || winner_ >= 0) return;
    if (file_->Save(ToJson(CaptureAdventure(*this, nextTurn)))) hasSaved_ = true;
}

std::optional<SavedAdventure> Adventure::Saved() {
    if (!file_ || !storage_ || !storage_->folder().Present(ADVENTURE_SAVE_NAME)) {
        hasSaved_ = false;
        return std::nullopt;
    }
    // Read here rather than through the file's own loader: a record that cannot be used is
    // removed, not kept aside, so the offer never comes back for it.
    const std::optional<std::string> text = storage_->ReadFile(ADVENTURE_SAVE_NAME);
    // Parsing with exceptions switched off turns damaged text into a discarded value, which is
    // tested below, instead of throwing.
    const nlohmann::json record =
        text ? nlohmann::json::parse(storage_->DecryptString(*text), nullptr, false) : nlohmann::json();
    // Stands for text that cannot be read or parsed; the later checks put in their own reason when
    // they fail.
    std::string why = "it could not be read";
    std::optional<SavedAdventure> s;
    if (text && !record.is_discarded()) {
        s = FromJson(record, &why);
        // A record can be well formed and still not match the boards as they are now, so it is
        // checked against them as well.
        if (s && !FitsBoards(*this, *s, &why)) s.reset();
    }
    if (!s) {
        engine::Log::Warning("The adventure left mid-way was refused ({}) and removed", why);
        file_->Clear();
        refused_ = why;
        hasSaved_ = false;
        return std::nullopt;
    }
    hasSaved_ = true;
    return s;
}

// The flag stays set when the file could not be removed, because the record would then still be
// found.
void Adventure::Abandon() {
    if (file_ && file_->Clear()) hasSaved_ = false;
}

// Rebuilds a saved adventure. The number of people, the board and the list are set before OnShow,
// which reads them; the seats and lands follow after it, because it makes new pawns and refreshes
// the lands. Returns false when there is no usable record.
bool Adventure::Resume() {
    std::optional<SavedAdventure> s = Saved();
    if (!s) return false;
    if (core::GameController* gc = core::GameController::Ins) {
        gc->playMode = core::PlayMode::Adventure;
        gc->typeNumberPlayer = s->people;
        gc->noPeople = false;
    }
    numberCup = s->numberCup;
    currentMap = s->board;
    gameStates = s->gameStates;
    currentMiniGame = s->currentMiniGame;
    if (Ui() && Ui()->popup) Ui()->popup->ExcuteOnUpdateAdventureRankDefault();
    // The board as a restart shows it (the list kept), then the seats, lands and chest as saved.
    OnShow(-1);
    ApplySaved(*s);
    listSorted = s->order;
    // ActiveNextPlayer adds the one back. A saved 4 becomes 3 here and 4 there, which is past the
    // last seat, so the mini-game comes next.
    currentPlayer = s->nextTurn - 1;
    if (s->chestCup >= 0) {
        ShowChestOn(s->chestCup);
        ActiveNextPlayer();
    } else {
        RandomChest([this] { ActiveNextPlayer(); });
    }
    return true;
}

// Puts the saved values onto the pawns Play has just made, seat by seat, and then onto the claimed
// lands.
void Adventure::ApplySaved(const SavedAdventure& s) {
    for (std::size_t k = 0; k < players.size() && k < s.seats.size(); ++k) {
        AdventurePlayer& p = *players[k];
        const SavedSeat& seat = s.seats[k];
        const glm::vec2 at{seat.position[0], seat.position[1]};
        p.ChangePos(at);
        p.isSwapped = false;
        p.dataPlayer.health = seat.health;
        p.dataPlayer.numberKey = seat.numberKey;
        p.dataPlayer.numberCup = seat.numberCup;
        for (framework::AdventureDataItem& it : p.dataPlayer.items) {
            // Matched by item type rather than by position in the list; a type the record does not
            // hold gets 0.
            const auto i = static_cast<std::size_t>(it.type);
            it.numberItem = i < seat.items.size() ? seat.items[i] : 0;
        }
        p.SetIsShield(seat.isShield);
        p.SetIsToxicSmoke(seat.isToxicSmoke);
        // Written after SetIsToxicSmoke, as ToxicSmoke does, so the saved count is what remains.
        p.numberToxicSmokeExcuted = seat.numberToxicSmokeExcuted;
        // A computer pawn goes on along its route from where it was, or walks back onto it.
        if (!p.isPerson() && p.pathFollow && p.pathFollow->path()) {
            p.isAllowMovePath = seat.onRoute;
            if (seat.onRoute) p.pathFollow->distanceTravelled = seat.routeDistance;
            else p.target = p.pathFollow->path()->ClosestPoint(at);
        }
        p.UpdateInfo();
    }
    for (const SavedLand& l : s.lands) {
        // The index is used without a check, so the record must have passed Saved before it comes
        // here.
        AdventureBox& box = *Map().boxes[static_cast<std::size_t>(l.box)];
        const engine::Color color = core::GameManager::Ins ? core::GameManager::Ins->GetColorPlayer(l.owner)
                                                           : ui::DefaultSeatColor(l.owner);
        box.ChangeSword(ownedLandSprite, l.owner, color.a > 0.0f ? color : ui::DefaultSeatColor(l.owner));
        // The charges are set after the land has its owner back, so the saved amounts are the last
        // ones written.
        box.numberKey = l.numberKey;
        box.numberHealth = l.numberHealth;
    }
}

}  // namespace adventure
