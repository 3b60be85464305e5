// The bosses' bars at the top of the screen: one per living boss with its name and health, none
// for plain enemies, gone with a boss's true death or its leaving; on the shipped HUD two bars
// stack under the level title without touching it or each other.
#include "presentation/bossbars.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "enemies/enemy.hpp"
#include "platform/log.hpp"
#include "platform/render/drawlist.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "platform/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uirect.hpp"
#include "support/game/gamefixture.hpp"

namespace {

using nlohmann::json;

json Slot(const char* name) {
    return {{"name", name},
            {"active", false},
            {"children",
             {{{"name", "Name"}, {"components", {{{"type", "Text"}}}}},
              {{"name", "Fill"}, {"components", {{{"type", "Image"}}}}}}}};
}

class BossBars : public GameFixture {
  protected:
    BossBars() {
        LoadScene(
            json{{"objects",
                  {{{"name", "SoundManager"},
                    {"components", {{{"type", "AudioSource"}}, {{"type", "soundmanager"}}}}},
                   {{"name", "Bars"},
                    {"components", {{{"type", "bossbars"}, {"bars", {"Bars/Bar1", "Bars/Bar2"}}}}},
                    {"children", {Slot("Bar1"), Slot("Bar2")}}}}}}
                .dump());
    }
    const bossbars& Bars() { return *Obj("Bars")->Get<bossbars>(); }
    /// The phase banner drawn across the bars this frame, or "".
    std::string Banner() {
        ef::DrawList list;
        Bars().Draw(list);
        for (const ef::DrawItem& d : list.items())
            if (d.kind == ef::DrawItem::Kind::Text) return d.text;
        return "";
    }
    /// A started enemy; a boss when bossName is given ("-" for a boss without one), with more
    /// Enemy fields over those.
    Enemy* Make(const std::string& object, int maxHealth, const char* bossName = nullptr,
                const json& fields = json::object()) {
        json enemy = {{"type", "Enemy"}, {"maxHealth", maxHealth}};
        if (bossName) {
            enemy["boss"] = true;
            if (std::string(bossName) != "-") enemy["bossName"] = bossName;
        }
        enemy.update(fields);
        ef::GameObject* o = SpawnDefined(
            object, json{{"name", object}, {"tag", "Monster"}, {"components", {enemy}}});
        Step();
        return o ? o->Get<Enemy>() : nullptr;
    }
    /// What a slot shows: "<hidden>", or the name and the fill in whole percent.
    std::string Shown(const char* slot) {
        ef::GameObject* bar = Obj(std::string("Bars/") + slot);
        if (!bar) return "<no slot>";
        if (!bar->activeSelf()) return "<hidden>";
        const float fill = bar->FindChild("Fill")->Get<ef::Image>()->fillAmount;
        return bar->FindChild("Name")->Get<ef::Text>()->text() + " " +
               std::to_string(static_cast<int>(fill * 100 + 0.5f));
    }
};

TEST_F(BossBars, EachLivingBossHasABarWithItsNameAndHealth) {
    Make("grunt", 50);
    Step();
    EXPECT_EQ(Shown("Bar1"), "<hidden>") << "a plain enemy gets no bar";
    Enemy* gorrak = Make("gorrak", 800, "Gorrak");
    Step();
    EXPECT_EQ(Shown("Bar1"), "Gorrak 100");
    EXPECT_EQ(Shown("Bar2"), "<hidden>");
    gorrak->currentHealth = 200;
    Step();
    EXPECT_EQ(Shown("Bar1"), "Gorrak 25") << "the fill follows the damage";
    // A revival's bonus may lift health past the start; the bar does not run over.
    gorrak->currentHealth = 1000;
    Step();
    EXPECT_EQ(Shown("Bar1"), "Gorrak 100");
    Make("drevok", 400, "-");
    Step();
    EXPECT_EQ(Shown("Bar1"), "Gorrak 100") << "the older boss keeps the top bar";
    EXPECT_EQ(Shown("Bar2"), "drevok 100") << "no display name: the object's name";
}

TEST_F(BossBars, ABarGoesWithItsBossAndTheNextMovesUp) {
    // The first stages a fake death (one revival with 50 health) before its true death.
    Enemy* first = Make("first", 100, "First", {{"boss1", true}, {"bonnushealth", 50}});
    Enemy* second = Make("second", 100, "Second");
    Make("third", 100, "Third");
    Step();
    EXPECT_EQ(Shown("Bar1"), "First 100");
    EXPECT_EQ(Shown("Bar2"), "Second 100") << "two bars at most";
    first->currentHealth = 0;
    Step();
    EXPECT_EQ(Shown("Bar1"), "First 0") << "a fake death keeps the bar";
    StepSeconds(1);
    EXPECT_EQ(Shown("Bar1"), "First 50") << "revived";
    first->currentHealth = 0;
    Step(2);
    ASSERT_TRUE(first->death);
    EXPECT_EQ(Shown("Bar1"), "Second 100") << "the true death takes the bar while the body stays";
    EXPECT_EQ(Shown("Bar2"), "Third 100");
    ef::Destroy(&second->gameObject());
    Step(2);
    EXPECT_EQ(Shown("Bar1"), "Third 100") << "a boss that left has no bar";
    EXPECT_EQ(Shown("Bar2"), "<hidden>");
}

TEST_F(BossBars, ABossBackFromAStagedDeathCuesItsNextPhaseWithoutChangingPlay) {
    struct Stage {
        float health;     ///< set, then the cue looked at a second later
        const char* cue;  ///< the banner then, "" for none
    };
    const struct {
        const char* name;
        json fields;
        std::vector<Stage> stages;
    } cases[] = {
        {"a first-stage fake death", {{"boss1", true}, {"bonnushealth", 50}}, {{0, "PHASE 2"}}},
        {"morwath's two stages",
         {{"morwath", true}, {"morwathfirstdeathhp", 60}, {"morwathsecondedeathhp", 30}},
         {{80, ""}, {50, "PHASE 2"}, {20, "PHASE 3"}}},
        {"a boss with no stages", json::object(), {{40, ""}, {5, ""}}},
    };
    for (const auto& c : cases) {
        Enemy* boss = Make("boss", 100, "Boss", c.fields);
        ASSERT_NE(boss, nullptr);
        ClearSounds();
        int cues = 0;
        for (const Stage& stage : c.stages) {
            boss->currentHealth = stage.health;
            StepSeconds(0.7f);  // past a first-stage revival's 0.5 s
            const float health = boss->currentHealth;
            EXPECT_EQ(Banner(), stage.cue) << c.name << " at " << stage.health;
            cues += *stage.cue != 0;
            EXPECT_EQ(boss->currentHealth, health) << c.name << ": the cue only shows";
        }
        EXPECT_EQ(Played("boss1spawn"), cues) << c.name << ": one sound a phase";
        StepSeconds(bossbars::kCueSeconds);
        EXPECT_EQ(Banner(), "") << c.name << ": the cue is short";
        EXPECT_EQ(Shown("Bar1").rfind("Boss ", 0), 0u) << c.name << ": the name stays as it is";
        ef::Destroy(&boss->gameObject());
        Step(2);
    }
}

TEST_F(BossBars, EachSlotNeedsANameAndAFill) {
    const json broken = {{"name", "Bar1"},
                         {"children", {{{"name", "Name"}, {"components", {{{"type", "Text"}}}}}}}};
    EXPECT_FALSE(TryLoadScene(json{
        {"objects",
         {{{"name", "Bars"},
           {"components", {{{"type", "bossbars"}, {"bars", {"Bars/Bar1"}}}}},
           {"children",
            {broken}}}}}}.dump()));
}

// The shipped HUD in a level, two bosses dropped in (two of their own, and the twins that come
// as one pair): both bars show, under the title and apart. The canvas is 1280x720 whatever the
// window's shape (letterboxed), so these rectangles hold at 16:9, 20:9 and 4:3 alike.
TEST(BossBarsOnTheHud, TwoBarsStackUnderTheTitleWithoutOverlapping) {
    const struct {
        std::vector<const char*> spawned;
        const char *first, *second;
    } cases[] = {{{"gorrak", "drevok"}, "Gorrak", "Drevok"}, {{"twins"}, "Zarvik", "Zarvika"}};
    for (const auto& c : cases) {
        GameFixture::ResetGameState();
        const auto data = std::filesystem::temp_directory_path() / "eightfold-bossbars-hud";
        ef::ScreenRect title, bar1, bar2;
        std::string name1, name2;
        {
            ef::LogCapture quiet;
            ef::Session session(GameFixture::HeadlessRun("level3", data));
            ASSERT_TRUE(session.Init());
            ASSERT_TRUE(session.LoadStartScene());
            ef::Engine& engine = session.engine();
            for (int i = 0; i < 10; ++i) engine.RunFrame(1.0f / 60);
            const ef::GameObject* hero = ef::FindWithTag("Player");
            ASSERT_NE(hero, nullptr);
            for (const char* boss : c.spawned) {
                std::string error;
                const ef::TemplateRef t = ef::Templates::Get(boss, error);
                ASSERT_TRUE(t) << error;
                ASSERT_NE(ef::Spawn(t, hero->transform().position() + ef::Vec3(6, 0, 0)), nullptr);
            }
            for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
            ef::GameObject* b1 = ef::Find("Canvas/BossBars/Bar1");
            ef::GameObject* b2 = ef::Find("Canvas/BossBars/Bar2");
            ASSERT_TRUE(b1 && b2) << c.first << ": both bars shown";
            title = ef::Find("Canvas/Title")->Get<ef::UIRect>()->screenRect();
            bar1 = b1->Get<ef::UIRect>()->screenRect();
            bar2 = b2->Get<ef::UIRect>()->screenRect();
            name1 = b1->FindChild("Name")->Get<ef::Text>()->text();
            name2 = b2->FindChild("Name")->Get<ef::Text>()->text();
        }
        std::filesystem::remove_all(data);
        EXPECT_EQ(name1, c.first);
        EXPECT_EQ(name2, c.second);
        EXPECT_GE(bar1.y, title.y + title.h) << c.first << ": the first bar is under the title";
        EXPECT_GE(bar2.y, bar1.y + bar1.h) << c.first << ": the second bar is under the first";
        EXPECT_NEAR(bar1.center().x, 640, 1) << c.first << ": centred";
        EXPECT_NEAR(bar2.center().x, 640, 1);
    }
}

}  // namespace
