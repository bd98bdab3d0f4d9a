#pragma once
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

// The one source of randomness. Seeded at start (command line or test) so a run repeats.
// A small, fast generator (xoshiro128**) seeded through splitmix64.
// The separate seeded streams a scene keeps (see Scene::random).
enum class RandomStream { Gameplay, Computer, Cosmetic };

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t seed() const { return seed_; }

    // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Real in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Real in [0, 1].
    float Value();
    // A point inside (or on) the unit circle, uniformly spread.
    glm::vec2 InsideUnitCircle();
    // A direction of length 1.
    glm::vec2 OnUnitCircle();
    uint32_t NextUInt();

private:
    uint32_t s_[4] = {};
    uint64_t seed_ = 1;
};

}  // namespace engine
