#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/ShapeRecipe.h"
#include "framework/FrameworkTypes.h"
#include "framework/MiniGameController.h"
#include "minigames/shared/WaveType.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class ShockWaveBox;
class ShockWavePlayer;

// Shockwave: a last-one-standing game on a floor of 6 x 5 tiles. Every 3 s a wave marks most
// tiles; after the warning time they blow up and whoever stands on one is out. The waves run a
// fixed cycle of five patterns, each sparing fewer tiles. The first out scores 0, the last one
// standing 3.
class ShockWaveController : public framework::MiniGameController {
public:
    static constexpr int COLUMNS = 6;
    static constexpr int ROWS = 5;
    static constexpr float TIME_PER_WAVE = 3.0f;

    // Row by row from the top: tile (r, c) is entry 6r + c.
    std::vector<ShockWaveBox*> shockWaveBoxes;
    const engine::Prefab* shockWavePlayer = nullptr;
    std::array<glm::vec3, 4> posSpawnPlayers{};
    std::vector<ShockWavePlayer*> shockWavePlayers;
    std::vector<framework::PlayerType> playerTypes;
    // The safe tiles of the current wave.
    std::vector<ShockWaveBox*> boxSaves;
    // The pattern the next wave will use.
    int currentWave = 0;
    // The seats in the order they went out.
    std::vector<int> outOrder;
    // Tells the computer players the safe tiles of a new wave.
    engine::Event<const std::vector<ShockWaveBox*>&> OnWarning;

    void OnShow(int indexMap) override;
    // Pool cleared, the wave routine started afresh, every tile's marks off.
    void Refresh();
    WaveType Wave() const { return wave; }
    // Shows the pattern: marks the dangerous tiles and tells the computer players.
    void SetWave(WaveType value);
    // Leaves `numberBox` random tiles safe and marks all the others.
    void CheckNumberSaveBox(int numberBox);
    std::vector<ShockWaveBox*> CloneListShockWaveBox() const { return shockWaveBoxes; }
    void ExcuteOnWarningAI();
    // A blast caught the player. Everyone caught in the same step goes out together on the next:
    // the one who stood nearest a safe tile places highest.
    void Caught(ShockWavePlayer* player);
    void FixedUpdate() override;
    // Seat playerRemoved is out; the match ends when one seat is left.
    void CheckWin(int playerRemoved);
    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    // The warning time of the tuning (seconds from marking to blast).
    float TimeWarning() const;

private:
    engine::Routine IWarning();
    engine::RoutineHandle warningCt;
    WaveType wave = WaveType::Wave1;
    std::vector<ShockWaveBox*> copy_;
    std::vector<ShockWavePlayer*> caught_;
};

// Builds the controller with its floor, tiles and the players' template under `parent`,
// reading the arena from the content folder.
core::GamePlay& MakeShockwave(const framework::MatchContext& context, engine::GameObject& parent);
// The map screen's picture of the floor.
engine::ShapeRecipe ShockwaveMapIcon(int map);

}  // namespace minigames
