// A figure posed from its rig: parts land where the pose puts them, in the item's box, at any
// time between keys; loops wrap, one-shots hold their end, hidden parts and faults are caught;
// the outline holds the posed parts.
#include "platform/anim/figure.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/figureoutline.hpp"

using ::testing::HasSubstr;

namespace {

// A 1 m canvas, the root joint in its middle, an arm of 50 cm hanging from it; one part: a
// 10 by 50 cm bar along the arm, the whole 100 by 100 atlas.
nlohmann::json StickFigure() {
    return nlohmann::json::parse(R"({
      "atlas": "art/stick/parts.png", "atlasSize": [100, 100], "canvas": [1, 1], "root": [0, 0], "scale": 1,
      "rig": { "bones": [ { "name": "root" }, { "name": "arm", "parent": "root", "at": [0, 0], "length": 50, "limits": [-45, 120] },
                          { "name": "glow", "parent": "root", "alpha": 0 } ] },
      "animations": {
        "swing": { "pose": { "length": 1, "keys": [ { "t": 0, "ease": "linear" }, { "t": 1, "bones": { "arm": 90 } } ] } },
        "wave": { "pose": { "length": 1, "loop": true, "keys": [ { "t": 0, "ease": "linear" }, { "t": 0.5, "ease": "linear", "bones": { "arm": 90 } } ] },
                  "length": 2 },
        "shine": { "pose": { "length": 1, "keys": [ { "t": 0, "bones": { "glow": { "o": 0.5 } } } ] } } },
      "parts": [ { "bone": "arm", "at": [1, 0, 0, 1, 0, 0], "box": [-5, 0, 5, 50], "uv": [0, 0, 100, 100] },
                 { "bone": "glow", "at": [1, 0, 0, 1, 0, 0], "box": [-5, -5, 5, 5], "uv": [0, 0, 10, 10], "only": ["shine"] } ] })");
}

/// The far end of the bar (the middle of its bottom edge) in the item's box.
ef::Vec2 Tip(const ef::MeshQuad& q) { return (q.corners[2] + q.corners[3]) * 0.5f; }

}  // namespace

TEST(Figure, PartsFollowThePoseAtAnyTimeInTheItemsBox) {
    auto f = ef::Figure::Read(StickFigure(), "stick");
    EXPECT_EQ(f->atlas(), "art/stick/parts.png");
    EXPECT_EQ(f->size(), ef::Vec2(1, 1));
    struct Case {
        const char* animation;
        double seconds;
        float x, y;  ///< where the arm's tip is, in the box (y up)
    };
    const float c45 = 0.5f * std::sqrt(0.5f);
    const Case cases[] = {
        {"swing", 0, 0, -0.5f},     // hangs down
        {"swing", 0.5, c45, -c45},  // halfway, between keys: turned 45 degrees forward
        {"swing", 1, 0.5f, 0},      // points forward at the end
        {"swing", 7, 0.5f, 0},      // a one-shot holds its end
        {"wave", 1, 0.5f, 0},       // stretched to 2 s: forward at its middle
        {"wave", 2.5, c45, -c45},   // and wrapped into its second lap
    };
    std::vector<ef::MeshQuad> mesh;
    for (const Case& c : cases) {
        f->BuildMesh(f->animationIndex(c.animation), c.seconds, mesh);
        ASSERT_EQ(mesh.size(), 1u) << c.animation << " " << c.seconds;
        EXPECT_NEAR(Tip(mesh[0]).x, c.x, 1e-4) << c.animation << " " << c.seconds;
        EXPECT_NEAR(Tip(mesh[0]).y, c.y, 1e-4) << c.animation << " " << c.seconds;
        EXPECT_EQ(mesh[0].uv[2], ef::Vec2(1, 1));
    }
    // The glow shows only in its animation, at its key's opacity.
    f->BuildMesh(f->animationIndex("shine"), 0, mesh);
    ASSERT_EQ(mesh.size(), 2u);
    EXPECT_FLOAT_EQ(mesh[1].alpha, 0.5f);
    EXPECT_EQ(mesh[1].uv[2], ef::Vec2(0.1f, 0.1f));
    EXPECT_EQ(f->animationIndex("dance"), -1);
    f->BuildMesh(-1, 0, mesh);
    EXPECT_TRUE(mesh.empty());
}

TEST(Figure, FaultsNameTheFileAndThePlace) {
    struct Case {
        const char* pointer;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {"/parts/0/bone", R"("leg")", "a part on an unknown bone"},
        {"/parts/0/box", "[1, 2]", "box: expected 4 numbers"},
        {"/canvas", "[0, 1]", "canvas and atlasSize must be above 0"},
        {"/animations/swing/pose/keys/0/bones", R"({ "leg": 3 })", "unknown bone \"leg\""},
        {"/animations/wave/length", "0", "wave: length must be above 0"},
        {"/rig/bones/1/parent", R"("hand")", "parent \"hand\" not above it"},
    };
    for (const Case& c : cases) {
        nlohmann::json j = StickFigure();
        j[nlohmann::json::json_pointer(c.pointer)] = nlohmann::json::parse(c.value);
        try {
            ef::Figure::Read(j, "art/stick/figure.json");
            ADD_FAILURE() << c.pointer << ": no error";
        } catch (const std::exception& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.error)) << c.pointer;
            EXPECT_THAT(e.what(), HasSubstr("art/stick/figure.json")) << c.pointer;
        }
    }
}

TEST(SpringTable, SamplesMoveSmoothlyBetweenTheStepsTheBakeHolds) {
    // A tail that swings against the travel; a loop, so the table holds two laps.
    ef::Rig rig = ef::Rig::Read(nlohmann::json::parse(R"({ "bones": [ { "name": "root" },
        { "name": "tail", "parent": "root", "at": [0, 0], "length": 40, "spring": 1 } ] })"),
                                "rig");
    ef::PoseAnim anim =
        ef::PoseAnim::Read(nlohmann::json::parse(R"({ "length": 0.5, "loop": true, "travel": 300,
        "keys": [ { "t": 0 }, { "t": 0.25, "bones": { "root": { "x": 20 } } } ] })"),
                           rig, "anim");
    ef::SpringTable table(rig, anim);
    std::vector<double> a, b, held;
    table.Sample(0.1, a);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0], 0) << "only spring bones turn";
    EXPECT_LT(a[1], -1) << "swings back against the travel";
    // Between two steps of 1/120 s the sample lies between the values held at either end.
    table.SampleHeld(0.1, held);
    table.Sample(0.1 + 1.0 / 240, b);
    std::vector<double> next;
    table.SampleHeld(0.1 + 1.0 / 120, next);
    EXPECT_GE(b[1], std::min(held[1], next[1]) - 1e-9);
    EXPECT_LE(b[1], std::max(held[1], next[1]) + 1e-9);
    EXPECT_NE(b[1], held[1]);
}

TEST(Figure, TheOutlineHoldsEveryPartAtEveryTimeAndShowsWhenTheyDo) {
    // A body that walks and leans, a thigh and shin swinging from it, a cape on a spring, an
    // arm at an offset that grows and swings past half a turn; a pose that stretches one way
    // (its outline is the posed box itself) and one that fades out whole.
    const auto figure = ef::Figure::Read(nlohmann::json::parse(R"({
      "atlas": "art/walker/parts.png", "atlasSize": [100, 100], "canvas": [2, 3], "root": [0.2, -0.4], "scale": 1.5,
      "rig": { "bones": [ { "name": "body", "length": 40 },
                          { "name": "thigh", "parent": "body", "length": 30, "limits": [-60, 60] },
                          { "name": "shin", "parent": "thigh", "length": 30, "scale": 0.8 },
                          { "name": "cape", "parent": "body", "at": [-5, 0], "length": 70, "spring": 3 },
                          { "name": "arm", "parent": "body", "at": [6, 4], "angle": 20, "length": 25 } ] },
      "animations": {
        "walk": { "pose": { "length": 0.8, "loop": true, "travel": 2500, "keys": [
            { "t": 0, "bones": { "thigh": 40, "shin": -30, "body": { "a": 5, "y": -3 } } },
            { "t": 0.4, "ease": "out", "bones": { "thigh": -40, "shin": 10, "body": { "a": -5, "y": 2 } } } ] } },
        "strike": { "pose": { "length": 0.5, "keys": [
            { "t": 0, "ease": "in", "bones": { "arm": { "a": -30, "s": 0.9 } } },
            { "t": 0.2, "ease": "linear", "bones": { "arm": { "a": 200, "s": 1.4, "x": 8 }, "body": { "x": 12 } } },
            { "t": 0.5, "ease": "step", "bones": { "arm": 90 } } ] } },
        "squash": { "pose": { "length": 0.5, "keys": [ { "t": 0 }, { "t": 0.5, "bones": { "body": { "sx": 1.6 } } } ] } },
        "fade": { "pose": { "length": 0.5, "keys": [ { "t": 0, "alpha": 0 } ] } } },
      "parts": [ { "bone": "body", "at": [1, 0, 0, 1, 0, 0], "box": [-10, 0, 10, 40], "uv": [0, 0, 20, 40] },
                 { "bone": "thigh", "at": [1, 0, 0, 1, 0, 0], "box": [-5, 0, 5, 30], "uv": [20, 0, 10, 30] },
                 { "bone": "shin", "at": [0.9, 0.1, -0.1, 0.9, 1, 2], "box": [-4, 0, 4, 32], "uv": [30, 0, 8, 32] },
                 { "bone": "cape", "at": [1, 0, 0, 1, 0, 0], "box": [-8, 0, 8, 70], "uv": [40, 0, 16, 70] },
                 { "bone": "arm", "at": [1, 0, 0, 1, 0, 0], "box": [-3, 0, 3, 25], "uv": [60, 0, 6, 25] } ] })"),
                                           "walker");
    for (const std::string& fault : ef::test::OutlineFaults(*figure, {"walk", "strike", "squash", "fade"}, 0.8))
        ADD_FAILURE() << fault;
    std::vector<ef::MeshQuad> outline;
    figure->BuildOutline(figure->animationIndex("walk"), 0.3, outline);
    ASSERT_EQ(outline.size(), 1u) << "one quad around the parts";
    figure->BuildOutline(figure->animationIndex("fade"), 0.3, outline);
    EXPECT_TRUE(outline.empty()) << "nothing shows, as BuildMesh gives nothing";
    figure->BuildOutline(figure->animationIndex("squash"), 0.3, outline);
    EXPECT_EQ(outline.size(), 5u) << "stretched one way: the posed parts themselves";
    figure->BuildOutline(-1, 0, outline);
    EXPECT_TRUE(outline.empty());
}
