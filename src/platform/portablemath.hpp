#pragma once
/// The sine, cosine, arc tangent, arc sine and power that play uses, written here so that every
/// build gets the same bits: the C libraries' float functions differ in the last bit for about
/// one input in a hundred (glibc's against the browser's), which was enough for a replay to part
/// ways after a few hundred frames. Each is evaluated in double from an exact reduction and
/// rounded once to float, so a result is within one unit in the last place of the true value
/// (nearly always the correctly rounded one). Drawing and sound may keep std::'s.
///
/// Box2D's rotations reach the same functions: the engine defines the C library's sinf, cosf,
/// sincosf and atan2f (platform/physics/physicsworld.cpp), which Box2D calls whether it is the
/// system's shared library or built into the program.

namespace ef {

/// The sine and cosine of x in double, both from one reduction of the angle; Sin, Cos and SinCos
/// round them to float. A pure function of x (the memo of recent angles behind it changes no
/// answer), and marked so: Box2D turns an angle to a rotation by a sine and then a cosine of it,
/// and the compiler makes the two one call.
struct SinCosDouble {
    double sin, cos;
};
[[gnu::const]] SinCosDouble SinCosOfDouble(float x);

inline float Sin(float x) { return static_cast<float>(SinCosOfDouble(x).sin); }
inline float Cos(float x) { return static_cast<float>(SinCosOfDouble(x).cos); }
/// Both at once, from one reduction of the angle.
inline void SinCos(float x, float& sin, float& cos) {
    const SinCosDouble both = SinCosOfDouble(x);
    sin = static_cast<float>(both.sin), cos = static_cast<float>(both.cos);
}
/// The angle of (x, y) in (-pi, pi], by the C rules for zeros, infinities and NaN.
float Atan2(float y, float x);
/// In [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
/// By the C rules for zeros, infinities, negative bases and NaN.
float Pow(float base, float exponent);

}  // namespace ef
