#pragma once

namespace core {

// The cosmetics one seat wears. Saved in the "Player Data" list with exactly these member names,
// in this order.
struct JsonPlayerData {
    int colorIndex = 0;   // index into ShopData::colorDatas
    int hatIndex = -1;    // index into ShopData::hatDatas, -1 = no hat
    int effectIndex = 0;  // index into ShopData::effectDatas

    JsonPlayerData() = default;
    JsonPlayerData(int colorIndex_, int hatIndex_, int effectIndex_)
        : colorIndex(colorIndex_), hatIndex(hatIndex_), effectIndex(effectIndex_) {}
    friend bool operator==(const JsonPlayerData&, const JsonPlayerData&) = default;
};

}  // namespace core
