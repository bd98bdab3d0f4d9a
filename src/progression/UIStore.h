#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "engine/core/Behaviour.h"
#include "progression/PageHooks.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UiFactory;
}  // namespace engine

namespace progression {

// The store: colours, hats and effects, bought once for the device and chosen per seat. One tab
// per catalogue; a tile buys its item (Normal), dresses the edited seat with it (owned) or shows
// that the seat wears it. The seat's character beside the tiles shows every choice at once, and
// the profile keeps it for the next match. Two seats never share a colour: taking another seat's
// colour swaps the two.
class UIStore : public engine::Behaviour {
public:
    static constexpr int TAB_COUNT = 3;
    static constexpr float MESSAGE_SECONDS = 2.5f;

    void Build(engine::UiFactory& f, PageHooks hooks);
    // Reloads every tile from the profile.
    void OnShow();
    void Update() override;
    void Back();

    // Edit another seat (0-3).
    void ChangeCurrentPlayerSelected(int seat);
    // Show the colours (0), hats (1) or effects (2).
    void SelectTab(int tab);
    // A tile's press: buy a Normal item, dress the edited seat with an owned one.
    void ClickItem(core::ShopKind kind, int index);
    void LoadData();

    int currentPlayerIndex = 0;
    int currentTab = 0;
    const std::string& Message() const { return message_; }

    struct Entry {
        engine::Button* button = nullptr;
        engine::Image* picture = nullptr;
        engine::Text* name = nullptr;
        engine::Text* cost = nullptr;
        engine::Text* status = nullptr;  // owned: "WEAR", or "WORN" by the edited seat
        engine::Image* costIcon = nullptr;
        engine::Image* videoIcon = nullptr;
        engine::Image* selected = nullptr;  // the frame shown while the edited seat wears it
        engine::Text* wornBy = nullptr;     // colours: the other seat wearing it
    };
    std::array<std::vector<Entry>, TAB_COUNT> items;
    std::array<engine::Button*, 4> playerSelecteds{};
    std::array<engine::Button*, TAB_COUNT> tabs{};
    std::array<engine::GameObject*, TAB_COUNT> pages{};
    engine::Text* coinTxt = nullptr;
    engine::Text* messageTxt = nullptr;
    engine::Text* previewName = nullptr;
    engine::Text* previewEffect = nullptr;
    engine::Image* previewHead = nullptr;
    engine::Image* previewHandL = nullptr;
    engine::Image* previewHandR = nullptr;
    engine::Image* previewHat = nullptr;
    engine::GameObject* preview = nullptr;

private:
    void ShowMessage(const std::string& text);
    void LoadEntry(core::ShopKind kind, int index);
    // A video-priced item: a rewarded video adds one to the watched count, which unlocks it at its price.
    void WatchForItem(core::ShopKind kind, int index);
    void LoadPreview();
    PageHooks hooks_;
    std::string message_;
    float messageLeft_ = 0.0f;
    bool videoPending_ = false;
    engine::GameObject* messageStrip_ = nullptr;
};

}  // namespace progression
