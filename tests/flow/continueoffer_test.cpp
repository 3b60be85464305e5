// The continue offer of the shipped levels lasts long enough for a finger on a 120 Hz screen,
// for every hero, and says how long it has left.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flow/continuetimeleft.hpp"
#include "platform/session.hpp"
#include "platform/ui/text.hpp"
#include "player/playerwalk.hpp"
#include "progression/heroroster.hpp"
#include "support/game/gamefixture.hpp"

namespace {

TEST(ContinueOffer, SecondsLeftAreTheFramesLeftAtTheFrameTimeRoundedUp) {
    struct Case {
        float gauge, frameSeconds;
        int seconds;
    };
    // The offer ends in the frame its gauge goes below 0: 599.5 / 0.5 + 1 frames at 120 Hz.
    const Case kCases[] = {{299.5f, 1 / 120.0f, 5}, {299.5f, 1 / 60.0f, 10}, {59.5f, 1 / 60.0f, 2},
                           {60, 1 / 60.0f, 3},      {0, 1 / 120.0f, 1},      {-0.5f, 1 / 60.0f, 1}};
    for (const Case& c : kCases)
        EXPECT_EQ(ContinueTimeLeft::SecondsLeft(c.gauge, c.frameSeconds), c.seconds)
            << c.gauge << " at " << c.frameSeconds;
}

TEST(ContinueOffer, LastsAtLeastFiveSecondsAt120HzForEveryHero) {
    constexpr float kDt = 1.0f / 120;
    for (const char* hero : heroroster::kNames) {
        SCOPED_TRACE(hero);
        GameFixture::ResetGameState();
        const auto data = std::filesystem::temp_directory_path() /
                          (std::string("eightfold-continueoffer-") + hero);
        {
            ef::LogCapture quiet;
            ef::Session session(GameFixture::HeadlessRun("level3", data));
            ASSERT_TRUE(session.Init());
            heroroster::SetHeroFlags(heroroster::IndexOf(hero));
            heroroster::EquipAtProgramStart();
            ASSERT_TRUE(session.LoadStartScene());
            ef::Engine& engine = session.engine();
            for (int i = 0; i < 10; ++i) engine.RunFrame(kDt);
            PlayerWalk::currentHealth = 0;
            engine.RunFrame(kDt);
            ef::GameObject* offer = engine.world().Find("Canvas/Continue");
            ASSERT_NE(offer, nullptr);
            engine.RunFrame(kDt);
            ef::GameObject* left = engine.world().Find("Canvas/Continue/TimeLeft");
            ASSERT_NE(left, nullptr);
            EXPECT_EQ(left->Get<ef::Text>()->text(), "5 s left");
            int frames = 2;  // shown in the frame of the death and the one after
            while (offer->activeSelf() && frames < 2000) {
                engine.RunFrame(kDt);
                ++frames;
            }
            EXPECT_GE(frames * kDt, 5.0f) << frames << " frames";
        }
        std::filesystem::remove_all(data);
    }
}

}  // namespace
