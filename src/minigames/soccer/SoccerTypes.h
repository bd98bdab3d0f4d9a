#pragma once

namespace engine {
struct Sprite;
}

namespace minigames {

// The even seats (0 and 2) play for Team1 and attack the right goal; the odd seats for Team2.
enum class SoccerTeam : int { Team1 = 0, Team2 = 1 };
// Idle: frozen after a goal. Free: no ball pursuit. FindBall: heading for the target.
enum class PlayerState : int { Idle = 0, Free = 1, FindBall = 2 };

// The look of one arena style: the ball and the two teams' markers.
struct SpriteData {
    const engine::Sprite* ball = nullptr;
    const engine::Sprite* teams[2] = {nullptr, nullptr};
};

}  // namespace minigames
