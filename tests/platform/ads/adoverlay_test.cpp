// The desktop's advert overlay: countdown, close button, and what it reports.
#include "platform/ads/adoverlay.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/ads/adsfixture.hpp"
#include "platform/input/input.hpp"
#include "platform/time.hpp"
#include "platform/ui/uievents.hpp"

namespace {

// Plays adverts through an overlay, with frames and pointer input driven by hand, and checks its
// draw list and the callbacks. The overlay presents what the static advertising service is asked
// to show, counts down as frames pass, and its outcome reaches the callback that fills completed
// and advertiser. Input is static too, so it is reset before and after each test, as the base
// fixture does for the service.
class AdOverlayTest : public AdsFixture {
  protected:
    AdOverlayTest() { ef::Input::Reset(); }
    ~AdOverlayTest() override { ef::Input::Reset(); }

    void AskRewarded() {
        ef::Advertisement::ShowRewarded([this](bool done, std::string who) {
            completed = done;
            advertiser = who;
        });
    }
    // Press and release each get a frame of their own, so the overlay sees the pointer held once.
    // A tap therefore also uses up 0.2 s of the countdown.
    void Tap(ef::Vec2 at) {
        ef::Input::PointerDown(0, at);
        Step(1, 0.1f);
        ef::Input::PointerUp(0, at);
        Step(1, 0.1f);
    }
    bool Shows(const std::string& text) const {
        for (const ef::DrawItem& d : overlay->list().items())
            if (d.kind == ef::DrawItem::Kind::Text && d.text == text) return true;
        return false;
    }

    // Rewarded videos last 5 s here and interstitials 3 s. The pointer lets a test destroy the
    // overlay early, and as a member of the derived class it goes before the base fixture's
    // engine.
    std::unique_ptr<ef::AdOverlay> overlay = std::make_unique<ef::AdOverlay>(engine, 5.0f, 3.0f);
    // Empty until the callback runs, so EXPECT_FALSE(completed) means "no answer yet", while
    // comparing with false means "closed early".
    std::optional<bool> completed;
    std::string advertiser;
};

TEST_F(AdOverlayTest, ARewardedVideoWatchedToItsEndCompletes) {
    AskRewarded();
    Step(1, 0.5f);
    EXPECT_TRUE(overlay->active());
    // The seconds left are rounded up: 5 - 0.5 = 4.5 shows as 5, and after 4.5 s the last 0.5
    // shows as 1.
    EXPECT_TRUE(Shows("Reward in 5"));
    const ef::DrawItem& panel = overlay->list().items().front();
    EXPECT_EQ(panel.space, ef::DrawItem::Space::Screen);
    EXPECT_EQ(panel.size, (ef::Vec2{1280, 720}));
    EXPECT_GE(panel.order, ef::AdOverlay::kOrder);

    ef::Time::SetTimeScale(0);  // a paused game does not hold the countdown
    Step(8, 0.5f);
    EXPECT_TRUE(Shows("Reward in 1"));
    EXPECT_FALSE(completed);
    Step(1, 0.5f);
    EXPECT_EQ(completed, true);
    EXPECT_EQ(advertiser, "SimulatedAds");
    EXPECT_FALSE(ef::Advertisement::showing());
    EXPECT_TRUE(overlay->list().items().empty());
}

TEST_F(AdOverlayTest, ClosingEarlyIsNotCompletedAndOnlyTheCloseButtonCloses) {
    AskRewarded();
    Step(1, 0.1f);
    Tap({640, 360});
    EXPECT_TRUE(overlay->active());
    // Off the centre on purpose: the button must react across an area, not at a single point.
    Tap(ef::AdOverlay::kCloseCenter + ef::Vec2{30, -30});
    EXPECT_EQ(completed, false);
    EXPECT_FALSE(ef::Advertisement::showing());
}

TEST_F(AdOverlayTest, ThePressThatAskedForTheAdvertDoesNotCloseIt) {
    ef::Input::PointerDown(0, ef::AdOverlay::kCloseCenter);
    AskRewarded();
    // The press began before the advert did, so neither holding it for these frames nor releasing
    // it may close the advert; the new tap below does.
    Step(5, 0.1f);
    EXPECT_TRUE(overlay->active());
    ef::Input::PointerUp(0, ef::AdOverlay::kCloseCenter);
    Step(1, 0.1f);
    Tap(ef::AdOverlay::kCloseCenter);
    EXPECT_EQ(completed, false);
}

TEST_F(AdOverlayTest, AQuickTapBetweenTwoFramesClosesItLikeAnyButton) {
    ef::UIEvents ui{engine.world()};  // pointer events reach the advert through the UI
    engine.AddModule(&ui);
    AskRewarded();
    Step(2, 0.1f);
    // Down and up before the next frame: never seen held.
    ef::Input::PointerDown(0, ef::AdOverlay::kCloseCenter);
    ef::Input::PointerUp(0, ef::AdOverlay::kCloseCenter);
    Step(2, 0.1f);
    EXPECT_EQ(completed, false);
    EXPECT_FALSE(ef::Advertisement::showing());
    // The module is a local that the engine knows by pointer and outlives, so it must be taken out
    // before it is destroyed.
    engine.RemoveModule(&ui);
}

TEST_F(AdOverlayTest, InterstitialsCloseByThemselvesOrByTheButton) {
    int closed = 0;
    ef::Advertisement::ShowInterstitial([&](std::string) { ++closed; });
    Step(1, 1.0f);
    EXPECT_TRUE(Shows("Closes in 2"));
    // One second and then two more reach the 3 s length, so the advert closes with no input.
    Step(2, 1.0f);
    EXPECT_EQ(closed, 1);

    ef::Advertisement::ShowInterstitial([&](std::string) { ++closed; });
    Tap(ef::AdOverlay::kCloseCenter);
    EXPECT_EQ(closed, 2);
}

TEST_F(AdOverlayTest, ScriptedOutcomesBypassTheOverlay) {
    ef::Advertisement::QueueOutcome({false, "Scripted"});
    AskRewarded();
    // The queued outcome is answered by the service itself, so the overlay never becomes active
    // and the result arrives after one frame.
    EXPECT_FALSE(overlay->active());
    Step();
    EXPECT_EQ(advertiser, "Scripted");
}

TEST_F(AdOverlayTest, AnOverlayTakenAwayDropsItsAdvert) {
    AskRewarded();
    Step();
    overlay.reset();
    EXPECT_FALSE(ef::Advertisement::showing());
    EXPECT_EQ(ef::Advertisement::presenter(), nullptr);
    // The dropped advert must not report later either: completed stays empty, neither true nor
    // false.
    Step(600);
    EXPECT_FALSE(completed);
}

}  // namespace
