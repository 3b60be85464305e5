// Bodies: landing, the fields read from scene data, forces, constraints, bodies added at run time.
#include "platform/physics/rigidbody2d.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/physics/boxcollider2d.hpp"
#include "platform/physics/physicsfixture.hpp"
#include "platform/slabheap.hpp"

namespace {

using json = nlohmann::json;
using ef::Vec2;

// Adds nothing to the fixture. Steps(n) runs one physics step per frame, and the tests count 50 of
// them as a second, so a step is 0.02 s in the sums below.
class Rigidbody2DTest : public PhysicsFixture {};

// Drops each crate onto a ground whose top is at 0.5 and compares the height at which it stops, so
// a collider field or scale that is lost on the way to the shape shows up as a wrong height.
TEST_F(Rigidbody2DTest, FallingBodyComesToRestOnTheGround) {
    // The resting height shows that size, radius, offset and scale all reach the shape.
    struct Case {
        const char* what;
        json collider;
        json scale;
        // Expected height of the object's origin, which is not the collider's centre when there is
        // an offset.
        float restY;
    };
    // restY is the ground's top at 0.5 plus the distance from the shape's bottom up to the origin.
    // The offset box has its centre 1 below the origin and its bottom 0.5 lower still, so 0.5 +
    // 1.5 = 2.0; the doubled box has a half height of 1, so 0.5 + 1 = 1.5.
    const Case cases[] = {
        {"unit box", {{"type", "BoxCollider2D"}}, {1, 1, 1}, 1.0f},
        {"tall box", {{"type", "BoxCollider2D"}, {"size", {1, 2}}}, {1, 1, 1}, 1.5f},
        {"offset box", {{"type", "BoxCollider2D"}, {"offset", {0, -1}}}, {1, 1, 1}, 2.0f},
        {"scaled box", {{"type", "BoxCollider2D"}}, {2, 2, 1}, 1.5f},
        {"circle", {{"type", "CircleCollider2D"}, {"radius", 0.25}}, {1, 1, 1}, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene({Ground(),
               {{"name", "Crate"},
                {"position", {0, 5}},
                {"scale", c.scale},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
                  c.collider,
                  {{"type", "ContactRecorder"}}}}}});
        // Four seconds: the fall itself takes about one, and the rest lets the crate settle before
        // its velocity is checked.
        Steps(200);
        ef::GameObject* crate = Obj("Crate");
        auto* rb = crate->Get<ef::Rigidbody2D>();
        EXPECT_NEAR(crate->transform().position().y, c.restY, 0.03f);
        EXPECT_NEAR(rb->position().y, c.restY, 0.03f);
        EXPECT_NEAR(rb->velocity().y, 0, 0.01f);
        EXPECT_NEAR(crate->transform().position().x, 0, 1e-4f);
        // The whole record is compared, not a count: a crate that bounced clear and landed again
        // would add a second enter and fail here.
        EXPECT_EQ(Rec("Crate").lines(), std::vector<std::string>{"CollisionEnter2D Ground"});
        EXPECT_EQ(Rec("Ground").lines(), std::vector<std::string>{"CollisionEnter2D Crate"});
    }
}

TEST_F(Rigidbody2DTest, FieldsDecideHowAStartingVelocityPlaysOut) {
    // One second (50 steps) from (0, 10) with the given starting velocity.
    struct Case {
        const char* what;
        json body;
        // Set from code after the scene has loaded; the fields in body come from the scene data.
        Vec2 velocity;
        Vec2 after;
    };
    // The undamped cases are velocity times one second, plus the fall. With steps of 0.02 s that
    // update velocity before position, 9.81 m/s² gives 9.81 · 0.0004 · 1275 = 5.0 m. Damping of
    // 100 divides the velocity by 1 + 0.02 · 100 = 3 in every step, so the distance is 5 · 0.02 ·
    // (1/3 + 1/9 + ...) = 0.05 m.
    const Case cases[] = {
        {"dynamic falls", {}, {0, 0}, {0, 5.0f}},
        {"no gravity", {{"gravityScale", 0}}, {1, 0}, {1, 10}},
        {"half gravity", {{"gravityScale", 0.5}}, {0, 0}, {0, 7.5f}},
        {"frozen y", {{"freezeY", true}}, {1, 5}, {1, 10}},
        {"frozen x", {{"freezeX", true}}, {4, 0}, {0, 5.0f}},
        {"kinematic ignores gravity", {{"bodyType", "kinematic"}}, {2, -1}, {2, 9}},
        {"static never moves", {{"bodyType", "static"}}, {1, 1}, {0, 10}},
        {"damped", {{"gravityScale", 0}, {"linearDamping", 100}}, {5, 0}, {0.05f, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, because the case is const and the type has to be added. The first case's empty
        // braces make a null JSON value, which turns into an object when a key is assigned.
        json body = c.body;
        body["type"] = "Rigidbody2D";
        Scene({{{"name", "B"},
                {"position", {0, 10}},
                {"components", {body, {{"type", "BoxCollider2D"}}}}}});
        Obj("B")->Get<ef::Rigidbody2D>()->SetVelocity(c.velocity);
        Steps(50);
        const ef::Vec3 p = Obj("B")->transform().position();
        EXPECT_NEAR(p.x, c.after.x, 0.02f);
        EXPECT_NEAR(p.y, c.after.y, 0.02f);
    }
}

// A bad value in a known field is only warned about, and the body still falls as a dynamic one
// would. A field name that is not known fails the whole load, as the next test shows.
TEST_F(Rigidbody2DTest, UnknownBodyTypeWarnsAndFalls) {
    Scene({{{"name", "B"},
            {"position", {0, 10}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"bodyType", "floating"}}, {{"type", "BoxCollider2D"}}}}}});
    Steps(10);
    EXPECT_TRUE(log.contains("unknown bodyType \"floating\"", ef::LogLevel::Warning));
    EXPECT_LT(Obj("B")->transform().position().y, 10);
}

// Calls TryLoadScene directly because the outcome of the load is what is tested, and Scene()
// returns nothing.
TEST_F(Rigidbody2DTest, UnknownFieldIsASceneError) {
    EXPECT_FALSE(TryLoadScene(R"({"objects": [{"name": "B", "components": [
        {"type": "Rigidbody2D", "drag": 1}]}]})"));
}

// Pushes with a force every physics step for a number of steps.
struct Pusher : ef::Script {
    ef::Vec2 force;
    // Physics steps still to push. The count keeps falling below zero once used up, which the
    // comparison with 0 allows for; the default of 0 never pushes.
    int steps = 0;
    void FixedUpdate() override {
        if (steps-- > 0) GetComponent<ef::Rigidbody2D>()->AddForce(force);
    }
};

// Velocity is impulse over mass: 10 m/s at mass 1, 2.5 m/s at mass 4. All 25 pushes have to count
// within the 25 steps, so FixedUpdate must run ahead of the world's step in the same frame; with
// one push arriving late the lighter body would reach only 9.6 m/s.
TEST_F(Rigidbody2DTest, ForceActsForOneStepAndScalesWithMass) {
    for (float mass : {1.0f, 4.0f}) {
        SCOPED_TRACE(mass);
        // The box covers 6 square metres, so a mass worked out from its area instead of the mass
        // field would give a clearly different velocity.
        Scene({{{"name", "B"},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"mass", mass}},
                  {{"type", "BoxCollider2D"}, {"size", {2, 3}}}}}}});
        auto* pusher = Obj("B")->AddComponent<Pusher>();
        pusher->force = {20, 0};
        pusher->steps = 25;
        Steps(25);
        // 20 N for half a second: 10 N·s of impulse.
        EXPECT_NEAR(Obj("B")->Get<ef::Rigidbody2D>()->velocity().x, 10 / mass, 1e-3f);
        // Taken after the push, so that the distance below covers only the coasting: half a second
        // at 10 / mass is 5 / mass.
        const float x = Obj("B")->transform().position().x;
        Steps(25);  // no more force: coasting
        EXPECT_NEAR(Obj("B")->Get<ef::Rigidbody2D>()->velocity().x, 10 / mass, 1e-3f);
        EXPECT_NEAR(Obj("B")->transform().position().x - x, 5 / mass, 1e-2f);
    }
}

// The ledge ends at x = 1 and the box spans 0.75 to 1.75. Its centre at 1.25 is past the edge, so
// only the frozen rotation can keep it level.
TEST_F(Rigidbody2DTest, FrozenRotationKeepsAnOverhangingBoxUpright) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        // Three quarters of the box hang past the right end of a short ledge: it tips off.
        Scene({{{"name", "Ledge"}, {"components", {{{"type", "BoxCollider2D"}, {"size", {2, 1}}}}}},
               {{"name", "B"},
                {"position", {1.25, 1.5}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"freezeRotation", frozen}},
                  {{"type", "BoxCollider2D"}}}}}});
        Steps(60);
        // Angles are in radians, so the 0.1 asked of the free box is just under 6 degrees. The
        // frozen one must be exactly 0, as it may never gain any spin.
        const float turned = std::abs(Obj("B")->transform().eulerAngles().z);
        if (frozen)
            EXPECT_EQ(turned, 0);
        else
            EXPECT_GT(turned, 0.1f);
    }
}

TEST_F(Rigidbody2DTest, ConstraintsAndGravityChangedWhileRunning) {
    Scene({{{"name", "B"},
            {"position", {0, 10}},
            {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}}});
    auto* rb = Obj("B")->Get<ef::Rigidbody2D>();
    Steps(10);
    // The body is already falling after ten steps, so dropping gravity alone would leave it
    // drifting down; the velocity has to be cleared as well for the height to hold.
    rb->SetGravityScale(0);
    rb->SetVelocity({0, 0});
    const float y = Obj("B")->transform().position().y;
    Steps(20);
    EXPECT_FLOAT_EQ(Obj("B")->transform().position().y, y);

    rb->SetGravityScale(1);
    // The second argument freezes y. Gravity is back at 1, yet the height must hold while x covers
    // 3 m/s · 1 s = 3 m.
    rb->SetFreeze(false, true, false);
    rb->SetVelocity({3, 0});
    Steps(50);
    EXPECT_FLOAT_EQ(Obj("B")->transform().position().y, y);
    EXPECT_NEAR(Obj("B")->transform().position().x, 3, 0.01f);
    // Exactly zero: gravity must not build up a hidden speed behind the freeze, which would be let
    // loose when it is lifted.
    EXPECT_EQ(rb->velocity().y, 0);

    rb->SetFreeze(false, false, false);
    Steps(5);
    EXPECT_LT(Obj("B")->transform().position().y, y);
}

// The offset box spans x from 0 to 1 beside the hero's origin, and from -1 to 0 once mirrored. The
// points at 0.7 and -0.7 therefore tell the two sides apart.
TEST_F(Rigidbody2DTest, TurningToFaceTheOtherWayMirrorsTheShapeAndKeepsTheContact) {
    // Heroes turn half about y to face left, enemies flip their x scale.
    struct Case {
        const char* what;
        // A plain function pointer, which lambdas without captures convert to.
        void (*turn)(ef::Transform&);
    };
    const Case cases[] = {
        {"turned about y",
         [](ef::Transform& t) {
             // Half a turn about y maps x to -x, so in the plane it is the same mirror as a
             // negative x scale.
             t.SetEulerAngles({0, ef::kPi, 0});
         }},
        {"x scale flipped",
         [](ef::Transform& t) {
             // The z scale of 0 must not matter to a shape in the xy plane.
             t.SetLocalScale({-1, 1, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene({Ground(),
               {{"name", "Hero"},
                {"position", {0, 1}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
                  {{"type", "BoxCollider2D"}, {"offset", {0.5, 0}}},
                  {{"type", "ContactRecorder"}}}}}});
        Steps(20);
        EXPECT_EQ(physics.OverlapPoint({0.7f, 1}).size(), 1u);
        c.turn(Obj("Hero")->transform());
        Steps(20);
        EXPECT_TRUE(physics.OverlapPoint({0.7f, 1}).empty());
        EXPECT_EQ(physics.OverlapPoint({-0.7f, 1}).size(), 1u);
        EXPECT_NEAR(Obj("Hero")->transform().position().y, 1, 0.03f);
        EXPECT_NEAR(Obj("Hero")->transform().position().x, 0, 1e-3f);
        // Covers the time before and after the turn: mirroring the shape under a standing hero
        // must not be reported as a new landing.
        EXPECT_EQ(Rec("Hero").lines(), std::vector<std::string>{"CollisionEnter2D Ground"});
    }
}

TEST_F(Rigidbody2DTest, ObjectMovedByAScriptTakesItsBodyAlong) {
    Scene({Ground(),
           {{"name", "B"},
            {"position", {0, 1}},
            {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}}});
    Steps(20);
    // Only the transform is written. The world has to carry this to the body before it steps; if
    // the body's old place were written back instead, the move would be lost.
    Obj("B")->transform().SetPosition({5, 6, 0});
    Steps(1);
    EXPECT_NEAR(Obj("B")->Get<ef::Rigidbody2D>()->position().x, 5, 1e-4f);
    EXPECT_LT(Obj("B")->transform().position().y, 6);  // falling from there
    // Three seconds, ample for the fall of about 5 m and for settling at 0.5 + 0.5 = 1.
    Steps(150);
    EXPECT_NEAR(Obj("B")->transform().position().y, 1, 0.03f);
}

TEST_F(Rigidbody2DTest, BodyAddedAtRunTimeTakesItsVelocityAndCollides) {
    // An enemy's drop: a template with a collider but no body, given one with a velocity.
    Scene({Ground()});
    // SpawnObject makes up its own template name, but the object goes by the name in its
    // definition, which is how Rec("Coin") finds it below.
    ef::GameObject* drop = SpawnObject(
        {{"name", "Coin"},
         {"components",
          {{{"type", "CircleCollider2D"}, {"radius", 0.25}}, {{"type", "ContactRecorder"}}}}},
        {0, 3, 0});
    Steps(5);
    EXPECT_EQ(drop->transform().position().y, 3);  // a static collider until it has a body
    auto* rb = drop->Get<ef::Rigidbody2D>();
    // Get returns null for a component the object lacks, which confirms that the drop has no body
    // yet.
    ASSERT_EQ(rb, nullptr);
    rb = drop->AddComponent<ef::Rigidbody2D>();
    rb->SetVelocity({2, 4});
    // The velocity must read back at once, before any physics step has run with the new body.
    EXPECT_EQ(rb->velocity(), (Vec2{2, 4}));
    Steps(1);
    // One step at 2 m/s: 2 · 0.02 = 0.04 m.
    EXPECT_NEAR(drop->transform().position().x, 0.04f, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
    EXPECT_GT(drop->transform().position().y, 3);
    Steps(150);
    EXPECT_NEAR(drop->transform().position().y, 0.75f, 0.03f);
    EXPECT_EQ(Rec("Coin").count("CollisionEnter2D", "Ground"), 1);
    EXPECT_EQ(Rec("Ground").count("CollisionEnter2D", "Coin"), 1);
}

TEST_F(Rigidbody2DTest, ChildCollidersMoveWithTheBodyOfTheirParent) {
    // The hero has a body but no collider, the feet a collider but no body. The feet's centre
    // rests at 1, which puts the hero at 2.
    Scene({Ground(),
           {{"name", "Hero"},
            {"position", {0, 4}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"freezeRotation", true}}, {{"type", "ContactRecorder"}}}},
            {"children",
             {{{"name", "Feet"},
               {"position", {0, -1}},
               {"components", {{{"type", "BoxCollider2D"}}}}}}}}});
    Steps(150);
    // The feet rest on the ground, the hero one metre above them; the body's object hears it.
    EXPECT_NEAR(Obj("Hero")->transform().position().y, 2, 0.03f);
    EXPECT_EQ(Rec("Hero").lines(), std::vector<std::string>{"CollisionEnter2D Ground"});
    // The two sides are named differently: the event goes to the object with the body, but the
    // ground is told of the object that holds the collider.
    EXPECT_EQ(Rec("Ground").lines(), std::vector<std::string>{"CollisionEnter2D Feet"});
}

TEST_F(Rigidbody2DTest, TimeScaleZeroRunsNoPhysicsStep) {
    Scene({{{"name", "B"},
            {"position", {0, 10}},
            {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}},
           {{"name", "Zone"},
            {"position", {0, 10}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"isTrigger", true}}, {{"type", "ContactRecorder"}}}}}});
    // Lets the overlap with the zone begin, so that the later steps concern an overlap already
    // under way.
    Steps(1);
    const float y = Obj("B")->transform().position().y;
    // Only the change from this count matters, whatever the first step has recorded.
    const int stays = Rec("Zone").count("TriggerStay2D");
    ef::Time::SetTimeScale(0);
    // Fifty frames still run, but none may contain a physics step, so neither the position nor the
    // stay count moves.
    Steps(50);
    EXPECT_EQ(Obj("B")->transform().position().y, y);
    EXPECT_EQ(Rec("Zone").count("TriggerStay2D"), stays);
    ef::Time::SetTimeScale(1);
    Steps(1);
    EXPECT_LT(Obj("B")->transform().position().y, y);
    // Exactly one more: the frames spent at scale 0 must not be made up for once time runs again.
    EXPECT_EQ(Rec("Zone").count("TriggerStay2D"), stays + 1);
}

}  // namespace

namespace {

// Box2D asserts on infinities and NaNs; none may reach it, whatever a script or a placement does.
TEST_F(Rigidbody2DTest, NonFiniteValuesNeverReachBox2D) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        // The bad numbers are passed in because a lambda that captured them would not convert to
        // this pointer type.
        void (*spoil)(ef::GameObject& crate, float inf, float nan);
    };
    const Case kCases[] = {
        {"position",
         [](ef::GameObject& c, float inf, float) {
             c.transform().SetPosition({0, inf, 0});
         }},
        {"scale",
         [](ef::GameObject& c, float inf, float) {
             c.transform().SetLocalScale({inf, 1, 1});
         }},
        {"turn",
         [](ef::GameObject& c, float, float nan) {
             c.transform().SetLocalEulerAngles({0, 0, nan});
         }},
        {"velocity",
         [](ef::GameObject& c, float, float nan) {
             c.Get<ef::Rigidbody2D>()->SetVelocity({nan, 0});
         }},
        {"force",
         [](ef::GameObject& c, float inf, float) {
             c.Get<ef::Rigidbody2D>()->AddForce({0, -inf});
         }},
        {"gravity", [](ef::GameObject& c, float inf,
                       float) { c.Get<ef::Rigidbody2D>()->SetGravityScale(inf); }},
        {"static wall",
         [](ef::GameObject&, float inf, float) {
             // Looks the wall up by name, as only the crate is passed in. The wall has a collider
             // and no body, so this covers placements of static shapes.
             ef::Find("Wall")->transform().SetPosition({inf, 0, 0});
         }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // Hides the fixture's log on purpose of scope: each case starts with an empty one, so a
        // warning from an earlier case cannot satisfy the check.
        ef::LogCapture log;
        Scene({Ground(),
               {{"name", "Wall"},
                {"position", {5, 1}},
                {"components", {{{"type", "BoxCollider2D"}}}}},
               {{"name", "Crate"},
                {"position", {0, 3}},
                {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}}});
        // Steps first, so that the value is spoiled on objects the physics world is already
        // simulating.
        Steps(2);
        ef::GameObject* crate = Obj("Crate");
        c.spoil(*crate, inf, nan);
        // The bad value is not put right, so the world has to cope with it for 60 steps on end.
        Steps(60);
        EXPECT_TRUE(log.contains("non-finite", ef::LogLevel::Warning));
        Vec2 p = crate->Get<ef::Rigidbody2D>()->position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << p.x << ", " << p.y;
        // The world still works: a new body falls onto the ground.
        ef::GameObject* probe = engine.world().CreateObject("Probe");
        // Over the ground, which reaches from -20 to 20, but 5 m clear of the crate's column and
        // 10 m from the wall, so that neither can get in the probe's way.
        probe->transform().SetPosition({-5, 3, 0});
        probe->AddComponent<ef::Rigidbody2D>();
        probe->AddComponent<ef::BoxCollider2D>();
        Steps(200);
        EXPECT_NEAR(probe->transform().position().y, 1.0f, 0.05f);
    }
}

}  // namespace

namespace {
/// A bare Box2D world that frees its bodies when it goes, as the engine's does: the library's
/// blocks come from the system allocator, not from a pool that the world frees whole.
struct BareWorld : b2World {
    using b2World::b2World;
    // Runs before the base class's destructor, while the world and its list of bodies still exist.
    // Pointers to its bodies are invalid afterwards.
    ~BareWorld() { ef::DestroyAllBodies(*this); }
};
}  // namespace

// Box2D's own profile timer is replaced by the engine's, which reads no clock: a crowded step
// spent an eighth of its time asking the system for the time.
TEST(Box2DTimer, TheLibraryStepsWithTheEnginesClocklessTimer) {
    BareWorld w(b2Vec2(0, -10));
    b2BodyDef def;
    def.type = b2_dynamicBody;
    b2PolygonShape box;
    // SetAsBox takes half extents, so these are unit boxes; placed 1 m apart they stand edge to
    // edge.
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < 50; ++i) {
        def.position.Set(static_cast<float>(i), 0);
        w.CreateBody(&def)->CreateFixture(&box, 1);
    }
    for (int i = 0; i < 10; ++i) w.Step(1 / 60.0f, 8, 3);
    // The profile's times come from the library's timer, so they are exactly zero only if that
    // timer reads no clock.
    EXPECT_EQ(w.GetProfile().step, 0.0f);
    EXPECT_EQ(w.GetProfile().solveInit, 0.0f);
    EXPECT_LT(w.GetBodyList()->GetPosition().y, 0.0f);  // it did step
}

// Box2D's small blocks (bodies, fixtures, contacts) come from the program's heap, so a crowd
// that is gone leaves no memory behind in a world that lives on, as in the endless level.
TEST(Box2DMemory, ACrowdThatIsGoneLeavesItsMemoryBehindNoMore) {
#if !defined(__GLIBC__)
    GTEST_SKIP() << "needs the allocators' count of memory in use";
#else
    if (!ef::ProgramHeap()) GTEST_SKIP() << "needs the program's heap (the sanitizer keeps its own)";
    BareWorld w(b2Vec2(0, -10));
    b2BodyDef groundDef;
    b2PolygonShape ground;
    ground.SetAsBox(25, 1);
    w.CreateBody(&groundDef)->CreateFixture(&ground, 0);
    auto inUse = [] { return ef::ProgramBytesInUse(); };
    // Measured with the ground in place, so the differences below are down to the crowd.
    const long before = inUse();
    std::vector<b2Body*> crowd;
    b2PolygonShape box;
    box.SetAsBox(0.4f, 0.4f);
    for (int i = 0; i < 600; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        // Twenty columns from x = -5 to 4.5 and thirty rows from y = 2 to 16.5; i / 20 is an
        // integer division. Body 45 is in column 5 and row 2, at (-2.5, 3). The boxes are 0.8 wide
        // but only 0.5 apart, so they overlap from the start and make many contacts.
        def.position.Set(static_cast<float>(i % 20) * 0.5f - 5, 2 + static_cast<float>(i / 20) * 0.5f);
        crowd.push_back(w.CreateBody(&def));
        crowd.back()->CreateFixture(&box, 1);
    }
    for (int i = 0; i < 120; ++i) w.Step(1 / 60.0f, 8, 3);
    // An assertion that ends the test, since without a real pile the memory figures below would
    // prove nothing.
    ASSERT_GT(w.GetContactCount(), 1000) << "a pile, with contacts between its bodies";
    const long crowdMemory = inUse() - before;
    EXPECT_GT(crowdMemory, 500 * 1024);
    // Destroying a body also frees its fixtures and contacts. The pointers left in crowd are
    // dangling from here on, and only the ground remains for the world's destructor.
    for (b2Body* b : crowd) w.DestroyBody(b);
    w.Step(1 / 60.0f, 8, 3);
    // What stays is the broad phase's tables, sized for the crowd; the blocks are back.
    EXPECT_LT(inUse() - before, crowdMemory / 4);
#endif
}
