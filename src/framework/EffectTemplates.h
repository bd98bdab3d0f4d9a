#pragma once
#include <glm/vec2.hpp>

#include "framework/PoolItem.h"

namespace engine {
struct Prefab;
class ParticleSystem;
}  // namespace engine

namespace core {
struct ShopData;
}

namespace framework {

// A trail that follows its parent: it sheds particles in proportion to the distance moved, so
// a player standing still leaves no heap behind. Pooled; re-initialised whenever it is taken.
class TrailEffect : public PoolItem {
public:
    engine::ParticleSystem* particles = nullptr;
    float particlesPerUnit = 10.0f;
    void OnEnable() override;
    void Update() override;

private:
    glm::vec2 last_{0.0f};
    float debt_ = 0.0f;
    bool placed_ = false;
};

// A one-off burst (a death effect): emits once where it was placed, then hides itself.
class BurstEffect : public PoolItem {
public:
    engine::ParticleSystem* particles = nullptr;
    int count = 36;
    float lifetime = 1.4f;
    void OnEnable() override;
    void Update() override;

private:
    bool pending_ = false;
};

// The trail and death effect templates of the store's effects. Templates live for the whole
// program (the pool keys by their address); their pictures come from the scene's atlas when an
// instance is built.
struct EffectTemplates {
    // The templates of effect `effectIndex` of the catalogue; null for an index out of range.
    static const engine::Prefab* template_EffectMoveDatas(const core::ShopData& shop, int effectIndex);
    static const engine::Prefab* template_EffectDatas(const core::ShopData& shop, int effectIndex);
};

}  // namespace framework
