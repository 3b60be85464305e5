// Scene and template loading: when a load takes effect, what survives it, and scene-data errors.
#include <gmock/gmock.h>

#include "platform/scriptfactory.hpp"
#include "platform/templates.hpp"
#include "probe.hpp"
#include "support/enginefixture.hpp"
#include "support/tempassets.hpp"

namespace {

// Has one field of each kind that scene data fills here: an object, a component, a template, a
// list and a number. The names given to Describe are the JSON keys, so a key it doesn't name, such
// as "sped", is an unknown field.
struct Linker : ef::Script {
    ef::ObjectRef target;
    ef::Ref<Probe> probe;
    ef::TemplateRef puff;
    std::vector<int> numbers;
    // The default differs from the 4.5 in kLinked, so a check for 4.5 can pass only if the value
    // was read from the data.
    float speed = 2;
    void Describe(ef::Describer& d) override {
        d.field("target", target);
        d.field("probe", probe);
        d.field("puff", puff);
        d.field("numbers", numbers);
        d.field("speed", speed);
    }
};
// Nothing reads the constant; its initialiser is what counts. It runs during static
// initialisation, so the name "Linker" is known before a test loads a scene that uses it.
const bool linkerRegistered = ef::ScriptFactory::Register<Linker>("Linker");

class SceneLoading : public EngineFixture {
protected:
    // The journal is a function's static and outlives each test, so it is emptied here; otherwise
    // lines left by an earlier test would break the exact comparisons. The template's Probe has
    // its update lines switched off.
    SceneLoading() {
        Journal::lines().clear();
        ef::Templates::Define("puff", nlohmann::json::parse(R"({
            "name": "Puff", "tag": "smoke",
            "components": [ {"type": "Probe", "label": "puff", "logUpdates": false} ],
            "children": [ {"name": "Ring"} ] })"));
        // These are names only: this fixture writes no scene files. A load by one of them is
        // accepted when asked for, but fails once the file has to be read.
        engine.scenes().SetSceneList({"first", "second"});
    }
};

// Hero stands before Canvas, so both of its paths point at an object that comes later in the list.
// They can be filled only if references are resolved after all the objects have been made.
constexpr const char* kLinked = R"({ "objects": [
    { "name": "Hero", "tag": "Player", "position": [1, 2],
      "components": [ {"type": "Linker", "target": "Canvas/Bar", "probe": "Canvas/Bar",
                       "puff": "puff", "numbers": [1, 2, 3], "speed": 4.5} ] },
    { "name": "Canvas", "children": [
        { "name": "Bar", "active": false, "components": [ {"type": "Probe", "label": "bar"} ] } ] }
] })";

TEST_F(SceneLoading, FieldsAndReferencesAreFilledBeforeAwake) {
    LoadScene(kLinked);
    auto* hero = Obj("Hero");
    ASSERT_NE(hero, nullptr);
    auto* l = hero->Get<Linker>();
    EXPECT_EQ(l->speed, 4.5f);
    EXPECT_EQ(l->numbers, (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(l->target);
    EXPECT_EQ(l->target->name(), "Bar");
    EXPECT_EQ(l->probe->label, "bar");
    // The data gives two numbers, [1, 2]; the missing z becomes 0.
    EXPECT_EQ(hero->transform().position(), ef::Vec3(1, 2, 0));
    // The path that a scene reference has just resolved finds nothing here: references reach
    // inactive objects, while Find skips them.
    EXPECT_EQ(ef::Find("Canvas/Bar"), nullptr);  // inactive objects are not found...
    EXPECT_TRUE(Journal::lines().empty());  // ...and not woken

    ef::GameObject* puff = ef::Spawn(l->puff, {3, 4, 0});
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->tag(), "smoke");
    EXPECT_EQ(puff->childCount(), 1);
    EXPECT_EQ(puff->transform().position(), ef::Vec3(3, 4, 0));
    // No frame is stepped after the spawn, so the journal holds just what Spawn itself causes.
    // Awake and OnEnable run inside the call, and no Start is among the lines.
    EXPECT_THAT(Journal::lines(), ::testing::ElementsAre("puff.Awake", "puff.OnEnable"));
}

// Covers the timing by way of a load that must fail: the request is accepted in the first Step,
// and the file is looked for only in the second.
TEST_F(SceneLoading, ALoadAskedDuringAFrameTakesEffectAtTheNextFrame) {
    struct Asker : ef::Script {
        bool asked = false;
        void Update() override {
            if (!asked) asked = ef::SceneManager::Get().LoadScene("second");
        }
        // Copies the flag after Update has set it in the same frame. It becomes true only if
        // LateUpdate still runs once the load has been asked for.
        void LateUpdate() override { lateRanAfterAsking = asked; }
        bool lateRanAfterAsking = false;
    };
    LoadScene(R"({"objects": [{"name": "A"}]})", "first");
    auto* asker = Obj("A")->AddComponent<Asker>();
    Step();
    EXPECT_TRUE(asker->lateRanAfterAsking);  // the rest of the frame still ran
    EXPECT_NE(Obj("A"), nullptr);
    // The next frame loads "second" from assets, which has no such file: the load fails and
    // the game stays where it was.
    Step();
    EXPECT_NE(Obj("A"), nullptr);
    EXPECT_TRUE(log.contains("scene data error: scenes/second.json", ef::LogLevel::Error));
}

TEST_F(SceneLoading, KeptObjectsSurviveALoadOthersGo) {
    LoadScene(R"({"objects": [{"name": "Music"}, {"name": "Enemy"}]})", "first");
    // Has to come before the second load, which removes whatever has not been marked as kept.
    ef::DontDestroyOnLoad(Obj("Music"));
    // Held as an ObjectRef, not a bare pointer, because the object is destroyed by the next load.
    // The reference then tests false, where a pointer would be left dangling.
    ef::ObjectRef enemy = Obj("Enemy");
    LoadScene(R"({"objects": [{"name": "Door"}]})", "second");
    EXPECT_NE(Obj("Music"), nullptr);
    EXPECT_FALSE(enemy);
    EXPECT_NE(Obj("Door"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneName(), "second");
}

TEST_F(SceneLoading, SceneDataErrorsNameFileObjectAndFieldAndLeaveTheSceneAlone) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each entry breaks one rule, and its message names the place as exactly as it can: in [1,
    // 2.5] the second number is at fault, hence numbers[1]. The number 18446744073709551615 is the
    // largest unsigned 64-bit value, so it is whole but far outside 32 bits. Where the name itself
    // is unreadable, the message falls back to "Object".
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "object \"X\": unknown script type \"Nope\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "sped": 1}]}]})", "object \"X\": Linker.sped: unknown field"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "speed": "fast"}]}]})", "object \"X\": Linker.speed: expected a number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "target": "Ghost"}]}]})", "Linker.target: dangling reference \"Ghost\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "probe": "X"}]}]})", "Linker.probe: object has no component of the expected type"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "puff": "nosuch"}]}]})", "unknown template \"nosuch\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "numbers": [1, 2.5]}]}]})", "Linker.numbers[1]: expected a whole number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "numbers": [18446744073709551615]}]}]})", "Linker.numbers[0]: number out of the 32-bit range"},
        {R"({"objects": [{"name": "X", "colour": 1}]})", "object \"X\": colour: unknown object key"},
        {R"({"objects": [{"name": 3}]})", "object \"Object\": name: expected a string"},
        {R"({"objects": [{"name": "X", "position": ["a", 1]}]})", "object \"X\": position: expected numbers"},
        {R"({"objects": [{"template": "puff", "name": "X", "components": [{"type": "Probe"}]}]})",
         "object \"X\": components: a template instance takes no components"},
        {R"({"objects": 3})", "a scene needs a list \"objects\""},
    };
    // This scene is loaded once and must outlast all the cases, so damage done by one failed load
    // would show in the checks of that case or a later one.
    LoadScene(R"({"objects": [{"name": "Before"}]})", "first");
    for (const Case& c : cases) {
        // Without this, a message logged by an earlier case could satisfy the check of a later
        // one, "scenes/broken.json" above all, since every case shares it.
        log.clear();
        EXPECT_FALSE(TryLoadScene(c.json, "broken")) << c.json;
        EXPECT_TRUE(log.contains(c.message, ef::LogLevel::Error)) << "wanted: " << c.message;
        EXPECT_TRUE(log.contains("scenes/broken.json", ef::LogLevel::Error));
        // Together these three checks show that a failed load changes nothing: the old object is
        // still there, no half-built X remains, and the active name has not moved on to "broken".
        EXPECT_NE(Obj("Before"), nullptr);
        EXPECT_EQ(Obj("X"), nullptr);
        EXPECT_EQ(engine.scenes().activeSceneName(), "first");
    }
}

// Keys beside "template" replace the object's own values, while "set" goes by component type and
// then by field. Here the tag "smoke" becomes "Monster" and the Probe's label "puff" becomes
// "big".
TEST_F(SceneLoading, TemplateInstanceOverridesAndSets) {
    LoadScene(R"({"objects": [
        {"template": "puff", "name": "Big", "position": [5, 0], "tag": "Monster",
         "set": {"Probe": {"label": "big"}}}]})");
    auto* big = Obj("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->tag(), "Monster");
    EXPECT_EQ(big->Get<Probe>()->label, "big");
    EXPECT_EQ(big->transform().position().x, 5);
    // The template has a Probe but no Linker, and "set" only changes components that are there; it
    // doesn't add one.
    EXPECT_FALSE(TryLoadScene(R"({"objects": [{"template": "puff", "set": {"Linker": {}}}]})"));
    EXPECT_TRUE(log.contains("set.Linker: the template has no such component"));
}

TEST_F(SceneLoading, AFailedSpawnLeavesNothingBehind) {
    ef::Templates::Define("bad", nlohmann::json::parse(R"({"name": "Bad", "children": [{"name": "Kid"}],
        "components": [{"type": "Linker", "target": "Nowhere"}]})"));
    std::string error;
    // Counting the whole world also catches a leaked Kid, which a search for Bad alone would miss.
    int before = engine.world().objectCount();
    EXPECT_EQ(ef::Spawn(ef::Templates::Get("bad", error), {}), nullptr);
    EXPECT_EQ(engine.world().objectCount(), before);
    EXPECT_TRUE(log.contains("dangling reference \"Nowhere\""));
}

TEST_F(SceneLoading, FactoryRefusesADuplicateAndNamesAnUnknownType) {
    // Refused because probe.cpp has already registered the name during static initialisation.
    EXPECT_FALSE(ef::ScriptFactory::Register<Probe>("Probe"));
    EXPECT_TRUE(log.contains("\"Probe\" is registered twice", ef::LogLevel::Error));
    std::string error;
    EXPECT_EQ(ef::ScriptFactory::Create("Missing", error), nullptr);
    EXPECT_EQ(error, "unknown script type \"Missing\"");
    auto made = ef::ScriptFactory::Create("Probe", error);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->typeName(), "Probe");
    // A maker that makes nothing gives an error, never a silent none; nameless ones are refused.
    EXPECT_FALSE(ef::ScriptFactory::Register("", [] { return std::unique_ptr<ef::Script>(new Probe()); }));
    // A default-made Maker holds no function to call, so it is refused at registration. The Hollow
    // maker below can be called, so its fault shows only when Create runs it.
    EXPECT_FALSE(ef::ScriptFactory::Register("Empty", ef::ScriptFactory::Maker()));
    EXPECT_FALSE(ef::ScriptFactory::Has("Empty"));
    // Registrations last as long as the process. If the tests are repeated in one run, Hollow is
    // already there, and registering it again would be refused as a duplicate.
    if (!ef::ScriptFactory::Has("Hollow")) ef::ScriptFactory::Register("Hollow", [] { return std::unique_ptr<ef::Script>(); });
    error.clear();
    EXPECT_EQ(ef::ScriptFactory::Create("Hollow", error), nullptr);
    EXPECT_EQ(error, "script type \"Hollow\" made nothing");
    // The same failure reached through scene data: the factory's message comes back with the
    // object's name in front.
    EXPECT_FALSE(TryLoadScene(R"({"objects": [{"name": "X", "components": [{"type": "Hollow"}]}]})"));
    EXPECT_TRUE(log.contains("object \"X\": script type \"Hollow\" made nothing", ef::LogLevel::Error));
}

TEST_F(SceneLoading, AsyncLoadReportsProgressThenDone) {
    // The list has two scenes, so index 99 is outside it. The caller still gets an operation to
    // look at, done and failed at once without a frame being stepped.
    auto op = engine.scenes().LoadSceneAsync(99);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.contains("no scene with build index 99"));
}

TEST_F(SceneLoading, ReferencesReachKeptObjectsOfTheSceneBeforeButNotTheRest) {
    LoadScene(R"({"objects": [{"name": "Music"}, {"name": "Enemy"}]})", "first");
    ef::DontDestroyOnLoad(Obj("Music"));
    LoadScene(R"({"objects": [{"name": "Player", "components": [{"type": "Linker", "target": "Music"}]}]})",
              "second");
    // Music is not in the second scene's data; the path finds the object kept from the first.
    EXPECT_EQ(Obj("Player")->Get<Linker>()->target.get(), Obj("Music"));
    // The enemy is about to go with its scene: a reference to it is dangling, not quietly none.
    EXPECT_FALSE(TryLoadScene(R"({"objects": [{"name": "Z", "components": [{"type": "Linker", "target": "Player"}]}]})",
                              "third"));
    EXPECT_TRUE(log.contains("Linker.target: dangling reference \"Player\"", ef::LogLevel::Error));
    EXPECT_EQ(engine.scenes().activeSceneName(), "second");
}

TEST_F(SceneLoading, SpawnedAsAChildItKeepsTheTemplatesOwnPlacement) {
    ef::Templates::Define("hitbox", nlohmann::json::parse(R"({"name": "Hitbox", "position": [1, 2]})"));
    // The broken position is not checked here; it comes to light when the template is spawned
    // below.
    ef::Templates::Define("askew", nlohmann::json::parse(R"({"name": "Askew", "position": ["a", 2]})"));
    auto* hero = engine.world().CreateObject("Hero");
    hero->transform().SetPosition({10, 0, 0});
    std::string error;
    // Takes no position, unlike Spawn. The template's [1, 2] is used as the local position, so
    // under a hero at (10, 0, 0) the box lands at (11, 2, 0).
    ef::GameObject* box = ef::SpawnChild(ef::Templates::Get("hitbox", error), hero);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parent(), hero);
    EXPECT_EQ(box->transform().localPosition(), ef::Vec3(1, 2, 0));
    EXPECT_EQ(box->transform().position(), ef::Vec3(11, 2, 0));
    // A template with a broken placement is refused with its error, nothing thrown.
    EXPECT_EQ(ef::SpawnChild(ef::Templates::Get("askew", error), hero), nullptr);
    EXPECT_TRUE(log.contains("templates/askew.json: object \"Askew\": position: expected numbers"));
    // The one child is the hitbox; the refused template left nothing under the hero.
    EXPECT_EQ(hero->childCount(), 1);
}

/// The scene list {"first", "second"} as files, "first" asking for "second" in its first frame.
class SceneFiles : public EngineFixture {
protected:
    SceneFiles() {
        Journal::lines().clear();
        engine.scenes().ReadSceneList();
    }
    // Members are set up before the constructor's body runs, so the files are in place when
    // ReadSceneList looks for them.
    TempAssets assets{{
        {"scenes/scenes.json", R"({"scenes": ["first", "second"]})"},
        {"scenes/first.json", R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})"},
        {"scenes/second.json", R"({"objects": [{"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})"},
    }};
};

// A saved run's row names its level as a player knows it; a scene without a title keeps its name.
TEST_F(EngineFixture, TheSceneListGivesTheTitlesAPlayerReads) {
    // The title for "gone" names a scene that is not in the list; reading the list still succeeds.
    TempAssets titled{{
        {"scenes/scenes.json", R"({"scenes": ["menu", "level3"], "titles": {"level3": "Level 1", "gone": "x"}})"},
    }};
    ASSERT_TRUE(engine.scenes().ReadSceneList());
    EXPECT_EQ(engine.scenes().TitleOf(1), "Level 1");
    EXPECT_EQ(engine.scenes().TitleOf(0), "menu");
    // Index 7 is past the end of the two scenes and gives an empty title.
    EXPECT_EQ(engine.scenes().TitleOf(7), "");
}

TEST_F(SceneFiles, ALoadAskedDuringAFrameReplacesTheSceneAtTheStartOfTheNext) {
    struct Asker : ef::Script {
        void Update() override {
            // The flag keeps this to a single request, however many frames the script lives
            // through.
            if (!asked) asked = ef::SceneManager::Get().LoadScene("second");
        }
        bool asked = false;
    };
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    Obj("A")->AddComponent<Asker>();
    Step();
    // The asking frame ran to its end in the old scene.
    EXPECT_NE(Obj("A"), nullptr);
    EXPECT_EQ(Obj("B"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 0);
    EXPECT_EQ(Journal::lines().back(), "a.LateUpdate");
    // Emptied between the two steps so that the comparison below covers the second frame alone,
    // from the old scene's teardown to the new scene's first LateUpdate.
    Journal::lines().clear();
    Step();
    EXPECT_EQ(Obj("A"), nullptr);
    ASSERT_NE(Obj("B"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
    EXPECT_EQ(engine.scenes().activeSceneName(), "second");
    // Replaced before anything else of the frame: the new scene's scripts start and run in it.
    EXPECT_EQ(Journal::lines(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable",
                                                          "b.Start", "b.Update", "b.LateUpdate"}));
}

TEST_F(SceneFiles, AnAsynchronousLoadShowsProgressAndIsDoneOnceTheSceneIsIn) {
    ASSERT_TRUE(engine.scenes().LoadNow(0));
    auto op = engine.scenes().LoadSceneAsync("second");
    // Set before the first Step, so the load can never finish early: the new scene may be prepared
    // but not put in.
    op->allowSceneActivation = false;
    float last = op->progress;
    // Ten frames give the load time to reach its plateau. On the way progress may stand still but
    // not fall, and it stays below 1 while activation is held back.
    for (int i = 0; i < 10; ++i) {
        Step();
        EXPECT_GE(op->progress, last);
        last = op->progress;
        EXPECT_FALSE(op->isDone);
        EXPECT_LT(op->progress, 1.0f);
        EXPECT_NE(Obj("A"), nullptr) << "held back until activation is allowed";
    }
    // A held load rests at 0.9; the last tenth comes with activation, so waiting for 1 before
    // allowing it would wait for ever.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    op->allowSceneActivation = true;
    // One frame is enough: the scene is swapped in and the operation reports done in the same
    // step.
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(op->progress, 1.0f);
    EXPECT_EQ(Obj("A"), nullptr);
    EXPECT_NE(Obj("B"), nullptr);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), 1);
}

}  // namespace
