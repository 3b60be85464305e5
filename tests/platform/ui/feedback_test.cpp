// What a player sees of a hit, on top of the game: damage numbers that rise and fade, struck
// figures that flash and are drawn knocked back, and the camera's shake. None of it moves a body.
// Figures drawn from their rigs move smoothly, and their afterimages keep the pose.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/anim/animator.hpp"
#include "platform/anim/animcontrollers.hpp"
#include "platform/anim/figure.hpp"
#include "platform/render/camera.hpp"
#include "platform/time.hpp"
#include "platform/ui/afterimage.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/text.hpp"
#include "support/enginefixture.hpp"

using ef::DrawItem;

namespace {

const char* kFeedbackScene = R"({ "objects": [
  { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "Number", "position": [2, 1, 0], "components": [ { "type": "FloatAway", "rise": 1, "duration": 1 } ],
    "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "25", "color": "#ffffff" } ] } ] },
  { "name": "Second", "position": [2, 1, 0], "components": [ { "type": "FloatAway" } ] },
  { "name": "Grunt", "position": [5, 0, 0], "components": [ { "type": "SpriteRenderer", "size": [1, 2] } ] },
  { "name": "Hero", "tag": "Player", "position": [-3, 0, 0], "rotation": [0, 180, 0],
    "components": [ { "type": "SpriteRenderer", "picture": "art/kaeln/run.png", "x": 0, "y": 0, "w": 96, "h": 96, "size": [3, 3], "order": 4 } ] }
] })";

const char* kRigScene = R"({ "objects": [
  { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
  { "name": "Hero", "tag": "Player", "rotation": [0, 180, 0],
    "components": [ { "type": "Animator", "controller": "swinger" }, { "type": "SpriteRenderer", "order": 2 } ] },
  { "name": "Ghost", "active": false, "components": [ { "type": "Afterimage", "duration": 5 } ] },
  { "name": "Portrait", "components": [ { "type": "Image", "rig": "stick", "animation": "swing", "size": [2, 2] } ] }
] })";

// Draws just this object's sprite into a new list. at(0) throws if nothing was drawn, so a missing
// sprite fails the test.
DrawItem drawn(const ef::GameObject* o) {
    ef::DrawList list;
    o->Get<ef::SpriteRenderer>()->Draw(list);
    return list.items().at(0);
}

}  // namespace

class Feedback : public EngineFixture {
protected:
    Feedback() { LoadScene(kFeedbackScene); }
    static constexpr float kDt = 0.05f;
};

TEST_F(Feedback, NumbersRiseSlowingAndFadeInTheirSecondHalf) {
    ef::GameObject* n = Obj("Number");
    const ef::Text* label = Obj("Number/Label")->Get<ef::Text>();
    Step(1, kDt);
    const ef::Vec3 start = n->transform().position();
    struct Moment {
        int frames;  ///< more frames of kDt
        float alphaLo, alphaHi;
    };
    float lastY = start.y, lastStep = 1e9f;
    // With the frame already run, the checks fall at 0.25, 0.45, 0.75 and 1.25 s of a 1 s life:
    // opaque twice in the first half, partly faded, then gone.
    for (const Moment& m : {Moment{4, 0.99f, 1.0f}, Moment{4, 0.99f, 1.0f}, Moment{6, 0.2f, 0.8f}, Moment{10, 0, 0}}) {
        Step(m.frames, kDt);
        const float y = n->transform().position().y;
        EXPECT_GE(y, lastY);
        // The stretches last 4, 4, 6 and 10 frames, so even a longer one may not rise further than
        // the one before it.
        EXPECT_LE(y - lastY, lastStep + 1e-4f) << "slows as it rises";
        lastStep = y - lastY;
        lastY = y;
        EXPECT_GE(label->color.a, m.alphaLo);
        EXPECT_LE(label->color.a, m.alphaHi);
    }
    EXPECT_NEAR(lastY, 1 + 1, 0.02f) << "risen by rise metres in the end";
    // A second number where the first is takes a lane of its own, so they do not print over each other.
    EXPECT_NE(Obj("Second")->transform().position().x, n->transform().position().x);
}

TEST_F(Feedback, AStruckSpriteFlashesAndIsDrawnPushedBackWhileItsBodyStays) {
    ef::GameObject* g = Obj("Grunt");
    auto* sprite = g->Get<ef::SpriteRenderer>();
    EXPECT_EQ(drawn(g).flash, 0);
    sprite->Flash(0.2f);
    sprite->Kick({-0.4f, 0}, 0.2f);
    // Taken before any frame has run, so the flash is full and the whole push shows: 5 - 0.4 =
    // 4.6.
    DrawItem hit = drawn(g);
    EXPECT_NEAR(hit.flash, 1, 0.01f);
    EXPECT_NEAR(hit.center.x, 5 - 0.4f, 0.01f);
    // 0.1 s, half of both effects.
    Step(2, kDt);
    DrawItem later = drawn(g);
    EXPECT_GT(later.flash, 0);
    EXPECT_LT(later.flash, hit.flash);
    EXPECT_GT(later.center.x, hit.center.x) << "easing back";
    // 0.3 s in all, past the 0.2 s of both, so flash and offset must be exactly gone.
    Step(4, kDt);
    EXPECT_EQ(drawn(g).flash, 0);
    EXPECT_FLOAT_EQ(drawn(g).center.x, 5);
    EXPECT_FLOAT_EQ(g->transform().position().x, 5) << "the body never moved";
    // Paused, a hit's look waits with the game.
    sprite->Flash(0.2f);
    ef::Time::SetTimeScale(0);
    // Half a second of frames would outlast the 0.2 s flash if it did not follow the game's time
    // scale.
    Step(10, kDt);
    EXPECT_NEAR(drawn(g).flash, 1, 0.01f);
    // The time scale is static, so it is put back for whatever runs next.
    ef::Time::SetTimeScale(1);
}

TEST_F(Feedback, AnAfterimageIsAFadingTintedCopyLeftWhereTheHeroWas) {
    std::string scene = kFeedbackScene;
    scene.insert(scene.rfind(']'), R"(,
      { "name": "Ghost", "components": [ { "type": "Afterimage", "tint": [0.5, 1, 1, 0.8], "duration": 0.5 } ] })");
    LoadScene(scene);
    Step(1, kDt);
    Obj("Hero")->transform().SetPosition({4, 0, 0});  // the hero dashes on; the copy stays
    Step(1, kDt);
    auto ghostDrawn = [this] {
        ef::DrawList list;
        Obj("Ghost")->Get<ef::Afterimage>()->Draw(list);
        return list.items();
    };
    auto items = ghostDrawn();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].picture, "art/kaeln/run.png");
    EXPECT_EQ(items[0].rect.w, 96) << "the same cut of the picture";
    EXPECT_TRUE(items[0].flipX) << "facing as the hero faced";
    EXPECT_FLOAT_EQ(items[0].center.x, -3);
    EXPECT_EQ(items[0].order, 3);
    EXPECT_NEAR(items[0].color.r, 0.5f, 0.01f);
    EXPECT_LT(items[0].color.a, 0.8f);
    EXPECT_GT(items[0].color.a, 0.6f);
    Step(9, kDt);
    EXPECT_TRUE(ghostDrawn().empty()) << "gone after its duration";
}

TEST_F(Feedback, CameraShakeMovesTheViewNotTheCameraAndDiesAway) {
    ef::Camera* cam = ef::Camera::main();
    ASSERT_NE(cam, nullptr);
    const ef::Vec2 centre = cam->WorldToScreen({0, 0});
    cam->Shake(0.2f, 0.3f);
    Step(1, kDt);
    const ef::Vec2 shaken = cam->shakeOffset();
    EXPECT_GT(std::hypot(shaken.x, shaken.y), 0.0f);
    EXPECT_LE(std::hypot(shaken.x, shaken.y), 0.2f * std::sqrt(2.0f));
    EXPECT_EQ(cam->transform().position().x, 0) << "followers and the game see the camera where it is";
    // Taps map through the same view as the pictures while it shakes.
    const ef::Vec2 world = cam->ScreenToWorld(cam->WorldToScreen({3, -2}));
    EXPECT_NEAR(world.x, 3, 1e-3f);
    EXPECT_NEAR(world.y, -2, 1e-3f);
    cam->Shake(0.01f, 1.0f);  // a weaker one does not cut the strong one short
    Step(1, kDt);
    EXPECT_GT(std::hypot(cam->shakeOffset().x, cam->shakeOffset().y), 0.012f);
    Step(10, kDt);
    EXPECT_LT(std::hypot(cam->shakeOffset().x, cam->shakeOffset().y), 0.011f);
    Step(20, kDt);
    EXPECT_EQ(cam->WorldToScreen({0, 0}).x, centre.x);

    // A steady view stills a shake under way and takes no new one.
    cam->Shake(0.2f, 1.0f);
    Step(1, kDt);
    ASSERT_GT(std::hypot(cam->shakeOffset().x, cam->shakeOffset().y), 0.0f);
    cam->SetSteady(true);
    EXPECT_EQ(cam->WorldToScreen({0, 0}).x, centre.x);
    cam->Shake(0.2f, 1.0f);
    Step(1, kDt);
    EXPECT_EQ(cam->WorldToScreen({0, 0}).x, centre.x);
    EXPECT_EQ(cam->WorldToScreen({0, 0}).y, centre.y);
    cam->SetSteady(false);
    cam->Shake(0.2f, 1.0f);
    Step(1, kDt);
    EXPECT_GT(std::hypot(cam->shakeOffset().x, cam->shakeOffset().y), 0.0f);
}

// A sprite whose state looks like a rig: drawn as the figure's parts posed at the state time
// (so it moves between any two frames), facing as its object faces, and copied by an afterimage
// as it was; a figure that cannot be found shows its tinted box.
class RigSprite : public EngineFixture {
protected:
    RigSprite() {
        // A 2 m figure with one arm that swings from hanging to forward over its 1 s state.
        ef::Figures::Define("stick", nlohmann::json::parse(R"({
          "atlas": "art/stick/parts.png", "atlasSize": [10, 50], "canvas": [2, 2], "root": [0, 0], "scale": 1,
          "rig": { "bones": [ { "name": "arm", "length": 50 } ] },
          "animations": { "swing": { "pose": { "length": 1, "keys": [ { "t": 0, "ease": "linear" }, { "t": 1, "bones": { "arm": 90 } } ] } } },
          "parts": [ { "bone": "arm", "at": [1, 0, 0, 1, 0, 0], "box": [-5, 0, 5, 50], "uv": [0, 0, 10, 50] } ] })"));
        ef::AnimControllers::Define("swinger", nlohmann::json::parse(R"({ "entry": "swing", "states": {
          "swing": { "length": 1, "look": { "rig": "stick", "animation": "swing", "size": [2, 2], "color": "#ff8080" } },
          "lost": { "length": 1, "look": { "rig": "nobody", "animation": "swing" } } } })"));
        LoadScene(kRigScene);
    }
    ~RigSprite() override {
        ef::AnimControllers::Clear();
        ef::Figures::Clear();
    }
};

TEST_F(RigSprite, PartsArePosedAtTheStateTimeFacingAsTheObject) {
    ef::GameObject* hero = Obj("Hero");
    Step(1, 0.25f);
    const DrawItem first = drawn(hero);
    ASSERT_EQ(first.kind, DrawItem::Kind::Mesh);
    EXPECT_EQ(first.picture, "art/stick/parts.png");
    ASSERT_EQ(first.mesh.size(), 1u);
    EXPECT_TRUE(first.flipX) << "turned half about the vertical axis";
    EXPECT_EQ(first.size, ef::Vec2(2, 2));
    EXPECT_FLOAT_EQ(first.color.g, 128.0f / 255);
    // A twentieth of a second later the arm has moved on: no frames a second to snap to.
    Step(1, 0.05f);
    const DrawItem later = drawn(hero);
    ASSERT_EQ(later.mesh.size(), 1u);
    EXPECT_GT(later.mesh[0].corners[2].x, first.mesh[0].corners[2].x);
    // A dash's afterimage keeps the pose it was made with while the hero swings on.
    ef::GameObject* ghost = Obj("Ghost");
    ghost->SetActive(true);
    Step(1, 0.05f);
    ef::DrawList copies;
    ghost->Get<ef::Afterimage>()->Draw(copies);
    ASSERT_EQ(copies.items().size(), 1u);
    const std::vector<ef::MeshQuad> kept = copies.items()[0].mesh;
    Step(4, 0.05f);
    copies.Clear();
    ghost->Get<ef::Afterimage>()->Draw(copies);
    ASSERT_EQ(copies.items().size(), 1u);
    EXPECT_EQ(copies.items()[0].mesh[0].corners[2].x, kept[0].corners[2].x);
    EXPECT_LT(kept[0].corners[2].x, drawn(hero).mesh[0].corners[2].x);
}

TEST_F(RigSprite, AFigureThatCannotBeFoundShowsItsTintedBox) {
    ef::GameObject* hero = Obj("Hero");
    hero->Get<ef::Animator>()->Play("lost");
    Step(1, 0.05f);
    const DrawItem box = drawn(hero);
    EXPECT_EQ(box.kind, DrawItem::Kind::Rect);
    EXPECT_TRUE(box.mesh.empty());
    bool warned = false;
    for (const ef::LogLine& l : log.lines()) warned |= l.text.find("art/nobody/figure.json") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(RigSprite, AnImageShowsAFigurePlayingAsGameTimeGoes) {
    auto portrait = [this] {
        ef::DrawList list;
        Obj("Portrait")->Get<ef::Image>()->Draw(list);
        return list.items().at(0);
    };
    Step(1, 0.25f);
    const DrawItem first = portrait();
    ASSERT_EQ(first.kind, DrawItem::Kind::Mesh);
    EXPECT_EQ(first.picture, "art/stick/parts.png");
    ASSERT_EQ(first.mesh.size(), 1u);
    Step(1, 0.25f);
    EXPECT_GT(portrait().mesh.at(0).corners[2].x, first.mesh[0].corners[2].x);
}

TEST_F(RigSprite, AnImageWithAnAnimatorTakesItsStatesLook) {
    // A chain on the map: iron while locked, gilded once unlocked, a picture of its own when open.
    ef::AnimControllers::Define("lockable", nlohmann::json::parse(R"({ "flags": ["unlock", "open"],
      "entry": "locked", "states": {
        "locked": { "length": 1, "loop": true, "look": { "color": "#ffffff" } },
        "unlocked": { "length": 1, "loop": true, "look": { "color": "#ffd050" } },
        "open": { "length": 1, "loop": true, "look": { "picture": "art/ui/open.png" } } },
      "transitions": [ { "from": "locked", "to": "unlocked", "when": { "unlock": true } },
                       { "from": "unlocked", "to": "open", "when": { "open": true } } ] })"));
    LoadScene(R"({ "objects": [ { "name": "Chain", "components": [ { "type": "UIRect" },
      { "type": "Image", "picture": "art/ui/chain.png", "color": "#808080" },
      { "type": "Animator", "controller": "lockable" } ] },
      { "name": "Plain", "components": [ { "type": "UIRect" }, { "type": "Image", "picture": "art/ui/chain.png", "color": "#808080" } ] } ] })");
    auto drawn = [this](const char* name) {
        ef::DrawList list;
        Obj(name)->Get<ef::Image>()->Draw(list);
        return list.items().at(0);
    };
    Step();
    EXPECT_EQ(drawn("Chain").color, (ef::Color{1, 1, 1, 1})) << "the look's colour, not the image's";
    EXPECT_EQ(drawn("Chain").picture, "art/ui/chain.png") << "a look without a picture keeps the image's";
    EXPECT_EQ(drawn("Plain").color, (ef::Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}));
    Obj("Chain")->Get<ef::Animator>()->SetBool("unlock", true);
    Step(2);
    EXPECT_NEAR(drawn("Chain").color.g, 0xd0 / 255.0f, 1e-3f);
    Obj("Chain")->Get<ef::Animator>()->SetBool("open", true);
    Step(2);
    EXPECT_EQ(drawn("Chain").picture, "art/ui/open.png");
}
