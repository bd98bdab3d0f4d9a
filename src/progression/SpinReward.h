#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UiFactory;
}  // namespace engine

namespace progression {

class UISpin;

// The wheel's six prizes; the segment of value v is centred at v x 60 degrees of the wheel.
enum class TypeRewardSpin : int {
    Coin_50 = 0,
    Random_1_Color = 1,
    Coin_250 = 2,
    Unlucky = 3,
    Coin_100 = 4,
    Random_1_Hat = 5
};
inline constexpr int SPIN_SEGMENTS = 6;

// The prize of a draw in 0-99: 0-2 a hat, 3-22 nothing, 23-62 50 coins, 63-86 100 coins, 87-96
// 250 coins, 97-99 a colour.
TypeRewardSpin PrizeOfDraw(int draw);
// The coins of a prize (0 for an item or the blank).
int CoinsOf(TypeRewardSpin type);
const char* PrizeName(TypeRewardSpin type);

// The panel that shows a spin's prize: coins are claimed once, or twice over after a video; a
// colour or hat prize is owned as soon as it is drawn, and its claim only closes the panel. Each
// prize pays at most once, whatever is pressed or answered late.
class SpinReward : public engine::Behaviour {
public:
    void Build(engine::UiFactory& f, UISpin& spin);
    // Shows the prize (itemIndex: the colour or hat won).
    void OnShow(TypeRewardSpin type, int itemIndex);
    // Pays multiple x the coin prize, closes the panel and refreshes the wheel's buttons.
    void ClaimCoin(int multiple);
    void ClaimX();
    bool Open() const;

    UISpin* uISpin = nullptr;
    engine::GameObject* group = nullptr;
    engine::Image* hatImg = nullptr;
    engine::Image* colorImg = nullptr;
    engine::GameObject* coinObj = nullptr;
    engine::Text* coinTxt = nullptr;
    engine::Text* titleTxt = nullptr;
    engine::Button* claimX = nullptr;
    engine::Button* claim = nullptr;
    int coin = 0;

private:
    bool claimed_ = true;
    bool videoPending_ = false;
    int prizeId_ = 0;
};

}  // namespace progression
