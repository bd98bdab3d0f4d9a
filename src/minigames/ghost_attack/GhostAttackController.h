#pragma once
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "engine/render/ShapeRecipe.h"
#include "framework/FrameworkTypes.h"
#include "framework/MiniGameController.h"
#include "minigames/ghost_attack/GhostArena.h"
#include "minigames/shared/WaveType.h"

namespace engine {
class GameObject;
struct Prefab;
}  // namespace engine

namespace framework {
struct MatchContext;
}

namespace minigames {

class GhostAI;
class GhostAttackLight;
class GhostPlayer;

// Ghost Attack: a last-one-standing chase. A ghost hunts the four seats; whoever it (or an
// earlier victim) touches becomes a ghost too. The first caught scores 0, the second 1, the third
// 2 and the last human 3. Map 0 is a plain garden, map 1 swaps its inner walls every 4 s, map 2
// is dark: each player carries a light and lightning flashes now and then.
class GhostAttackController : public framework::MiniGameController {
public:
    static constexpr float TIME_CHANGE_WAVE = 4.0f;

    const engine::Prefab* player = nullptr;
    GhostAI* ghostAi = nullptr;
    std::vector<GhostPlayer*> ghostPlayers;
    std::vector<framework::PlayerType> playerTypes;
    std::array<glm::vec3, 4> Pos{};
    std::vector<engine::GameObject*> maps;
    // Per map: whether the layout is dark (its players carry lights), and its lightning (or null).
    std::vector<bool> darkMaps;
    std::vector<GhostAttackLight*> lightnings;
    // How far a player's light shows the floor on a dark layout.
    float lightRadius = 2.1f;
    std::vector<engine::GameObject*> waves;
    // The seats in the order the ghosts caught them.
    std::vector<int> caughtOrder;

    void OnShow(int indexMap) override;
    void LoadLevel();
    // Seat playerRemoved was caught; the match ends when one human seat is left.
    void CheckWin(int playerRemoved);

    bool HandToComputer(int seat) override;
    framework::PlayerBase* SeatPlayer(int seat) const override;
    // True on a dark layout, and while its lightning lights the whole arena.
    bool IsDark() const;
    bool IsLightning() const;

    WaveType Wave() const { return wave; }
    void SetWave(WaveType value);
    void HideAllWave();

    void FixedUpdate() override;

    int currentMap() const { return _currentMap; }
    float timeChangeMap() const { return _timeChangeMap; }

private:
    int _currentMap = 0;
    // Not reset between matches: the first layout is picked on the first frame of the first match.
    float _timeChangeMap = 0.0f;
    WaveType wave = WaveType::Wave1;
};

// Builds the controller with its arena (the layouts, the ghost, the players' template) under
// `parent`, reading the layouts from the content folder.
core::GamePlay& MakeGhostAttack(const framework::MatchContext& context, engine::GameObject& parent);
// The same from a given arena (tests).
GhostAttackController& BuildGhostAttack(const framework::MatchContext& context, engine::GameObject& parent,
                                        const GhostArena& arena);
// The map screen's picture of layout `map` of the shipped arena.
engine::ShapeRecipe GhostAttackMapIcon(int map);

}  // namespace minigames
