/*
 * Reduces a turned and scaled 3D box to the world-aligned box around it, and tests two such boxes
 * for overlap.
 */
#include "platform/physics/boxcollider3d.hpp"

#include <cmath>

namespace ef {

bool BoxCollider3D::Bounds::Overlaps(const Bounds& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y &&
           min.z < o.max.z && o.min.z < max.z;
}

BoxCollider3D::Bounds BoxCollider3D::bounds() const {
    const Mat3 m = transform().worldMatrix();
    const Vec3 c = transform().position() + m * center_;
    const Vec3 h = size_ * 0.5f;
    // Half extent along each world axis of the turned, scaled box.
    Vec3 e;
    float* out[3] = {&e.x, &e.y, &e.z};
    // Summing absolute values reaches the farthest corner on each axis: a unit cube turned 45
    // degrees about z gets e.x = 0.354 + 0.354 = 0.707.
    for (int i = 0; i < 3; ++i)
        *out[i] = std::abs(m.m[i][0] * h.x) + std::abs(m.m[i][1] * h.y) + std::abs(m.m[i][2] * h.z);
    return {c - e, c + e};
}

void BoxCollider3D::Describe(Describer& d) {
    d.field("size", size_);
    d.field("center", center_);
    d.field("isTrigger", isTrigger_);
}

}  // namespace ef
