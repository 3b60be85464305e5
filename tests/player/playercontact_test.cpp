// Pickups and hazards by tag, particle hits, the ground contact and the two jumps.
#include <gmock/gmock.h>

#include <set>

#include "audio/soundmanager.hpp"
#include "flow/coincounterscript.hpp"
#include "player/testps.hpp"
#include "playertest.hpp"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives the hero by calling its contact hooks and jump methods directly, so no case depends on
// the physics step finding an overlap.
class PlayerContact : public PlayerTest {
  protected:
    // The jump checks below measure this force: velocity y is 5 after one jump and 10 after two.
    PlayerContact() { LoadHero({{"jumpForce", 5}}); }
    // Reads the camera's own Animator, which is separate from the hero's anim(); a jump has to set
    // the flag on both.
    bool OnCamera(const char* flag) {
        return Obj("Main Camera")->Get<ef::Animator>()->GetBool(flag);
    }
};

TEST_F(PlayerContact, PickupsAndHazardsByTagWithoutCaps) {
    // coins, health and breathing are changes from the starting values: fishattack takes health
    // from 100 to 92, leaves the object in place and makes no sound.
    struct Case {
        const char* tag;
        int coins, health;
        float breathing;
        bool taken;
        bool gold;
    };
    const Case cases[] = {
        {"crystals", 10, 5, 0, true, true},      {"heal", 0, 10, 0, true, false},
        {"mana", 0, 8, 20, true, false},         {"fishattack", 0, -8, 0, false, false},
        {"rellikrjel", 0, -30, 0, false, false}, {"Untagged", 0, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // At the maxima, to show that nothing is capped.
        PlayerWalk::currentHealth = 100;
        // These values are static and outlive a single hit, so each case sets them again;
        // otherwise one row's result would leak into the next.
        PlayerWalk::currentMana = 100;
        PlayerWalk::currentBreathing = 100;
        CoincounterScript::CoinValue = 3;
        ClearSounds();
        ef::GameObject* thing = Tagged(c.tag);
        hero->OnCollisionEnter2D(*thing);
        EXPECT_EQ(CoincounterScript::CoinValue, 3 + c.coins);
        EXPECT_EQ(PlayerWalk::currentHealth, 100 + c.health);
        EXPECT_FLOAT_EQ(PlayerWalk::currentBreathing, 100 + c.breathing);
        EXPECT_FLOAT_EQ(PlayerWalk::currentMana, 100) << "no pickup gives mana";
        // Read before the Step below, while the object still exists and only carries its mark; the
        // raw pointer is not used after that frame.
        EXPECT_EQ(thing->pendingDestroy(), c.taken);
        EXPECT_EQ(Sounds(), c.gold ? std::vector<std::string>{"gold"} : std::vector<std::string>{});
        Step();
    }
}

TEST_F(PlayerContact, ACoinIsWorthZeroToFour) {
    std::set<int> seen;
    // No frame runs between pickups, so all 200 chimes are requested at one moment, which the
    // sound count below relies on. If the five values are equally likely, 200 draws miss one of
    // them with a chance of about 2 in 10^19.
    for (int i = 0; i < 200; ++i) {
        int before = CoincounterScript::CoinValue;
        hero->OnCollisionEnter2D(*Tagged("coin"));
        seen.insert(CoincounterScript::CoinValue - before);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
    // Every pickup asks for its chime; a pile taken at once sounds a few of them, not 200.
    EXPECT_EQ(Sounds().size(), static_cast<std::size_t>(soundmanager::kVoicesPerClip));
}

TEST_F(PlayerContact, ParticleHitsByTheEmittersTag) {
    struct Case {
        const char* tag;
        int loss;
    };
    for (Case c : {Case{"morwathlunarparticle", 2}, Case{"morwathlunarparticletwo", 3},
                   Case{"quessaparticle", 3}, Case{"Untagged", 0}}) {
        // Starting each case from 50 keeps the losses from adding up: a hit of 2 must leave 48.
        PlayerWalk::currentHealth = 50;
        hero->OnParticleCollision(*Tagged(c.tag));
        EXPECT_EQ(PlayerWalk::currentHealth, 50 - c.loss) << c.tag;
    }
}

TEST_F(PlayerContact, AHurtingEmitterTakesOnePointPerHitOnThePlayerOnly) {
    ef::GameObject* emitter = Tagged("Untagged");
    auto* ps = emitter->AddComponent<testps>();
    PlayerWalk::currentHealth = 50;
    // The argument here is the object that was hit, while the hero's own hook is given the
    // emitter. Two hits on the hero take 50 to 48, and the hit on the ground object changes
    // nothing.
    ps->OnParticleCollision(*Obj("Hero"));
    ps->OnParticleCollision(*Obj("Hero"));
    ps->OnParticleCollision(*Tagged("Ground"));
    EXPECT_EQ(PlayerWalk::currentHealth, 48);
}

TEST_F(PlayerContact, JumpsOnlyFromTheGround) {
    // No ground contact has happened yet, so the call must leave velocity, camera flag and sounds
    // untouched.
    hero->Jump();
    EXPECT_FLOAT_EQ(velocity().y, 0);
    EXPECT_FALSE(OnCamera("jump"));
    EXPECT_THAT(Sounds(), IsEmpty());

    ef::GameObject* ground = Tagged("Ground");
    hero->OnCollisionEnter2D(*ground);
    EXPECT_TRUE(hero->canJump);
    EXPECT_EQ(anim().currentState(), "breathing");
    EXPECT_THAT(Sounds(), ElementsAre("jump2", "jumpout"));
    ASSERT_TRUE(hero->lastpuff);
    // Kept apart because the next jump overwrites lastpuff; the reference tests false once its
    // object is gone.
    const ef::ObjectRef landingPuff = hero->lastpuff;
    EXPECT_NEAR(landingPuff->transform().position().y, -3, 1e-4);

    ClearSounds();
    hero->Jump();
    EXPECT_FLOAT_EQ(velocity().y, 5);
    EXPECT_TRUE(anim().GetBool("jump"));
    EXPECT_TRUE(OnCamera("jump"));
    EXPECT_THAT(Sounds(), ElementsAre("jump2"));
    EXPECT_NE(hero->lastpuff, landingPuff);

    ClearSounds();
    // Cleared by hand, so that the check below shows Jumpwithoutanim does not set it again.
    anim().SetBool("jump", false);
    hero->Jumpwithoutanim();
    // The second jump adds to the first, 5 + 5; no frame has run in between to change the speed.
    EXPECT_FLOAT_EQ(velocity().y, 10);
    EXPECT_FALSE(anim().GetBool("jump"));
    EXPECT_THAT(Sounds(), IsEmpty());
    EXPECT_TRUE(hero->canJump) << "only leaving the ground clears it";
    const ef::ObjectRef quietPuff = hero->lastpuff;

    // Both puffs were made without a frame between them, so they have the same age. At 1.6 s the
    // landing puff is gone and the quiet jump's remains; by 2.6 s that one is gone too.
    StepSeconds(1.6f);
    EXPECT_FALSE(landingPuff);
    EXPECT_TRUE(quietPuff);
    StepSeconds(1.0f);
    EXPECT_FALSE(quietPuff);

    hero->OnCollisionExit2D(*ground);
    EXPECT_FALSE(hero->canJump);
}

TEST_F(PlayerContact, EveryJumpAndLandingPuffGoesAfterItsTime) {
    ef::GameObject* ground = Tagged("Ground");
    auto puffs = [&] {
        int n = 0;
        // Adds 1 for each match, as the comparison converts to int; only objects at the root of
        // the scene are counted.
        for (ef::GameObject* root : engine.world().roots()) n += root->name() == "JumpSmoke";
        return n;
    };
    for (int i = 0; i < 20; ++i) {
        hero->OnCollisionEnter2D(*ground);  // lands
        hero->Jump();
        hero->OnCollisionExit2D(*ground);
        StepSeconds(0.5f);
    }
    // Rounds are 0.5 s apart with a landing and a jump puff each, so a 1.5 s life leaves about
    // three rounds, or 6 puffs; 8 allows for one round more at the edge.
    EXPECT_LE(puffs(), 8) << "only the last 1.5 s of puffs are left";
    StepSeconds(1.6f);
    EXPECT_EQ(puffs(), 0);
}
