#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Behaviour.h"

namespace engine {
class Clock;
}
namespace tournament {
class Tournament;
}

namespace adventure {
class Adventure;
}

namespace core {

class Configs;
class GamePlayController;
class GameManager;
struct FlowLinks;

// The match state: play mode, number of people, the mini-game and map chosen or running, and the
// entry points that start a mini-game (PlayGame) and turn its scores into a ranking and a coin
// reward (CheckScore).
class GameController : public engine::Behaviour {
public:
    static GameController* Ins;

    // Coins of a quick game and of a tournament or adventure game when the people place first.
    static constexpr int QUICK_GAME_MAX_COIN = 40;
    static constexpr int MODE_GAME_MAX_COIN = 45;

    // safeAreaSize: the safe area of the screen in pixels (gives ratio). clock and links must
    // outlive the controller.
    GameController(const engine::Clock& clock, const FlowLinks& links, glm::vec2 safeAreaSize);
    ~GameController() override;

    // Computes the screen ratio.
    void Awake() override;
    // Locks joystick input until a match starts and opens the daily reward when today's entry is
    // ready to claim.
    void Start() override;

    // Starts a mini-game, after an interstitial once the first minute after launch has passed.
    void PlayGame(GameState gameState, int indexMap);
    // Ranks the seats, computes the coins and hands over to the play mode's end popup.
    void CheckScore(const std::vector<int>& list);
    // The seat indices ordered by score, best first; equal scores keep the lower seat first.
    static std::vector<int> Rank(const std::vector<int>& list);
    // The coins for a ranking: maxCoin, less a fifth of it for each place the people's average
    // finishing place lies below first (computed in single precision, truncated).
    int GetCoinReward(const std::vector<int>& ranking, int maxCoin) const;
    static int CoinReward(const std::vector<int>& ranking, int maxCoin, TypeNumberPlayer people);
    void GetRatio();
    void UpdatePlayMode() {}

    // The start-of-game freeze in real seconds: Configs.timeDelay, read live (timeDelay when no
    // configuration is attached).
    float TimeDelay() const;

    TypeNumberPlayer typeNumberPlayer = TypeNumberPlayer::One;
    // Nobody at the table (a spectator run of a whole adventure): the computer plays seat 0 too.
    bool noPeople = false;
    // Seats 0 up to this one are people's; -1 when nobody plays.
    int HighestPersonSeat() const { return noPeople ? -1 : static_cast<int>(typeNumberPlayer); }
    GamePlayController* gamePlayController = nullptr;
    // The adventure board (set by the board when it is built; null in a build without it).
    ::adventure::Adventure* adventure = nullptr;
    PlayMode playMode = PlayMode::Tournament;
    GameState currentGameState = GameState::GhostAttack;
    int currentMap = 0;
    // The spawn point of each seat (authored).
    std::array<glm::vec3, 4> Pos{};
    // While true, joystick input is not applied to players.
    bool isPlayLocked = false;
    glm::vec3 SCALE_SIZE_SCREEN{1.0f};
    // Safe-area aspect ratio relative to 16:9.
    float ratio = 1.0f;
    float timeDelay = 1.0f;
    // The tuning asset (set by the Game; may stay null in small tests).
    const Configs* configs = nullptr;
    // The tournament's series and points table (set by the Game once the tournament is built).
    ::tournament::Tournament* tournament = nullptr;

private:
    void StartMatch(GameState gameState, int indexMap);
    const engine::Clock* clock_;
    const FlowLinks* links_;
    glm::vec2 safeAreaSize_;
};

}  // namespace core
