#pragma once
#include <glm/vec2.hpp>

#include <cstdint>

namespace engine {

class GameObject;

// Position, rotation (degrees about the screen normal, counter-clockwise) and scale of an object,
// local to its parent. World values are derived through the parent chain when first asked for and
// kept until this transform or an ancestor changes (the same arithmetic, so the same values).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    glm::vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    glm::vec2 localScale() const { return localScale_; }
    void SetLocalPosition(glm::vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(glm::vec2 s);

    glm::vec2 position() const;
    float rotation() const;
    glm::vec2 lossyScale() const;
    void SetPosition(glm::vec2 p);
    void SetRotation(float degrees);
    void Translate(glm::vec2 delta) { SetPosition(position() + delta); }
    void Rotate(float degrees) { SetLocalRotation(localRotation_ + degrees); }

    // The object's axes in world space: up is local +y, right is local +x.
    glm::vec2 up() const;
    glm::vec2 right() const;
    void SetUp(glm::vec2 direction);

    glm::vec2 TransformPoint(glm::vec2 local) const;
    glm::vec2 InverseTransformPoint(glm::vec2 world) const;
    glm::vec2 TransformDirection(glm::vec2 local) const;
    glm::vec2 InverseTransformDirection(glm::vec2 world) const;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // Bumped whenever this transform or an ancestor is changed by a setter. Physics compares it
    // with the value it saw last to know a script has moved the object.
    uint32_t version() const { return version_; }
    // Writes a world pose without bumping the version (used by physics write-back).
    void SetPoseFromPhysics(glm::vec2 worldPosition, float worldRotation);

private:
    // v turned back by the world rotation (Refresh() first).
    glm::vec2 UnturnByWorldRotation(glm::vec2 v) const;
    friend class GameObject;
    void MarkChanged();
    // Forgets the world values of this transform and its descendants.
    void Invalidate();
    // Brings the world values up to date (parent first).
    void Refresh() const;

    GameObject* owner_;
    glm::vec2 localPosition_{0.0f};
    float localRotation_ = 0.0f;
    glm::vec2 localScale_{1.0f};
    uint32_t version_ = 1;
    // The world values and the cosine and sine of the world rotation, valid while worldValid_.
    // A transform whose values are stale has stale descendants too.
    mutable bool worldValid_ = false;
    mutable float worldRotation_ = 0.0f;
    mutable float worldCos_ = 1.0f;
    mutable float worldSin_ = 0.0f;
    mutable glm::vec2 worldPosition_{0.0f};
    mutable glm::vec2 worldScale_{1.0f};
    // up(), worked out on first use after a refresh (valid while upValid_ and worldValid_).
    mutable bool upValid_ = false;
    mutable glm::vec2 worldUp_{0.0f, 1.0f};
};

}  // namespace engine
