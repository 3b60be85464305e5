// Box2D turns bodies by the program's own sine and cosine (platform/portablemath.hpp), whether
// it is the system's shared library or built into the program: the bits of a body's rotation
// are those of every other build.
#include "platform/physics/physicsworld.hpp"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/portablemath.hpp"

namespace {

std::uint32_t floatBits(float f) {
    std::uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(PhysicsWorldTest, Box2DRotatesByTheProgramsSineAndCosine) {
    // Angles whose sine or cosine glibc or the browser's C library rounds the other way.
    const float angles[] = {-5.36667347f, 8.3281498f, -2.93984294f, -9.74027443f, 0.7f, 1e6f};
    b2World world({0, 0});
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    body->CreateFixture(&circle, 1);
    for (float a : angles) {
        SCOPED_TRACE(a);
        body->SetTransform({0, 0}, a);  // the library's own code sets the rotation
        EXPECT_EQ(floatBits(body->GetTransform().q.s), floatBits(ef::Sin(a)));
        EXPECT_EQ(floatBits(body->GetTransform().q.c), floatBits(ef::Cos(a)));
    }
    // A step turns the body and sets its rotation from the new angle.
    body->SetTransform({0, 0}, 0.25f);
    body->SetAngularVelocity(3.7f);
    world.Step(0.02f, 8, 3);
    const float turned = body->GetAngle();
    EXPECT_NE(turned, 0.25f);
    EXPECT_EQ(floatBits(body->GetTransform().q.s), floatBits(ef::Sin(turned)));
    EXPECT_EQ(floatBits(body->GetTransform().q.c), floatBits(ef::Cos(turned)));
    // The program's heap holds Box2D's blocks, which the world's end does not hand back.
    ef::DestroyAllBodies(world);
}

}  // namespace
