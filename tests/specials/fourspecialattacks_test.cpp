// The controllers of qorviku, grothan and the falmor heroes: the shared four attacks (thresholds,
// costs, one-at-a-time cooldowns that do not wait for mana), each one's sounds, and the routines'
// moves and effects on both facings, with the camera held still and always let go again.
#include <gmock/gmock.h>

#include "player/playerwalk.hpp"
#include "specials/falmorattack.hpp"
#include "specials/grothanattacks.hpp"
#include "specials/qorvikuattack.hpp"
#include "specialstest.hpp"

using Strings = std::vector<std::string>;

namespace {
// Paths that tie each controller field to a scene object. The tests later read the same objects by
// their last part, so "Canvas/I1" is Fill("I1") and "Canvas/W1" is Button("W1").
nlohmann::json Locks() {
    return {{"water1button", "Canvas/W1"},   {"water2button", "Canvas/W2"},
            {"water3button", "Canvas/W3"},   {"water4button", "Canvas/W4"},
            {"eabilityImage1", "Canvas/I1"}, {"eabilityImage2", "Canvas/I2"},
            {"eabilityImage3", "Canvas/I3"}, {"eabilityImage4", "Canvas/I4"}};
}
}  // namespace

// Drives the controllers under test through their common base, so one set of cases covers the
// different types. Load must come before Use, since c is null until then.
class FourAttacks : public SpecialsTest {
  protected:
    // Builds a hero with the given controller type and points c at it. Each call looks c up again,
    // so it follows the hero of the latest load and not an earlier one.
    void Load(const std::string& type, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json fields = Locks();
        // On an equal key the extra field wins over the one from Locks. The argument has to be a
        // JSON object, because update throws on null; hence the explicit empty object as default.
        fields.update(extra);
        LoadHero(type, fields);
        c = Obj("Hero")->Get<FourSpecialAttacks>();
    }
    // A number other than 1 to 3 falls through to attack 4, so a mistyped attack in a case is not
    // reported here.
    void Use(int n) {
        switch (n) {
            case 1: return c->specialauto1();
            case 2: return c->specialauto2();
            case 3: return c->specialauto3();
            default: return c->specialauto4();
        }
    }
    FourSpecialAttacks* c = nullptr;
};

TEST_F(FourAttacks, EachAttackNeedsManaAboveItsThresholdPaysItAndPlaysItsSounds) {
    struct Case {
        const char* type;
        int attack;
        Strings sounds;
    };
    const Case cases[] = {
        {"qorvikuspecialattack", 1, {"qorvik-special1"}},
        {"qorvikuspecialattack", 2, {"qorvik-slice1"}},
        {"qorvikuspecialattack", 3, {"qorvik-special1"}},
        {"qorvikuspecialattack", 4, {"qorvik-special1"}},
        {"grothanspecialattacks", 1, {"groth1"}},
        {"grothanspecialattacks", 2, {"whooch2", "groth2"}},
        {"grothanspecialattacks", 3, {"whooch1", "groth1"}},
        {"grothanspecialattacks", 4, {"slice5", "slice5"}},  // the second from autoattack4
        {"falmorspecialattack", 1, {}},
        {"falmorspecialattack", 4, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << " attack " << k.attack);
        ResetGameState();
        Load(k.type);
        // Gives 20, 25, 30 and 35 mana for attacks 1 to 4; the same number serves as threshold and
        // as cost.
        const float threshold = 15.0f + 5.0f * static_cast<float>(k.attack);
        const std::string image = "I" + std::to_string(k.attack);
        // Mana exactly at the threshold must be refused, which pins the comparison as strictly
        // greater: nothing is paid, no sound plays and the hero stays idle.
        PlayerWalk::currentMana = threshold;
        Use(k.attack);
        EXPECT_FLOAT_EQ(PlayerWalk::currentMana, threshold);
        EXPECT_TRUE(Sounds().empty());
        EXPECT_EQ(State(), "idle");
        // Half a point above is enough. For attack 2 that is 25.5, and paying 25 leaves the 0.5
        // expected below.
        PlayerWalk::currentMana = threshold + 0.5f;
        Use(k.attack);
        EXPECT_FLOAT_EQ(PlayerWalk::currentMana, 0.5f);
        // Compares the whole list in order, so a sound played twice has to be listed twice.
        EXPECT_EQ(Sounds(), k.sounds);
        EXPECT_EQ(State(), "special" + std::to_string(k.attack));
        EXPECT_FLOAT_EQ(Fill(image), 1);
        // With plenty of mana, a refusal can come only from the cooldown. Clearing the sounds
        // keeps those of the paid use out of the check that follows.
        PlayerWalk::currentMana = 100;
        ClearSounds();
        Use(k.attack);
        EXPECT_FLOAT_EQ(PlayerWalk::currentMana, 100) << "cooling: ignored";
        EXPECT_TRUE(Sounds().empty());
    }
}

TEST_F(FourAttacks, CooldownsRunOneAtATimeAndDoNotWaitForMana) {
    Load("grothanspecialattacks");
    // Both are started before any time passes. This takes more than 45 mana at the start: 25 for
    // attack 2, then above 20 for attack 1.
    Use(2);
    Use(1);
    EXPECT_TRUE(c->iseCooldown1 && c->iseCooldown2);
    PlayerWalk::currentMana = 22;  // above 1's threshold, below 2's
    StepSeconds(2.5f);
    // Half of attack 1's five seconds has passed, while attack 2's overlay is still full although
    // it was used first.
    EXPECT_NEAR(Fill("I1"), 0.5f, 0.02f);
    EXPECT_FALSE(Button("W1").interactable);
    EXPECT_FLOAT_EQ(Fill("I2"), 1);
    // Brings the total to 5.05 seconds, just past the end of attack 1's cooldown; the small excess
    // absorbs frame rounding.
    StepSeconds(2.55f);
    EXPECT_FALSE(c->iseCooldown1);
    EXPECT_TRUE(Button("W1").interactable);
    // Attack 2 counts down at low mana too, but availability fills its overlay again every
    // frame: it starts over from full once mana is back.
    StepSeconds(5.05f);
    EXPECT_TRUE(c->iseCooldown2);
    EXPECT_GT(Fill("I2"), 0.99f);
    EXPECT_FALSE(Button("W2").interactable);
    PlayerWalk::currentMana = 100;
    // Together with the 0.15 seconds below this brackets five seconds counted from the moment mana
    // came back: still cooling at 4.9, finished at 5.05.
    StepSeconds(4.9f);
    EXPECT_TRUE(c->iseCooldown2);
    StepSeconds(0.15f);
    EXPECT_FALSE(c->iseCooldown2);
    EXPECT_FLOAT_EQ(Fill("I2"), 0);
    EXPECT_TRUE(Button("W2").interactable);
    // Attack 4 manages its button like the others.
    Use(4);
    // The button's state is read after a frame, not straight after the use.
    Step();
    EXPECT_FALSE(Button("W4").interactable);
    StepSeconds(6.05f);
    EXPECT_TRUE(Button("W4").interactable);
}

// Checks the hero just before and just after the moment of the move, so a move that comes too
// early or too late fails. The last row has neither flag set and expects no move at all.
TEST_F(FourAttacks, RoutinesMoveTheHeroToTheFacedSide) {
    struct Case {
        const char* type;
        nlohmann::json fields;
        const char* action;  ///< an animation-event action, or "attack N"
        float before, after;  ///< seconds: still in place, then moved
        ef::Vec3 move;        ///< facing right; x mirrors when facing left
        bool holdsCamera;
    };
    const Case cases[] = {
        {"qorvikuspecialattack", {{"specialA", "Hero/A1"}}, "autoattack1", 0.65f, 0.75f, {18, 0, 0}, true},
        {"qorvikuspecialattack", nlohmann::json::object(), "autoattack2", 0.25f, 0.35f, {10, 0, 0}, false},
        {"qorvikuspecialattack", nlohmann::json::object(), "autoattack3", 0.25f, 0.35f, {10, 0, 0}, true},
        {"grothanspecialattacks", {{"specialA", "Hero/A1"}}, "attack 2", 0.25f, 0.35f, {14, 0, 0}, true},
        {"falmorspecialattack", {{"miravel", true}}, "attack 2", 0.25f, 0.35f, {8, -4, 0}, false},
        {"falmorspecialattack", {{"miravel", true}, {"duvarn", true}}, "specialattack3duvarn", 2.15f,
         2.25f, {14, -3, 0}, false},
        {"falmorspecialattack", nlohmann::json::object(), "attack 2", 0.25f, 0.35f, {0, 0, 0}, false},
    };
    for (const Case& k : cases) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(testing::Message() << k.type << " " << k.action << (right ? " right" : " left"));
            ResetGameState();
            Load(k.type, k.fields);
            Face(right);
            const std::string action = k.action;
            // Matches only at the start of the name, so "autoattack1" and "specialattack3duvarn"
            // go to CallAction. The attack number is the last character, which limits it to one
            // digit.
            if (action.rfind("attack ", 0) == 0) {
                Use(action.back() - '0');
            } else {
                // Asserted so that an action name the controller does not know fails here rather
                // than as a missing move.
                ASSERT_TRUE(c->CallAction(action));
            }
            StepSeconds(k.before);
            EXPECT_EQ(HeroAt(), (ef::Vec3{5, 3, 0}));
            // A row with holdsCamera false makes no claim about the camera at this point; the
            // check after the routine applies to both kinds.
            if (k.holdsCamera) {
                EXPECT_FALSE(CameraFollows());
            }
            StepSeconds(k.after - k.before);
            // From the start at (5, 3, 0), a move of {8, -4, 0} ends at (13, -1, 0) facing right
            // and (-3, -1, 0) facing left: y is never mirrored.
            const ef::Vec3 moved{5 + (right ? k.move.x : -k.move.x), 3 + k.move.y, k.move.z};
            EXPECT_EQ(HeroAt(), moved);
            StepSeconds(1.5f);
            EXPECT_TRUE(CameraFollows()) << "let go at the routine's end";
            if (k.fields.contains("specialA")) {
                EXPECT_FALSE(Shown("A1"));
            }
        }
    }
}

TEST_F(FourAttacks, ARoutineStoppedEarlyLetsTheCameraGo) {
    struct Case {
        const char* type;
        const char* action;
        bool destroy;  ///< the hero destroyed, else switched off
    };
    const Case cases[] = {{"qorvikuspecialattack", "autoattack1", true},
                          {"qorvikuspecialattack", "autoattack3", false},
                          {"grothanspecialattacks", "attack 2", true},
                          {"grothanspecialattacks", "attack 2", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.type << " " << k.action << (k.destroy ? " destroyed" : " off"));
        ResetGameState();
        Load(k.type);
        if (std::string(k.action) == "attack 2") {
            Use(2);
        } else {
            ASSERT_TRUE(c->CallAction(k.action));
        }
        // Stops inside the routine, before the hero's move. The assertion after it proves the
        // camera is really held, without which the final check would pass for nothing.
        StepSeconds(0.25f);
        ASSERT_FALSE(CameraFollows());
        if (k.destroy) {
            // From here c no longer refers to a usable hero; the next case's Load sets it again.
            ef::Destroy(Obj("Hero"));
        } else {
            Obj("Hero")->SetActive(false);
        }
        // Gives the engine a frame to carry out the destruction or the switching off before the
        // camera is checked.
        Step();
        EXPECT_TRUE(CameraFollows());
    }
}

TEST_F(FourAttacks, MiravelsThirdAttackSpawnsItsEffectsUnlessDuvarn) {
    struct Case {
        nlohmann::json flags;
        int effects;
    };
    // Covers the four combinations of the two flags: just miravel without duvarn yields effects.
    for (const Case& k : {Case{{{"miravel", true}}, 2}, Case{{{"miravel", true}, {"duvarn", true}}, 0},
                          Case{{{"duvarn", true}}, 0}, Case{nlohmann::json::object(), 0}}) {
        for (bool right : {true, false}) {
            SCOPED_TRACE(k.flags.dump() + (right ? " right" : " left"));
            ResetGameState();
            nlohmann::json fields = k.flags;
            // Both fields name the same prefab, so the effects can be told apart by position but
            // not by which field spawned them.
            fields.update({{"farachat", "testeffect"}, {"moon", "testeffect"}});
            Load("falmorspecialattack", fields);
            Face(right);
            Use(3);
            // The effects must appear between 0.15 and 0.25 seconds after the use.
            StepSeconds(0.15f);
            EXPECT_EQ(Effects(), 0);
            StepSeconds(0.1f);
            // Asserted, so the position checks run only with the right number of effects.
            ASSERT_EQ(Effects(), k.effects);
            if (k.effects) {
                std::vector<float> xs, ys;
                for (ef::GameObject* e : ef::FindAllWithTag("effect")) {
                    xs.push_back(e->transform().position().x);
                    ys.push_back(e->transform().position().y);
                }
                // With the hero at (5, 3), one effect is two units ahead, at x 7 or 3 by facing,
                // and one is at the hero's own x. The x and y values are matched separately and in
                // any order, so which x belongs to which y is left open.
                EXPECT_THAT(xs, testing::UnorderedElementsAre(right ? 7 : 3, 5));
                EXPECT_THAT(ys, testing::UnorderedElementsAre(3, 8));
            }
            // The effects have to clear themselves away within this time.
            StepSeconds(2.5f);
            EXPECT_EQ(Effects(), 0);
        }
    }
}
