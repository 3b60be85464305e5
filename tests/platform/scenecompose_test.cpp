// Templates placed in scenes: overrides that reach descendants, references into the scene that
// places them, templates inside templates, and the errors each of these names.
#include <gmock/gmock.h>

#include "platform/sceneloader.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/templates.hpp"
#include "probe.hpp"
#include "support/enginefixture.hpp"

namespace {

// Builds scenes out of templates and checks where overrides land, from which root each kind of
// path is resolved, and what the log names on failure. Binder and Probe carry the fields being
// set. The fixture defines the templates panel, hero and hud, and hud places panel, so one scene
// can pass through two levels. A test defines any further templates, loads a scene, and reads the
// result through Obj by path. Paths with a leading slash start at the scene and can name objects
// created later, so they are settled once the whole scene is there.
struct Binder : ef::Script {
    ef::ObjectRef target;
    ef::Ref<Probe> probe;
    float speed = 1;
    ef::Vec2 size{1, 1};
    std::vector<ef::ObjectRef> marks;
    void Describe(ef::Describer& d) override {
        d.field("target", target);
        d.field("marks", marks);
        d.field("probe", probe);
        d.field("speed", speed);
        d.field("size", size);
    }
};
// The initializer registers the type before any test runs, so that "type": "Binder" in the JSON
// can be resolved. The variable itself exists only to make that call happen.
const bool binderRegistered = ef::ScriptFactory::Register<Binder>("Binder");

class SceneComposition : public EngineFixture {
  protected:
    // Paths in a template come in two kinds. "/Hero" starts at the roots of the scene, while ".",
    // "./End" and "End/Replay" start at the template's own root, even when the component that
    // holds them sits further down, as the Binder on Replay does. The journal is static, so lines
    // from earlier tests are cleared first.
    SceneComposition() {
        Journal::lines().clear();
        // A panel whose button reaches the scene's hero; its own root by ".".
        define(
            "panel",
            R"({"name": "Panel", "components": [{"type": "Binder", "target": "/Hero", "marks": ["/Hero"]}],
            "children": [
              {"name": "Title", "components": [{"type": "Probe", "label": "title"}]},
              {"name": "End", "active": false, "children": [
                {"name": "Replay", "components": [{"type": "Probe", "label": "replay"},
                                                  {"type": "Binder", "target": ".", "probe": "/Hero", "marks": ["./End", "End/Replay"]}]}]}]})");
        // A hero whose bar lives in the HUD the scene places after it.
        define("hero", R"({"name": "Hero", "tag": "Player", "components": [
            {"type": "Probe", "label": "hero"}, {"type": "Binder", "probe": "/Canvas/Panel/Title"}]})");
        // A HUD that places the panel and points into it.
        define("hud",
               R"({"name": "Canvas", "components": [{"type": "Binder", "probe": "Panel/Title"}],
            "children": [{"template": "panel", "set": {"End/Replay": {"Probe": {"label": "again"}}}}]})");
    }
    // The parser throws on malformed JSON, so a slip in a definition fails the test right away.
    // The loader names a template defined here as templates/<name>.json in its errors.
    static void define(const std::string& name, const char* json) {
        ef::Templates::Define(name, nlohmann::json::parse(json));
    }
};

TEST_F(SceneComposition, AnInstanceOverridesFieldsAndPlacementOfItsDescendants) {
    // Keys in "set" have two forms. "Binder" names a component on the instance's root, while
    // "./Title" and "End/Replay" are paths to descendants, whose values can set placement as well
    // as component fields. Overrides are in place before Awake runs: the journal below already
    // says "level 2.Awake", not "title.Awake".
    LoadScene(R"({"objects": [
        {"name": "Hero", "components": [{"type": "Probe", "label": "hero"}]},
        {"template": "panel", "name": "Hud", "set": {
            "Binder": {"speed": 3},
            "./Title": {"name": "Heading", "position": [0, 5], "Probe": {"label": "level 2"}},
            "./End": {"active": true},
            "End/Replay": {"Binder": {"speed": 7, "size": [2, 3]}}}}]})");
    auto* hud = Obj("Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->Get<Binder>()->speed, 3);
    // The override renamed the child, so the template's path to it no longer finds anything.
    EXPECT_EQ(Obj("Hud/Title"), nullptr);
    ASSERT_NE(Obj("Hud/Heading"), nullptr);
    EXPECT_EQ(Obj("Hud/Heading")->Get<Probe>()->label, "level 2");
    // The position was given as two numbers, and z stays 0.
    EXPECT_EQ(Obj("Hud/Heading")->transform().localPosition(), ef::Vec3(0, 5, 0));
    EXPECT_TRUE(Obj("Hud/End")->activeSelf());
    auto* replay = Obj("Hud/End/Replay")->Get<Binder>();
    // The 7 set for End/Replay, not the 3 set for the root's Binder: each override reaches only
    // the object its key names.
    EXPECT_EQ(replay->speed, 7);
    EXPECT_EQ(replay->size.y, 3);
    // "." is the template's root whatever the instance calls it; fields not set stay.
    EXPECT_EQ(replay->target.get(), hud);
    EXPECT_THAT(replay->marks, ::testing::ElementsAre(Obj("Hud/End"), Obj("Hud/End/Replay")));
    EXPECT_EQ(Obj("Hud/End/Replay")->Get<Probe>()->label, "replay");
    // Objects and scripts come in the template's order, as if written out in the scene.
    EXPECT_THAT(Journal::lines(),
                ::testing::ElementsAre("hero.Awake", "hero.OnEnable", "level 2.Awake",
                                       "level 2.OnEnable", "replay.Awake", "replay.OnEnable"));
}

TEST_F(SceneComposition, TemplateReferencesReachTheSceneThatPlacesThem) {
    // The hero points into the HUD that comes after it; the HUD's panel points back at the hero;
    // a scene override resolves from the scene.
    LoadScene(R"({"objects": [
        {"template": "hero"},
        {"template": "hud", "set": {"Panel/End/Replay": {"Binder": {"target": "Hero"}}}},
        {"name": "Spawner", "components": [{"type": "Binder", "target": "/Canvas/Panel"}]}]})");
    auto* hero = Obj("Hero");
    ASSERT_NE(hero, nullptr);
    // Hero is listed before the HUD, so its path named an object that did not exist yet when the
    // hero was read.
    EXPECT_EQ(hero->Get<Binder>()->probe->label, "title");
    EXPECT_EQ(Obj("Canvas/Panel")->Get<Binder>()->target.get(), hero);
    // "/Hero" starts at the scene even from here, two templates deep.
    EXPECT_EQ(Obj("Canvas/Panel/End/Replay")->Get<Binder>()->probe->label, "hero");
    // The template had "." in this field. The override's "Hero" has no slash, yet it is looked up
    // from the scene, because that is where the override is written.
    EXPECT_EQ(Obj("Canvas/Panel/End/Replay")->Get<Binder>()->target.get(), hero);
    EXPECT_EQ(Obj("Canvas/Panel/End/Replay")->Get<Probe>()->label, "again");  // the HUD's own set
    // Resolved from Canvas, the HUD's own root, into the panel it places.
    EXPECT_EQ(Obj("Canvas")->Get<Binder>()->probe.object(), Obj("Canvas/Panel/Title"));
    EXPECT_EQ(Obj("Spawner")->Get<Binder>()->target.get(), Obj("Canvas/Panel"));

    // Spawned into the running game, a scene path is looked up among the live objects.
    std::string error;
    ef::GameObject* panel = ef::Spawn(ef::Templates::Get("panel", error), {});
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Get<Binder>()->target.get(), hero);
    // Removed at once rather than at the end of the frame, so the next spawn finds no "/Hero"
    // among the live objects.
    ef::DestroyNow(hero);
    // An unresolved reference makes the whole spawn return null instead of a panel with an empty
    // target.
    EXPECT_EQ(ef::Spawn(ef::Templates::Get("panel", error), {}), nullptr);
    EXPECT_TRUE(log.contains(
        "templates/panel.json: object \"Panel\": Binder.target: dangling reference \"/Hero\"",
        ef::LogLevel::Error));
}

TEST_F(SceneComposition, AnOverrideReplacesTheScenePathsTheTemplateGaveTheField) {
    // The template's "/Hero" waits for the whole scene; the override, read before that, wins.
    define(
        "outer",
        R"({"name": "Outer", "children": [{"template": "panel", "set": {"Binder": {"marks": ["/Spawner"]}}}]})");
    LoadScene(R"({"objects": [
        {"name": "Hero", "components": [{"type": "Probe"}]}, {"name": "Spawner"},
        {"template": "panel", "set": {"Binder": {"target": null, "marks": ["Spawner", "Hero"]}}},
        {"template": "outer"}]})");
    auto* panel = Obj("Panel")->Get<Binder>();
    // Null is a value of its own here: it clears the field, and the "/Hero" waiting from the
    // template must not fill it in afterwards.
    EXPECT_FALSE(panel->target);
    // The override replaces the list as a whole: two entries, with the template's single one
    // neither kept nor added.
    EXPECT_THAT(panel->marks, ::testing::ElementsAre(Obj("Spawner"), Obj("Hero")));
    auto* inner = Obj("Outer/Panel")->Get<Binder>();
    // The outer template overrides only `marks`, so `target` keeps the panel's own "/Hero".
    EXPECT_EQ(inner->target.get(), Obj("Hero"));
    // This override is itself a scene path written in a template, so both it and the value it
    // replaces wait for the whole scene, and the outer one wins.
    EXPECT_THAT(inner->marks, ::testing::ElementsAre(Obj("Spawner")));
}

TEST_F(SceneComposition, TemplatesNestAndAreCheckedAloneWithoutTheirScenePaths) {
    define(
        "box",
        R"({"name": "Box", "children": [{"template": "hud", "set": {"Binder": {"speed": 2}}}]})");
    LoadScene(
        R"({"objects": [{"name": "Hero", "components": [{"type": "Probe"}]}, {"template": "box", "set": {"Canvas/Panel/Title": {"active": false}}}]})");
    ASSERT_NE(Obj("Box/Canvas/Panel/End/Replay"), nullptr);
    // Box's set names "Binder" and so applies to the root of the HUD it places, not to the panel
    // inside it.
    EXPECT_EQ(Obj("Box/Canvas")->Get<Binder>()->speed, 2);
    // Set by the scene on an object three templates down: box places hud, which places panel.
    EXPECT_FALSE(Obj("Box/Canvas/Panel/Title")->activeSelf());
    EXPECT_EQ(Obj("Box/Canvas/Panel")->Get<Binder>()->target.get(), Obj("Hero"));

    // Built alone, only the template's own errors count: "/Hero" is for the scene to supply.
    std::string error;
    // Returns the list of error messages, so an empty list means the template can be built.
    EXPECT_THAT(ef::SceneLoader::CheckTemplate(engine.world(), ef::Templates::Get("box", error)),
                ::testing::IsEmpty());
    define(
        "broken",
        R"({"name": "B", "components": [{"type": "Binder", "target": "Nowhere", "probe": "/Hero"}]})");
    // Only "Nowhere" is listed. It has no leading slash, so it must be found inside the template,
    // while "/Hero" is left for a scene to settle.
    EXPECT_THAT(
        ef::SceneLoader::CheckTemplate(engine.world(), ef::Templates::Get("broken", error)),
        ::testing::ElementsAre(
            "templates/broken.json: object \"B\": Binder.target: dangling reference \"Nowhere\""));
    // The check builds the template in the running world and must leave nothing of it behind.
    EXPECT_EQ(Obj("B"), nullptr);
}

TEST_F(SceneComposition, ErrorsNameFileInstancePathAndField) {
    define("self", R"({"name": "Self", "children": [{"template": "self"}]})");
    // Ping names pong before pong is defined, which works because a template's children are looked
    // up when it is built, not when it is defined.
    define("ping", R"({"name": "Ping", "children": [{"template": "pong"}]})");
    define("pong", R"({"name": "Pong", "children": [{"template": "ping"}]})");
    for (int i = 0; i < 20; ++i)  // a chain of twenty templates, each placing the next
        define("deep" + std::to_string(i),
               (R"({"name": "D", "children": [{"template": "deep)" + std::to_string(i + 1) + "\"}]}").c_str());
    // Ends the chain, so that the deep0 case fails for its depth alone and not for a missing
    // template or a cycle.
    define("deep20", R"({"name": "D"})");
    struct Case {
        // Just the array of objects; the loop wraps it into a full scene document.
        const char* json;
        // Looked for as part of a logged line, so a case may leave out the file name or stop
        // early, as the one for deep0 does in the middle of its list.
        const char* message;
    };
    // Errors write set.Name for a component of the root and set[path] for a descendant. A key
    // without a slash is taken as a component, so plain "End" fails with a hint to write "./End".
    // For nested templates the message lists the chain, as in "hud > panel". The largest float is
    // about 3.4e38, so 3.5e38 is a valid JSON number that no float field can hold, and it is
    // refused wherever it stands: placement, component field or override.
    const Case cases[] = {
        {R"([{"template": "panel", "name": "Hud", "set": {"End/Nope": {}}}])",
         "object \"Hud\": set[End/Nope]: no such descendant"},
        {R"([{"template": "panel", "name": "Hud", "set": {"End/Replay": {"Image": {}}}}])",
         "object \"Hud\": set[End/Replay].Image: the object has no such component"},
        {R"([{"template": "panel", "name": "Hud", "set": {"End/Replay": {"Probe": {"lable": "x"}}}}])",
         "object \"Hud\": set[End/Replay].Probe.lable: unknown field"},
        {R"([{"template": "panel", "name": "Hud", "set": {"./End": {"active": 1}}}])",
         "object \"Hud\": set[./End].active: expected true or false"},
        {R"([{"template": "panel", "name": "Hud", "set": {"End": {"active": true}}}])",
         "object \"Hud\": set.End: the template has no such component (for the child, write "
         "\"./End\")"},
        {R"([{"template": "panel", "name": "Hud", "set": {"Probe": {}}}])",
         "object \"Hud\": set.Probe: the template has no such component"},
        {R"([{"template": "panel", "name": "Hud"}])",
         "scenes/broken.json: object \"Hud\" (template panel): Binder.target: dangling reference "
         "\"/Hero\""},
        {R"([{"name": "Hero"}, {"name": "Ui", "children": [{"template": "hud"}]}])",
         "scenes/broken.json: object \"Ui/Canvas/Panel/End/Replay\" (template hud > panel): "
         "Binder.probe: object "
         "has no component of the expected type"},
        {R"([{"name": "Hero"}, {"template": "panel", "set": {"Binder": {"target": "Ghost"}}}])",
         "scenes/broken.json: object \"Panel\": set.Binder.target: dangling reference \"Ghost\""},
        {R"([{"template": "self"}])", "template \"self\" includes itself (self > self)"},
        {R"([{"template": "ping"}])",
         "object \"Ping/Pong/Ping\" (template ping > pong): template: template \"ping\" "
         "includes itself (ping > pong > ping)"},
        {R"([{"template": "deep0"}])", "templates nested too deep (deep0 > deep1 > deep2"},
        // Numbers past the float range would reach physics and layout as infinity.
        {R"([{"name": "X", "position": [0, 1e39, 0]}])",
         "object \"X\": position: number out of the float range"},
        {R"([{"name": "X", "scale": [-1e39, 1]}])",
         "object \"X\": scale: number out of the float range"},
        {R"([{"name": "X", "rotation": [0, 0, 1e300]}])",
         "object \"X\": rotation: number out of the float range"},
        {R"([{"name": "X", "components": [{"type": "Binder", "speed": 3.5e38}]}])",
         "object \"X\": Binder.speed: number out of the float range"},
        {R"([{"name": "X", "components": [{"type": "Binder", "size": [1, 1e40]}]}])",
         "object \"X\": Binder.size: number out of the float range"},
        {R"([{"name": "Hero"}, {"template": "panel", "set": {"End/Replay": {"Binder": {"speed": -1e39}}}}])",
         "object \"Panel\": set[End/Replay].Binder.speed: number out of the float range"},
        {R"([{"name": "Hero"}, {"template": "panel", "set": {"End/Replay": {"position": [1e39, 0]}}}])",
         "object \"Panel\": set[End/Replay].position: number out of the float range"},
    };
    // A good scene to fall back on: each failed load below must leave it running.
    LoadScene(R"({"objects": [{"name": "Before"}]})", "first");
    for (const Case& c : cases) {
        log.clear();
        std::string scene = std::string(R"({"objects": )") + c.json + "}";
        EXPECT_FALSE(TryLoadScene(scene, "broken")) << c.json;
        EXPECT_TRUE(log.contains(c.message, ef::LogLevel::Error)) << "wanted: " << c.message;
        // The failed load has neither removed the old scene's objects nor changed the active name,
        // so the next case starts from the same state.
        EXPECT_NE(Obj("Before"), nullptr);
        EXPECT_EQ(engine.scenes().activeSceneName(), "first");
    }
}

}  // namespace
