#pragma once
#include <vector>

#include "framework/MoveItem.h"

namespace framework {
struct MatchContext;
}

namespace minigames {

class GhostPlayer;

// The ghost of the arena: it hunts one human player at a time, picking a new target every 3 to
// 5 s (and whenever a target is caught), and stops steering once fewer than two are left.
class GhostAI : public framework::AI {
public:
    // The possible targets: the players, less every one already converted.
    std::vector<GhostPlayer*> players;
    const framework::MatchContext* context = nullptr;
    float timeChangeTarget = 0.0f;
    int currentIdxTarget = 0;

    // The target timer and the steering both run on the fixed step.
    void FixedUpdate() override;

    // Plays the ghost's cry and picks a target and the time until the next pick.
    void ChangeTarget();
    // Back to the middle of the arena, at rest.
    void Restart();
    void UpdateListPlayer(GhostPlayer* player);
    static std::vector<GhostPlayer*> ClonePlayers(const std::vector<GhostPlayer*>& list) { return list; }
    // The current target, or null when there is none.
    GhostPlayer* Target() const;
};

}  // namespace minigames
