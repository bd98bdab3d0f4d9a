#pragma once
#include <array>
#include <optional>

#include "core/GameEnums.h"
#include "framework/DataPlayer.h"
#include "ui/IScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine

namespace adventure {

class AdventureWinChest;

// One item type on a seat's panel: its name and how many the seat holds (hidden at none).
// Pressed during the seat's own move (touch, mouse or the focus ring), it uses one of the item.
struct AdventureItemSelect {
    engine::GameObject* root = nullptr;
    engine::Button* button = nullptr;
    engine::Image* back = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* numberItemTxt = nullptr;
    int numberItem = 0;
    bool usable = false;
    bool cancel = false;  // shows "CANCEL": the seat holds this item, not yet fired
};

// One seat's panel on the board screen: its colour, health bar, cups, keys, steps left and the
// items it holds, turned toward the seat's edge of the table.
struct AdventureInfoPlayer {
    engine::GameObject* root = nullptr;
    engine::Image* back = nullptr;
    engine::Image* head = nullptr;
    engine::Image* health = nullptr;
    engine::Text* healthTxt = nullptr;
    engine::Text* cupTxt = nullptr;
    engine::Text* keyTxt = nullptr;
    engine::Text* stepTxt = nullptr;
    engine::Image* turnMark = nullptr;
    // The held items, in a row on the board side of the panel (index = item type).
    engine::GameObject* listItems = nullptr;
    std::array<AdventureItemSelect, framework::ADVENTURE_ITEM_COUNT> adventureItemSelects{};
};

// The floating gain/loss label of one seat: an icon and a number that pop up over the pawn,
// read from the seat's own edge of the table.
struct AdventureItemNotifi {
    engine::GameObject* root = nullptr;
    engine::Image* icon = nullptr;
    engine::Text* numberTxt = nullptr;
    const engine::Transform* follow = nullptr;
    float age = -1.0f;  // seconds since it popped up; below 0 while hidden
};

// The board screen: the board shows through it, with a panel per seat along the edges and the
// seats' sticks in the corners; Home leaves the board.
class UIAdventure : public ui::IScreen {
public:
    UIAdventure() : ui::IScreen(ui::ScreenState::AdventureScreen) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    void OnHide() override;
    void OnBack() override { In_GoHome(); }

    void UpdateInfoPlayer(int seat, const framework::DataPlayer& data);
    void UpdateInfoStep(int seat, int step, bool isFirst);
    // Hides the turn mark of the seat whose turn ended.
    void InActiveInfoPlayer();
    void In_GoHome();
    // Paints the seats' colours into their panels (when the board is set up).
    void UpdateSeatLooks();
    void Update() override;
    // The label over `pawn` of `seat`: keys or health gained (shown with "+") or lost, or an item.
    void ShowKey(int seat, const engine::Transform& pawn, int number);
    void ShowHealth(int seat, const engine::Transform& pawn, int number);
    void ShowItem(int seat, const engine::Transform& pawn, int itemType);
    void HideNotifis();
    // The view-map toggle: on shows the free, wide camera the players pan; refused while the
    // board does not allow it (between turns, before the step die) or while the pawn in play
    // aims an item. Off follows the board again.
    void SetIsViewMap(bool b);
    bool IsViewMap() const { return isViewMap; }
    // Whether the toggle may be switched on now.
    bool CanViewMap() const;
    // The won chest flies from `pawn` to `seat`'s panel.
    void ShowWinChest(int seat, const engine::Transform& pawn);
    // The canvas point in the middle of the panel of the seat whose turn it is (or of `seat`).
    glm::vec2 GetPositionCurrentInfoPlayer(int seat = -1) const;
    // The danger warning while a bomber plane is on its way.
    void SetIsShowDangerText(bool on);
    bool IsShowDangerText() const;
    // How to use the item in hand, by the marker (placing) or the pawn (aiming), read from the
    // seat's edge; for people only.
    void ShowItemHelp(int seat, bool placing);
    void HideItemHelp();
    // How long a label stays up.
    static constexpr float NOTIFI_TIME = 2.0f;

    std::array<AdventureInfoPlayer, 4> infoPlayers{};
    std::array<AdventureItemNotifi, 4> notifis{};
    AdventureInfoPlayer* currentInfoPlayer = nullptr;
    engine::Button* homeBtn = nullptr;
    engine::Text* turnTxt = nullptr;
    engine::Button* viewMap = nullptr;
    engine::Image* viewMapIcon = nullptr;
    // "VIEWING THE MAP", once for each edge of the table.
    engine::GameObject* viewMapTxt = nullptr;
    AdventureWinChest* winChest = nullptr;
    engine::GameObject* dangerTxt = nullptr;
    engine::Text* itemHelpTxt = nullptr;
    // The seats' sticks: moved onto this page while it shows, back where they came from after.
    engine::GameObject* controls = nullptr;

private:
    void RefreshViewMap();
    bool isViewMap = false;
    engine::GameObject* controlsHome_ = nullptr;
    const engine::Sprite* keyIcon_ = nullptr;
    const engine::Sprite* healthIcon_ = nullptr;
    const engine::Sprite* itemIcon_ = nullptr;
    const engine::Sprite* mapIcon_ = nullptr;
    const engine::Sprite* followIcon_ = nullptr;
    std::array<const engine::Sprite*, framework::ADVENTURE_ITEM_COUNT> itemPictures_{};
    int helpSeat_ = -1;
    // Whether the toggle and its note are laid out for a tall screen (redone when the shape turns).
    std::optional<bool> tallLayout_;
    bool helpPlacing_ = false;
    float dangerAge_ = 0.0f;
    void UpdateItemButtons();
};

// The screen between a round and its mini-game: the game's name and icon, then the game.
class UIAdventureMiniGameNotification : public ui::IScreen {
public:
    UIAdventureMiniGameNotification() : ui::IScreen(ui::ScreenState::AdventureMiniGameNotification) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    // The game starts by itself: Escape waits for it.
    void OnBack() override {}

    engine::Text* nameGameTxt = nullptr;
    engine::Image* iconGame = nullptr;
    engine::Text* roundTxt = nullptr;
    float timeDelayShowGame = 2.0f;
    core::GameState currentGame = core::GameState::GhostAttack;

private:
    engine::Routine IShowGame();
};

}  // namespace adventure
