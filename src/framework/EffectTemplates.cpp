/*
 * Turns a shop effect index into a prefab for either a movement trail or a death burst. Pick
 * checks the index, StyleIndex maps it to a row of STYLES, and Templates supplies the prefab built
 * from that row. When built, the prefab gets a particle system plus a TrailEffect or BurstEffect
 * that decides when to emit. Both effects reset in OnEnable, since a pooled object is used again.
 */
#include "framework/EffectTemplates.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>
#include <string>

#include "core/ShopData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "framework/FigureArt.h"

namespace framework {

namespace {

using engine::Color;

// How one effect looks, as a trail and as a death burst.
struct EffectStyle {
    const char* name;    // the catalogue name it serves
    const char* sprite;  // null: the soft dot
    Color start, end;
    float size;
    float speed;
    float perUnit;  // trail particles per unit moved (0: no trail)
    bool rainbow = false;
};

const std::array<EffectStyle, 10> STYLES = {{
    {"None", nullptr, {1, 1, 1, 0}, {1, 1, 1, 0}, 0.0f, 0.0f, 0.0f},
    {"Dust", nullptr, {0.85f, 0.78f, 0.66f, 0.8f}, {0.85f, 0.78f, 0.66f, 0.0f}, 0.28f, 0.4f, 9.0f},
    {"Sparkles", "fx_spark", {1.0f, 0.96f, 0.6f, 1.0f}, {1.0f, 0.9f, 0.3f, 0.0f}, 0.22f, 0.6f, 8.0f},
    {"Hearts", "fx_heart", {1.0f, 0.4f, 0.55f, 1.0f}, {1.0f, 0.6f, 0.75f, 0.0f}, 0.2f, 0.5f, 6.0f},
    {"Stars", "fx_star", {1.0f, 0.85f, 0.2f, 1.0f}, {1.0f, 0.6f, 0.1f, 0.0f}, 0.22f, 0.5f, 6.0f},
    {"Bubbles", "fx_bubble", {0.6f, 0.9f, 1.0f, 0.9f}, {0.8f, 0.95f, 1.0f, 0.0f}, 0.22f, 0.4f, 6.0f},
    {"Confetti", "fx_confetti", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}, 0.14f, 0.9f, 10.0f, true},
    {"Fire", "fx_flame", {1.0f, 0.75f, 0.2f, 1.0f}, {0.9f, 0.2f, 0.1f, 0.0f}, 0.3f, 0.7f, 12.0f},
    {"Rainbow", nullptr, {1.0f, 0.3f, 0.3f, 0.9f}, {0.4f, 0.4f, 1.0f, 0.0f}, 0.3f, 0.2f, 16.0f, true},
    {"Snowflakes", "fx_snow", {1.0f, 1.0f, 1.0f, 1.0f}, {0.8f, 0.9f, 1.0f, 0.0f}, 0.2f, 0.4f, 6.0f},
}};

// The style of a catalogue entry: by name, else by position (a catalogue may rename effects).
std::size_t StyleIndex(const core::ShopData& shop, int effectIndex) {
    const std::string& name = shop.effectDatas[static_cast<std::size_t>(effectIndex)].nameEffect;
    for (std::size_t k = 0; k < STYLES.size(); ++k)
        if (name == STYLES[k].name) return k;
    return static_cast<std::size_t>(effectIndex) % STYLES.size();
}

engine::ParticleSystem& AddParticles(engine::GameObject& root, const EffectStyle& s, bool burst) {
    // With a style speed of 0.5 a trail particle moves at 0.15 to 0.5, a burst particle at 2.0 to
    // 4.5.
    auto& p = root.AddComponent<engine::ParticleSystem>();
    if (s.sprite) p.sprite = SceneSprite(root.scene(), s.sprite);
    p.settings.startColor = s.start;
    p.settings.endColor = s.end;
    p.settings.startSize = s.size * (burst ? 1.6f : 1.5f);
    p.settings.endSize = s.size * 0.4f;
    p.settings.lifetime = burst ? 0.9f : 1.0f;
    p.settings.lifetimeRandom = 0.2f;
    p.settings.speedMin = burst ? s.speed * 2.0f + 1.0f : s.speed * 0.3f;
    p.settings.speedMax = burst ? s.speed * 4.0f + 2.5f : s.speed;
    p.settings.drag = burst ? 2.5f : 1.0f;
    p.settings.emitRadius = burst ? 0.15f : 0.12f;
    p.settings.maxParticles = burst ? 64 : 96;
    // Nothing is emitted over time; particles come only from the Emit calls of TrailEffect and
    // BurstEffect.
    p.settings.rateOverTime = 0.0f;
    p.sortingOrder = burst ? 40 : 5;
    return p;
}

// Both sets are filled on the first call, whichever is asked for. They are static, so the pointers
// Pick hands out stay valid for later calls.
std::array<engine::Prefab, 10>& Templates(bool burst) {
    static std::array<engine::Prefab, 10> trails, bursts;
    static bool made = false;
    if (!made) {
        made = true;
        for (std::size_t k = 0; k < STYLES.size(); ++k) {
            // The build functions run later and keep this pointer, which works because STYLES
            // lasts as long as the program.
            const EffectStyle* s = &STYLES[k];
            trails[k].name = std::string("Trail ") + s->name;
            trails[k].build = [s](engine::GameObject& root) {
                auto& t = root.AddComponent<TrailEffect>();
                t.particles = &AddParticles(root, *s, false);
                t.particlesPerUnit = s->perUnit * 1.8f;
            };
            bursts[k].name = std::string("Death ") + s->name;
            bursts[k].build = [s](engine::GameObject& root) {
                auto& b = root.AddComponent<BurstEffect>();
                b.particles = &AddParticles(root, *s, true);
                // A style without a trail, such as "None", gets no burst either.
                b.count = s->perUnit > 0.0f ? 36 : 0;
            };
        }
    }
    return burst ? bursts : trails;
}

// An index outside the catalogue, such as -1, gives null, so callers must be ready for no effect.
const engine::Prefab* Pick(const core::ShopData& shop, int effectIndex, bool burst) {
    if (effectIndex < 0 || effectIndex >= static_cast<int>(shop.effectDatas.size())) return nullptr;
    return &Templates(burst)[StyleIndex(shop, effectIndex)];
}

}  // namespace

// Clears what the last use left behind: its particles, its unpaid fraction and, through placed_,
// its old position.
void TrailEffect::OnEnable() {
    placed_ = false;
    debt_ = 0.0f;
    if (particles) particles->Clear();
}

void TrailEffect::Update() {
    const glm::vec2 p = transform().position();
    if (!placed_) {
        // The first frame after being taken: the trail starts here, not where it was last used.
        placed_ = true;
        last_ = p;
        return;
    }
    const float moved = glm::length(p - last_);
    // Updated before the early return, so after a jump the next distance is measured from the new
    // place.
    last_ = p;
    // A move of more than 2 units in one update counts as a jump and leaves no particles along the
    // way.
    if (!particles || particlesPerUnit <= 0.0f || moved > 2.0f) return;
    // Carries the fraction between frames, so slow movement still leaves a trail. At 10.8
    // particles per unit, a step of 0.05 adds 0.54: the first emits none, the second reaches 1.08,
    // emits one and keeps 0.08.
    debt_ += moved * particlesPerUnit;
    const int n = static_cast<int>(debt_);
    if (n > 0) {
        particles->Emit(n);
        debt_ -= static_cast<float>(n);
    }
}

void BurstEffect::OnEnable() {
    // Emitted on the first update, once the pool has placed the effect.
    pending_ = true;
    if (particles) particles->Clear();
    OnDespawn(lifetime, Action{});
}

// Emits once per enable; later updates return at the flag until OnEnable sets it again.
void BurstEffect::Update() {
    if (!pending_) return;
    pending_ = false;
    if (particles && count > 0) particles->Emit(count);
}

// Gives the trail version, played while moving.
const engine::Prefab* EffectTemplates::template_EffectMoveDatas(const core::ShopData& shop, int effectIndex) {
    return Pick(shop, effectIndex, false);
}

// Gives the death burst version of the same style.
const engine::Prefab* EffectTemplates::template_EffectDatas(const core::ShopData& shop, int effectIndex) {
    return Pick(shop, effectIndex, true);
}

}  // namespace framework
