#include "adventure/Adventure.h"
#include "adventure/BoardLinks.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <numeric>

#include "adventure/AdventureBox.h"
#include "adventure/AdventureChooseWisely.h"
#include "adventure/AdventurePathFollow.h"
#include "adventure/AdventurePlayer.h"
#include "adventure/DicePopup.h"
#include "adventure/UIAdventure.h"
#include "core/Configs.h"
#include "core/GameController.h"
#include "core/GameManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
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

const core::Configs& BoardTuning() {
    static const core::Configs defaults;
    const core::Configs* c = core::Configs::Ins();
    return c ? *c : defaults;
}

void PlayBoardSound(presentation::SoundType s) {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlaySound(s);
}

Adventure* CurrentBoard() {
    core::GameController* gc = core::GameController::Ins;
    return gc ? gc->adventure : nullptr;
}

namespace {
ui::UI* Ui() { return ui::UI::Ins; }
}  // namespace

std::vector<core::GameState> Adventure::BetweenRoundGames() {
    std::vector<core::GameState> list;
    for (int g = 0; g < core::GAME_COUNT; ++g) {
        const auto state = core::GameState(g);
        if (state == core::GameState::Alive || state == core::GameState::CaptureFlag) continue;
        list.push_back(state);
    }
    return list;
}

void Adventure::Awake() {
    if (core::GameController* gc = core::GameController::Ins) gc->adventure = this;
}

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

engine::Routine Adventure::IAfter(float seconds, std::function<void()> fn) {
    co_await engine::WaitForSeconds(seconds);
    if (fn) fn();
}

void Adventure::WaitTime(float time, std::function<void()> callBack) {
    StopRoutine(iWait);
    iWait = StartRoutine(IAfter(time, std::move(callBack)));
}

bool Adventure::HasPopup(int popupState) const {
    return Ui() && Ui()->popup && Ui()->popup->GetPopup(ui::PopupState(popupState));
}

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
    for (AdventureBox* s : swords) s->RefreshSword();
    if (index != -1) {
        currentMap = std::clamp(index, 0, static_cast<int>(mapsData.size()) - 1);
        Shuffle();
    }
    Play();
}

void Adventure::Play() {
    if (auto* pool = framework::Poolers::Ins) pool->ClearAll();
    for (AdventurePlayer* p : players) p->gameObject().SetActive(false);
    players.clear();
    if (Ui() && Ui()->screen) Ui()->screen->SetActiveState(ui::ScreenState::AdventureScreen, false);
    for (std::size_t m = 0; m < maps.size(); ++m) maps[m]->SetActive(static_cast<int>(m) == MapIndex());
    HideChest();
    FrameCamera();
    const core::GameController* gc = core::GameController::Ins;
    const int people = gc ? static_cast<int>(gc->typeNumberPlayer) : 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 at = Map().pos[static_cast<std::size_t>(i)];
        framework::PoolItem* item =
            player && framework::Poolers::Ins
                ? framework::Poolers::Ins->GetAdventureObject(*player, glm::vec3(at, 0.0f), 0.0f)
                : nullptr;
        auto* pawn = item ? dynamic_cast<AdventurePlayer*>(item) : nullptr;
        if (!pawn) continue;
        pawn->gameObject().SetParent(board, true);
        pawn->OnShow(this, i <= people, i);
        pawn->UpdatePlayer(i);
        players.push_back(pawn);
    }
    if (uIAdventure) uIAdventure->UpdateSeatLooks();
    std::vector<framework::PlayerBase*> bases(players.begin(), players.end());
    if (auto* mc = framework::MoveController::Ins) mc->UpdateDiction(bases);
    if (Ui()) Ui()->SetUpControl(true);
    if (core::GameController* g = core::GameController::Ins) g->isPlayLocked = false;
}

void Adventure::FrameCamera() {
    if (!camera) return;
    // The whole board in view, whatever the screen's shape.
    const glm::vec2 size = Map().size;
    const float aspect = std::max(camera->aspect(), 0.1f);
    camera->orthographicSize = std::max(size.y * 0.5f, size.x * 0.5f / aspect);
    camera->transform().SetLocalPosition({0.0f, 0.0f});
}

void Adventure::Shuffle() {
    gameStates = BetweenRoundGames();
    engine::Random& random = scene().random();
    // A fresh random key per entry, then the order of the keys: a uniform shuffle.
    std::vector<std::pair<float, core::GameState>> keyed;
    for (core::GameState g : gameStates) keyed.emplace_back(random.Range(0.0f, 1.0f), g);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) gameStates[i] = keyed[i].second;
    currentMiniGame = 0;
}

void Adventure::SetCurrentMiniGame(int value) {
    if (value >= static_cast<int>(gameStates.size()) || value < 0) {
        Shuffle();
        return;
    }
    currentMiniGame = value;
}

core::GameState Adventure::CurrentGame() const {
    if (gameStates.empty()) return core::GameState::GhostAttack;
    return gameStates[static_cast<std::size_t>(
        std::clamp(currentMiniGame, 0, static_cast<int>(gameStates.size()) - 1))];
}

void Adventure::ShowChestOn(int index) {
    HideChest();
    indexCup = index;
    if (index >= 0 && index < static_cast<int>(cups.size()))
        cups[static_cast<std::size_t>(index)]->ShowChest();
}

void Adventure::HideChest() {
    for (AdventureBox* c : cups) c->HideChest();
}

engine::Routine Adventure::IRandomChest(std::function<void()> callback) {
    phase_ = Phase_::Chest;
    // Board 0's cup boxes come first in the list; every other board uses the rest.
    const int firstOfBoard = MapIndex() == 0 ? 0 : static_cast<int>(mapsData.front().cups.size());
    const int count = static_cast<int>(Map().cups.size());
    if (count == 0) co_return;
    indexCup = firstOfBoard + scene().random().Range(0, count);
    for (AdventureBox* c : cups) c->HideChest();
    co_await engine::WaitForSeconds(1.0f);
    ShowChestOn(indexCup);
    co_await engine::WaitForSeconds(2.0f);
    if (callback) callback();
    else ShowDicePopup();
}

void Adventure::RandomChest(std::function<void()> callback) {
    StartRoutine(IRandomChest(std::move(callback)));
}

void Adventure::ShowDicePopup() {
    phase_ = Phase_::OrderDice;
    if (Ui() && Ui()->popup) Ui()->popup->OnShow(ui::PopupState::DicePopup, false);
}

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
    currentPlayer = -1;
    ActiveNextPlayer();
}

void Adventure::ActiveNextPlayer() {
    isAllowViewMap = false;
    isAllowUseItem = true;
    phase_ = Phase_::Turn;
    // One pending end of turn at a time: a second call restarts the pause.
    StopRoutine(nextCt_);
    nextCt_ = StartRoutine(IAfter(TURN_PAUSE, [this] {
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
            if (board) board->SetActive(false);
            return;
        }
        const int seat = listSorted[static_cast<std::size_t>(currentPlayer)];
        currentAdventurePlayer =
            seat < static_cast<int>(players.size()) ? players[static_cast<std::size_t>(seat)] : nullptr;
        WaitTime(TURN_PAUSE, [seat] {
            if (Ui() && Ui()->popup) Ui()->popup->ShowDiceCenter(seat);
        });
    }));
}

void Adventure::StopTurnRoutines() {
    for (engine::RoutineHandle* h : {&nextCt_, &bonusCt_, &buyCt_, &winCt_, &iWait}) StopRoutine(*h);
}

void Adventure::UpdateDiceValueOfCurrentPlayer(int value) {
    if (Ui() && Ui()->popup) Ui()->popup->InActiveState(true, {});
    if (!currentAdventurePlayer) return;
    currentAdventurePlayer->SetMaxDiceValue(value);
    currentAdventurePlayer->ActivePlayer(value);
    isAllowViewMap = true;
}

void Adventure::ShowAgain(const std::vector<int>& list) {
    if (auto* audio = presentation::AudioManager::Ins) audio->PlayMusic(presentation::MusicType::BGIsland);
    if (auto* pool = framework::Poolers::Ins) pool->ClearAll();
    if (board) board->SetActive(true);
    if (Ui() && Ui()->screen) Ui()->screen->SetActiveState(ui::ScreenState::AdventureScreen, false);
    // A ranking that is not a turn order (wrong length, repeats) leaves the order as it was.
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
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
        const std::vector<AdventureBonusData> bonus = PlacingBonus(listSorted);
        StopRoutine(bonusCt_);
        bonusCt_ = StartRoutine(IAfter(TURN_PAUSE, [this, bonus] {
            ActiveNextPlayer();
            UpdatePlayerDatas(bonus);
        }));
    }
}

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

std::vector<AdventureBonusData> Adventure::PlacingBonus(const std::vector<int>& ranking) {
    const std::vector<int>& keys = BoardTuning().adventureNumberKeyCorresponse;
    std::vector<AdventureBonusData> bonus(ranking.size());
    for (std::size_t k = 0; k < ranking.size(); ++k) {
        bonus[k].numberKey = k < keys.size() ? keys[k] : 0;
        if (k <= 1) bonus[k].itemId = static_cast<int>(RateItem(scene().random().Range(0, 100)));
    }
    return bonus;
}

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

void Adventure::UpdateKeyPlayer(int numberKey) {
    if (currentBox && currentBox->BoxType() == AdventureBoxType::Attack) {
        for (AdventureBox* b = currentBox;;) {
            b->numberKey = numberKey;
            b = b->referenceSword;
            if (!b || b == currentBox) break;
        }
    } else if (currentAdventurePlayer) {
        currentAdventurePlayer->dataPlayer.numberKey =
            std::max(0, currentAdventurePlayer->dataPlayer.numberKey - numberKey);
        currentAdventurePlayer->UpdateInfo();
        if (uIAdventure)
            uIAdventure->ShowKey(currentAdventurePlayer->seat(), currentAdventurePlayer->transform(),
                                 -numberKey);
    }
    ActiveNextPlayer();
}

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

void Adventure::RequireItem(framework::AdventureItemType t) {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!p || p->State() == AdventurePlayerState::UsingItem || !isAllowUseItem) return;
    const auto j = static_cast<std::size_t>(t);
    if (j >= p->dataPlayer.items.size() || p->dataPlayer.items[j].numberItem <= 0) return;
    using T = framework::AdventureItemType;
    // The placed items (bomber plane, swap portal, poison smoke) are aimed with the board's target
    // marker, which comes with the items' effects; until then they cannot be requested.
    if (t == T::Bomb || t == T::SwapPortal || t == T::ToxicSmoke) return;
    isAllowUseItem = false;
    type = t;
    p->UseItem(t);
}

void Adventure::ExcuteItem() {
    AdventurePlayer* p = currentAdventurePlayer;
    if (!p) return;
    p->SetState(AdventurePlayerState::Normal);
    p->dataPlayer.UseItem(type);
    p->UpdateInfo();
    using T = framework::AdventureItemType;
    switch (type) {
        case T::ShortGun:
            p->ShortgunShoot();
            PlayBoardSound(presentation::SoundType::Shortgun_Item);
            break;
        case T::Magnet:
            p->MagnetSuck();
            PlayBoardSound(presentation::SoundType::Magnet_Item);
            break;
        case T::Rocket:
            p->RocketShoot();
            PlayBoardSound(presentation::SoundType::Rocket_Item);
            break;
        default: break;
    }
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
    const core::GameController* gc = core::GameController::Ins;
    return currentAdventurePlayer && gc &&
           currentAdventurePlayer->seat() <= static_cast<int>(gc->typeNumberPlayer);
}

void Adventure::HideAllMap() {
    StopAllRoutines();
    phase_ = Phase_::Idle;
    currentAdventurePlayer = nullptr;
    HideChest();
    for (engine::GameObject* m : maps) m->SetActive(false);
    if (board) board->SetActive(false);
}

void Adventure::OnBoxLanded(AdventureBox& box, AdventurePlayer& p) {
    const core::Configs& tuning = BoardTuning();
    engine::Random& random = scene().random();
    using B = AdventureBoxType;
    switch (box.BoxType()) {
        case B::Star: {
            PlayBoardSound(presentation::SoundType::Rare_Item);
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

bool Adventure::BuyCup(AdventureBox& box, AdventurePlayer& p) {
    const int price = BoardTuning().adventureNumberKeyForOpenChest;
    if (p.State() == AdventurePlayerState::Idle || p.dataPlayer.numberKey < price || winner_ >= 0)
        return false;
    PlayBoardSound(presentation::SoundType::Cup_Take);
    p.dataPlayer.numberKey -= price;
    ++p.dataPlayer.numberCup;
    // Its move ends here, steps left or not.
    p.SetState(AdventurePlayerState::Idle);
    p.SettleOn(box.transform().position());
    p.currentBox = &box;
    p.boxOvered = &box;
    currentBox = &box;
    if (box.chest) box.chest->Open();
    box.isBoxChest = false;
    p.UpdateInfo();
    if (p.dataPlayer.numberCup >= numberCup) {
        Win(p);
        return true;
    }
    buyCt_ = StartRoutine(IAfter(TURN_PAUSE, [this] { RandomChest([this] { ActiveNextPlayer(); }); }));
    return true;
}

int Adventure::WinCoins() const {
    const core::GameController* gc = core::GameController::Ins;
    static constexpr int COINS[4] = {100, 80, 60, 50};
    return COINS[std::clamp(gc ? static_cast<int>(gc->typeNumberPlayer) : 0, 0, 3)];
}

void Adventure::Win(AdventurePlayer& p) {
    winner_ = p.seat();
    phase_ = Phase_::Won;
    StopRoutine(iWait);
    if (Ui() && Ui()->popup) {
        Ui()->popup->ExcuteOnUpdatePlayerWin(winner_, false);
        if (auto* end = Ui()->popup->GetPopup<ui::QuickGameEnd>(ui::PopupState::QuickGameEnd))
            end->UpdateCoinReward(WinCoins());
    }
    winCt_ = StartRoutine(IAfter(TURN_PAUSE, [] {
        if (Ui() && Ui()->popup) Ui()->popup->OnShow(ui::PopupState::QuickGameEnd, false);
    }));
}

void Adventure::TrackBoxes() {
    if (mapsData.empty()) return;
    const auto& boxes = Map().boxes;
    for (AdventurePlayer* p : players) {
        if (!p->gameObject().activeInHierarchy()) continue;
        const glm::vec2 at = p->transform().position();
        AdventureBox* on = nullptr;
        if (p->standingOn && p->standingOn->Contains(at)) on = p->standingOn;
        for (std::size_t i = 0; !on && i < boxes.size(); ++i)
            if (boxes[i]->Contains(at)) on = boxes[i];
        if (on == p->standingOn) continue;
        AdventureBox* left = p->standingOn;
        p->standingOn = on;
        if (left) left->OnExit(*p);
        if (on) on->OnEnter(*p);
    }
}

void Adventure::FixedUpdate() { TrackBoxes(); }

}  // namespace adventure
