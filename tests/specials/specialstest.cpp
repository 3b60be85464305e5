/*
 * Builds a hero with one special-attack controller out of JSON and reads back what the game did to
 * it. The constructor defines the animation controller and the effect template after the base
 * fixtures have cleared the earlier ones, so that the scene can refer to them by name. The readers
 * look up objects of that scene, so LoadHero has to run before them.
 */
#include "specialstest.hpp"

#include "core/facingflags.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/animcontrollers.hpp"
#include "platform/math.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"
#include "player/playerwalk.hpp"
#include "presentation/camerafollow.hpp"

SpecialsTest::SpecialsTest() {
    nlohmann::json states = nlohmann::json::object();
    states["idle"] = {{"length", 1.0}, {"loop", true}};
    // Ten seconds is 600 frames at the default step, so a special's state outlasts a shorter run
    // of frames.
    for (const char* s : {"waterspecial1", "waterspecial2", "waterspecial3", "waterspecial4",
                          "kaelnorwaterattack4", "firespecial1", "firespecial2", "firespecial3",
                          "firespecial4", "special1", "special2", "special3", "special4"})
        states[s] = {{"length", 10.0}};
    ef::AnimControllers::Define("specialshero", {{"entry", "idle"}, {"states", states}});
    ef::Templates::Define("testeffect", {{"name", "Effect"}, {"tag", "effect"}});
}

void SpecialsTest::LoadHero(const std::string& type, const nlohmann::json& fields) {
    nlohmann::json controller = {{"type", type}};
    // The fields are merged over the type, so a field called "type" would replace it.
    controller.update(fields);
    nlohmann::json canvas = nlohmann::json::array();
    for (const char* b : kCanvasButtons)
        canvas.push_back({{"name", b}, {"components", {{{"type", "Button"}}}}});
    for (const char* i : kCanvasImages)
        canvas.push_back({{"name", i}, {"components", {{{"type", "Image"}}}}});
    nlohmann::json attacks = nlohmann::json::array();
    for (const char* a : kAttackObjects) attacks.push_back({{"name", a}, {"active", false}});
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Main Camera"},
           {"position", {0, 0, -10}},
           {"components", {{{"type", "camerafollow"}, {"smoothing", 1}, {"minposition", {-100, -100}},
                            {"maxposition", {100, 100}}}}}},
          {{"name", "Sounds"}, {"components", {{{"type", "AudioSource"}}, {{"type", "soundmanager"}}}}},
          {{"name", "Hero"},
           {"tag", "Player"},
           {"position", {5, 3, 0}},
           {"components", {{{"type", "Animator"}, {"controller", "specialshero"}}, controller}},
           {"children", attacks}},
          {{"name", "Canvas"}, {"children", canvas}}}}};
    LoadScene(scene.dump(), "specials");
    // Mana is a static and not part of the scene document, so it is set by hand, before the first
    // frame runs.
    PlayerWalk::currentMana = 100;
    Step();
    ClearSounds();
}

std::string SpecialsTest::State() { return Obj("Hero")->Get<ef::Animator>()->currentState(); }

void SpecialsTest::Face(bool right) {
    // The flags and the transform record the facing separately; setting just one would leave them
    // disagreeing. Left is half a turn about the y axis.
    FacingFlags::Set(right);
    Obj("Hero")->transform().SetEulerAngles({0, right ? 0 : ef::kPi, 0});
}

int SpecialsTest::Effects() { return static_cast<int>(ef::FindAllWithTag("effect").size()); }

bool SpecialsTest::CameraFollows() { return Obj("Main Camera")->Get<camerafollow>()->enabled(); }
