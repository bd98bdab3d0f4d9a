#pragma once
#include <glm/vec2.hpp>

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class Random;
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace minigames {

enum class FasterBoxType { OneCoin = 0, TwoCoin = 1, ThreeCoin = 2, Bomb = 3 };

// The small mat in front of a seat: it jolts when its seat slaps (looks only).
class FasterKnot : public engine::Behaviour {
public:
    void LocalMove();
    void Update() override;

private:
    glm::vec2 home_{0.0f};
    bool homeKnown_ = false;
    float age_ = -1.0f;
};

// The slot box. A roll flickers through the pictures for timeRoll seconds (the flicker slows in
// the last second), then shows the roll's result until a hand takes it or for two seconds, and
// rolls again. The result pictures (one, two or three coins, a bomb) read the same from every
// edge of the table, and a stopped box lights a ring round itself.
class FasterBox : public engine::Behaviour {
public:
    static constexpr const char* PRE_SCORE_ANIM = "BoatTMP";
    static constexpr float SHOW_RESULT = 2.0f;

    FasterBoxType boxType = FasterBoxType::OneCoin;
    engine::SpriteRenderer* sprite = nullptr;
    // The result pictures in FasterBoxType order; the flicker draws from all of them.
    std::array<const engine::Sprite*, 4> sprites{};
    std::array<FasterKnot*, 4> knots{};
    // The ring lit round a stopped box, and the picture that flies to the hand that took it.
    engine::SpriteRenderer* doneRing = nullptr;
    engine::SpriteRenderer* scoreTxt = nullptr;
    float timeRoll = 0.0f;
    float time = 0.1f;
    float currentTime = 0.0f;
    float timeWait = 0.0f;
    bool isDone = false;
    // Rolls so far this match: a computer player tells one stop from the next by it.
    int rolls = 0;

    // A new roll at `clock` (the match's game seconds), its result and length drawn from `random`.
    void Roll(float clock, float minRoll, float maxRoll, engine::Random& random);
    // One fixed step at `clock`; the flicker's pictures come from `looks`.
    void Step(float dt, float clock, engine::Random& looks);
    // What a slap of seat `seat` found: the score it is worth (coins, or minus `bombCost`).
    int Score(int bombCost) const;
    // A take: the result flies toward `toward` (world), then the box rolls again.
    void ShowTake(glm::vec2 toward);

    void Update() override;

private:
    void ShowPicture(const engine::Sprite* s);
    glm::vec2 takeTo_{0.0f};
    float takeAge_ = -1.0f;
};

}  // namespace minigames
