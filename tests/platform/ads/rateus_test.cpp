// The rate-us popup's buttons and the shared flag the game reads.
#include <gtest/gtest.h>

#include "platform/ads/adscomponents.hpp"
#include "platform/ads/rateus.hpp"
#include "platform/components.hpp"
#include "platform/scriptfactory.hpp"
#include "support/enginefixture.hpp"

namespace {

// Opens a rate-us popup from a small scene and presses its buttons by action name, checking that
// both close it and that only "Rate" sets the shared flag. The flag is static and would leak
// between tests, so it is cleared before and after each one. Component types are registered just
// once, because the factory keeps them from test to test. The popup starts inactive, so a test
// activates it first, and that is what logs the request to rate.
class RateUsTest : public EngineFixture {
protected:
    RateUsTest() {
        ef::RateUs::alreadyrate = false;
        if (!ef::ScriptFactory::Has("RateUsPopup")) ef::RegisterAdsComponents();
        LoadScene(R"({"objects": [{"name": "RateMenu", "active": false,
            "components": [{"type": "RateUsPopup"}]}]})");
        popup = engine.world().roots().front();
    }
    ~RateUsTest() override { ef::RateUs::alreadyrate = false; }
    ef::GameObject* popup = nullptr;
};

TEST_F(RateUsTest, RatingSetsTheFlagAndClosesThePopup) {
    popup->SetActive(true);
    EXPECT_TRUE(log.contains("rate us: asking the player to rate the game", ef::LogLevel::Info));
    popup->scripts().front()->CallAction("Rate");
    EXPECT_TRUE(ef::RateUs::alreadyrate);
    EXPECT_FALSE(popup->activeSelf());
}

TEST_F(RateUsTest, LaterClosesWithoutRating) {
    popup->SetActive(true);
    popup->scripts().front()->CallAction("Later");
    EXPECT_FALSE(ef::RateUs::alreadyrate);
    EXPECT_FALSE(popup->activeSelf());
}

// The game registers the engine's components only; the advert packages' scene components must
// come with them.
TEST(AdsComponents, ComeWithTheEngineComponents) {
    // No fixture and no call to RegisterAdsComponents here: this one call has to be enough for
    // both advert components to be known.
    ef::RegisterEngineComponents();
    EXPECT_TRUE(ef::ScriptFactory::Has("RateUsPopup"));
    EXPECT_TRUE(ef::ScriptFactory::Has("DailyRewardOffer"));
}

}  // namespace
