/*
 * Builds the hero's scene as JSON, loads it through the game fixture and hands the tests a hero
 * whose start has already run. Physics is a module that the fixture adds to the engine and takes
 * out again. The fields a test passes in end up in the PlayerWalk component of the scene, so its
 * settings are read the way a real scene's are. LoadHero must come before velocity() or anim(),
 * because both go through the hero pointer it sets.
 */
#include "playertest.hpp"

#include "core/sharedstate.hpp"
#include "platform/anim/animcontrollers.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/time.hpp"

namespace {

nlohmann::json HeroScene(const nlohmann::json& fields) {
    nlohmann::json walk = {{"type", "PlayerWalk"},
                           {"dashSpeed", 3},
                           {"healthbar", "Canvas/HealthBar"},
                           {"manabar", "Canvas/ManaBar"},
                           {"breathingbar", "Canvas/BreathingBar"},
                           {"continuebar", "Canvas/ContinueBar"},
                           {"end", "Canvas/End"},
                           {"defeat", "Canvas/End/Defeat"},
                           {"victory", "Canvas/End/Victory"},
                           {"continuee", "Canvas/Continue"},
                           {"jumpsmoke", "jumpsmoke"}};
    // The test's fields go in last, so a field of the same name replaces the default above, as
    // dashSpeed can.
    walk.update(fields);
    auto bar = [](const char* name) {
        return nlohmann::json{{"name", name}, {"components", {{{"type", "Image"}}}}};
    };
    // Panels start inactive, so one that is found active was switched on by the controller.
    auto panel = [](const char* name) { return nlohmann::json{{"name", name}, {"active", false}}; };
    nlohmann::json end = panel("End");
    // Defeat and Victory are children of End, which is why their paths run through it; each has
    // its own active flag.
    end["children"] = {panel("Defeat"), panel("Victory")};
    return {{"objects",
             {{{"name", "Main Camera"},
               {"components", {{{"type", "Animator"}, {"controller", "playgroundcamera"}}}}},
              {{"name", "Sounds"},
               {"components", {{{"type", "AudioSource"}}, {{"type", "soundmanager"}}}}},
              {{"name", "Hero"},
               {"tag", "Player"},
               {"position", {5, 3, 0}},
               {"components",
                {{{"type", "Rigidbody2D"}, {"gravityScale", 0}, {"freezeRotation", true}},
                 {{"type", "BoxCollider2D"}, {"size", {1, 2}}},
                 {{"type", "Animator"}, {"controller", "hero"}},
                 walk}},
               {"children",
                {{{"name", "AutoAttack"},
                  {"tag", "autoattack"},
                  {"active", false},
                  {"components", {{{"type", "BoxCollider2D"}, {"isTrigger", true}}}}}}}},
              {{"name", "Canvas"},
               {"children",
                {bar("HealthBar"), bar("ManaBar"), bar("BreathingBar"), bar("ContinueBar"), end,
                 panel("Continue")}}}}}};
}

}  // namespace

PlayerTest::PlayerTest() {
    stepDt = 0.05f;
    engine.AddModule(&physics);
}

// The physics member is destroyed before the inherited engine, so the engine has to drop its
// pointer to it first.
PlayerTest::~PlayerTest() { engine.RemoveModule(&physics); }

void PlayerTest::LoadHero(const nlohmann::json& fields) {
    LoadScene(HeroScene(fields).dump(), "hero");
    // The hero's start runs in this first frame, and so does one round of refills.
    Step();
    hero = Obj("Hero")->Get<PlayerWalk>();
    // A failed assertion returns from this function only; the calling test goes on with whatever
    // hero holds.
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->anim);
    // Drops what was recorded while loading, so tests can compare the complete list of sounds.
    ClearSounds();
}

ef::GameObject* PlayerTest::Tagged(const std::string& tag) {
    // The tag also serves as the object's name. The world holds the object, so tests don't delete
    // it.
    ef::GameObject* o = engine.world().CreateObject(tag);
    o->SetTag(tag);
    return o;
}

ef::Vec2 PlayerTest::velocity() const { return hero->myBody->velocity(); }
