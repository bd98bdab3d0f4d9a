#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {
class Collider2D;
class GameObject;
class PhysicsWorld;
}  // namespace engine

namespace minigames {

// What a chicken sees along one feeler, worked out from the shapes themselves instead of asking
// the physics world: the yard's fixed shapes (learnt once) and the players (where they stand at
// the time). A feeler is a circle of `radius` swept along a line, as the world's circle cast.
//
// The answer is only given where it is certain to be the world's to the chicken: the nearest
// thing met is clearly nearer than the next one, the distance to where it is touched lies
// clearly inside one of the chicken's distance bands, and the feeler neither grazes a shape nor
// starts at one. Elsewhere it says Unsure and the caller casts in the world.
class ChickenSight {
public:
    // Room kept at the feeler's end and round the start point.
    static constexpr float MARGIN = 0.1f;

    enum class Seen : uint8_t { Nothing, Player, Solid, Unsure };
    struct Look {
        Seen seen = Seen::Nothing;
        // From the feeler's start to where the shape is touched.
        float distance = 0.0f;
    };

    // A round body that moves (a player), as it stands now.
    struct Mover {
        glm::vec2 center{0.0f};
        float radius = 0.0f;
        bool player = false;
    };

    void Clear();
    // Learns the fixed shapes under `root` that a cast with `mask` meets: every collider of an
    // active object without a moving body (triggers too when the world's queries see them).
    // False, and not built, when one is not in the world yet or is neither an upright box nor
    // a circle.
    bool Build(const engine::GameObject& root, const engine::PhysicsWorld& world, uint32_t mask);
    bool built() const { return built_; }
    std::size_t fixedCount() const { return fixed_.size(); }

    // The circle of `center`/`radius` of a round collider in the world, false when it is not.
    static bool MoverOf(const engine::Collider2D& c, Mover& out);

    // False when a feeler of `radius` from `from` would start touching a shape (a cast from
    // inside a shape meets it at once; none of its feelers can be told then).
    bool StartsClear(glm::vec2 from, float radius, std::span<const Mover> movers) const;

    // Along the unit `dir` from `from` (where StartsClear), a feeler of `radius` and `length`,
    // with the edges of the distance bands the caller tells apart (`bands`: a touch that might
    // lie on either side of one is Unsure).
    Look LookAlong(glm::vec2 from, glm::vec2 dir, float radius, float length, std::span<const Mover> movers,
                   std::span<const float> bands) const;

private:
    struct Fixed {
        glm::vec2 center{0.0f};
        glm::vec2 half{0.0f};  // a box's half size (a circle: zero)
        float radius = 0.0f;   // a circle's radius (a box: zero)
        bool player = false;
    };
    std::vector<Fixed> fixed_;
    bool built_ = false;
};

}  // namespace minigames
