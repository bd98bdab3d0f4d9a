#pragma once
#include <glm/vec2.hpp>

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace engine {
class Transform;
}

namespace minigames {

// The scrolling view of Run: it moves right at a constant speed on the fixed step (the rules
// compare against that position), is drawn between its last two steps like every body, and
// recycles three background tiles so the track never ends without making anything new.
class CameraMove : public engine::Behaviour {
public:
    static constexpr float SPEED = 2.0f;

    // The background tiles, left to right as they stand now.
    std::array<engine::Transform*, 3> maps{};
    // Their start positions (recorded when the arena is built).
    std::array<glm::vec2, 3> posMaps{};
    // A tile's width.
    float width = 17.78f;

    // Records the tiles and their start positions (left to right).
    void SetMaps(const std::array<engine::Transform*, 3>& tiles);

    // The view's place as the rules see it (the last fixed step's).
    float viewX() const { return x_; }
    // View and background back to the start.
    void Refresh();

    void FixedUpdate() override;
    void LateUpdate() override;

private:
    float x_ = 0.0f;
    float prevX_ = 0.0f;
    std::array<engine::Transform*, 3> order_{};
};

}  // namespace minigames
