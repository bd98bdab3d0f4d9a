#pragma once
#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "engine/core/Random.h"
#include "framework/ai/ComputerLevels.h"
#include "presentation/SoundType.h"

namespace engine {
class Scene;
}

namespace core {
class Configs;
class GameController;
class GameManager;
class GameStates;
}  // namespace core

namespace presentation {
class AudioManager;
}

namespace framework {

class MoveController;
class Poolers;

// The in-game display and the winner line as a mini-game reaches them; the Game wires each slot
// to the interface (a slot left empty does nothing).
struct MatchDisplay {
    std::function<void(int seat, bool isTeam)> playerWin;
    std::function<void(float seconds)> updateTime;
    // The scores in seat order (a view: the game keeps them; nothing is copied).
    std::function<void(std::span<const int> scores)> updateScore;
    std::function<void(int numberRace)> updateRace;
    std::function<void(int seat, int numberBullet)> updateBullet;
    // A seat's health bar, as the share of full health left (0..1).
    std::function<void(int seat, float restHealth)> updateHealth;
    // A short line in the middle of the screen, read from both table edges ("GOLDEN GOAL!").
    std::function<void(std::string_view text)> announce;
};

// What a mini-game controller is given instead of reaching for the managers: the seats and the
// number of people (through the flow), the tuning, the pool, the input router, audio, the display
// and the random streams. The Game makes one and keeps it alive for every controller it builds.
struct MatchContext {
    engine::Scene* scene = nullptr;
    core::GameController* flow = nullptr;
    core::GameStates* states = nullptr;
    core::GameManager* profile = nullptr;
    Poolers* pools = nullptr;
    MoveController* input = nullptr;
    presentation::AudioManager* audio = nullptr;
    MatchDisplay display;
    // The levels' numbers (content/computer_levels.json); set by the Game.
    const ai::ComputerLevels* levels = nullptr;
    // A level per seat for this match (the balance report and tests set them); a seat without
    // one plays at the level the profile's setting names.
    std::array<std::optional<core::ComputerLevel>, 4> seatLevels{};

    // Seats 0..HighestPersonSeat() are people's, the rest the computer's.
    int HighestPersonSeat() const;
    bool IsPerson(int seat) const { return seat <= HighestPersonSeat(); }
    // The level a computer seat plays at, and that level's numbers.
    core::ComputerLevel LevelOf(int seat) const;
    const ai::LevelParams& ParamsOf(int seat) const;
    // The live tuning asset (null only when none is loaded).
    const core::Configs* tuning() const;
    // Gameplay, computer players or looks: see engine::Scene::random.
    engine::Random& random(engine::RandomStream stream = engine::RandomStream::Gameplay) const;
    // True once the shown mini-game has its result.
    bool Won() const;
    void PlaySound(presentation::SoundType sound) const;
};

}  // namespace framework
