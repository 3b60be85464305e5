// The HUD leaves the fight in sight: in every level, with every hero's special buttons, a hero
// against either wall (where the camera stops following) stands clear of every touch button,
// as the autoplay's count of covered frames sees it, also with the controls mirrored for the
// left hand (each button's x mirrored about the canvas's middle); and that count does see a hero
// the camera leaves under a button; and the outline it looks at first holds every figure.
#include "autoplay/hudcover.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/anim/figure.hpp"
#include "platform/assets.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/uirect.hpp"
#include "presentation/camerafollow.hpp"
#include "progression/heroroster.hpp"
#include "support/figureoutline.hpp"
#include "support/game/gamefixture.hpp"

namespace {

struct HudCase {
    const char* scene;
    const char* hero;
};

std::vector<HudCase> HudCases() {
    std::vector<HudCase> cases;
    for (const char* scene : {"level3", "level4", "level5", "level6", "level7", "levelbonus"})
        for (const char* hero : heroroster::kNames) cases.push_back({scene, hero});
    return cases;
}

/// The inner faces of the level's left and right walls, metres.
bool WallFaces(float& left, float& right) {
    left = -1e9f, right = 1e9f;
    for (ef::GameObject* wall : ef::FindAllWithTag("Wall")) {
        ef::Vec2 lo, hi;
        const auto* c = wall->Get<ef::Collider2D>();
        if (!c || !c->worldBounds(lo, hi)) continue;
        if (hi.x < 0) left = std::max(left, hi.x);
        if (lo.x > 0) right = std::min(right, lo.x);
    }
    return left > -1e9f && right < 1e9f;
}

/// The level's touch controls mirrored left to right, as a left-handed layout places them.
void MirrorControls() {
    ef::GameObject* canvas = ef::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<ef::GameObject*> buttons;
    for (const char* group : {"Controls", "Specials"})
        for (ef::GameObject* o : canvas->FindChild(group)->children()) {
            if (o->Get<ef::Button>()) buttons.push_back(o);
            for (ef::GameObject* b : o->children())  // a hero's panel
                if (b->Get<ef::Button>()) buttons.push_back(b);
        }
    ASSERT_GT(buttons.size(), 6u);
    for (ef::GameObject* b : buttons) {
        auto* r = b->Get<ef::UIRect>();
        r->anchorMin.x = 1 - r->anchorMin.x;
        r->anchorMax.x = 1 - r->anchorMax.x;
        r->pivot.x = 1 - r->pivot.x;
        r->anchoredPosition.x = -r->anchoredPosition.x;
    }
}

class HudCoverTest : public ::testing::TestWithParam<HudCase> {};

}  // namespace

TEST_P(HudCoverTest, AHeroAgainstEitherWallIsUnderNoButton) {
    const HudCase& c = GetParam();
    GameFixture::ResetGameState();
    const auto data = std::filesystem::temp_directory_path() /
                      (std::string("eightfold-hudcover-") + std::to_string(getpid()) + "-" +
                       c.scene + "-" + c.hero);
    {
        ef::LogCapture quiet;
        ef::Session session(GameFixture::HeadlessRun(c.scene, data));
        ASSERT_TRUE(session.Init());
        heroroster::SetHeroFlags(heroroster::IndexOf(c.hero));
        heroroster::EquipAtProgramStart();
        ASSERT_TRUE(session.LoadStartScene());
        ef::Engine& engine = session.engine();
        for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
        // Held still with the hero at the screen's right edge, the count sees the buttons there.
        ef::GameObject* hero = ef::FindWithTag("Player");
        ef::Camera* camera = ef::Camera::main();
        ASSERT_TRUE(hero && camera);
        ef::Ref<camerafollow> follow = camerafollow::OnMainCamera();
        ASSERT_TRUE(follow);
        follow->SetEnabled(false);
        const ef::Vec3 at = hero->transform().position();
        camera->transform().SetPosition({at.x - 9.75f, camera->transform().position().y, -10});
        HudCover cover;
        cover.Frame();
        EXPECT_EQ(cover.covered(), 1)
            << c.scene << " with " << c.hero << ": under the special buttons";
        // The same count sees the buttons switched off, and on again, from one frame to the next.
        ef::GameObject* specials = ef::Find("Canvas/Specials");
        ASSERT_NE(specials, nullptr);
        HudCover switched;
        specials->SetActive(false);
        switched.Frame();
        EXPECT_EQ(switched.covered(), 0) << c.scene << " with " << c.hero << ": the buttons off";
        specials->SetActive(true);
        switched.Frame();
        EXPECT_EQ(switched.covered(), 1) << c.scene << " with " << c.hero << ": the buttons on again";
        follow->SetEnabled(true);
        float left = 0, right = 0;
        ASSERT_TRUE(WallFaces(left, right)) << c.scene;
        // The hero's half width beside the wall: pressed against it, as a push or a revive leaves
        // it; right-handed, then left-handed.
        for (const bool mirrored : {false, true}) {
            if (mirrored) MirrorControls();
            for (const float x : {left + 0.55f, right - 0.55f}) {
                hero->transform().SetPosition({x, -1, 0});
                HudCover atWall;
                for (int i = 0; i < 180; ++i) {  // the camera eases there in well under this
                    engine.RunFrame(1.0f / 60);
                    if (i >= 120) atWall.Frame();
                }
                EXPECT_GT(atWall.frames(), 0);
                EXPECT_EQ(atWall.covered(), 0)
                    << c.scene << " with " << c.hero << ": the hero at x " << x
                    << (mirrored ? ", the controls mirrored" : "");
            }
        }
    }
    std::filesystem::remove_all(data);
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndHero, HudCoverTest, ::testing::ValuesIn(HudCases()),
                         [](const ::testing::TestParamInfo<HudCase>& info) {
                             return std::string(info.param.scene) + "_" + info.param.hero;
                         });

TEST(HudCoverOutline, HoldsEveryFigureTheBuildMakesAtEveryTime) {
    // The count poses the hero only where its outline reaches a button: so the outline of every
    // figure (a hero's, or any other the game may one day count) must hold what it poses.
    const std::filesystem::path kaeln = ef::Assets::Find("art/kaeln/figure.json");
#ifdef __EMSCRIPTEN__
    // The browser build's tests run without the figures the native build generates.
    if (!std::filesystem::exists(kaeln)) GTEST_SKIP() << "no figure art under node: the native build makes it";
#endif
    const std::filesystem::path art = kaeln.parent_path().parent_path();
    int figures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(art)) {
        const auto file = entry.path() / "figure.json";
        if (!std::filesystem::exists(file)) continue;
        std::ifstream in(file);
        const nlohmann::json j = nlohmann::json::parse(in);
        const auto figure = ef::Figure::Read(j, file.string());
        std::vector<std::string> animations;
        double longest = 0;
        for (const auto& [name, a] : j.at("animations").items()) {
            animations.push_back(name);
            longest = std::max(longest, a.value("length", a.at("pose").value("length", 1.0)));
        }
        for (const std::string& fault : ef::test::OutlineFaults(*figure, animations, longest))
            ADD_FAILURE() << file << ": " << fault;
        ++figures;
    }
    EXPECT_GT(figures, 8) << "every hero's figure and more, in " << art;
}
