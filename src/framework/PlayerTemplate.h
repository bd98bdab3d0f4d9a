#pragma once
#include "framework/FigureArt.h"

namespace engine {
class GameObject;
class Graphics;
class Rigidbody2D;
}  // namespace engine

namespace framework {

class PlayerBase;

// What a mini-game's player template needs of a body: a top-down round body (no gravity, its
// turning frozen, never asleep) on the players' tag and layer, and the dressed character.
struct PlayerBodySpec {
    float radius = 0.42f;   // world units
    float friction = 0.0f;  // 0: players slide along walls instead of sticking
    float drag = 0.0f;
    float mass = 1.0f;
    bool character = true;  // build the dressed character (hands, head, hat, trail holder)
    CharacterOptions look;
};

struct PlayerBody {
    engine::Rigidbody2D* rb = nullptr;
    CharacterParts parts;  // empty without a character
};

// Builds the player object's body and character and fills the player's looks (mixAndMatch, hat,
// effectHolder), so UpdatePlayer can dress it. Call inside a template's builder.
PlayerBody BuildPlayerBody(engine::GameObject& object, PlayerBase& player,
                           const PlayerBodySpec& bodyShape = {});

// The characters' and the seats' control art ("fig_*", "hat_*", "tab_*"): drawn once per
// graphics for every mini-game and the match screen. Nothing without graphics.
void EnsureSharedArt(engine::Graphics* graphics);

}  // namespace framework
