// Every move that places a hero (teleports, pushes, the revive), in every shipped level, from
// beside either wall and from mid-level, facing either way: the hero ends standing inside the
// level, never in the ground and never past a wall.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/facingflags.hpp"
#include "platform/engine.hpp"
#include "platform/physics/boxcollider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "player/playerwalk.hpp"
#include "progression/heroroster.hpp"
#include "specials/fourspecialattacks.hpp"
#include "support/game/gamefixture.hpp"

namespace {

/// A placing move: "revive" (the continue), "attack N" (the hero's special button N, which
/// starts the routines that hero's attack N moves with), or a routine its animation events start
/// by action name.
struct HeroMoves {
    // Looked up with heroroster::IndexOf to equip the hero, and made part of the test name, so it
    // may hold only letters, digits and underscores.
    const char* hero;
    std::vector<const char*> moves;
};

// One test is made of each row in each level, so 8 rows and 6 levels give 48. Within a test every
// move runs from three places facing both ways: qorviku's four moves make 24 runs.
const HeroMoves kMoves[] = {
    {"kaeln", {"revive", "autoattack1"}},
    {"qorviku", {"revive", "autoattack1", "autoattack2", "autoattack3"}},
    {"grothan", {"revive", "attack 2"}},
    {"lissen", {"revive", "autoattack1", "autoattack2", "autoattack3"}},
    {"miravel", {"revive", "attack 2"}},
    {"corvan", {"revive", "attack 2"}},
    {"duvarn", {"revive", "attack 2", "specialattack3duvarn"}},
    {"sundral", {"revive", "attack 2"}},
};

// Test names and failures show the hero, not the table row's bytes.
void PrintTo(const HeroMoves& m, std::ostream* os) { *os << m.hero; }

const std::string kLevels[] = {"level3", "level4", "level5", "level6", "level7", "levelbonus"};

// A collider's edges in world units. There is no top, since nothing here checks a ceiling.
struct Box {
    float left, right, bottom;
};

// Size and offset count as world units; scale and rotation play no part. An object at x 10 with
// offset 1 and width 4 spans 9 to 13. Without a collider the box shrinks to the object's position.
Box BoxOf(const ef::GameObject& o) {
    const ef::Vec3 p = o.transform().position();
    const auto* box = o.Get<ef::BoxCollider2D>();
    const ef::Vec2 half = box ? box->size() * 0.5f : ef::Vec2{};
    const ef::Vec2 off = box ? box->offset() : ef::Vec2{};
    return {p.x + off.x - half.x, p.x + off.x + half.x, p.y + off.y - half.y};
}

/// The level's inside: between the walls' inner faces, above the ground's top.
struct Inside {
    // The starting values lie so far out that the first wall or ground found replaces them in the
    // max and min of InsideOfLevel.
    float left = -1e9f, right = 1e9f, ground = -1e9f;
};

// A wall's side is told by the sign of its x, and the innermost face on each side wins: left walls
// ending at -12 and -10 give -10.
Inside InsideOfLevel() {
    Inside in;
    for (ef::GameObject* wall : ef::FindAllWithTag("Wall")) {
        const Box b = BoxOf(*wall);
        if (wall->transform().position().x < 0)
            in.left = std::max(in.left, b.right);
        else
            in.right = std::min(in.right, b.left);
    }
    for (ef::GameObject* ground : ef::FindAllWithTag("Ground")) {
        const auto* box = ground->Get<ef::BoxCollider2D>();
        // The highest ground top counts. Each ground needs a box collider, which is taken as
        // centred on the object.
        in.ground = std::max(in.ground, ground->transform().position().y + box->size().y / 2);
    }
    return in;
}

// Returns void because the ASSERT macros need it. A failed one leaves only this function, and the
// caller goes on with its frames.
void Trigger(ef::GameObject& hero, const std::string& move) {
    if (move == "revive") {
        // This only raises a static flag; the placing has to come in the frames the caller runs
        // next.
        PlayerWalk::desactiverendbar = true;
    } else if (move.rfind("attack ", 0) == 0) {
        auto* attacks = hero.Get<FourSpecialAttacks>();
        ASSERT_NE(attacks, nullptr);
        // The same hero makes all the runs, so a cooldown left by the run before must not hold
        // this attack back.
        attacks->iseCooldown1 = attacks->iseCooldown2 = false;
        attacks->iseCooldown3 = attacks->iseCooldown4 = false;
        // Seven characters are cut off, the blank included: "attack 2" calls "specialauto2".
        attacks->CallAction("specialauto" + move.substr(7));
    } else {
        bool called = false;
        for (const auto& s : hero.scripts())
            if (s->HasAction(move)) called = s->CallAction(move);
        ASSERT_TRUE(called) << move;
    }
}

class HeroPlacing : public ::testing::TestWithParam<std::tuple<std::string, HeroMoves>> {};

}  // namespace

// Faults are collected instead of asserted, so one failing test lists each move, start and facing
// that went wrong.
TEST_P(HeroPlacing, EndsStandingInsideTheLevel) {
    const std::string level = std::get<0>(GetParam());
    const HeroMoves& table = std::get<1>(GetParam());
    GameFixture::ResetGameState();
    const auto data = std::filesystem::temp_directory_path() /
                      ("eightfold-heroplacing-" + level + "-" + table.hero);
    std::vector<std::string> faults;
    {
        // Declared before the session, so it is destroyed after it. The block ends both before the
        // data folder is removed.
        ef::LogCapture quiet;
        ef::Session session(GameFixture::HeadlessRun(level, data));
        ASSERT_TRUE(session.Init());
        // The hero must be chosen and equipped before the start scene loads, as the player object
        // is looked up in that scene.
        heroroster::SetHeroFlags(heroroster::IndexOf(table.hero));
        heroroster::EquipAtProgramStart();
        ASSERT_TRUE(session.LoadStartScene()) << level;
        ef::Engine& engine = session.engine();
        engine.RunFrame(1.0f / 60);
        ef::GameObject* spawner = ef::Find("Spawner");
        ASSERT_NE(spawner, nullptr);
        spawner->SetActive(false);  // no enemy pushes the hero about
        ef::GameObject* hero = ef::FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        const Inside in = InsideOfLevel();
        ASSERT_GT(in.right, in.left) << level << " is closed by two walls";
        const Box own = BoxOf(*hero);
        const float halfWidth = (own.right - own.left) / 2;
        // Keeps the hero's own height above its box bottom. With the ground at -3, the hero at 1
        // and its box bottom at -0.5, this is -1.5.
        const float standY = in.ground + (hero->transform().position().y - own.bottom);
        const struct {
            const char* name;
            float x;
        } starts[] = {{"beside the left wall", in.left + halfWidth + 0.5f},
                      {"mid-level", (in.left + in.right) / 2},
                      {"beside the right wall", in.right - halfWidth - 0.5f}};
        for (const char* move : table.moves)
            for (const auto& start : starts)
                for (bool right : {false, true}) {
                    std::ostringstream where;
                    where << move << " " << start.name << " facing " << (right ? "right" : "left");
                    // Health and mana are static and would carry over from the run before.
                    PlayerWalk::currentHealth = 300;
                    PlayerWalk::currentMana = 100;
                    hero->transform().SetPosition({start.x, standY, 0});
                    // Facing is held both in the object's turn and in FacingFlags, so both are set
                    // to agree.
                    hero->transform().SetEulerAngles({0, right ? 0 : ef::kPi, 0});
                    FacingFlags::Set(right);
                    hero->Get<ef::Rigidbody2D>()->SetVelocity({});
                    engine.RunFrame(1.0f / 60);
                    Trigger(*hero, move);
                    std::string fault;
                    for (int frame = 0; frame < 240 && fault.empty(); ++frame) {  // 4 s
                        engine.RunFrame(1.0f / 60);
                        const Box b = BoxOf(*hero);
                        std::ostringstream f;
                        // Checked after every frame, so passing through a wall and coming back is
                        // a fault too. With the ground at -3, a bottom at -3.05 passes and one at
                        // -3.07 does not.
                        if (b.left < in.left - 0.01f || b.right > in.right + 0.01f)
                            f << "past a wall, box x " << b.left << " to " << b.right;
                        else if (b.bottom < in.ground - 0.06f)
                            f << "in the ground, box bottom at " << b.bottom;
                        if (!f.str().empty())
                            fault = f.str() + " " + std::to_string(frame) + " frames in";
                    }
                    // The check in the loop looks only for sinking; this one also catches a hero
                    // left hanging in the air.
                    if (fault.empty() && std::abs(BoxOf(*hero).bottom - in.ground) > 0.1f)
                        fault = "not standing on the ground at the end";
                    if (!fault.empty()) faults.push_back(where.str() + ": " + fault);
                }
    }
    std::filesystem::remove_all(data);
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << level << ", " << table.hero << ":" << all;
}

INSTANTIATE_TEST_SUITE_P(EveryLevelAndHero, HeroPlacing,
                         ::testing::Combine(::testing::ValuesIn(kLevels),
                                            ::testing::ValuesIn(kMoves)),
                         [](const ::testing::TestParamInfo<HeroPlacing::ParamType>& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param).hero;
                         });
