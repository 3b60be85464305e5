// The simulated advertising service: when callbacks arrive, and with what.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/adsfixture.hpp"
#include "platform/time.hpp"

namespace {

// Runs the advertising service without an overlay and records in which frame each callback arrives
// and what it carries. Scripts or the test body ask for an advert, stepping the engine moves it
// on, and the callback comes between frames, before the scripts of the next one. Queued outcomes
// are used up first, in order, and then the default applies. Queue, length and counters are
// static, so they are reset around each test.
struct Result {
    bool completed;
    std::string advertiser;
    long frame;  ///< frame count when it arrived
};

// Asks for a rewarded video in its Update of the frame it is told to.
struct Asker : ef::Script {
    long askAtFrame = 1;
    std::optional<Result> result;
    bool resultDuringOwnStep = false;
    // True just while Update runs. The callback copies it into resultDuringOwnStep, which exposes
    // a callback that fires from inside ShowRewarded instead of between frames.
    bool inStep = false;
    void Update() override {
        inStep = true;
        // Equality, not "at least", so one asker asks a single time however many frames follow.
        if (ef::Time::frameCount() == askAtFrame)
            ef::Advertisement::ShowRewarded([this](bool completed, std::string advertiser) {
                resultDuringOwnStep = inStep;
                result = Result{completed, std::move(advertiser), ef::Time::frameCount()};
            });
        inStep = false;
    }
};

// Made before the asker, so it is the first script of every frame.
struct Watcher : ef::Script {
    // Must be set before the first frame, since Update reads through it unchecked.
    const Asker* asker = nullptr;
    std::vector<bool> seen;  ///< per frame: the result had arrived when the first script ran
    void Update() override { seen.push_back(asker->result.has_value()); }
};

class Rewarded : public AdsFixture {
  protected:
    // The watcher has to exist first to run first, so its link to the asker can be filled in only
    // once both are made.
    Rewarded() {
        watcher = engine.world().CreateObject("W")->AddComponent<Watcher>();
        asker = engine.world().CreateObject("A")->AddComponent<Asker>();
        watcher->asker = asker;
        asker->askAtFrame = 1;
    }
    Watcher* watcher;
    Asker* asker;
};

TEST_F(Rewarded, CompletesBetweenFramesBeforeAnyScriptOfTheNext) {
    Step();  // frame 1 asks
    EXPECT_FALSE(asker->result) << "the callback ran inside the frame that asked";
    EXPECT_TRUE(ef::Advertisement::showing());
    Step();
    ASSERT_TRUE(asker->result);
    EXPECT_FALSE(asker->resultDuringOwnStep);
    // The frame count has already moved on to 2 when the callback runs, although no script of
    // frame 2 has.
    EXPECT_EQ(asker->result->frame, 2);
    EXPECT_TRUE(watcher->seen.back()) << "a script of frame 2 ran before the callback";
    EXPECT_TRUE(asker->result->completed);
    EXPECT_EQ(asker->result->advertiser, "SimulatedAds");
    EXPECT_FALSE(ef::Advertisement::showing());
    EXPECT_EQ(ef::Advertisement::stats().rewarded, 1);
}

TEST_F(Rewarded, ScriptedOutcomesDecideCompletionAdvertiserAndLength) {
    struct Case {
        std::optional<ef::AdOutcome> queued;  ///< none: the default
        int simulatedFrames;
        bool completed;
        const char* advertiser;
        // The request is made in frame 1, so the result arrives at 2 + length: 3 frames give 5, a
        // queued 1 gives 3 despite the simulated 7, the default with 2 gives 4, and -5 counts as 0
        // and gives 2.
        long arrivesAtFrame;
    };
    const Case cases[] = {
        {ef::AdOutcome{false, "UnityAds", 0}, 0, false, "UnityAds", 2},
        {ef::AdOutcome{true, "AdMob", 3}, 0, true, "AdMob", 5},
        {ef::AdOutcome{false, "AppLovin", 1}, 7, false, "AppLovin", 3},  // a queued length wins
        {std::nullopt, 2, true, "SimulatedAds", 4},
        {ef::AdOutcome{true, "AdMob", -5}, 0, true, "AdMob", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.advertiser);
        // Drops the outcome and length set by the previous case, which would otherwise decide this
        // one.
        ef::Advertisement::Reset();
        ef::Engine e;  // frame counting starts again
        auto* a = e.world().CreateObject("A")->AddComponent<Asker>();
        ef::Advertisement::SetSimulatedFrames(c.simulatedFrames);
        if (c.queued) ef::Advertisement::QueueOutcome(*c.queued);
        // The latest result is due in frame 5, so the limit of 10 merely keeps a lost callback
        // from looping forever; the assertion after the loop then reports it.
        for (int i = 0; i < 10 && !a->result; ++i) {
            e.RunFrame(1.0f / 60);
            if (!a->result) {
                EXPECT_TRUE(ef::Advertisement::showing());
            }
        }
        ASSERT_TRUE(a->result);
        EXPECT_EQ(a->result->completed, c.completed);
        EXPECT_EQ(a->result->advertiser, c.advertiser);
        EXPECT_EQ(a->result->frame, c.arrivesAtFrame);
    }
}

TEST_F(AdsFixture, QueuedOutcomesAreUsedInOrderThenTheDefault) {
    ef::Advertisement::QueueOutcome({false, "First"});
    ef::Advertisement::QueueOutcome({true, "Second"});
    std::vector<std::string> got;
    auto ask = [&] {
        ef::Advertisement::ShowRewarded([&](bool done, std::string who) {
            got.push_back(who + (done ? " watched" : " closed"));
            // An odd size means an outer answer was just added, so a chained advert follows: sizes
            // 1 and 3 chain, 2 and 4 come from the chained ones. The request is made inside a
            // callback, so the finished advert must no longer count as showing, or it would be
            // refused.
            if (got.size() % 2 == 1)
                ef::Advertisement::ShowRewarded([&](bool d, std::string w) {
                    got.push_back(w + (d ? " watched" : " closed") + " (chained)");
                });
        });
    };
    ask();
    // Enough frames for the outer and the chained advert to finish, so the next ask is not
    // refused.
    Step(5);
    ask();
    Step(5);
    EXPECT_EQ(got,
              (std::vector<std::string>{"First closed", "Second watched (chained)",
                                        "SimulatedAds watched", "SimulatedAds watched (chained)"}));
}

TEST_F(AdsFixture, InterstitialsReportTheAdvertiserWhenClosed) {
    ef::Advertisement::QueueOutcome({true, "AdMob", 1});
    std::optional<std::string> closedBy;
    ef::Advertisement::ShowInterstitial([&](std::string who) { closedBy = who; });
    // With a length of 1 the advert is still open after the first frame and closes with the
    // second.
    Step();
    EXPECT_FALSE(closedBy);
    Step();
    EXPECT_EQ(closedBy, "AdMob");

    ef::Advertisement::ShowInterstitial();  // without a callback it still shows, then goes
    EXPECT_TRUE(ef::Advertisement::showing());
    Step();
    EXPECT_FALSE(ef::Advertisement::showing());
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 2);
}

TEST_F(AdsFixture, AnAdvertAskedForWhileOneShowsIsRefused) {
    int calls = 0;
    ef::Advertisement::ShowRewarded([&](bool, std::string) { ++calls; });
    // Refused requests must never call back; adding 100 makes a stray call stand out from the one
    // that is due.
    ef::Advertisement::ShowRewarded([&](bool, std::string) { calls += 100; });
    ef::Advertisement::ShowInterstitial([&](std::string) { calls += 100; });
    EXPECT_TRUE(log.contains("an advert is already showing", ef::LogLevel::Warning));
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(ef::Advertisement::stats().rewarded, 1);
    EXPECT_EQ(ef::Advertisement::stats().interstitials, 0);
}

TEST_F(AdsFixture, CallbacksArriveWhilePausedAndNotAfterTheEngineIsGone) {
    ef::Time::SetTimeScale(0);
    bool paid = false;
    ef::Advertisement::ShowRewarded([&](bool done, std::string) { paid = done; });
    Step();
    EXPECT_TRUE(paid);

    // Declared outside the inner block, so a callback that came after the engine's end would still
    // write to a live variable and be noticed.
    bool late = false;
    {
        ef::Engine other;
        // Five frames long but run for one, so the advert is still open when its engine is
        // destroyed.
        ef::Advertisement::QueueOutcome({true, "X", 5});
        ef::Advertisement::ShowRewarded([&](bool, std::string) { late = true; });
        other.RunFrame(0.1f);
        EXPECT_TRUE(ef::Advertisement::showing());
    }
    EXPECT_FALSE(ef::Advertisement::showing());  // it went with its engine
    Step(10);
    EXPECT_FALSE(late);
}

TEST_F(AdsFixture, HidingTheBannerIsRemembered) {
    EXPECT_TRUE(ef::Advertisement::bannerVisible());
    ef::Advertisement::HideBanner();
    ef::Advertisement::HideBanner();
    EXPECT_FALSE(ef::Advertisement::bannerVisible());
    // The counter counts calls, not changes: the second hide alters nothing visible but is still
    // counted.
    EXPECT_EQ(ef::Advertisement::stats().bannerHides, 2);
}

}  // namespace
