/*
 * Keeps one tab and its page selected: a tap runs TabItem::Click, which hands the item to
 * TabSystem::OnSelected, and that switches the old pair off before the new one on.
 */
#include "ui/TabSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "ui/ButtonCallBack.h"

namespace ui {

void TabItem::Awake() {
    // Fields set beforehand win over these lookups.
    if (!activeImage && !gameObject().children().empty()) activeImage = gameObject().children().front();
    if (!button) button = gameObject().GetComponent<engine::Button>();
    if (button) ButtonCallBack::AddListener(*button, [this] { Click(); });
}

void TabItem::Click() {
    if (!_active && tabSystem) tabSystem->OnSelected(this);
}

void TabItem::SetActive(bool on) {
    _active = on;
    if (activeImage) activeImage->SetActive(on);
}

void TabSystem::Start() {
    if (tabItems.size() > 1) OnSelected(tabItems[1]);
    else if (!tabItems.empty()) OnSelected(tabItems[0]);
}

void TabSystem::OnSelected(TabItem* item) {
    auto it = std::find(tabItems.begin(), tabItems.end(), item);
    // An item not in the list is ignored, and the current selection stays.
    if (it == tabItems.end()) return;
    if (itemSelected) itemSelected->SetActive(false);
    if (currentPage) currentPage->SetActive(false);
    itemSelected = item;
    item->SetActive(true);
    const auto index = static_cast<std::size_t>(it - tabItems.begin());
    // A tab beyond the last page is still selected, with no page shown.
    currentPage = index < pages.size() ? pages[index] : nullptr;
    if (currentPage) currentPage->SetActive(true);
}

}  // namespace ui
