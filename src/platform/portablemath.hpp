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

float Sin(float x);
float Cos(float x);
/// Both at once, from one reduction of the angle.
void SinCos(float x, float& sin, float& cos);
/// The angle of (x, y) in (-pi, pi], by the C rules for zeros, infinities and NaN.
float Atan2(float y, float x);
/// In [-pi/2, pi/2]; NaN outside [-1, 1].
float Asin(float x);
/// By the C rules for zeros, infinities, negative bases and NaN.
float Pow(float base, float exponent);

}  // namespace ef
