#pragma once
#include <glm/vec3.hpp>

#include <array>

namespace framework {

// Where each hat sits on a head, in interface units (z = 0). A figure in the arena divides the
// anchor by 200, the ninja by 100; interface rankings use it as it is.
struct HatAnchors {
    static constexpr int HAT_COUNT = 25;
    // The seven anchors; posLocalHat[k] serves the hats listed for it in Entries().
    static const std::array<glm::vec3, 7>& posLocalHat();
    // The anchor of a hat; (0, 0, 0) for an index outside 0-24 (no such hat).
    static glm::vec3 GetPosLocalHat(int idxHat);
};

}  // namespace framework
