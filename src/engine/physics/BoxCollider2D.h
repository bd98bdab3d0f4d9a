#pragma once
#include "engine/physics/Collider2D.h"

namespace engine {

// A rectangle of `size` (world units before scale), centred on the offset.
class BoxCollider2D : public Collider2D {
public:
    glm::vec2 size() const { return size_; }
    void SetSize(glm::vec2 size);
    void BuildShapes(physics_detail::ShapeBuilder& out) const override;

private:
    glm::vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
