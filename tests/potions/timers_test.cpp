// The HUD's row of running potion effects: an icon with the whole seconds left per effect.
#include <string>
#include <vector>

#include "enemies/monsterattackzone.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/ui/uirect.hpp"
#include "player/playerwalk.hpp"
#include "potions/potion.hpp"
#include "potions/potioneffect.hpp"
#include "potiontest.hpp"

namespace {

struct Slot {
    std::string picture;
    std::string time;
    ef::ScreenRect rect;
};

}  // namespace

class PotionTimersTest : public PotionTest {
  protected:
    /// The row's shown slots, left to right as the player sees them.
    std::vector<Slot> Shown() {
        std::vector<Slot> out;
        ef::GameObject* row = Obj("Canvas/PotionTimers");
        if (!row) return out;
        for (ef::GameObject* c : row->children()) {
            if (!c->activeSelf()) continue;
            ef::GameObject* time = c->FindChild("time");
            out.push_back({c->Get<ef::Image>()->sprite.picture,
                           time ? time->Get<ef::TextLabel>()->text() : "",
                           c->Get<ef::UIRect>()->screenRect()});
        }
        return out;
    }
    static std::string IconOf(int id) { return FindPotion(id)->icon.picture; }
};

TEST_F(PotionTimersTest, AnEffectShowsItsIconAndCountsDownItsWholeSecondsUntilItEnds) {
    struct Case {
        int id;
        int seconds;
        bool (*running)();  ///< what the effect does, to see the icon go with it
    };
    const Case cases[] = {
        {1, 10, [] { return !PotionEffect::running().empty(); }},  // healing has no value to see
        {4, 15, [] { return PlayerWalk::criticalstrike == 7; }},
        {6, 20, [] { return monsterattackzone::armor == 30; }},
        {8, 30, [] { return monsterattackzone::armor == 30 && PlayerWalk::criticalstrike == 7; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.id));
        StoreInventory({{c.id, 2}});
        OpenLevel();
        EXPECT_TRUE(Shown().empty());
        Tap(ButtonOf(c.id));
        StepSeconds(0.1f);
        std::vector<Slot> shown = Shown();
        ASSERT_EQ(shown.size(), 1u);  // the elixir's heal inside it is not a second effect
        EXPECT_EQ(shown[0].picture, IconOf(c.id));
        EXPECT_EQ(shown[0].time, std::to_string(c.seconds));
        StepSeconds(1.0f);
        EXPECT_EQ(Shown().at(0).time, std::to_string(c.seconds - 1));
        StepSeconds(static_cast<float>(c.seconds) - 1.3f);
        ASSERT_TRUE(c.running());
        EXPECT_EQ(Shown().at(0).time, "1");
        // Step frame by frame: the icon goes in the frame the effect ends, not before or after.
        for (int frame = 0; frame < 10 && c.running(); ++frame) {
            EXPECT_EQ(Shown().size(), 1u);
            StepSeconds(0.1f);
        }
        EXPECT_FALSE(c.running());
        EXPECT_TRUE(Shown().empty());
        LeaveLevel();
    }
}

TEST_F(PotionTimersTest, TwoEffectsShowSideBySideInTheOrderTheyStartedWithoutOverlapping) {
    StoreInventory({{6, 1}, {5, 1}});
    OpenLevel();
    Tap(ButtonOf(6));
    StepSeconds(2.0f);
    Tap(ButtonOf(5));
    Step();
    std::vector<Slot> shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].picture, IconOf(6));
    EXPECT_EQ(shown[0].time, "18");
    EXPECT_EQ(shown[1].picture, IconOf(5));
    EXPECT_EQ(shown[1].time, "30");
    EXPECT_LE(shown[0].rect.x + shown[0].rect.w, shown[1].rect.x);
    EXPECT_EQ(shown[0].rect.y, shown[1].rect.y);
    // The first to end leaves the other at the front of the row.
    StepSeconds(18.0f);
    shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].picture, IconOf(5));
    EXPECT_EQ(shown[0].rect.x, Obj("Canvas/PotionTimers")->Get<ef::UIRect>()->screenRect().x);
}

TEST_F(PotionTimersTest, LeavingTheLevelEndsTheListedEffects) {
    StoreInventory({{7, 1}});
    OpenLevel();
    Tap(ButtonOf(7));
    Step();
    EXPECT_EQ(PotionEffect::running().size(), 1u);
    LeaveLevel();
    EXPECT_TRUE(PotionEffect::running().empty());
}
