// The main menu's QUIT: on the desktop it saves what the store has not saved and ends the run;
// the browser page, which cannot close itself, shows none.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "support/game/gamefixture.hpp"

class QuitTest : public GameFixture {
  protected:
    QuitTest() { engine.scenes().ReadSceneList(); }
    ~QuitTest() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                    (std::string("eightfold-quit-") +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(QuitTest, OnTheDesktopQuitSavesTheStoreThenEndsTheRun) {
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    ef::PrefStore disk(folder_);
    ef::Prefs::Bind(&disk);
    ASSERT_TRUE(engine.scenes().LoadScene("mainmenu"));
    Step(2);
    ASSERT_TRUE(ef::Button::CenterOf("QuitButton")) << "the menu offers QUIT";
    ef::Prefs::SetInt("Level3Passed", 1);  // a write the write-behind has not saved yet
    ASSERT_TRUE(disk.HasUnsavedChanges());

    ef::Find("QuitButton")->Get<ef::Button>()->Click();
    EXPECT_FALSE(disk.HasUnsavedChanges()) << "saved before the run ends";
    EXPECT_EQ(ef::PrefStore(folder_).GetInt("Level3Passed", 0), 1) << "on the disk";
    EXPECT_TRUE(engine.quitRequested());
}

TEST_F(QuitTest, ThePageHasNoQuit) {
    engine.SetCanQuit(false);  // as the browser front end says
    ASSERT_TRUE(engine.scenes().LoadScene("mainmenu"));
    Step(2);
    ASSERT_NE(Obj("Canvas/QuitButton"), nullptr);
    EXPECT_FALSE(Obj("Canvas/QuitButton")->activeSelf());
    EXPECT_FALSE(ef::Button::CenterOf("QuitButton"));
    engine.Quit();
    EXPECT_FALSE(engine.quitRequested()) << "a page that cannot close does not try";
}
