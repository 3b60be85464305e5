#include "platform/transform.hpp"

#include "platform/gameobject.hpp"

namespace ef {

void Transform::SetLocalPosition(Vec3 p) { localPos_ = p, touch(); }
void Transform::SetLocalEulerAngles(Vec3 r) {
    localRot_ = r, touch();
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
    GameObject* p = owner_.parent();
    return p ? p->transform().worldRotation() * localRotation() : localRotation();
}

Mat3 Transform::worldMatrix() const {
    GameObject* p = owner_.parent();
    return p ? p->transform().worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::positionBelowParent() const {
    return parent_->position() + parent_->worldMatrix() * localPos_;
}

void Transform::SetPosition(Vec3 world) {
    GameObject* p = owner_.parent();
    if (!p) return SetLocalPosition(world);
    const Transform& pt = p->transform();
    SetLocalPosition(pt.worldMatrix().inverse() * (world - pt.position()));
}

Vec3 Transform::eulerAngles() const {
    // A root keeps the angles it was given (pi stays pi, not -pi).
    if (!owner_.parent()) return localRot_;
    return worldRotation().toEuler();
}

void Transform::SetEulerAngles(Vec3 world) {
    GameObject* p = owner_.parent();
    if (!p) return SetLocalEulerAngles(world);
    Mat3 local = p->transform().worldRotation().inverse() * Mat3::FromEuler(world);
    SetLocalEulerAngles(local.toEuler());
}

Vec3 Transform::lossyScale() const {
    GameObject* p = owner_.parent();
    if (!p) return localScale_;
    Vec3 ps = p->transform().lossyScale();
    return {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
}

void Transform::Translate(Vec3 delta) { SetPosition(position() + worldRotation() * delta); }
Vec3 Transform::right() const { return worldRotation() * Vec3{1, 0, 0}; }
Vec3 Transform::up() const { return worldRotation() * Vec3{0, 1, 0}; }

}  // namespace ef
