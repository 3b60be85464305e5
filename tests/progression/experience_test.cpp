// The player's experience level: thresholds, level-ups and what is stored, the hand-over of a
// won level's experience to the Player kept for the run, and the menu's level display.
#include "flow/endbuttons.hpp"
#include "platform/scene.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "player/playerwalk.hpp"
#include "progression/levelexperience.hpp"
#include "progression/player.hpp"
#include "support/game/flowtest.hpp"

using nlohmann::json;

namespace {

json PlayerObject(json preset = json::object()) {
    json player = {{"type", "Player"}};
    player.update(preset);
    return SceneObject("Progress", {player});
}

/// A menu with the kept Player and its level display.
json LevelMenu() {
    json view = {{"type", "PlayerLevelView"},
                 {"levelLabel", "Level"},
                 {"expLabel", "Exp"},
                 {"expBar", "Bar"}};
    return {
        {"objects",
         {PlayerObject(), SceneObject("View", {view}), SceneObject("Level", {{{"type", "Text"}}}),
          SceneObject("Exp", {{{"type", "Text"}}}), SceneObject("Bar", {{{"type", "Image"}}})}}};
}

/// A level: its own Player copy (gone when one is kept already) and the hand-over on the HUD.
json Level() {
    return {{"objects",
             {PlayerObject({{"baseExp", 10}}),
              SceneObject("Canvas", {{{"type", "LevelExperience"}}})}}};
}

}  // namespace

class Experience : public FlowTest {
  protected:
    Player& OnlyPlayer() {
        int count = 0;
        Player* found = nullptr;
        engine.world().ForEachScript([&](ef::Script& s) {
            if (auto* p = dynamic_cast<Player*>(&s); p && !p->gameObject().pendingDestroy())
                ++count, found = p;
        });
        EXPECT_EQ(count, 1);
        return *found;
    }
    /// A new run's Player: the kept one goes, the scene's own copy starts.
    void OpenNewRun(const json& doc) {
        if (ef::GameObject* kept = Obj("Progress")) ef::DestroyNow(kept);
        Open(doc, 2);
    }
    void Store(int level, float exp) {
        ef::Prefs::SetInt("PlayerLevel", level);
        ef::Prefs::SetFloat("PlayerCurrentExp", exp);
    }
    int StoredLevel() const { return ef::Prefs::GetInt("PlayerLevel", -1); }
    float StoredExp() const { return ef::Prefs::GetFloat("PlayerCurrentExp", -1); }
};

TEST_F(Experience, ThresholdsGrowByAPowerOfTheLevel) {
    struct Case {
        int level;
        float threshold;
    };
    for (Case c : {Case{1, 100}, Case{2, 229.7397f}, Case{3, 373.7193f}, Case{10, 1584.8932f}}) {
        SCOPED_TRACE(c.level);
        Store(c.level, 0);
        OpenNewRun({{"objects", {PlayerObject()}}});
        EXPECT_NEAR(OnlyPlayer().CalculateMaxLevelExp(), c.threshold, 0.001f);
    }
}

TEST_F(Experience, AGainAtTheThresholdGainsOneLevelAndSavesAndAShortOneStaysInMemory) {
    struct Case {
        const char* what;
        int level;
        float exp, gain;
        int wantLevel;
        float wantExp;
        bool saved;
    };
    const Case cases[] = {
        {"exactly 100 at level 1", 1, 0, 100, 2, 0, true},
        {"99.9 at level 1", 1, 0, 99.9f, 1, 99.9f, false},
        {"500 at level 1 gains one level, not two", 1, 0, 500, 2, 0, true},
        {"gathered 60 + 40", 1, 60, 40, 2, 0, true},
        {"229 at level 2 is short of 229.74", 2, 0, 229, 2, 229, false},
        {"230 at level 2", 2, 0, 230, 3, 0, true},
        {"nothing", 4, 12, 0, 4, 12, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.level, c.exp);
        OpenNewRun({{"objects", {PlayerObject()}}});
        Player& p = OnlyPlayer();
        p.GainExperience(c.gain);
        EXPECT_EQ(p.level, c.wantLevel);
        EXPECT_FLOAT_EQ(p.currentExp, c.wantExp);
        EXPECT_EQ(StoredLevel(), c.saved ? c.wantLevel : c.level);
        EXPECT_FLOAT_EQ(StoredExp(), c.saved ? 0 : c.exp);
    }
}

TEST_F(Experience, TheStoreReplacesScenePresetsAndAnEmptyOneGivesLevelOne) {
    Open({{"objects", {PlayerObject({{"level", 5}, {"currentExp", 40}})}}}, 2);
    EXPECT_EQ(OnlyPlayer().level, 1);
    EXPECT_EQ(OnlyPlayer().currentExp, 0);

    // What a later run reads: the level-up's save, not the experience gathered after it.
    OnlyPlayer().GainExperience(120);
    OnlyPlayer().GainExperience(50);
    Open({{"objects", {PlayerObject()}}}, 2);  // the kept one is still there in this run
    EXPECT_EQ(OnlyPlayer().currentExp, 50);
    Obj("Progress")->Get<Player>()->LoadPlayerData();  // as a new run's start would
    EXPECT_EQ(OnlyPlayer().level, 2);
    EXPECT_EQ(OnlyPlayer().currentExp, 0);
}

TEST_F(Experience, EachWonLevelHandsItsOwnKillsToTheOnePlayerKeptForTheRun) {
    PlayerWalk::expkillingmonsters = 40;  // earned before, in levels already handed over
    Open(LevelMenu(), 2, "mainmenu");
    Open(Level(), 3, "level3");
    EXPECT_EQ(OnlyPlayer().baseExp, 100) << "the level's own copy gave way to the menu's";

    PlayerWalk::expkillingmonsters = 100;
    Call("Canvas", "PassExperience");  // leaving after a defeat hands nothing over
    EXPECT_EQ(OnlyPlayer().currentExp, 0);
    endbuttons::end = true;
    Call("Canvas", "PassExperience");
    Call("Canvas", "PassExperience");  // a second button of the panel finds nothing new
    EXPECT_EQ(OnlyPlayer().currentExp, 60);
    EXPECT_EQ(StoredLevel(), -1) << "short of the threshold: nothing stored";

    // The next level starts its mark where the counter stands; its 50 reach the threshold.
    Open(Level(), 4, "level4");
    PlayerWalk::expkillingmonsters = 150;
    Call("Canvas", "PassExperience");
    EXPECT_EQ(OnlyPlayer().currentExp, 60) << "won in an earlier level, not this one";
    endbuttons::end = true;
    Call("Canvas", "PassExperience");
    EXPECT_EQ(OnlyPlayer().level, 2);
    EXPECT_EQ(StoredLevel(), 2);

    Open(LevelMenu(), 2, "mainmenu");
    OnlyPlayer().currentExp = 114.6f;
    Step();
    EXPECT_EQ(Obj("Level")->Get<ef::Text>()->text(), "Level 2");
    EXPECT_EQ(Obj("Exp")->Get<ef::Text>()->text(), "114 / 230");
    EXPECT_NEAR(Obj("Bar")->Get<ef::Image>()->fillAmount, 114.6f / 229.7397f, 1e-4f);
}

TEST_F(Experience, AHandOverWithNoPlayerWarnsAndKeepsGoing) {
    Open({{"objects", {SceneObject("Canvas", {{{"type", "LevelExperience"}}})}}}, 3);
    PlayerWalk::expkillingmonsters = 30;
    endbuttons::end = true;
    Call("Canvas", "PassExperience");
    EXPECT_TRUE(Logged("LevelExperience: no Player to take 30 experience"));
}
