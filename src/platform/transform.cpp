/*
 * Works out placement through the chain of parents. The local setters store a value, raise the
 * version and mark the cached matrices stale; the next read rebuilds them. World results are not
 * cached but multiplied up the chain on each call, and the world setters convert into the parent's
 * frame before using the local ones.
 */
#include "platform/transform.hpp"

namespace ef {

// No cache goes stale here, since localMatrix_ holds only rotation and scale.
void Transform::SetLocalPosition(Vec3 p) { localPos_ = p, touch(); }
void Transform::SetLocalEulerAngles(Vec3 r) {
    localRot_ = r, touch();
    // Both flags drop because localMatrix_ is built from localRotation_.
    rotationFresh_ = matrixFresh_ = false;
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s, touch();
    matrixFresh_ = false;
}

const Mat3& Transform::localRotation() const {
    if (!rotationFresh_) {
        localRotation_ = Mat3::FromEuler(localRot_);
        rotationFresh_ = true;
    }
    return localRotation_;
}

const Mat3& Transform::localMatrix() const {
    if (!matrixFresh_) {
        localMatrix_ = localRotation() * Mat3::Scale(localScale_);
        matrixFresh_ = true;
    }
    return localMatrix_;
}

Mat3 Transform::worldRotation() const {
    return parent_ ? parent_->worldRotation() * localRotation() : localRotation();
}

Mat3 Transform::worldMatrix() const {
    return parent_ ? parent_->worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::positionBelowParent() const {
    return parent_->position() + parent_->worldMatrix() * localPos_;
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) return SetLocalPosition(world);
    // Undoes positionBelowParent: under an unturned parent at x = 10 with scale 2, world x = 12
    // becomes local (12 - 10) / 2 = 1.
    SetLocalPosition(parent_->worldMatrix().inverse() * (world - parent_->position()));
}

Vec3 Transform::eulerAngles() const {
    // A root keeps the angles it was given (pi stays pi, not -pi).
    if (!parent_) return localRot_;
    return worldRotation().toEuler();
}

void Transform::SetEulerAngles(Vec3 world) {
    if (!parent_) return SetLocalEulerAngles(world);
    // Uses rotations without scale, so that the matrix turned back into angles is a pure rotation.
    Mat3 local = parent_->worldRotation().inverse() * Mat3::FromEuler(world);
    SetLocalEulerAngles(local.toEuler());
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    // Multiplies factors axis by axis and ignores any turning between the levels: 2 above 3 gives
    // 6.
    Vec3 ps = parent_->lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

// Rotation only, so the object's scale does not stretch the distance moved.
void Transform::Translate(Vec3 delta) { SetPosition(position() + worldRotation() * delta); }
Vec3 Transform::right() const { return worldRotation() * Vec3{1, 0, 0}; }
Vec3 Transform::up() const { return worldRotation() * Vec3{0, 1, 0}; }

}  // namespace ef
