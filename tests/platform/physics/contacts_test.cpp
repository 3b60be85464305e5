// Contact and trigger hooks after each physics step: who gets them, how often, and what a
// handler may do to the world.
#include <gtest/gtest.h>

#include "platform/physics/collider2d.hpp"
#include "platform/physics/physicsfixture.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace {

using json = nlohmann::json;
using Lines = std::vector<std::string>;

// Runs small 2D scenes and compares the hooks that ContactRecorder scripts wrote down with the
// exact sequence expected. Each test loads a scene, may set a velocity or a reaction, runs physics
// steps and then reads the entries on one or both sides of a pair. The reactions run inside the
// hooks, which is how the tests change or destroy objects while contacts are being reported. Step
// counts matter throughout: a speed of 5 covers 0.1 m per step, so a step lasts 0.02 s.
class ContactsTest : public PhysicsFixture {
  protected:
    /// A trigger zone at the origin and a weightless box "Mover" at (startX, 0).
    void ZoneAndMover(float startX, float speed) {
        // Neither box is solid to the other, because the zone is a trigger, and without gravity
        // the mover keeps its speed and height.
        Scene({{{"name", "Zone"},
                {"tag", "zone"},
                {"components",
                 {{{"type", "BoxCollider2D"}, {"size", {2, 2}}, {"isTrigger", true}},
                  {{"type", "ContactRecorder"}}}}},
               {{"name", "Mover"},
                {"tag", "Player"},
                {"position", {startX, 0}},
                {"components",
                 {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
                  {{"type", "BoxCollider2D"}},
                  {{"type", "ContactRecorder"}}}}}});
        Obj("Mover")->Get<ef::Rigidbody2D>()->SetVelocity({speed, 0});
    }
};

TEST_F(ContactsTest, TriggerEntersOnceStaysEveryStepAndExitsOnce) {
    // The mover's half width of 0.5 and the zone's of 1 overlap while its x is between -1.5 and
    // 1.5. From -3 at 0.1 m per step it enters after about 15 steps and leaves after about 45.
    ZoneAndMover(-3, 5);
    Steps(60);  // six metres: through the zone and out
    for (auto [self, other, tag] :
         {std::tuple{"Zone", "Mover", "Player"}, {"Mover", "Zone", "zone"}}) {
        SCOPED_TRACE(self);
        const auto& e = Rec(self).entries;
        // One enter, one stay and one exit at least; the index e.size() - 2 below relies on it.
        ASSERT_GE(e.size(), 3u);
        EXPECT_EQ(e.front().hook, "TriggerEnter2D");
        EXPECT_EQ(e.back().hook, "TriggerExit2D");
        // A stay in every step from the entering one up to the one before the exit.
        for (std::size_t i = 1; i + 1 < e.size(); ++i) {
            EXPECT_EQ(e[i].hook, "TriggerStay2D") << i;
            // The first stay, at index 1, carries the same frame as the enter, and each later one
            // is a frame further on.
            EXPECT_EQ(e[i].frame, e.front().frame + long(i) - 1) << i;
        }
        // The exit comes in the step right after the last stay, and that step has no stay of its
        // own.
        EXPECT_EQ(e.back().frame, e[e.size() - 2].frame + 1);
        for (const auto& x : e) EXPECT_EQ(x.other + "/" + x.tag, std::string(other) + "/" + tag);
        // Three metres of overlap at a tenth of a metre per step.
        EXPECT_NEAR(Rec(self).count("TriggerStay2D"), 30, 2);
    }
    EXPECT_EQ(Rec("Zone").count("CollisionEnter2D"), 0);
}

TEST_F(ContactsTest, CollisionEntersAndExitsOnceOnBothSides) {
    Scene({{{"name", "Wall"},
            {"position", {3, 0}},
            {"components",
             {{{"type", "BoxCollider2D"}, {"size", {1, 4}}}, {{"type", "ContactRecorder"}}}}},
           {{"name", "Ball"},
            {"components",
             {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
              {{"type", "CircleCollider2D"}},
              {{"type", "ContactRecorder"}}}}}});
    auto* rb = Obj("Ball")->Get<ef::Rigidbody2D>();
    rb->SetVelocity({5, 0});
    // Changing a body from a handler is allowed: it bounces the ball back.
    Rec("Ball").react = [rb](const std::string& hook, ef::GameObject&) {
        if (hook == "CollisionEnter2D") rb->SetVelocity({-5, 0});
    };
    // The wall's near face is at 2.5, so the ball touches it within 25 steps. The 75 or more left
    // are enough to carry it back past x 0.
    Steps(100);
    // The whole list is compared, so a repeated enter or exit during the one touch would fail.
    // ContactRecorder has no hook for a lasting collision, so none appears here.
    EXPECT_EQ(Rec("Ball").lines(), (Lines{"CollisionEnter2D Wall", "CollisionExit2D Wall"}));
    EXPECT_EQ(Rec("Wall").lines(), (Lines{"CollisionEnter2D Ball", "CollisionExit2D Ball"}));
    EXPECT_LT(Obj("Ball")->transform().position().x, 0);
}

TEST_F(ContactsTest, DestroyingTheOtherObjectInAHandlerEndsItsHooks) {
    // A pickup that the player removes as it touches it, solid or as a trigger, removed at the
    // end of the frame or at once, and with or without a body of its own.
    struct Case {
        const char* what;
        bool trigger;
        bool now;
        bool body;
        const char* on;  ///< the hook whose handler removes it
    };
    for (Case c : {Case{"solid", false, false, false, "CollisionEnter2D"},
                   Case{"trigger", true, false, false, "TriggerEnter2D"},
                   Case{"solid now", false, true, false, "CollisionEnter2D"},
                   Case{"trigger now", true, true, true, "TriggerEnter2D"},
                   Case{"solid body now", false, true, true, "CollisionEnter2D"},
                   Case{"trigger now while staying", true, true, false, "TriggerStay2D"}}) {
        SCOPED_TRACE(c.what);
        // The collider sits on the child Shape while the handler removes the parent Coin, so the
        // removal has to reach a collider further down the hierarchy.
        json pickup = {{"name", "Coin"},
                       {"position", {0, 1}},
                       {"components", {{{"type", "ContactRecorder"}}}},
                       {"children",
                        {{{"name", "Shape"},
                          {"tag", "coin"},
                          {"components",
                           {{{"type", "BoxCollider2D"}, {"isTrigger", c.trigger}},
                            {{"type", "ContactRecorder"}}}}}}}};
        // With a body on Coin, the child's collider belongs to that body, yet the hero must still
        // be told of Shape, the object that holds the collider.
        if (c.body) pickup["components"].push_back({{"type", "Rigidbody2D"}, {"gravityScale", 0}});
        Scene({pickup,
               {{"name", "Hero"},
                {"position", {0, 4}},
                {"components",
                 {{{"type", "Rigidbody2D"}},
                  {{"type", "BoxCollider2D"}},
                  {{"type", "ContactRecorder"}}}}}});
        // The counter lives in the stored handler, and each case installs a new one, so it starts
        // from 0 every time.
        Rec("Hero").react = [c, stays = 0](const std::string& hook, ef::GameObject& other) mutable {
            if (hook != c.on || !other.CompareTag("coin")) return;
            // The first two stays pass and the third removes the coin. Since the entry is written
            // before the handler runs, exactly three stays end up in the list.
            if (hook == "TriggerStay2D" && ++stays < 3) return;
            c.now ? ef::DestroyNow(other.parent()) : ef::Destroy(other.parent());
        };
        Steps(80);
        EXPECT_EQ(Obj("Coin"), nullptr);
        const Lines hero = Rec("Hero").lines();
        ASSERT_FALSE(hero.empty());
        // The list ends with the hook that removed the coin: no exit follows. In the trigger cases
        // removed on entering, the stay that would normally come in the same step is missing too,
        // even when the object lasts until the end of the frame.
        Lines expected{c.trigger ? "TriggerEnter2D Shape" : "CollisionEnter2D Shape"};
        if (c.on == std::string("TriggerStay2D"))
            expected.insert(expected.end(), 3, "TriggerStay2D Shape");
        EXPECT_EQ(hero, expected);
        if (c.trigger) {
            // A trigger never holds the hero up, so it drops from y 4 to below 0 within the 80
            // steps, which are 1.6 s.
            EXPECT_LT(Obj("Hero")->transform().position().y, 0);  // fell on through
        }
    }
}

TEST_F(ContactsTest, ObjectDestroyingItselfWhileTouchedByTwo) {
    // A covers x -1 to 0 and B covers 0 to 1, so both overlap the bomb, which spans -0.5 to 0.5,
    // from the first step.
    Scene({{{"name", "Bomb"},
            {"components",
             {{{"type", "BoxCollider2D"}, {"size", {1, 1}}, {"isTrigger", true}},
              {{"type", "ContactRecorder"}}}}},
           {{"name", "A"},
            {"position", {-0.5, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
              {{"type", "BoxCollider2D"}},
              {{"type", "ContactRecorder"}}}}},
           {{"name", "B"},
            {"position", {0.5, 0}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"gravityScale", 0}},
              {{"type", "BoxCollider2D"}},
              {{"type", "ContactRecorder"}}}}}});
    ef::GameObject* bomb = Obj("Bomb");
    // The bomb goes at its first hook, while the second pair may still be waiting to be reported.
    Rec("Bomb").react = [bomb](const std::string&, ef::GameObject&) { ef::DestroyNow(bomb); };
    Steps(5);
    EXPECT_EQ(Obj("Bomb"), nullptr);
    // At most the first pair was told; after that the bomb was gone.
    EXPECT_LE(Rec("A").count("TriggerEnter2D") + Rec("B").count("TriggerEnter2D"), 1);
    // The bomb disappears during the enter hooks, so even the stays of that same step must not be
    // sent.
    EXPECT_EQ(Rec("A").count("TriggerStay2D") + Rec("B").count("TriggerStay2D"), 0);
}

TEST_F(ContactsTest, DeactivatedObjectGetsNoHooksAndEntersAnewWhenBack) {
    // The two overlap from the start and nothing moves, so only switching an object off or on can
    // change the contact.
    ZoneAndMover(0, 0);
    Steps(5);
    EXPECT_EQ(Rec("Zone").count("TriggerEnter2D"), 1);
    // Five steps give five stays, because the entering step already counts as one.
    EXPECT_EQ(Rec("Zone").count("TriggerStay2D"), 5);
    // These references stay usable through the loop, since switching an object off does not
    // destroy its scripts.
    ContactRecorder& zone = Rec("Zone");
    ContactRecorder& mover = Rec("Mover");
    for (ContactRecorder* off : {&mover, &zone}) {
        SCOPED_TRACE(off->gameObject().name());
        zone.entries.clear();
        mover.entries.clear();
        off->gameObject().SetActive(false);
        Steps(5);
        // Neither side gets an exit when one of them is switched off: the contact ends silently
        // for both.
        EXPECT_TRUE(zone.entries.empty());
        EXPECT_TRUE(mover.entries.empty());
        off->gameObject().SetActive(true);
        Steps(3);
        // Coming back counts as a new contact: one enter, then a stay for each of the three steps.
        EXPECT_EQ(zone.lines(), (Lines{"TriggerEnter2D Mover", "TriggerStay2D Mover",
                                       "TriggerStay2D Mover", "TriggerStay2D Mover"}));
        EXPECT_EQ(mover.count("TriggerEnter2D", "Zone"), 1);
    }
}

TEST_F(ContactsTest, DisabledScriptStillHearsContactsButNotSteps) {
    ZoneAndMover(0, 0);
    Rec("Zone").SetEnabled(false);
    Steps(2);
    // Two steps give one enter and two stays, the same as an enabled script would get.
    EXPECT_EQ(Rec("Zone").lines(),
              (Lines{"TriggerEnter2D Mover", "TriggerStay2D Mover", "TriggerStay2D Mover"}));
}

TEST_F(ContactsTest, SwitchingASolidColliderToTriggerWhileRunning) {
    Scene({Ground(),
           {{"name", "Crate"},
            {"position", {0, 1}},
            {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}}});
    Steps(20);
    // The crate, half a metre from centre to base, rests with its centre at 1. This shows that the
    // ground was solid before the switch.
    EXPECT_NEAR(Obj("Crate")->transform().position().y, 1, 0.03f);
    Obj("Ground")->Get<ef::Collider2D>()->SetTrigger(true);
    Steps(40);
    EXPECT_LT(Obj("Crate")->transform().position().y, 0);  // falls through
    // Only some stays are required, because their number depends on how long the crate takes to
    // fall clear.
    EXPECT_GT(Rec("Ground").count("TriggerStay2D", "Crate"), 0);
}

TEST_F(ContactsTest, TriggerAppearingOverASleepingBodyIsEnteredAndStaysWhileItSleeps) {
    Scene({Ground(),
           {{"name", "Enemy"},
            {"position", {0, 1}},
            {"components", {{{"type", "Rigidbody2D"}}, {{"type", "BoxCollider2D"}}}}}});
    // These 100 steps are 2 s, well beyond the half second of rest Box2D wants before a body
    // sleeps.
    Steps(100);  // long at rest: Box2D has put it to sleep
    // The blast is centred on the upper right corner of the enemy's box and has no body of its
    // own, so neither side is moving when the contact has to be found.
    ef::GameObject* blast = SpawnObject(
        {{"name", "Blast"},
         {"tag", "specialattack"},
         {"components",
          {{{"type", "CircleCollider2D"}, {"isTrigger", true}}, {{"type", "ContactRecorder"}}}}},
        {0.5f, 1.5f, 0});
    Steps(30);
    ContactRecorder& rec = *blast->Get<ContactRecorder>();
    EXPECT_EQ(rec.count("TriggerEnter2D", "Enemy"), 1);
    // One stay for each of the 30 steps: the hook must not depend on the body being awake.
    EXPECT_EQ(rec.count("TriggerStay2D", "Enemy"), 30);
    EXPECT_EQ(rec.count("TriggerStay2D", "Ground"), 0);  // two static colliders never meet
    // The transform is set directly, so the blast leaves in a jump and the exit has to be noticed
    // without any motion of the sleeping enemy.
    blast->transform().SetPosition({10, 10, 0});
    Steps(2);
    EXPECT_EQ(rec.count("TriggerExit2D", "Enemy"), 1);
}

// The enemy's box ends at x 0.3 and the hero's begins at 0.5, so the bodies do not touch. The
// zone, centred at -0.2 + 0.9 = 0.7 with half width 0.6, spans 0.1 to 1.3 and reaches the hero.
TEST_F(ContactsTest, HitZoneSwitchedOnOverThePlayerEntersIt) {
    // An enemy's melee zone: a trigger child of its body, switched on by its attack.
    Scene({Ground(),
           {{"name", "Hero"},
            {"tag", "Player"},
            {"position", {1, 1}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
              {{"type", "BoxCollider2D"}},
              {{"type", "ContactRecorder"}}}}},
           {{"name", "Enemy"},
            {"position", {-0.2, 1}},
            {"components",
             {{{"type", "Rigidbody2D"}, {"freezeRotation", true}},
              {{"type", "BoxCollider2D"}},
              {{"type", "ContactRecorder"}}}},
            {"children",
             {{{"name", "Hitzone"},
               {"active", false},
               {"position", {0.9, 0}},
               {"components",
                {{{"type", "BoxCollider2D"}, {"size", {1.2, 1}}, {"isTrigger", true}},
                 {{"type", "ContactRecorder"}}}}}}}}});
    Steps(60);  // both asleep on the ground
    // The zone is still switched off here, and ef::Find sees only active objects, so it is looked
    // up through its parent.
    ef::GameObject* zone = Obj("Enemy")->FindChild("Hitzone");
    for (int strike = 1; strike <= 2; ++strike) {
        SCOPED_TRACE(strike);
        zone->SetActive(true);
        Steps(3);
        // Switching the zone off ends the contact, so that the next strike enters anew.
        zone->SetActive(false);
        Steps(3);
        // The recorders are not cleared between strikes, so the total must equal the strike
        // number: 1, then 2.
        EXPECT_EQ(zone->Get<ContactRecorder>()->count("TriggerEnter2D", "Hero"), strike);
        EXPECT_EQ(Rec("Hero").count("TriggerEnter2D", "Hitzone"), strike);
        EXPECT_EQ(Rec("Enemy").count("TriggerEnter2D", "Hero"),
                  strike);  // the body's object hears it too
    }
}

TEST_F(ContactsTest, SceneUnloadWithLiveContacts) {
    ZoneAndMover(0, 0);
    Steps(3);
    // Loading the next scene removes both objects while their contact is still active.
    Scene({Ground()});
    Steps(3);
    // Nothing touches the new ground, so an entry here could only be left over from the old pair.
    EXPECT_TRUE(Rec("Ground").entries.empty());
}

}  // namespace
