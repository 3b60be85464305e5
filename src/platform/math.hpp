#pragma once
/// Small value types for placement: world units are metres, angles are radians.
#include <cmath>

namespace ef {

constexpr float kPi = 3.14159265358979323846f;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Distance in the plane, z ignored: how enemies and bosses measure the way to the player.
inline float PlanarDistance(Vec3 a, Vec3 b) { return (a.xy() - b.xy()).length(); }

/// Moves current towards target by at most maxStep, never past it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxStep);

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

/// Rotation and scale of a placement, as a 3x3 matrix (row-major, columns are the local axes).
struct Mat3 {
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    /// From Euler angles in radians, applied about z, then x, then y.
    static Mat3 FromEuler(Vec3 angles);
    static Mat3 Scale(Vec3 s);
    Mat3 operator*(const Mat3& o) const;
    Vec3 operator*(Vec3 v) const;
    Mat3 inverse() const;
    /// Euler angles of a pure rotation (scale removed by the caller).
    Vec3 toEuler() const;
};

}  // namespace ef
