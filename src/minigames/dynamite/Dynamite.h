#pragma once
#include <array>

#include "framework/PoolItem.h"

namespace engine {
class SpriteRenderer;
struct Prefab;
}  // namespace engine

namespace minigames {

class DynamiteController;
class DynamitePlayer;

// The lit stick of Dynamite: a pooled trigger tagged "Dynamite" that sits in front of its holder.
// Its fuse runs from the moment it is handed out, whoever holds it; near the end it flashes, and
// at 0 it blows up and its holder is out. A ring of sparks round the stick shows the seconds
// left, one spark a second, so the fuse reads from any side of the table.
class Dynamite : public framework::PoolItem {
public:
    static constexpr const char* PRE_DYNAMITE_WARNING_ANIM = "DynamiteWarning";
    static constexpr int FUSE_PIPS = 10;
    // Seconds after a pass during which the player who just lost the stick cannot take it
    // straight back: without it two players standing together would swap it every step.
    static constexpr float PASS_BACK_GRACE = 0.6f;

    DynamiteController* controller = nullptr;
    float timeWaitBag = 10.0f;
    float timeWarning = 1.5f;
    bool isDisabled = false;
    DynamitePlayer* currentPlayer = nullptr;
    // The looks: the stick itself, the fuse ring's sparks and the warning glow.
    engine::SpriteRenderer* stick = nullptr;
    engine::SpriteRenderer* glow = nullptr;
    std::array<engine::SpriteRenderer*, FUSE_PIPS> pips{};
    const engine::Prefab* explosionFx = nullptr;

    // Fuse full, warning off, nobody holding it.
    void OnShow();
    // `player` holds the stick from now on; the previous holder holds nothing. False (and nothing
    // changes) when the pass is refused: the stick is spent, or the one who just lost it wants it
    // straight back.
    bool ChangeCurrentPlayer(DynamitePlayer* player);
    // The fuse is out: the holder is out.
    void Explosive();

    bool IsWarning() const { return warning_; }
    float fuseFull() const { return fuseFull_; }

    void Update() override;

private:
    void ShowFuse();
    float fuseFull_ = 10.0f;
    bool warning_ = false;
    float warningTime_ = 0.0f;
    DynamitePlayer* previous_ = nullptr;
    float sincePass_ = 0.0f;
};

}  // namespace minigames
