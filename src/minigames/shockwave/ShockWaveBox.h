#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
struct Prefab;
class SpriteRenderer;
}  // namespace engine

namespace minigames {

class ShockWaveController;

// One floor tile. While its danger is on it counts down on the fixed step and then blows up,
// knocking out every player standing on it. A tile left safe by a wave shows its safe mark for
// as long as the others are counting down.
class ShockWaveBox : public engine::Behaviour {
public:
    ShockWaveController* controller = nullptr;
    // The danger marking: shown exactly while isShowDanger.
    engine::GameObject* dangerBox = nullptr;
    engine::SpriteRenderer* dangerSr = nullptr;
    // The fuse inside the danger marking: it shrinks as the time runs out.
    engine::GameObject* fuse = nullptr;
    // The safe marking of the tiles a wave spares.
    engine::GameObject* safeBox = nullptr;
    engine::SpriteRenderer* safeSr = nullptr;
    const engine::Prefab* explode = nullptr;
    bool isShowDanger = false;
    float timeWarning = 0.0f;
    bool isShowSafe = false;
    float timeSafe = 0.0f;
    // The full countdown of the current marking (for the looks).
    float timeTotal = 1.0f;
    // The area a blast reaches, centred on the tile (world units).
    float blastSize = 1.2f;

    // Danger and safe marks off.
    void Refresh();
    // Danger on, with `time` seconds left.
    void ShowDanger(float time);
    // Safe mark on for `time` seconds (while the others count down).
    void ShowSafe(float time);

    void FixedUpdate() override;
    void Update() override;

private:
    void Explode();
};

}  // namespace minigames
