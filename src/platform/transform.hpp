#pragma once
/// Placement of a scene object relative to its parent: position in metres, Euler angles in
/// radians, scale as factors.
#include <cstdint>

#include "platform/math.hpp"

namespace ef {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPos_; }
    Vec3 localEulerAngles() const { return localRot_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalEulerAngles(Vec3 r);
    void SetLocalScale(Vec3 s);

    /// World placement, through every parent. Inline for a root, the common case: positions
    /// are asked for many times a frame.
    Vec3 position() const { return parent_ ? positionBelowParent() : localPos_; }
    void SetPosition(Vec3 p);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 r);
    Vec3 lossyScale() const;

    /// Moves by delta expressed along the object's own (rotated) axes.
    void Translate(Vec3 delta);
    Vec3 right() const;
    Vec3 up() const;

    /// Rotation and scale to world space.
    Mat3 worldMatrix() const;
    Mat3 worldRotation() const;
    /// Bumped on every change of this placement or a parent's; physics uses it to notice moves.
    std::uint64_t version() const { return parent_ ? version_ + parent_->version() : version_; }

    GameObject& gameObject() const { return owner_; }

  private:
    friend class GameObject;
    Vec3 positionBelowParent() const;
    void touch() { ++version_; }
    /// The local turning, and turning with scale: the sines and cosines once per change.
    const Mat3& localRotation() const;
    const Mat3& localMatrix() const;
    GameObject& owner_;
    /// The parent's placement, set with the owner's parent (GameObject::linkParent); nullptr
    /// for a root. Every placement through the parents goes by it.
    const Transform* parent_ = nullptr;
    Vec3 localPos_{};
    Vec3 localRot_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t version_ = 0;
    mutable Mat3 localRotation_, localMatrix_;
    mutable bool rotationFresh_ = false, matrixFresh_ = false;
};

}  // namespace ef
