#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::MarkChanged() {
    ++version_;
    for (GameObject* child : owner_->children()) child->transform().MarkChanged();
}

void Transform::SetLocalPosition(glm::vec2 p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    MarkChanged();
}
void Transform::SetLocalScale(glm::vec2 s) {
    localScale_ = s;
    MarkChanged();
}

glm::vec2 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}
float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}
glm::vec2 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(glm::vec2 p) {
    const Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(p) : p;
    MarkChanged();
}
void Transform::SetRotation(float degrees) {
    const Transform* par = parent();
    localRotation_ = par ? degrees - par->rotation() : degrees;
    MarkChanged();
}

void Transform::SetPoseFromPhysics(glm::vec2 worldPosition, float worldRotation) {
    const Transform* par = parent();
    localPosition_ = par ? par->InverseTransformPoint(worldPosition) : worldPosition;
    localRotation_ = par ? worldRotation - par->rotation() : worldRotation;
}

glm::vec2 Transform::up() const { return math::Direction(rotation() + 90.0f); }
glm::vec2 Transform::right() const { return math::Direction(rotation()); }
void Transform::SetUp(glm::vec2 direction) { SetRotation(math::AngleOf(direction) - 90.0f); }

glm::vec2 Transform::TransformPoint(glm::vec2 local) const {
    return position() + math::Rotate(local * lossyScale(), rotation());
}
glm::vec2 Transform::InverseTransformPoint(glm::vec2 world) const {
    const glm::vec2 s = lossyScale();
    const glm::vec2 r = math::Rotate(world - position(), -rotation());
    return {s.x != 0.0f ? r.x / s.x : 0.0f, s.y != 0.0f ? r.y / s.y : 0.0f};
}
glm::vec2 Transform::TransformDirection(glm::vec2 local) const { return math::Rotate(local, rotation()); }
glm::vec2 Transform::InverseTransformDirection(glm::vec2 world) const {
    return math::Rotate(world, -rotation());
}

}  // namespace engine
