#pragma once
#include <glm/vec3.hpp>

#include <map>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Component.h"

namespace core {

class GamePlay;
class GameStates;
struct FlowLinks;

// One mini-game as the registry knows it: the key it is registered under, its controller and the
// music its matches play (from the game's descriptor).
struct GamePlayEntry {
    GameState state = GameState::GhostAttack;
    GamePlay* gamePlay = nullptr;
    MusicType music = MusicType::BGHome;
};

// The registry of the twenty mini-game controllers, keyed by GameState, and the switch between
// them. Its object is the parent of every arena.
class GamePlayController : public engine::Component {
public:
    // allGamePlay: the built mini-games, in any order (entries without a controller are skipped).
    // links and states must outlive the registry.
    GamePlayController(std::vector<GamePlayEntry> allGamePlay, const FlowLinks& links, GameStates& states);

    // Registers the controllers and hides them, so no mini-game is visible at start. (The arenas
    // are not scaled by the screen ratio: each arena's camera frames it, so no screen shape can
    // squeeze a collider out of shape.)
    void Awake() override;

    // Walks allGamePlay: every entry goes under its own GameState, so a game's key never depends on
    // which other games this build has. A key already present logs a warning and skips the entry.
    // Then hides every registered controller.
    void RegisterAll();
    // Hides the shown mini-game and shows the new one; an unregistered state logs a warning.
    void SetActiveState(GameState newState, int indexMap);
    // Returns every pooled object, hides the shown mini-game and goes back to the menu state.
    void InActiveState();
    // Shows the same mini-game and map again and resumes the music.
    void RePlay();
    // Starts the mini-game's music (nothing for a game this build does not have).
    void PlayMusic(GameState state);

    // The registered controller of a game, or null.
    GamePlay* Get(GameState state) const;
    template <class T>
    T* Get(GameState state) const {
        return dynamic_cast<T*>(Get(state));
    }

    std::vector<GamePlayEntry> allGamePlay;
    std::map<GameState, GamePlay*> gamePlayDictionary;
    GameState currentState = GameState::GhostAttack;
    int currentMap = 0;
    GamePlay* activeState = nullptr;

private:
    const FlowLinks* links_;
    GameStates* states_;
};

}  // namespace core
