#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace ui {

// One item of a culled scroll list: its second child (the costly effect) is shown only while the
// item is in view.
class ScrollViewItem : public engine::Component {
public:
    void Listen();
    void UpdateScroll(int startIndex, int endIndex);
    bool Active() const { return active; }
    void SetActive(bool on);

    int index = 0;
    engine::GameObject* effect = nullptr;
    bool active = true;

private:
    engine::ScopedConnection connection_;
};

// Turns the items' effects on only for the items in view of a horizontal scroll list.
class SmartScrollView : public engine::Component {
public:
    // Every SmartScrollView reports here: (first index in view, last index in view).
    static engine::Event<int, int>& OnUpdateScroll();

    // Numbers the items 0, 1, ..., marks them active and subscribes them.
    void Awake() override;
    void Update() override;

    engine::RectTransform* rectTransform = nullptr;
    std::vector<ScrollViewItem*> scrollViewItems;
    float valuePerActive = 250.0f;
    int numberShowItemOnScreen = 5;
};

}  // namespace ui
