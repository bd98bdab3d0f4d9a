#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/MiniGameController.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class PaintPlayer;
class PaintTarget;

// Paint Ball: a timed shooting gallery. Four paint guns swing up and down at the sides, the even
// seats on the left facing right, the odd seats on the right facing left; a tap fires. Targets of
// three kinds move up and down through the middle and pay their points to the seat whose ball hit
// them. A gun holds five balls and reloads for two seconds when empty.
class PaintBallController : public framework::MiniGameController {
public:
    const engine::Prefab* player = nullptr;
    std::array<glm::vec2, 4> posSpawnPlayers{};
    std::vector<PaintPlayer*> paintPlayers;
    std::array<int, 4> scores{};
    float timePlay = 60.0f;
    bool isEnd = false;
    // The targets (arena objects): what the computer players watch.
    std::vector<PaintTarget*> targets;
    // Game seconds of fixed steps since the match began, and when each seat's points last
    // changed (equal points go to the seat that had them first).
    float clock = 0.0f;
    std::array<float, 4> reachedAt{};

    void OnShow(int indexMap) override;
    using core::GamePlay::CheckScore;
    // Target hit: `score` more for seat `type`.
    void CheckScore(int type, int score);
    void CheckWin();

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    void FixedUpdate() override;
};

core::GamePlay& MakePaintBall(const framework::MatchContext& context, engine::GameObject& parent);
engine::ShapeRecipe PaintBallMapIcon(int map);

}  // namespace minigames
