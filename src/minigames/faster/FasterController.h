#pragma once
#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
}

namespace framework {
struct MatchContext;
}

namespace minigames {

class FasterBox;
class FasterPlayer;

// Faster: a slot box in the middle of the table flickers for a few seconds, then stops on one,
// two or three coins or a bomb. The first hand to slap a stopped box takes what it shows (the
// bomb costs three); a hand that slaps it while it still flickers is stunned for three seconds.
// After the clock the seats are placed by their totals.
class FasterController : public framework::MiniGameController {
public:
    std::array<int, 4> playerScores{};
    // The four hands, fixed on the table (not pooled), index = seat.
    std::array<FasterPlayer*, 4> fasterPlayers{};
    FasterBox* box = nullptr;
    bool isEnd = false;
    // Seconds left.
    float time = 45.0f;
    // Game seconds of fixed steps since the match began: the box's clock.
    float clock = 0.0f;
    // When each seat's total last changed: equal totals go to the seat that had it first.
    std::array<float, 4> reachedAt{};

    void OnShow(int indexMap) override;
    using core::GamePlay::CheckScore;
    void CheckScore(int seat, int score);
    void CheckWin();
    void ExcuteOnEndTime();

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    // The box, the hands and the clock, in that order, on the fixed step. Hands that reach the
    // box in the same step are handled from a seat that turns every step, so no seat number
    // wins the ties.
    void FixedUpdate() override;
};

// Builds the controller with its table, box and hands under `parent`.
core::GamePlay& MakeFaster(const framework::MatchContext& context, engine::GameObject& parent);
engine::ShapeRecipe FasterMapIcon(int map);

}  // namespace minigames
