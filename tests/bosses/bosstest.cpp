/*
 * Builds what the boss tests share: physics, a tagged player as the target, and a boss definition
 * made of an animator and one attack pattern. The constructor defines the controller first,
 * because each boss definition refers to it by name.
 */
#include "bosstest.hpp"

#include "platform/anim/animcontrollers.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"

namespace {

nlohmann::json BossController() {
    nlohmann::json states = {{"idle", {{"length", 1.0}, {"loop", true}}}};
    // Every attack lasts 0.5 s, two steps of the fixture's 0.25 s, and then returns to idle.
    for (const char* s : {"attack1", "attack2", "attack3", "attack4", "attack5", "attack6",
                          "boss2attack1", "boss2attack2"})
        states[s] = {{"length", 0.5}, {"next", "idle"}};
    return {{"flags", {"spwnfish", "horob"}},
            {"entry", "idle"},
            {"states", states},
            {"transitions", nlohmann::json::array()}};
}

}  // namespace

BossTest::BossTest() {
    stepDt = 0.25f;  // exact in binary, so cooldown frames can be counted
    engine.AddModule(&physics);
    ef::AnimControllers::Define("boss", BossController());
    player = Tagged("Hero", "Player");
}

BossTest::~BossTest() { engine.RemoveModule(&physics); }

nlohmann::json BossTest::BossDefinition(const std::string& type, const nlohmann::json& fields,
                                        const nlohmann::json& children) {
    nlohmann::json pattern = fields;
    // Set after the copy, so it replaces a type already present in fields.
    pattern["type"] = type;
    return {{"name", "Boss"},
            {"tag", "Monster"},
            {"components", {{{"type", "Animator"}, {"controller", "boss"}}, pattern}},
            {"children", children}};
}

int BossTest::CountTagged(const std::string& tag) const {
    int n = 0;
    // Objects already marked for destruction can still be found by tag, so they are left out of
    // the count.
    for (ef::GameObject* o : ef::FindAllWithTag(tag))
        if (!o->pendingDestroy()) ++n;
    return n;
}
