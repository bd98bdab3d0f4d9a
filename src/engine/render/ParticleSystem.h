#pragma once
#include <glm/vec2.hpp>

#include <algorithm>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer2D.h"

namespace engine {

struct Sprite;

// A simple particle emitter: bursts (Emit) and a continuous rate, particles flying out in a cone
// around the object's up axis with a random speed, living `lifetime` seconds, their size and
// colour blended from start to end over their life. Particles live in world space (they stay
// behind when the emitter moves). Storage is fixed at maxParticles: nothing allocates per frame.
class ParticleSystem : public Renderer2D {
public:
    struct Settings {
        float lifetime = 1.0f;
        float lifetimeRandom = 0.2f;  // +- seconds
        float speedMin = 1.0f, speedMax = 3.0f;
        float spreadDegrees = 360.0f;  // cone width around the object's up axis
        float startSize = 0.3f, endSize = 0.0f;
        Color startColor = colors::White;
        Color endColor = {1.0f, 1.0f, 1.0f, 0.0f};
        glm::vec2 gravity{0.0f};    // world units / s^2
        float drag = 0.0f;          // fraction of speed lost per second
        float rateOverTime = 0.0f;  // particles per second while playing
        float emitRadius = 0.0f;    // start positions inside this circle
        int maxParticles = 256;
        bool useUnscaledTime = false;
        bool additive = false;
    };
    Settings settings;
    const Sprite* sprite = nullptr;  // null: the atlas's "particle" sprite (a soft dot)
    bool playing = true;

    void Awake() override;
    // Takes the storage Awake will use now (an instance made ahead of play, not yet awake).
    void ReserveStorage() {
        particles_.reserve(static_cast<std::size_t>(std::max(1, settings.maxParticles)));
    }
    void Update() override;
    void Emit(FrameContext& ctx) override;
    // Emits n particles at once (a burst), at the object's position.
    void Emit(int count);
    void Play() { playing = true; }
    void Stop() { playing = false; }
    void Clear() { alive_ = 0; }
    int particleCount() const { return alive_; }
    // Advances the particles by dt seconds (Update does this with the frame time).
    void Simulate(float dt);

private:
    struct Particle {
        glm::vec2 pos, vel;
        float age, life, rotation;
    };
    std::vector<Particle> particles_;
    const Sprite* defaultSprite_ = nullptr;
    int alive_ = 0;
    float emitDebt_ = 0.0f;
};

// A light circle cut out of the DarknessLayer: full light inside, fading to none at `radius`
// (world units). intensity 0 switches it off, 1 lights fully, above 1 widens the bright core.
class Light2D : public Component {
public:
    float radius = 2.0f;
    float intensity = 1.0f;
    void OnEnable() override;
    void OnDisable() override;

private:
    class RenderWorld* world_ = nullptr;
};

// Covers the camera's view with a dark colour except around the enabled Light2Ds (the dark
// arenas). The darkness is worked out on a coarse grid (one value every `cellPixels` device
// pixels) into a small picture of its own, drawn stretched over the screen with smooth
// filtering: soft edges, and one quad to fill, which a software renderer does several times
// faster than a mesh with a colour per vertex.
class DarknessLayer : public Renderer2D {
public:
    Color color = {0.0f, 0.0f, 0.05f, 0.92f};
    float cellPixels = 16.0f;
    void Emit(FrameContext& ctx) override;
    // The darkness picture of the last frame (null before the first): texel (i, j) is the
    // darkness at device pixel (i, j) x cell.
    const struct Sprite* mapSprite() const { return map_; }
    float cell() const { return cell_; }

private:
    Bitmap pixels_;
    const struct Sprite* map_ = nullptr;
    float cell_ = 16.0f;
};

// Colours the whole view with a gradient (top to bottom), for sky backdrops and tinted overlays.
class GradientBackdrop : public Renderer2D {
public:
    Color top = {0.2f, 0.4f, 0.9f, 1.0f};
    Color bottom = {0.1f, 0.1f, 0.3f, 1.0f};
    void Emit(FrameContext& ctx) override;
    bool DrawnArea(const FrameContext& ctx, DeviceRect& out) const override;
};

}  // namespace engine
