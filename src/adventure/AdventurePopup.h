#pragma once
#include <array>
#include <string>
#include <vector>

#include "adventure/Adventure.h"
#include "engine/core/Event.h"
#include "ui/IScreen.h"

namespace ui {
class UIPopup;
}

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace adventure {

// One seat's card of the placing popup: its head, its placing, the keys it wins and, for the first
// two, the item.
struct AdventureRank {
    engine::GameObject* root = nullptr;
    engine::Image* bgHead = nullptr;
    engine::Image* head = nullptr;
    engine::Image* item = nullptr;
    engine::Image* itemIcon = nullptr;
    engine::Text* itemTxt = nullptr;
    engine::Text* numberKeyTxt = nullptr;
    engine::Text* medalTxt = nullptr;
    AdventureBonusData bonusData;

    // Shows the seat's looks (when an adventure starts or restarts).
    void UpdateDefaultData(int seat);
    // Fills the card for `placing` (0 = the winner) with what that placing pays.
    void UpdateData(int placing, const AdventureBonusData& bonus);
};

// After a mini-game: each seat's card, by its own edge of the table, tells its placing and what it
// wins; 2 s later the popup closes, the next round begins and the rewards are paid.
class AdventurePopup : public ui::IPopup {
public:
    static constexpr float SHOW_TIME = 2.0f;
    static constexpr const char* MEDALS[4] = {"1ST", "2ND", "3RD", "4TH"};
    // A short name per item type, as the cards and the seats' panels show them.
    static const char* ItemName(int itemType);

    AdventurePopup() : ui::IPopup(ui::PopupState::AdventurePopup) {}
    void Build(ui::UiKit& kit) override;
    void OnShow() override;
    // The rewards are handed over by the popup itself: Escape waits for them.
    void OnBack() override {}

    void SetUpDefault();
    // The ranking of the mini-game, best first (one that is not a turn order: the board's order).
    void SetUpData(const std::vector<int>& list);
    // Follows the layer's adventure events (start or restart, a mini-game's ranking).
    void Listen(ui::UIPopup& layer);

    std::array<AdventureRank, 4> adventureRanks{};
    std::vector<AdventureBonusData> adventureBonusDatas;

private:
    engine::Routine IDeliver();
    void LayOut();
    engine::ScopedConnection onDefault_, onData_;
    engine::RoutineHandle deliver_;
};

}  // namespace adventure
