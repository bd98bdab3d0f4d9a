/*
 * Stores local values and derives world values on demand. Setters change a local value, then
 * MarkChanged() raises versions and marks the whole subtree stale; the next world read runs
 * Refresh(), which works from the root down. World setters first convert into the parent's space
 * and then follow the same path. SetPoseFromPhysics() ends in Invalidate() instead, so version()
 * stays put and physics does not take its own write-back for a script's move.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform() : nullptr;
}

// Walks the whole subtree even if it is already stale, unlike Invalidate(), because each
// descendant's version must rise and each fixedPhysics() object must notify the scene.
void Transform::MarkChanged() {
    ++version_;
    worldValid_ = false;
    if (owner_->fixedPhysics()) owner_->scene().NoteFixedPhysicsChange();
    for (GameObject* child : owner_->children()) child->transform().MarkChanged();
}

void Transform::Invalidate() {
    if (!worldValid_) return;  // its descendants are stale already
    worldValid_ = false;
    for (GameObject* child : owner_->children()) child->transform().Invalidate();
}

void Transform::Refresh() const {
    if (worldValid_) return;
    if (const Transform* p = parent()) {
        // A child becomes valid only after its parent has, which is what lets Invalidate() stop at
        // the first stale transform.
        p->Refresh();
        worldPosition_ = p->TransformPoint(localPosition_);
        worldRotation_ = p->worldRotation_ + localRotation_;
        // Scales multiply axis by axis without regard to rotation, so a turned child of an
        // unevenly scaled parent gets no shear.
        worldScale_ = p->worldScale_ * localScale_;
    } else {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    // As math::Rotate works them out.
    const float r = worldRotation_ * math::DEG2RAD;
    worldCos_ = std::cos(r);
    worldSin_ = std::sin(r);
    worldValid_ = true;
    upValid_ = false;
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
    Refresh();
    return worldPosition_;
}
float Transform::rotation() const {
    Refresh();
    return worldRotation_;
}
glm::vec2 Transform::lossyScale() const {
    Refresh();
    return worldScale_;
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
    Invalidate();
}

glm::vec2 Transform::up() const {
    Refresh();
    if (!upValid_) {
        worldUp_ = math::Direction(worldRotation_ + 90.0f);
        upValid_ = true;
    }
    return worldUp_;
}
glm::vec2 Transform::right() const {
    Refresh();
    return {1.0f * worldCos_ - 0.0f * worldSin_, 1.0f * worldSin_ + 0.0f * worldCos_};
}
// up() lies 90 degrees ahead of the rotation, so an angle of 90 gives rotation 0.
void Transform::SetUp(glm::vec2 direction) { SetRotation(math::AngleOf(direction) - 90.0f); }

glm::vec2 Transform::TransformPoint(glm::vec2 local) const {
    Refresh();
    const glm::vec2 v = local * worldScale_;
    return worldPosition_ + glm::vec2(v.x * worldCos_ - v.y * worldSin_, v.x * worldSin_ + v.y * worldCos_);
}
// Turning back by the world rotation with its kept cosine and sine: cos(-a) is cos(a) and
// sin(-a) is -sin(a) exactly, so this is math::Rotate(v, -rotation()) to the last bit.
glm::vec2 Transform::InverseTransformPoint(glm::vec2 world) const {
    Refresh();
    const glm::vec2 s = worldScale_;
    const glm::vec2 r = UnturnByWorldRotation(world - worldPosition_);
    // Undoes TransformPoint() in reverse order. With position (10, 0), rotation 90 and scale 2,
    // world (10, 4) is offset (0, 4), turned back to (4, 0), then divided to (2, 0). An axis
    // scaled to 0 has no inverse and yields 0.
    return {s.x != 0.0f ? r.x / s.x : 0.0f, s.y != 0.0f ? r.y / s.y : 0.0f};
}
// Directions are only turned; position and scale play no part, so lengths are kept.
glm::vec2 Transform::TransformDirection(glm::vec2 local) const {
    Refresh();
    return {local.x * worldCos_ - local.y * worldSin_, local.x * worldSin_ + local.y * worldCos_};
}
glm::vec2 Transform::InverseTransformDirection(glm::vec2 world) const {
    Refresh();
    return UnturnByWorldRotation(world);
}
glm::vec2 Transform::UnturnByWorldRotation(glm::vec2 v) const {
    const float c = worldCos_, s = -worldSin_;
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace engine
