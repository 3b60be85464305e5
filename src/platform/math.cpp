/*
 * Steps points towards a target and builds, multiplies, inverts and takes apart 3x3 matrices.
 * Vectors stand to the right of a matrix, so in a * b the b acts first. FromEuler and toEuler
 * share one rotation order and must change together.
 */
#include "platform/math.hpp"

#include <algorithm>

#include "platform/portablemath.hpp"

namespace ef {

// Steps of 4 from 0 to 10 give 4, 8 and then exactly 10, so callers can compare with the target.
// The zero test matters for a negative maxStep, which would otherwise divide by zero.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep) {
    Vec3 d = target - current;
    float dist = d.length();
    if (dist <= maxStep || dist == 0.0f) return target;
    return current + d * (maxStep / dist);
}

Mat3 Mat3::FromEuler(Vec3 a) {
    float cx, sx, cy, sy, cz, sz;
    SinCos(a.x, sx, cx);
    SinCos(a.y, sy, cy);
    SinCos(a.z, sz, cz);
    Mat3 rx, ry, rz;
    rx.m[1][1] = cx, rx.m[1][2] = -sx, rx.m[2][1] = sx, rx.m[2][2] = cx;
    ry.m[0][0] = cy, ry.m[0][2] = sy, ry.m[2][0] = -sy, ry.m[2][2] = cy;
    rz.m[0][0] = cz, rz.m[0][1] = -sz, rz.m[1][0] = sz, rz.m[1][1] = cz;
    return ry * rx * rz;
}

Mat3 Mat3::Scale(Vec3 s) {
    Mat3 r;
    r.m[0][0] = s.x, r.m[1][1] = s.y, r.m[2][2] = s.z;
    return r;
}

Mat3 Mat3::operator*(const Mat3& o) const {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Vec3 Mat3::operator*(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Cofactors, transposed, over the determinant: a scale of 2, 4, 5 has determinant 40, and its
// first entry becomes 20 / 40 = 0.5.
Mat3 Mat3::inverse() const {
    const auto& a = m;
    float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    if (det == 0.0f) return Mat3{};  // a zero scale has no inverse; identity keeps things finite
    float inv = 1.0f / det;
    Mat3 r;
    r.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
    r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
    r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
    r.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
    r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
    r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
    r.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
    r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
    r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
    return r;
}

Vec3 Mat3::toEuler() const {
    // Inverse of R = Ry * Rx * Rz.
    float sx = std::clamp(-m[1][2], -1.0f, 1.0f);
    float x = Asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = Atan2(m[0][2], m[2][2]);
        z = Atan2(m[1][0], m[1][1]);
    } else {
        // Near a quarter turn about x, y and z turn about the same axis and only their combination
        // can be read. z is set to 0 and y takes it all: at +90 degrees, y 0.5 and z 0.2 come back
        // as 0.3 and 0.
        y = Atan2(-m[2][0], m[0][0]);
        z = 0;
    }
    return {x, y, z};
}

}  // namespace ef
