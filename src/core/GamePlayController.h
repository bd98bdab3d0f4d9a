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

// The registry of the twenty mini-game controllers, keyed by GameState, and the switch between
// them. Its object is the parent of every arena, scaled by the screen ratio.
class GamePlayController : public engine::Component {
public:
    // allGamePlay: the controllers in GameState order (empty entries are skipped). links and states
    // must outlive the registry.
    GamePlayController(std::vector<GamePlay*> allGamePlay, const FlowLinks& links, GameStates& states);

    // Registers the controllers and hides them, so no mini-game is visible at start.
    void Awake() override;
    // Scales the arenas by the screen ratio.
    void Start() override;

    // Walks allGamePlay: the k-th non-empty entry goes under GameState k. A key already present
    // logs a warning and skips the entry (the key is then not advanced). Then hides every
    // registered controller.
    void RegisterAll();
    // Hides the shown mini-game and shows the new one; an unregistered state logs a warning.
    void SetActiveState(GameState newState, int indexMap);
    // Returns every pooled object, hides the shown mini-game and goes back to the menu state.
    void InActiveState();
    // Shows the same mini-game and map again and resumes the music.
    void RePlay();
    // Starts the mini-game's music (nothing for a value outside the twenty games).
    void PlayMusic(GameState state);

    // The registered controller of a game, or null.
    GamePlay* Get(GameState state) const;
    template <class T>
    T* Get(GameState state) const {
        return dynamic_cast<T*>(Get(state));
    }

    std::vector<GamePlay*> allGamePlay;
    std::map<GameState, GamePlay*> gamePlayDictionary;
    GameState currentState = GameState::GhostAttack;
    int currentMap = 0;
    GamePlay* activeState = nullptr;

private:
    const FlowLinks* links_;
    GameStates* states_;
};

}  // namespace core
