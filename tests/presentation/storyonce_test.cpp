// The opening's story: typed by itself on a first start only, remembered on disk at once, and
// replayed from its first paragraph on request.
#include "presentation/storyonce.hpp"
#include "presentation/typewriterr.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/prefkeys.hpp"
#include "platform/input/input.hpp"
#include "platform/session.hpp"
#include "platform/storage/tempfolder.hpp"
#include "platform/templates.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/richtext.hpp"
#include "support/game/gamefixture.hpp"

namespace {

using nlohmann::json;

class StoryOnce : public GameFixture {
  protected:
    void Open() {
        ef::Templates::Define(
            "story", json{{"name", "Story"},
                          {"children",
                           {{{"name", "Text"},
                             {"components",
                              {{{"type", "RichText"}},
                               {{"type", "TypeWriterr"}, {"paragraphs", {"ab.", "cd."}}}}}}}}});
        LoadScene(json{
            {"objects",
             {{{"name", "Place"}, {"components", {{{"type", "storyonce"}, {"story", "story"}}}}}}}}
                      .dump());
        Step(2);  // the story spawned in the first frame starts typing in the second
    }
    storyonce& Script() { return *Obj("Place")->Get<storyonce>(); }
    /// The story's text on screen, or "<none>" when no story is showing.
    std::string Shown() {
        ef::GameObject* place = Obj("Place");
        if (place->childCount() == 0) return "<none>";
        EXPECT_EQ(place->childCount(), 1) << "one showing at a time";
        ef::GameObject* text = Obj("Place/Story/Text");
        return text ? text->Get<ef::RichText>()->text() : "<no text>";
    }
};

TEST_F(StoryOnce, FirstStartTypesTheStoryAndRemembersItOnDisk) {
    ef::test::TempFolder folder;
    ef::PrefStore store(folder.path);
    ef::Prefs::Bind(&store);
    Open();
    EXPECT_EQ(Shown(), "a");
    // Read back from the file after two frames: the write-behind would have waited longer.
    EXPECT_EQ(ef::PrefStore(folder.path).GetInt(prefkeys::StorySeen, 0), 1);
    // The next start of the opening (a home from a level, or a new process) shows the title only.
    Open();
    StepSeconds(1);
    EXPECT_EQ(Shown(), "<none>");
    ef::Prefs::Bind(&prefs);
}

TEST_F(StoryOnce, ReplayStartsOverFromTheFirstParagraph) {
    ef::Prefs::SetInt(prefkeys::StorySeen, 1);
    Open();
    EXPECT_EQ(Shown(), "<none>");
    Script().Replay();
    Step();
    EXPECT_EQ(Shown(), "a");
    // 3 characters and the paragraph's pause at the defaults: into the second paragraph.
    StepSeconds(1.2f, 0.05f);
    ASSERT_EQ(Shown().substr(0, 1), "c");
    Script().Replay();
    Step();
    EXPECT_EQ(Shown(), "a") << "the earlier showing is gone and the new one starts over";
}

// Typed to its end, or skipped past its last paragraph, the story stays a moment and then goes,
// skip button and all, leaving the title; a story still typing stays.
TEST_F(StoryOnce, AFinishedStoryGoesAfterItsHold) {
    struct Case {
        const char* name;
        int skips;        // taps on skip right after the start
        float waitFirst;  // seconds, then it must still show
        float waitMore;   // seconds more, then it must be gone
    };
    // Each paragraph takes about 1.1 s at the defaults (two letters, a full stop, the pause).
    for (const Case& c : {Case{"typed to its end", 0, 3.5f, 1.0f}, Case{"skipped to the end", 2, 1.5f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        ef::Prefs::SetInt(prefkeys::StorySeen, 1);
        Open();
        Script().Replay();
        Step();
        for (int i = 0; i < c.skips; ++i) {
            Obj("Place/Story/Text")->Get<TypeWriterr>()->Skip();
            Step();
        }
        StepSeconds(c.waitFirst, 0.05f);
        EXPECT_NE(Shown(), "<none>") << "it stays for its hold";
        StepSeconds(c.waitMore, 0.05f);
        EXPECT_EQ(Shown(), "<none>");
    }
}

TEST_F(StoryOnce, AStoryTemplateIsRequired) {
    EXPECT_FALSE(TryLoadScene(
        json{{"objects", {{{"name", "Place"}, {"components", {{{"type", "storyonce"}}}}}}}}
            .dump()));
}

}  // namespace

// The opening scene as shipped: its first start types the story under a PLAY that is already
// there; a later start has the title alone, and its STORY button brings the story back.
TEST(OpeningStory, TypesOnTheFirstStartAndComesBackOnStory) {
    GameFixture::ResetGameState();
    ef::test::TempFolder data;
    ef::LaunchOptions o;
    o.headless = true;
    o.seed = 1;
    o.seedGiven = true;
    o.dataDir = data.path.string();
    o.assetsDir = (std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets").string();
    o.scene = "opening";
    ef::LogCapture quiet;
    auto storyText = [](ef::Engine& engine) -> std::string {
        for (ef::GameObject* root : engine.world().roots())
            if (root->name() == "Canvas")
                if (ef::GameObject* t = root->FindChild("StoryPlace/Story/Text"))
                    return t->Get<ef::RichText>()->text();
        return "<none>";
    };
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "first start" : "later start");
        ef::Session session(o);
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        ef::Engine& engine = session.engine();
        for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60);
        EXPECT_TRUE(ef::Button::CenterOf("PlayButton")) << "PLAY is there from the start";
        if (first) {
            EXPECT_EQ(storyText(engine).substr(0, 8), "The eigh");
            continue;
        }
        EXPECT_EQ(storyText(engine), "<none>");
        const auto at = ef::Button::CenterOf("StoryButton");
        ASSERT_TRUE(at);
        ef::Input::PointerDown(1, *at);
        engine.RunFrame(1.0f / 60);
        ef::Input::PointerUp(1, *at);
        for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60);
        EXPECT_EQ(storyText(engine).substr(0, 1), "T");
    }
    ef::Input::Reset();
}
