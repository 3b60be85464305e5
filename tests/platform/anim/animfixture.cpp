/*
 * Sets up the scene that the animation tests run on: a test hands in controller JSON or a
 * controller name and gets back the Animator of a newly loaded Hero. Controllers and the probe's
 * marks are static, so they are cleared before each test.
 */
#include "animfixture.hpp"

#include "platform/anim/animcontrollers.hpp"
#include "platform/scriptfactory.hpp"

AnimFixture::AnimFixture() {
    // The script factory outlives a single fixture, so only the first one in a process registers
    // the probe.
    if (!ef::ScriptFactory::Has("AnimProbe")) ef::ScriptFactory::Register<AnimProbe>("AnimProbe");
    ef::AnimControllers::Clear();
    AnimProbe::marks.clear();
}

AnimFixture::~AnimFixture() { ef::AnimControllers::Clear(); }

ef::Animator* AnimFixture::MakeHero(const std::string& controllerJson) {
    ef::AnimControllers::Define("test", nlohmann::json::parse(controllerJson));
    return LoadHero("test");
}

ef::Animator* AnimFixture::LoadHero(const std::string& controller) {
    const std::string scene = R"({ "objects": [ { "name": "Hero",
        "components": [ { "type": "Animator", "controller": ")" + controller + R"(" },
                        { "type": "AnimProbe" } ],
        "children": [ { "name": "Hitbox", "active": false },
                      { "name": "Arm", "children": [ { "name": "Hand", "active": false } ] } ] } ] })";
    LoadScene(scene);
    hero = Obj("Hero");
    return hero ? hero->Get<ef::Animator>() : nullptr;
}

std::string AnimFixture::Mark(float time, const std::string& text) {
    return nlohmann::json{{"time", time}, {"script", "AnimProbe"}, {"action", "Mark"}, {"arg", text}}.dump();
}
