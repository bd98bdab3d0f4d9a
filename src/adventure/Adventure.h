#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "adventure/AdventureTypes.h"
#include "adventure/BoardContent.h"
#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"
#include "engine/path/BezierPath.h"
#include "engine/path/Corridors.h"
#include "framework/FrameworkTypes.h"

namespace core {
class EncryptHelper;
class ResumeFile;
}  // namespace core

namespace engine {
class Camera;
class GameObject;
class Transform;
struct Prefab;
struct Sprite;
}  // namespace engine

namespace adventure {

class AdventureBox;
class AdventureCamera;
class AdventureItems;
class AdventurePlayer;
class UIAdventure;
struct SavedAdventure;

// What the placing of one mini-game pays a seat: keys, and an item type or -1.
struct AdventureBonusData {
    int numberKey = 0;
    int itemId = -1;
};

// One board of the scene: its map object (shown only while it is the board in use), its boxes,
// its cup boxes, the seats' start positions, its revive points, the computer players' routes and
// the corridors its paths make (the people's pawns stay inside them).
struct AdventureMap {
    engine::GameObject* map = nullptr;
    std::vector<AdventureBox*> boxes;
    std::vector<AdventureBox*> cups;
    std::array<glm::vec2, 4> pos{};
    std::vector<glm::vec2> posRevive;
    std::vector<std::unique_ptr<engine::BezierPath>> pathFollows;
    // The boxes each box is joined to by a path (by index into boxes), both ways.
    std::vector<std::vector<int>> links;
    engine::Corridors corridors;
    glm::vec2 size{28.4f, 16.0f};
};

// The board game: the boards, the four pawns, the turn order, the chest and the shuffled list of
// mini-games played after every round. Reached as GameController.adventure. Turn pacing is a
// chain of timed routines on this behaviour, so leaving the board (HideAllMap) stops all of them.
//
// A cycle: the chest is placed (RandomChest), the order dice decide the first order (first cycle
// only), then each seat in turn rolls the step die and walks; after the fourth turn the next
// mini-game is announced and played, its ranking becomes the next order and pays keys and items.
class Adventure : public engine::Behaviour {
public:
    // Seconds of the pauses between the steps of a turn.
    static constexpr float TURN_PAUSE = 2.0f;
    // The mini-games between rounds: every game but the two whose arenas need a team or a long
    // set-up of their own (Alive, CaptureFlag).
    static std::vector<core::GameState> BetweenRoundGames();

    Adventure();
    ~Adventure() override;
    void Awake() override;
    void FixedUpdate() override;
    // Offers the adventure left mid-way each time the home screen shows (once any popup is
    // closed).
    void Update() override;

    // Starts (index = board) or restarts (-1: same board, mini-game list kept) an adventure.
    void OnShow(int index);
    void Play();
    void Shuffle();
    int CurrentMiniGame() const { return currentMiniGame; }
    // At or past the end of the list: back to 0 on a new shuffle.
    void SetCurrentMiniGame(int value);
    const std::vector<core::GameState>& ListGameStates() const { return gameStates; }
    // The game CurrentMiniGame names.
    core::GameState CurrentGame() const;

    // Places the chest on a random cup box of the board, then runs callback (none: the order dice).
    void RandomChest(std::function<void()> callback = {});
    void UpdateDiceValues(const std::vector<int>& values, bool isFirst);
    void UpdateDiceValueOfCurrentPlayer(int value);
    void ActiveNextPlayer();
    void ShowAgain(const std::vector<int>& list);
    void UpdatePlayerDatas(const std::vector<AdventureBonusData>& bonusDatas);
    // The keys per placing (Configs) and, for the first two, an item drawn by RateItem.
    std::vector<AdventureBonusData> PlacingBonus(const std::vector<int>& ranking);
    // The weighted item draw of a placing (Bomb 20, HealthRestore 20, ShortGun 13, Magnet 12,
    // SwapPortal 5, Shield 10, ToxicSmoke 10, Rocket 10 in a hundred).
    static framework::AdventureItemType RateItem(int r);
    void UpdateKeyPlayer(int numberKey);
    void UpdateHealthPlayer(int health);
    // An item button was pressed: during the current pawn's move, one item a turn. Placed items
    // show the marker (ActiveCamera); the others go to the pawn (ActivePlayer).
    void RequireItem(framework::AdventureItemType type);
    void ActiveCamera();
    void ActivePlayer();
    // The item is used (the tap, or at once for the health pack and shield).
    void ExcuteItem();
    // The view-map toggle: the free, wide camera the players pan (the pawn in play waits), and
    // back to the close view following it.
    void ViewMap();
    void ExitViewMap();
    // The placed items' effects, on the marker's place.
    void BombPlane();
    void SwapPortal();
    void ToxicSmoke();
    // The marker is out for the current pawn's bomber plane, swap portal or poison smoke.
    bool PlacingItem() const;
    // The seat's panel may use an item now: a person's seat during its own move, none used yet.
    bool CanUseItem(int seat) const;
    // A person's seat is aiming or placing an item it has not fired: pressing that item's chip
    // again puts it away (CancelItem), kept, and the move goes on with its item still to use.
    bool CanCancelItem(int seat) const;
    void CancelItem();

    // The route of a computer seat: board 0 one per seat 1-3, board 1 one per seat parity.
    const engine::BezierPath* GetPathFollow(int seat) const;
    // The box of the board nearest to `position` (-1 on a board without boxes).
    int NearestBox(glm::vec2 position) const;
    // The shortest walk along the board's paths from box `from` to the nearest box of `goals`
    // (box indices, `from` first and the goal last); empty when none of them can be reached.
    std::vector<int> WalkByPaths(int from, const std::vector<int>& goals) const;
    // The index of the box holding the closed chest on the board in use, or -1.
    int ChestBoxIndex() const;
    // The revive point nearest to `position` (ties: see the boards' rule).
    glm::vec2 RevivePlayer(glm::vec2 position) const;
    bool CheckCurrentPlayerTypeControl() const;
    // The highest seat a person plays (seats 0 up to it are people's), -1 with nobody at the
    // table.
    int HighestPersonSeat() const;
    // Leaves the board: stops its routines, hides the chest and every map.
    void HideAllMap();
    // One restartable timer.
    void WaitTime(float time, std::function<void()> callBack);

    // A pawn's walk ended on `box` (its steps ran out): the box acts, then the turn ends.
    void OnBoxLanded(AdventureBox& box, AdventurePlayer& player);
    // A person's choice on a cursed square or a land just claimed: false when the choice popup is
    // not in the build (the board then chooses as for a computer seat).
    bool ChooseWisely(AdventureBoxType boxType, int seat);
    // A computer seat's choice: the health toll or a random number of keys, with equal chances.
    void ChooseAtRandom();
    // A pawn entered the box holding the closed chest: with enough keys it buys a cup, stops
    // there and the chest moves on (or the adventure is won). False when it cannot buy.
    bool BuyCup(AdventureBox& box, AdventurePlayer& player);
    // The coins for winning: by the number of people (one 100, two 80, three 60, four 50).
    int WinCoins() const;

    // An adventure left mid-way (the home button, a closed window) is kept in the profile folder:
    // written at the start of every turn and of every round's mini-game, removed when a new
    // board is chosen and before the winner's popup. null storage: nothing is kept.
    void SetStorage(core::EncryptHelper* storage);
    bool HasSaved() const { return hasSaved_; }
    // The saved adventure, or nothing. A record that is damaged, of another version or that does
    // not fit this build's boards is removed, and RefusedReason() then tells why.
    std::optional<SavedAdventure> Saved();
    const std::string& RefusedReason() const { return refused_; }
    // The refusal has been told.
    void ForgetRefusal() { refused_.clear(); }
    // Plays on from the saved adventure: its board, people, cups to win, seats, lands, chest,
    // turn and place in the mini-game list. False when there is none (or it was refused).
    bool Resume();
    // Forgets the saved adventure.
    void Abandon();
    // Shows the resume offer (set by the builder).
    std::function<void()> offer;

    // The board in use.
    AdventureMap& Map() { return mapsData[static_cast<std::size_t>(MapIndex())]; }
    const AdventureMap& Map() const { return mapsData[static_cast<std::size_t>(MapIndex())]; }
    int MapIndex() const;
    int MapCount() const { return static_cast<int>(mapsData.size()); }
    bool IsShown() const;
    // The seat whose turn it is, or -1.
    int CurrentSeat() const;
    // Seat won (-1 while nobody has).
    int Winner() const { return winner_; }
    // The cycle step, as the automation driver reports it.
    const char* Phase() const;

    int numberCup = 1;
    int currentMap = 0;
    std::vector<AdventureMap> mapsData;
    std::vector<engine::GameObject*> maps;
    // Every cup box, board 0's first.
    std::vector<AdventureBox*> cups;
    const engine::Prefab* player = nullptr;
    std::vector<AdventurePlayer*> players;
    int currentPlayer = -1;
    std::vector<int> listSorted{0, 1, 2, 3};
    AdventurePlayer* currentAdventurePlayer = nullptr;
    AdventureBox* currentBox = nullptr;
    engine::Camera* camera = nullptr;
    AdventureCamera* adventureCamera = nullptr;
    framework::AdventureItemType type = framework::AdventureItemType::Bomb;
    std::vector<AdventureBox*> swords;
    int indexCup = -1;
    engine::RoutineHandle iWait;
    bool isAllowViewMap = false;
    std::vector<core::GameState> gameStates;
    int currentMiniGame = 0;
    bool isAllowUseItem = false;
    UIAdventure* uIAdventure = nullptr;
    // The board object: hidden while a mini-game plays and after leaving the board.
    engine::GameObject* board = nullptr;
    float routeSpeed = 2.0f;
    // The picture of a claimed land (tinted with its owner's colour).
    const engine::Sprite* ownedLandSprite = nullptr;
    // The items' pieces on the board (marker, plane, pellets, rocket, flashes).
    AdventureItems* items = nullptr;

private:
    engine::Routine IAfter(float seconds, std::function<void()> fn);
    engine::Routine IRandomChest(std::function<void()> callback);
    void TrackBoxes();
    void FrameCamera();
    void ShowChestOn(int index);
    void HideChest();
    bool HasPopup(int popupState) const;
    void ShowDicePopup();
    void Win(AdventurePlayer& player);
    // Stops the pending steps of a turn (not a chest being placed).
    void StopTurnRoutines();
    // A bomb went off: the pawn that called the plane walks on (unless it fell to it).
    void OnExplode();
    void SaveProgress(int nextTurn);
    void ApplySaved(const SavedAdventure& s);
    std::unique_ptr<core::ResumeFile> file_;
    core::EncryptHelper* storage_ = nullptr;
    bool hasSaved_ = false;
    bool homeWasShown_ = false;
    bool offerPending_ = false;
    std::string refused_;
    engine::RoutineHandle nextCt_, bonusCt_, buyCt_, winCt_;
    // The pawn the view-map toggle stopped mid-walk (it walks on when the toggle is switched off).
    AdventurePlayer* viewMapPaused_ = nullptr;
    // The current pawn's move is under way (from its step die to its landing); the pawn's deaths
    // when it began, so a pawn that falls during its own move ends its turn.
    bool moveOpen_ = false;
    int deathsAtMove_ = 0;
    enum class Phase_ { Idle, Chest, OrderDice, Turn, MiniGame, Won };
    Phase_ phase_ = Phase_::Idle;
    int winner_ = -1;
};

}  // namespace adventure
