// Enemy health: the hit paths, damage numbers, the "dwara" block, continuous damage, the fake
// and true deaths and the drops rolled at each of them.
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/horob.hpp"
#include "core/comfortsettings.hpp"
#include "bosses/vexlord3.hpp"
#include "enemies/enemy.hpp"
#include "enemytest.hpp"
#include "platform/anim/animator.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/random.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/tempfolder.hpp"
#include "platform/templates.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/text.hpp"
#include "player/playerdammagetoenemy.hpp"
#include "player/playerwalk.hpp"

using nlohmann::json;

namespace {

// Drives Enemy by calling its collision and trigger methods directly, then checks health, death,
// animator state and what was spawned. How hard a hit is comes from static PlayerWalk fields,
// which a test sets before the hit. Numbers, blood and drops are made from templates the fixture
// defines, each with its own tag, and are counted by that tag. Time passes only through Step and
// StepSeconds, so work left to a later frame or a timer shows only after them. Label builds the
// text children the damage numbers write to.
json Label(const char* name) { return {{"name", name}, {"components", json::array({{{"type", "Text"}}})}}; }

}  // namespace

// Gives each test the templates an enemy spawns from, two objects to hit it with, and MakeEnemy to
// build one whose fields the test can override.
class EnemyHealth : public EnemyTest {
protected:
    EnemyHealth() {
        ef::Templates::Define("dmg1", {{"name", "dmg1"}, {"tag", "number1"}, {"children", json::array({Label("dammagetext")})}});
        // This template has two labels because the paths differ: a trigger hit writes to
        // "dammagetext2", a contact or special hit to "dammagetext".
        ef::Templates::Define("dmg2", {{"name", "dmg2"}, {"tag", "number2"},
                                       {"children", json::array({Label("dammagetext"), Label("dammagetext2")})}});
        ef::Templates::Define("dmg3", {{"name", "dmg3"}, {"tag", "number3"}, {"children", json::array({Label("dammagetext")})}});
        ef::Templates::Define("bloodhit", {{"name", "bloodhit"}, {"tag", "bloodhit"}});
        ef::Templates::Define("blood", {{"name", "blood"}, {"tag", "blood"}});
        ef::Templates::Define("coin", {{"name", "coin"}, {"tag", "coin"}});
        // The gem brings its own Rigidbody2D and the coin has none, so the drop test sees both a
        // body added and one already there.
        ef::Templates::Define("gem", {{"name", "gem"}, {"tag", "crystals"},
                                      {"components", json::array({{{"type", "Rigidbody2D"}}})}});
        // A contact hit at 25 shows no number, so tests that do not change this get none from
        // contacts.
        PlayerWalk::attackDammage = 25;
        PlayerWalk::currentHealth = 100;
        // The enemy tells hits apart by tag. "autoattack" takes off finalattackDammage, while
        // "dwara" takes off 30 whatever that field holds.
        hitbox = Tagged("Hitbox", "autoattack");
        dwara = Tagged("Dwara", "dwara");
    }

    /// An enemy with the given Enemy fields over the defaults, started.
    Enemy* MakeEnemy(const json& fields = json::object(), const std::string& name = "Enemy") {
        // The strings name either templates defined above or children in the definition below, so
        // a renamed child must be renamed here too.
        json enemy = {{"type", "Enemy"}, {"maxHealth", 100}, {"Bluudplace", "Bluudplace"},
                      {"Bloodhit", "bloodhit"}, {"Bluud", "blood"}, {"damagetext1", "dmg1"},
                      {"damagetext2", "dmg2"}, {"damagetext3", "dmg3"}, {"LWJOUH", "LWJOUH"},
                      {"wjehrellik", "wjehrellik"}, {"morwathsword", "Sword"},
                      {"morwathparts", json::array({"Part1", "Part2"})}};
        // A test that passes {} hands over a null json, and updating from that would throw. The
        // merge replaces whole fields, so a given dropItems or morwathparts list takes the place
        // of the old one.
        if (fields.is_object()) enemy.update(fields);
        // Most children the enemy switches on later start inactive, so a test can see the change.
        // "wjehrellik" starts active and is seen going off.
        json def = {{"name", name}, {"tag", "Monster"},
                    {"components", json::array({{{"type", "Animator"}, {"controller", "enemy"}}, {{"type", "SpriteRenderer"}}, enemy})},
                    {"children", json::array({{{"name", "Bluudplace"}, {"position", {1, 2, 0}}},
                                              {{"name", "LWJOUH"}, {"active", false}},
                                              {{"name", "wjehrellik"}},
                                              {{"name", "Sword"}, {"active", false}},
                                              {{"name", "Part1"}, {"active", false}},
                                              {{"name", "Part2"}, {"active", false}},
                                              {{"name", "Bar"}, {"components", json::array({{{"type", "Image"}}})}}})}};
        // The enemy stands at x 10 and its "Bluudplace" marker at (1, 2) from it, so drops appear
        // at (11, 2) and damage numbers three further each way, at (14, 5).
        ef::GameObject* o = SpawnDefined("enemy_" + name, def, {10, 0, 0});
        // One frame runs so the enemy has started before a test hits it. Frame counts in the tests
        // begin after this one.
        Step();
        return o ? o->Get<Enemy>() : nullptr;
    }
    static std::string State(Enemy* e) { return e->GetComponent<ef::Animator>()->currentState(); }
    static int Count(const char* tag) { return static_cast<int>(ef::FindAllWithTag(tag).size()); }

    ef::GameObject* hitbox = nullptr;
    ef::GameObject* dwara = nullptr;
};

// A contact hit settles death inside the call: 30 health less 30 is 0, and experience, log line
// and sound are there before any frame runs.
TEST_F(EnemyHealth, ContactHitToExactlyZeroKillsAtOnce) {
    AddSoundManager();
    Enemy* e = MakeEnemy({{"maxHealth", 30}, {"exp", 7}});
    // The reference turns false once the object is destroyed. The plain pointer gives no such
    // sign, so after the wait only the reference is asked.
    ef::ObjectRef obj = &e->gameObject();
    PlayerWalk::finalattackDammage = 30;

    e->OnCollisionEnter2D(*hitbox);
    EXPECT_TRUE(e->death);
    EXPECT_EQ(e->currentHealth, 0);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 7);
    EXPECT_EQ(horob::dammagedealt, 30);
    EXPECT_TRUE(log.contains("expkillingmonsters: 7"));
    EXPECT_EQ(Played("monsterdie"), 1);

    // Later hits only lower health: the death is paid once.
    e->OnCollisionEnter2D(*hitbox);
    Step();
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 7);
    EXPECT_EQ(Played("monsterdie"), 1);
    EXPECT_EQ(Count("blood"), 1);
    EXPECT_EQ(State(e), "death");

    // The body must still be there after 2.25 s and be gone 0.375 s later, which brackets its
    // removal.
    StepSeconds(2.25f);
    EXPECT_TRUE(obj);
    StepSeconds(0.375f);
    EXPECT_FALSE(obj);
    EXPECT_EQ(Count("blood"), 0);  // kept 2 s
}

TEST_F(EnemyHealth, HitsFlashAndPushTheDrawnFigureAndHeavyOnesShakeTheCamera) {
    SpawnDefined("camera", {{"name", "Main Camera"}, {"components", json::array({{{"type", "Camera"}}})}});
    Enemy* e = MakeEnemy({{"maxHealth", 1000}});
    PlayerWalk::finalattackDammage = 20;
    // Draws the sprite into a list of its own, so the flash and the pushed position can be read
    // without a renderer.
    auto drawn = [e] {
        ef::DrawList list;
        e->GetComponent<ef::SpriteRenderer>()->Draw(list);
        return list.items().at(0);
    };
    ef::Camera* cam = ef::Camera::main();
    ASSERT_NE(cam, nullptr);
    struct Case {
        const char* what;
        float scaleX;   ///< facing: +1 looks right (the hero is to the right)
        bool dwaraHit;  ///< a heavy hit
        float pushedX;  ///< sign of the drawn push
    };
    // The heavy hit comes last, so no earlier shake can reach the two cases that expect none.
    for (const Case& c : {Case{"contact, facing right", 1, false, -1}, Case{"contact, facing left", -1, false, 1},
                          Case{"dwara", 1, true, -1}}) {
        StepSeconds(1);  // whatever the last case left has died away
        e->transform().SetLocalScale({c.scaleX, 1, 1});
        const float health = e->currentHealth;
        if (c.dwaraHit) e->OnCollisionEnter2D(*dwara);
        else e->OnCollisionEnter2D(*hitbox);
        // Read before any frame runs, while flash and push are at their strongest.
        const ef::DrawItem d = drawn();
        EXPECT_GT(d.flash, 0.9f) << c.what;
        // The push goes against the facing. Multiplying by the expected sign makes a right push
        // positive either way: a centre at 9.8 with sign -1 gives 0.2.
        EXPECT_GT((d.center.x - 10) * c.pushedX, 0.1f) << c.what;
        EXPECT_FLOAT_EQ(e->transform().position().x, 10) << c.what << ": the body stays where physics has it";
        EXPECT_LT(e->currentHealth, health) << c.what;
        // The camera's shake offset is read only after a frame, unlike the flash and push.
        Step();
        const float shake = std::hypot(cam->shakeOffset().x, cam->shakeOffset().y);
        if (c.dwaraHit) EXPECT_GT(shake, 0.0f) << c.what;
        else EXPECT_EQ(shake, 0.0f) << c.what;
    }
}

// Unlike a contact, a trigger hit only lowers health and adds to horob::dammagedealt. The enemy
// finds itself at 0 in the next frame and dies there, and only then is experience paid.
TEST_F(EnemyHealth, TriggerHitKillsOnTheNextFrame) {
    Enemy* e = MakeEnemy({{"maxHealth", 30}, {"exp", 7}});
    PlayerWalk::finalattackDammage = 30;

    e->OnTriggerEnter2D(*hitbox);
    EXPECT_EQ(e->currentHealth, 0);
    EXPECT_FALSE(e->death);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 0);
    EXPECT_EQ(horob::dammagedealt, 30);
    Step();
    EXPECT_TRUE(e->death);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 7);
}

TEST_F(EnemyHealth, HitsPlayHurtByChanceAndTriggerHitsAbove30Always) {
    Enemy* always = MakeEnemy({{"hurtPercentage", 100}}, "Always");
    PlayerWalk::finalattackDammage = 20;
    always->OnCollisionEnter2D(*hitbox);
    EXPECT_EQ(State(always), "hurt");
    EXPECT_EQ(Count("bloodhit"), 1);
    // The blood is kept 0.6 s, so 0.625 s is just past its end.
    StepSeconds(0.625f);
    EXPECT_EQ(Count("bloodhit"), 0);  // kept 0.6 s

    // With -1 the chance roll never plays hurt, so the state at 31 can come only from the rule for
    // hits above 30. The three hits take 30, 30 and 31 of 100 health, and the 9 left keep death
    // from replacing the state.
    Enemy* never = MakeEnemy({{"hurtPercentage", -1}}, "Never");
    PlayerWalk::finalattackDammage = 30;
    never->OnCollisionEnter2D(*hitbox);
    never->OnTriggerEnter2D(*hitbox);
    EXPECT_EQ(State(never), "idle");
    PlayerWalk::finalattackDammage = 31;
    never->OnTriggerEnter2D(*hitbox);
    EXPECT_EQ(State(never), "hurt");
}

TEST_F(EnemyHealth, DamageNumbersShowTheHitValueAtTheMarker) {
    Enemy* e = MakeEnemy({{"maxHealth", 10000}});
    auto text = [](ef::GameObject* number, const char* label) {
        return number->FindChild(label)->Get<ef::Text>()->text();
    };

    // Contact: band by attackDammage, the text is the hit itself.
    PlayerWalk::attackDammage = 22;
    PlayerWalk::finalattackDammage = 27;
    e->OnCollisionEnter2D(*hitbox);
    ASSERT_EQ(Count("number1"), 1);
    ef::GameObject* n1 = e->Spawneddamagetext1.get();
    ASSERT_NE(n1, nullptr);
    EXPECT_EQ(n1->transform().position(), (ef::Vec3{14, 5, 0}));
    EXPECT_EQ(text(n1, "dammagetext"), "27");

    // Contact with attackDammage 25 shows none.
    PlayerWalk::attackDammage = 25;
    e->OnCollisionEnter2D(*hitbox);
    // The one counted is still the number from the first hit.
    EXPECT_EQ(Count("number1") + Count("number2") + Count("number3"), 1);

    // Trigger: band by the hit, the text jittered by -5..4, band 2 on its own label for 4 s.
    PlayerWalk::finalattackDammage = 32;
    e->OnTriggerEnter2D(*hitbox);
    ef::GameObject* n2 = e->Spawneddamagetext2.get();
    ASSERT_NE(n2, nullptr);
    // A hit of 32 with -5 to 4 added shows 27 to 36.
    const int shown = std::stoi(text(n2, "dammagetext2"));
    EXPECT_GE(shown, 27);
    EXPECT_LE(shown, 36);

    // The contact number lasts 3 s and this trigger number 4 s, so at 3.125 s only the second is
    // left, and at 4.125 s neither.
    StepSeconds(3.125f);
    EXPECT_EQ(Count("number1"), 0);
    EXPECT_EQ(Count("number2"), 1);
    StepSeconds(1.0f);
    EXPECT_EQ(Count("number2"), 0);
}

// Damage numbers switched off in the comfort settings: none is made, and play goes on exactly as
// with them (the same health, and the jitter of the shown number still drawn from the random
// stream).
TEST_F(EnemyHealth, DamageNumbersSwitchedOffAreNotShownAndPlayStaysTheSame) {
    // ComfortStore::Set saves to the data folder, so the test gives it a folder of its own.
    ef::test::TempFolder folder;
    ef::DataFolder::SetRoot(folder.path);
    // nextDraw is one more number drawn after the hits. It comes out equal in both runs only if
    // the hits took the same draws from the stream.
    struct Outcome {
        int numbers;
        float health;
        int nextDraw;
    };
    auto hits = [&](bool numbers, const char* name) {
        ComfortSettings s;
        s.damageNumbers = numbers;
        ComfortStore::Set(s);
        Enemy* e = MakeEnemy({{"maxHealth", 10000}}, name);
        // Seeded after the enemy is made, so both runs reach the hits with the stream at the same
        // point.
        ef::Random::Seed(5);
        PlayerWalk::attackDammage = 22;
        PlayerWalk::finalattackDammage = 27;
        e->OnCollisionEnter2D(*hitbox);
        PlayerWalk::finalattackDammage = 32;
        e->OnTriggerEnter2D(*hitbox);
        const Outcome o{Count("number1") + Count("number2") + Count("number3"), e->currentHealth,
                        ef::Random::Range(0, 1000000)};
        StepSeconds(5);  // the numbers of the first run gone
        return o;
    };
    const Outcome on = hits(true, "Shown");
    const Outcome off = hits(false, "Quiet");
    // The contact makes a "number1" and the trigger hit a "number2".
    EXPECT_EQ(on.numbers, 2);
    EXPECT_EQ(off.numbers, 0);
    EXPECT_EQ(off.health, on.health);
    EXPECT_EQ(off.nextDraw, on.nextDraw) << "the same draws were made";
}

TEST_F(EnemyHealth, DwaraBossBlocksOnceEvery25Seconds) {
    Enemy* bossEnemy = MakeEnemy({{"boss", true}, {"maxHealth", 1000}}, "Boss");
    Enemy* plain = MakeEnemy({{"maxHealth", 1000}}, "Plain");

    // The first "dwara" hit is blocked whole and starts the 25 s wait. The hit at 1 s takes 30,
    // the one at 24.5 s another 30, and the one at 25.125 s is blocked again.
    bossEnemy->OnCollisionEnter2D(*dwara);
    EXPECT_EQ(bossEnemy->currentHealth, 1000);
    EXPECT_EQ(State(bossEnemy), "defense");
    StepSeconds(1);
    bossEnemy->OnCollisionEnter2D(*dwara);
    EXPECT_EQ(bossEnemy->currentHealth, 970);
    StepSeconds(23.5f);  // 24.5 s after the block
    bossEnemy->OnCollisionEnter2D(*dwara);
    EXPECT_EQ(bossEnemy->currentHealth, 940);
    StepSeconds(0.625f);  // past 25 s: the block is ready again
    bossEnemy->OnCollisionEnter2D(*dwara);
    EXPECT_EQ(bossEnemy->currentHealth, 940);
    EXPECT_TRUE(bossEnemy->wait);

    // Without the boss flag nothing is blocked: two hits of 30 leave 940 of 1000.
    plain->OnCollisionEnter2D(*dwara);
    plain->OnCollisionEnter2D(*dwara);
    EXPECT_EQ(plain->currentHealth, 940);

    // A "dwara" contact that brings health to 0 kills at once.
    Enemy* weak = MakeEnemy({{"maxHealth", 30}}, "Weak");
    weak->OnCollisionEnter2D(*dwara);
    EXPECT_TRUE(weak->death);
}

TEST_F(EnemyHealth, ContinuousDamageKeepsItsLastRate) {
    Enemy* e = MakeEnemy();
    ef::GameObject* steady = Tagged("Steady", "specialattack");
    auto* s = steady->AddComponent<playerdammagetoenemy>();
    s->continiousdammage = true;
    s->dammagedealtbytime = 2;
    ef::GameObject* plain = Tagged("Plain", "specialattack");
    plain->AddComponent<playerdammagetoenemy>();

    // The rate lives on the enemy and is copied when a continuous object enters. Until then
    // staying in a special attack costs nothing.
    e->OnTriggerStay2D(*plain);  // no rate copied yet
    EXPECT_EQ(e->currentHealth, 100);

    PlayerWalk::attackDammage = 40;  // would pick a number if one were shown
    // Entering a continuous attack only copies its rate; it takes no health and shows neither
    // blood nor a number.
    e->OnTriggerEnter2D(*steady);
    EXPECT_EQ(e->currentHealth, 100);
    EXPECT_EQ(Count("bloodhit") + Count("number1") + Count("number2") + Count("number3"), 0);
    // Each stay call takes the rate once, so three calls at 2 bring 100 to 94.
    for (int i = 0; i < 3; ++i) e->OnTriggerStay2D(*steady);
    EXPECT_EQ(e->currentHealth, 94);

    // A later object without continuous damage still takes the rate copied last.
    e->OnTriggerEnter2D(*plain);
    e->OnTriggerStay2D(*plain);
    e->OnTriggerStay2D(*plain);
    EXPECT_EQ(e->currentHealth, 90);
    // Continuous damage is not added to the shared total of damage dealt.
    EXPECT_EQ(horob::dammagedealt, 0);
}

TEST_F(EnemyHealth, OneOffSpecialDamageIsTruncatedFromItsRange) {
    ef::GameObject* blast = Tagged("Blast", "specialattack");
    auto* b = blast->AddComponent<playerdammagetoenemy>();
    b->staticdammage = true;
    // The damage lies between this value and ten more, and the fraction is cut off: 10.5 to 20.5
    // becomes 10 to 20.
    b->dammagedealt = 10.5f;
    // The damage is random, so twenty enemies are hit to give the bounds a fair trial.
    for (int i = 0; i < 20; ++i) {
        Enemy* e = MakeEnemy({{"hurtPercentage", 100}}, "E" + std::to_string(i));
        e->OnTriggerEnter2D(*blast);
        const int dealt = e->dammagedealtfromspecialattack;
        EXPECT_GE(dealt, 10);
        EXPECT_LE(dealt, 20);
        EXPECT_EQ(e->currentHealth, 100 - dealt);
        // Hurt would be certain at 100 percent if the chance were rolled, so its absence shows
        // that special hits do not roll it.
        EXPECT_NE(State(e), "hurt");
    }
    EXPECT_EQ(horob::dammagedealt, 0);
}

// With boss1 set, the first hit to 0 leads to a fake death, which rolls the drops but pays no
// experience. The true death rolls the same table again, so the counts go from one to two. The
// coin entry with rate 0 adds nothing at either stage.
TEST_F(EnemyHealth, DropsAreRolledAtEveryStageWithABodyEach) {
    Enemy* e = MakeEnemy({{"boss1", true}, {"bonnushealth", 50}, {"exp", 5},
                          {"dropItems", json::array({{{"item", "coin"}, {"dropRate", 1}},
                                                     {{"item", "gem"}, {"dropRate", 1}},
                                                     {{"item", "coin"}, {"dropRate", 0}}})}});
    PlayerWalk::finalattackDammage = 100;
    e->OnCollisionEnter2D(*hitbox);
    EXPECT_EQ(State(e), "death1fake");
    EXPECT_FALSE(e->death);
    EXPECT_EQ(Count("coin"), 1);
    EXPECT_EQ(Count("crystals"), 1);
    for (const char* tag : {"coin", "crystals"})
        for (ef::GameObject* drop : ef::FindAllWithTag(tag)) {
            // Bodies are counted over all the drop's scripts, since Get would hand back one and
            // hide a second. The coin must be given one and the gem must keep just its own.
            int bodies = 0;
            for (auto& sc : drop->scripts()) bodies += dynamic_cast<ef::Rigidbody2D*>(sc.get()) != nullptr;
            EXPECT_EQ(bodies, 1) << tag;
            const ef::Vec2 v = drop->Get<ef::Rigidbody2D>()->velocity();
            EXPECT_LE(std::abs(v.x), 7.0f);
            EXPECT_LE(std::abs(v.y), 7.0f);
            EXPECT_EQ(drop->transform().position(), (ef::Vec3{11, 2, 0}));
        }

    // Fake-dead: hits only lower health; the revival adds the bonus to what is left.
    PlayerWalk::finalattackDammage = 10;
    e->OnCollisionEnter2D(*hitbox);
    // The hit took health from 0 to -10, and the bonus of 50 is added to that, which gives 40 and
    // not 50.
    StepSeconds(0.5f);
    EXPECT_EQ(e->currentHealth, 40);
    EXPECT_TRUE(e->gameObject().FindChild("LWJOUH")->activeSelf());
    EXPECT_FALSE(e->boss1);

    // Exactly the 40 left. The revival has cleared boss1, so this time reaching 0 is the true
    // death.
    PlayerWalk::finalattackDammage = 40;
    e->OnCollisionEnter2D(*hitbox);
    EXPECT_TRUE(e->death);
    EXPECT_EQ(Count("coin"), 2);
    EXPECT_EQ(Count("crystals"), 2);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 5);
}

// The two fake deaths come in turn, boss1 first, and each clears its own flag when the enemy
// revives. Health goes 100 to 0, back to 20, to 0 again, back to 20, and only the third fall to 0
// pays the experience.
TEST_F(EnemyHealth, Boss1ThenRellikThenTheTrueDeath) {
    Enemy* e = MakeEnemy({{"boss1", true}, {"rellik", true}, {"bonnushealth", 20}, {"exp", 9}});
    PlayerWalk::finalattackDammage = 100;
    e->OnCollisionEnter2D(*hitbox);
    StepSeconds(0.5f);
    EXPECT_EQ(e->currentHealth, 20);
    EXPECT_FALSE(vexlord3::bonussuperattack);

    PlayerWalk::finalattackDammage = 20;
    e->OnCollisionEnter2D(*hitbox);
    EXPECT_EQ(State(e), "death1fake");
    ef::GameObject* wjeh = e->gameObject().FindChild("wjehrellik");
    // The child is still on at 0.875 s and off at 1.125 s into the second fake death.
    StepSeconds(0.875f);
    EXPECT_TRUE(wjeh->activeSelf());
    StepSeconds(0.25f);
    EXPECT_FALSE(wjeh->activeSelf());
    // The second revival comes between 5.875 s and 6.125 s, much later than the first, which was
    // done within half a second.
    StepSeconds(4.75f);  // 5.875 s into the fake death
    EXPECT_TRUE(e->rellik);
    StepSeconds(0.25f);
    EXPECT_FALSE(e->rellik);
    EXPECT_EQ(e->currentHealth, 20);
    EXPECT_TRUE(e->GetComponent<ef::Animator>()->GetBool("magnet"));
    EXPECT_TRUE(vexlord3::bonussuperattack);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 0);

    e->OnCollisionEnter2D(*hitbox);
    EXPECT_TRUE(e->death);
    EXPECT_EQ(PlayerWalk::expkillingmonsters, 9);
}

// The stages are looked at in the frame after a hit, by health against the two thresholds. 100
// less 45 is 55, under 60 but not 30, so only the first fires; 30 more leaves 25 and fires the
// second.
TEST_F(EnemyHealth, MorwathStagesFireOnceEachInThresholdOrder) {
    const json morwath = {{"morwath", true}, {"morwathfirstdeathhp", 60}, {"morwathsecondedeathhp", 30},
                          {"maxHealth", 100}};
    Enemy* stepwise = MakeEnemy(morwath, "Stepwise");
    ef::GameObject& o = stepwise->gameObject();
    PlayerWalk::finalattackDammage = 45;
    stepwise->OnCollisionEnter2D(*hitbox);
    Step();
    EXPECT_EQ(State(stepwise), "fakedeath1");
    EXPECT_TRUE(o.FindChild("Sword")->activeSelf());
    EXPECT_TRUE(vexlord3::bonussuperattack);
    // The cleared flag marks the stage as spent, so health staying under 60 does not fire it
    // again.
    EXPECT_FALSE(stepwise->morwathfirstfakedeath);
    EXPECT_FALSE(o.FindChild("Part1")->activeSelf());

    PlayerWalk::finalattackDammage = 30;  // 25 left
    stepwise->OnCollisionEnter2D(*hitbox);
    Step();
    EXPECT_EQ(State(stepwise), "fakedeath2");
    EXPECT_FALSE(o.FindChild("Sword")->activeSelf());
    EXPECT_TRUE(o.FindChild("Part1")->activeSelf());
    EXPECT_TRUE(o.FindChild("Part2")->activeSelf());

    // A later frame replays nothing.
    stepwise->GetComponent<ef::Animator>()->Play("idle");
    Step();
    EXPECT_EQ(State(stepwise), "idle");

    // One hit across both thresholds fires both in the same frame; the stages do not stop the
    // true death.
    vexlord3::bonussuperattack = false;
    Enemy* atOnce = MakeEnemy(morwath, "AtOnce");
    PlayerWalk::finalattackDammage = 80;
    atOnce->OnCollisionEnter2D(*hitbox);
    Step();
    // 20 health is under both thresholds. The second stage runs after the first, so its animation
    // is the one left playing, and the sword shown by the first is hidden again.
    EXPECT_EQ(State(atOnce), "fakedeath2");
    EXPECT_TRUE(vexlord3::bonussuperattack);
    EXPECT_FALSE(atOnce->gameObject().FindChild("Sword")->activeSelf());
    EXPECT_TRUE(atOnce->gameObject().FindChild("Part1")->activeSelf());
    atOnce->OnCollisionEnter2D(*hitbox);
    EXPECT_TRUE(atOnce->death);
}

TEST_F(EnemyHealth, AttackStateNeedsTheSharedFlagALivePlayerAndALiveEnemy) {
    // The first case meets all three conditions and each of the others breaks just one, so a
    // failing case names the condition that was not kept.
    struct Case {
        bool canattack;
        int playerHealth;
        bool dead;
        bool plays;
    } cases[] = {{true, 100, false, true}, {false, 100, false, false}, {true, 0, false, false},
                 {true, 100, true, false}};
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        // The flag is static and shared by all enemies. It is off while MakeEnemy runs its frame,
        // so the state checked below comes from the Attack call.
        Enemy::canattack = false;
        Enemy* e = MakeEnemy({}, "A" + std::to_string(i++));
        e->death = c.dead;
        Enemy::canattack = c.canattack;
        PlayerWalk::currentHealth = c.playerHealth;
        e->Attack();
        EXPECT_EQ(State(e) == "monster attack", c.plays);
    }
}

// Only x and y have scale fields and z ends up 0, though the object was made with the default
// scale. The bar shows currentHealth over maxHealth as it is: 60 of 80 fills 0.75, and -40 of 80
// gives -0.5.
TEST_F(EnemyHealth, StartScalesTheObjectAndTheBarShowsTheRawRatio) {
    Enemy* e = MakeEnemy({{"maxHealth", 80}, {"xlocalScale", 2}, {"ylocalScale", 3}, {"healthbar", "Bar"}});
    EXPECT_EQ(e->transform().localScale(), (ef::Vec3{2, 3, 0}));
    auto* bar = e->gameObject().FindChild("Bar")->Get<ef::Image>();
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    PlayerWalk::finalattackDammage = 20;
    e->OnCollisionEnter2D(*hitbox);
    Step();
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
    PlayerWalk::finalattackDammage = 100;  // 40 below 0: the bar is not clamped
    e->OnCollisionEnter2D(*hitbox);
    Step();
    EXPECT_FLOAT_EQ(bar->fillAmount, -0.5f);
}

TEST_F(EnemyHealth, EachHitPathShowsItsNumberOnItsLabelForItsLifetime) {
    // A one-off special hit whose real damage (5 to 15) differs from the player's basic hit.
    ef::GameObject* blast = Tagged("Blast", "specialattack");
    auto* b = blast->AddComponent<playerdammagetoenemy>();
    b->staticdammage = true;
    b->dammagedealt = 5;

    enum Path { Contact, Trigger, Special };
    // Contact and special hits choose the template by attackDammage, trigger hits by
    // finalattackDammage. The bands have gaps and differ by path: 25 shows nothing on contact but
    // "number1" on a special hit. Rows give the two fields different bands where it matters, so a
    // path reading the wrong field fails.
    struct Case {
        Path path;
        int attackDammage, finalattackDammage;
        const char* tag;    // the number template shown; nullptr: none
        const char* label;  // the child that gets the text
        float lifetime;
        bool jittered;      // the text is finalattackDammage + -5..4, not exactly it
    } cases[] = {
        {Contact, 22, 27, "number1", "dammagetext", 3, false},
        {Contact, 27, 60, "number2", "dammagetext", 3, false},
        {Contact, 40, 10, "number3", "dammagetext", 3, false},
        {Contact, 32, 27, nullptr, "", 0, false},
        {Trigger, 40, 25, "number1", "dammagetext", 3, true},
        {Trigger, 22, 33, "number2", "dammagetext2", 4, true},
        {Trigger, 22, 50, "number3", "dammagetext", 5, true},
        {Trigger, 22, 30, nullptr, "", 0, true},
        {Special, 25, 40, "number1", "dammagetext", 3, true},
        {Special, 33, 40, "number2", "dammagetext", 3, true},
        {Special, 50, 40, "number3", "dammagetext", 3, true},
        {Special, 35, 40, nullptr, "", 0, true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("case " + std::to_string(i));
        // The large health keeps the enemy alive through the hit, so no death adds objects or
        // replaces the number.
        Enemy* e = MakeEnemy({{"maxHealth", 10000}}, "N" + std::to_string(i++));
        PlayerWalk::attackDammage = c.attackDammage;
        PlayerWalk::finalattackDammage = c.finalattackDammage;
        if (c.path == Contact) e->OnCollisionEnter2D(*hitbox);
        if (c.path == Trigger) e->OnTriggerEnter2D(*hitbox);
        if (c.path == Special) e->OnTriggerEnter2D(*blast);

        // All three tags are counted, so a second number from another band would be noticed. Each
        // case outlasts its own number, which leaves none for the next to count.
        const int numbers = Count("number1") + Count("number2") + Count("number3");
        if (!c.tag) {
            EXPECT_EQ(numbers, 0);
            continue;
        }
        ASSERT_EQ(numbers, 1);
        ef::GameObject* number = ef::FindWithTag(c.tag);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->transform().position(), (ef::Vec3{14, 5, 0}));
        // The template "dmg2" has two labels, and the one not meant for this path must stay empty.
        for (ef::GameObject* label : number->children()) {
            const std::string text = label->Get<ef::Text>()->text();
            if (label->name() != c.label) {
                EXPECT_EQ(text, "") << label->name();
                continue;
            }
            const int shown = std::stoi(text);
            // A special hit's text also comes from finalattackDammage and not from the health it
            // took: at 40 it shows 35 to 44, while the real damage is 5 to 15.
            if (c.jittered) {
                EXPECT_GE(shown, c.finalattackDammage - 5);
                EXPECT_LE(shown, c.finalattackDammage + 4);
            } else {
                EXPECT_EQ(shown, c.finalattackDammage);
            }
        }
        // A number with a 3 s lifetime must be there at 2.875 s and gone at 3.125 s.
        StepSeconds(c.lifetime - 0.125f);
        EXPECT_EQ(Count(c.tag), 1);
        StepSeconds(0.25f);
        EXPECT_EQ(Count(c.tag), 0);
    }
}

// One roll that picked a single item could never drop both. With two rolls at a half each, both
// drop in a quarter of the deaths and neither in another quarter, so the chance that forty deaths
// miss one of these outcomes is about 1 in 100000.
TEST_F(EnemyHealth, EachDropEntryIsRolledOnItsOwn) {
    const json table = json::array({{{"item", "coin"}, {"dropRate", 0.5}}, {{"item", "gem"}, {"dropRate", 0.5}}});
    PlayerWalk::finalattackDammage = 5;
    int both = 0, none = 0;
    for (int i = 0; i < 40; ++i) {
        Enemy* e = MakeEnemy({{"maxHealth", 5}, {"dropItems", table}}, "D" + std::to_string(i));
        // Drops from earlier enemies stay in the scene, so only the difference belongs to this
        // one.
        const int before = Count("coin") + Count("crystals");
        e->OnCollisionEnter2D(*hitbox);
        const int dropped = Count("coin") + Count("crystals") - before;
        both += dropped == 2;
        none += dropped == 0;
    }
    EXPECT_GT(both, 0);
    EXPECT_GT(none, 0);
}
