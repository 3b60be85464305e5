// The process-wide variables: their values at process start, that scene loads keep them, and
// the script starts that put some of them back.
#include "core/sharedstate.hpp"

#include "audio/soundmanager.hpp"
#include "bosses/bossattack.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/endbuttons.hpp"
#include "platform/ads/rateus.hpp"
#include "player/dash.hpp"
#include "player/dashtwo.hpp"
#include "player/playerwalk.hpp"
#include "progression/menucoincounter.hpp"
#include "progression/playerselector.hpp"
#include "specials/grothanattacks.hpp"
#include "support/game/gamefixture.hpp"

// Adds nothing to GameFixture but a suite name of its own. The process-start test uses plain TEST,
// without this fixture.
class SharedState : public GameFixture {};

// Taken before main, so before any test or script could touch them.
const int attackAtProcessStart = PlayerWalk::attackDammage;
// These reads run during static initialization. The order between source files is not fixed, so
// they rely on the PlayerWalk values being constant-initialized.
const int criticalAtProcessStart = PlayerWalk::criticalstrike;
const int healthAtProcessStart = PlayerWalk::currentHealth;

TEST(SharedStateAtStart, BaseDamageIs25AndTheRestZero) {
    EXPECT_EQ(attackAtProcessStart, 25);
    EXPECT_EQ(criticalAtProcessStart, 0);
    EXPECT_EQ(healthAtProcessStart, 0);
}

// Each variable first gets a value unlike its default, so one that the reset leaves out fails its
// check below.
TEST_F(SharedState, ResetPutsEveryOwnerBack) {
    PlayerWalk::attackDammage = 40;
    PlayerWalk::expkillingmonsters = 7;
    bossattack::attack2 = true;
    endbuttons::end = true;
    CoincounterScript::CoinValue = 12;
    menucoincounter::coinval = 500;
    playerselector::sundral = true;
    grothanspecialattacks::right = true;
    // Any address that is not null will do here; the pointer is compared, not followed.
    soundmanager::victorySound = reinterpret_cast<soundmanager::Clip>(&menucoincounter::coinval);
    ef::RateUs::alreadyrate = true;

    ResetSharedState();

    EXPECT_EQ(PlayerWalk::attackDammage, 25);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 0);
    EXPECT_FALSE(bossattack::attack2);
    EXPECT_FALSE(endbuttons::end);
    EXPECT_EQ(CoincounterScript::CoinValue, 0);
    EXPECT_EQ(menucoincounter::coinval, 0);
    EXPECT_FALSE(playerselector::sundral);
    EXPECT_FALSE(grothanspecialattacks::right);
    EXPECT_EQ(soundmanager::victorySound, nullptr);
    EXPECT_FALSE(ef::RateUs::alreadyrate);
}

TEST_F(SharedState, SceneLoadsKeepThem) {
    LoadScene(R"({ "objects": [ { "name": "A" } ] })", "first");
    PlayerWalk::attackDammage = 31;
    PlayerWalk::expkillingmonsters = 90;
    endbuttons::end = true;
    LoadScene(R"({ "objects": [ { "name": "B" } ] })", "second");
    // The step lets the second scene run a frame, so the values must outlast that as well as the
    // load.
    Step();
    EXPECT_EQ(PlayerWalk::attackDammage, 31);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 90);
    EXPECT_TRUE(endbuttons::end);
}

TEST_F(SharedState, DashScriptsFaceRightWhenTheyStart) {
    LoadScene(R"({ "objects": [
        { "name": "Pusher", "components": [ { "type": "dash" } ] },
        { "name": "Pusher2", "components": [ { "type": "dashtwo" } ] } ] })",
              "dashes");
    // Loading alone does not run the scripts' start: both flags are still false here and turn true
    // in the first step. Code that reads them between the two gets the old value.
    EXPECT_FALSE(dash::right);
    EXPECT_FALSE(dashtwo::right);
    Step();
    EXPECT_TRUE(dash::right);
    EXPECT_TRUE(dashtwo::right);
}
