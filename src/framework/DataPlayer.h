#pragma once
#include <vector>

#include "framework/FrameworkTypes.h"

namespace framework {

struct AdventureDataItem {
    AdventureItemType type = AdventureItemType::Bomb;
    int numberItem = 0;
};

// What one player carries through a match. Mini-games use `score`; the adventure board uses
// every field.
struct DataPlayer {
    int score = 0;
    int health = 0;
    int numberKey = 0;
    int numberCup = 0;
    bool isShield = false;
    // One entry per AdventureItemType, entry j holding type j.
    std::vector<AdventureDataItem> items;

    // A fresh record with the configured starting health and keys and no items.
    void Refresh();
    // Health back to the configured start.
    void Revival();
    // Using any item ends a shield; the item's count goes down by one.
    void UseItem(AdventureItemType type);
};

}  // namespace framework
