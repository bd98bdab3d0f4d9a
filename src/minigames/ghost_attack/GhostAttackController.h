#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "core/GamePlay.h"
#include "framework/FrameworkTypes.h"
#include "minigames/ghost_attack/GhostArena.h"
#include "minigames/shared/WaveType.h"

namespace engine {
class GameObject;
struct Prefab;
class Scene;
}  // namespace engine

namespace minigames {

class GhostAI;
class GhostPlayer;

// Ghost Attack: a last-one-standing chase. A ghost hunts the four seats; whoever it (or an
// earlier victim) touches becomes a ghost too. The first caught scores 0, the second 1, the third
// 2 and the last human 3. Map 0 is a plain garden, map 1 swaps its inner walls every 4 s, map 2
// is dark: each player carries a light and lightning flashes now and then.
class GhostAttackController : public core::GamePlay {
public:
    static constexpr float TIME_CHANGE_WAVE = 4.0f;

    const engine::Prefab* player = nullptr;
    GhostAI* ghostAi = nullptr;
    std::vector<GhostPlayer*> ghostPlayers;
    std::vector<framework::PlayerType> playerTypes;
    std::array<glm::vec3, 4> Pos{};
    std::vector<engine::GameObject*> maps;
    std::vector<engine::GameObject*> waves;

    void OnShow(int indexMap) override;
    void LoadLevel();
    // Seat playerRemoved was caught; the match ends when one human seat is left.
    void CheckWin(int playerRemoved);

    // Seat `seat` is played by the computer from now on; false when there is no such seat.
    bool HandToComputer(int seat);

    WaveType Wave() const { return wave; }
    void SetWave(WaveType value);
    void HideAllWave();

    void Update() override;

    int currentMap() const { return _currentMap; }
    float timeChangeMap() const { return _timeChangeMap; }

private:
    int _currentMap = 0;
    // Not reset between matches: the first layout is picked on the first frame of the first match.
    float _timeChangeMap = 0.0f;
    WaveType wave = WaveType::Wave1;
};

// The test kit's and spectator mode's hand-over of a seat to the computer player.
bool GhostAttackAutopilot(core::GamePlay& game, int seat);
// Builds the controller with its arena (three layouts, the ghost, the players' template) under
// `parent`, reading the layouts from the content folder.
core::GamePlay& MakeGhostAttack(engine::Scene& scene, engine::GameObject& parent);
// The same from a given arena (tests).
GhostAttackController& BuildGhostAttack(engine::Scene& scene, engine::GameObject& parent,
                                        const GhostArena& arena);

}  // namespace minigames
