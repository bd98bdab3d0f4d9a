/*
 * Resets and updates one player's match record, taking starting values from the live configuration
 * or, when there is none, from its defaults. Refresh has to run before items can be counted.
 */
#include "framework/DataPlayer.h"

#include "core/Configs.h"

namespace framework {

namespace {
int StartHealth() {
    const core::Configs* c = core::Configs::Ins();
    return c ? c->adventureStartHealth : core::Configs::Defaults().adventureStartHealth;
}
int StartKey() {
    const core::Configs* c = core::Configs::Ins();
    return c ? c->adventureStartKey : core::Configs::Defaults().adventureStartKey;
}
}  // namespace

void DataPlayer::Refresh() {
    score = 0;
    health = StartHealth();
    isShield = false;
    numberKey = StartKey();
    numberCup = 0;
    // Entry j must hold type j, because UseItem finds an item by using its type as the index.
    items.assign(ADVENTURE_ITEM_COUNT, {});
    for (int j = 0; j < ADVENTURE_ITEM_COUNT; ++j)
        items[static_cast<std::size_t>(j)].type = AdventureItemType(j);
}

void DataPlayer::Revival() { health = StartHealth(); }

void DataPlayer::UseItem(AdventureItemType type) {
    // The shield ends even when the record has no item list.
    isShield = false;
    const auto j = static_cast<std::size_t>(type);
    // A record never refreshed has no item list; there is nothing to count down then.
    if (j < items.size()) --items[j].numberItem;
}

}  // namespace framework
