#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ui {

class TabSystem;

// One tab: its first child is the look shown while it is selected.
class TabItem : public engine::Component {
public:
    void Awake() override;
    // A tap selects the tab unless it is already selected.
    void Click();
    bool Active() const { return _active; }
    void SetActive(bool on);

    TabSystem* tabSystem = nullptr;
    engine::Button* button = nullptr;
    engine::GameObject* activeImage = nullptr;
    bool _active = false;
};

// Tabs with one page each (pages parallel to tabItems); one page is shown. Starts on the second tab.
class TabSystem : public engine::Component {
public:
    void Start() override;
    void OnSelected(TabItem* item);

    std::vector<TabItem*> tabItems;
    std::vector<engine::GameObject*> pages;
    TabItem* itemSelected = nullptr;
    engine::GameObject* currentPage = nullptr;
};

}  // namespace ui
