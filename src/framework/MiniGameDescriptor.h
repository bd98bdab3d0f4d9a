#pragma once
#include <memory>
#include <span>
#include <string_view>

#include "core/GameEnums.h"
#include "engine/core/Color.h"
#include "engine/render/ShapeRecipe.h"

namespace engine {
class GameObject;
}

namespace core {
class GamePlay;
}

namespace framework {

struct MatchContext;
class ComputerPlayer;
class MiniGameController;

// How a seat plays a mini-game: the on-screen stick (with the seat's keys or pad), or one button.
enum class ControlKind { Stick, Tap };

// Makes a mini-game's controller (with its arena) on a new object under `parent` and gives it
// back. The context outlives the controller.
using MiniGameFactory = core::GamePlay& (*)(const MatchContext& context, engine::GameObject& parent);
// Makes the mind of a simple scripted player for `seat` of a running match of the game: what a
// new player does first ("run from the nearest ghost", "head for the ball, then the goal"), the
// yardstick that the easiest computer level must stay beatable by.
using SimplePlayerFactory = std::unique_ptr<ComputerPlayer> (*)(MiniGameController& game, int seat);

// Everything the rest of the game learns about one mini-game: the registry, the music table, the
// game tiles, the map screen, the seats' controls and the test kit all read this. Each game's
// folder defines one (a constant with static storage), and the build's list of games names it.
struct MiniGameDescriptor {
    core::GameState state = core::GameState::GhostAttack;
    std::string_view name;
    ControlKind control = ControlKind::Stick;
    // Arenas to choose from on the map screen; 0 means a single arena and no map screen (map 1).
    int mapCount = 0;
    core::MusicType music = core::MusicType::BGFever;
    // The colour that marks the game: its tile's band and icon background.
    engine::Color color{0.24f, 0.58f, 0.98f, 1.0f};
    // One line on the game's tile and its map screen: the control and the goal.
    std::string_view howToPlay;
    // The object of content/configs.json (or "" for the flat fields) that holds its numbers.
    std::string_view tuningSection;
    // The tile's picture (160 x 160) and each map's picture (320 x 200, map from 0).
    engine::ShapeRecipe (*tileArt)() = nullptr;
    engine::ShapeRecipe (*mapIcon)(int map) = nullptr;
    MiniGameFactory make = nullptr;
    // Optional: the game's simple scripted player (the balance report plays it against Easy).
    SimplePlayerFactory simplePlayer = nullptr;

    // The maps a match may be started on: at least one.
    int playableMaps() const { return mapCount > 0 ? mapCount : 1; }
    bool usesTab() const { return control == ControlKind::Tap; }
};

// The mini-games of this build. The program installs its list once before the first Game is made
// (the Game does it); every reader goes through here, never through a game's folder.
class MiniGames {
public:
    static void Install(std::span<const MiniGameDescriptor* const> games);
    static std::span<const MiniGameDescriptor* const> All();
    // Null for a game this build does not have.
    static const MiniGameDescriptor* Find(core::GameState state);
};

}  // namespace framework
