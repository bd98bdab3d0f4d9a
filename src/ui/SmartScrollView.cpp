/*
 * Turns the scroll position into an index range and raises it on one static event each frame; the
 * items subscribed in Awake compare it with their own index.
 */
#include "ui/SmartScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ui {

void ScrollViewItem::Listen() {
    connection_ = SmartScrollView::OnUpdateScroll().Subscribe([this](int s, int e) { UpdateScroll(s, e); });
}

void ScrollViewItem::UpdateScroll(int startIndex, int endIndex) {
    const bool in = startIndex <= index && index <= endIndex;
    // Acts only on a change, so an unmoved list does not switch its effects again every frame.
    if (in != active) SetActive(in);
}

void ScrollViewItem::SetActive(bool on) {
    active = on;
    if (effect) effect->SetActive(on);
}

engine::Event<int, int>& SmartScrollView::OnUpdateScroll() {
    static engine::Event<int, int> event;
    return event;
}

void SmartScrollView::Awake() {
    for (std::size_t i = 0; i < scrollViewItems.size(); ++i) {
        ScrollViewItem* item = scrollViewItems[i];
        if (!item) continue;
        item->index = static_cast<int>(i);
        // An effect set beforehand is kept; fewer than two children leave it null.
        if (!item->effect && item->gameObject().children().size() > 1)
            item->effect = item->gameObject().children()[1];
        item->active = true;
        item->Listen();
    }
}

void SmartScrollView::Update() {
    if (!rectTransform || OnUpdateScroll().empty()) return;
    // The lower-left corner of the content relative to its anchors.
    const float offsetMinX =
        rectTransform->anchoredPosition().x - rectTransform->sizeDelta.x * rectTransform->pivot.x;
    // With offsetMinX at -600 and 250 per item, 2.4 is cut to 2 and the range is 2 to 7, both ends
    // included.
    const int start = static_cast<int>(std::abs(offsetMinX) / valuePerActive);
    OnUpdateScroll().Raise(start, start + numberShowItemOnScreen);
}

}  // namespace ui
