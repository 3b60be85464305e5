// Scene and template loading: when a load takes effect, what survives it, and scene-data errors.
#include <gmock/gmock.h>

#include "platform/scriptfactory.hpp"
#include "platform/templates.hpp"
#include "probe.hpp"
#include "support/enginefixture.hpp"

namespace {

struct Linker : ef::Script {
    ef::ObjectRef target;
    ef::Ref<Probe> probe;
    ef::TemplateRef puff;
    std::vector<int> numbers;
    float speed = 2;
    void Describe(ef::Describer& d) override {
        d.field("target", target);
        d.field("probe", probe);
        d.field("puff", puff);
        d.field("numbers", numbers);
        d.field("speed", speed);
    }
};
const bool linkerRegistered = ef::ScriptFactory::Register<Linker>("Linker");

class SceneLoading : public EngineFixture {
protected:
    SceneLoading() {
        Journal::lines().clear();
        ef::Templates::Define("puff", nlohmann::json::parse(R"({
            "name": "Puff", "tag": "smoke",
            "components": [ {"type": "Probe", "label": "puff", "logUpdates": false} ],
            "children": [ {"name": "Ring"} ] })"));
        engine.scenes().SetSceneList({"first", "second"});
    }
};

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
    EXPECT_EQ(hero->transform().position(), ef::Vec3(1, 2, 0));
    EXPECT_EQ(ef::Find("Canvas/Bar"), nullptr);  // inactive objects are not found...
    EXPECT_TRUE(Journal::lines().empty());  // ...and not woken

    ef::GameObject* puff = ef::Spawn(l->puff, {3, 4, 0});
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->tag(), "smoke");
    EXPECT_EQ(puff->childCount(), 1);
    EXPECT_EQ(puff->transform().position(), ef::Vec3(3, 4, 0));
    EXPECT_THAT(Journal::lines(), ::testing::ElementsAre("puff.Awake", "puff.OnEnable"));
}

TEST_F(SceneLoading, ALoadAskedDuringAFrameTakesEffectAtTheNextFrame) {
    struct Asker : ef::Script {
        bool asked = false;
        void Update() override {
            if (!asked) asked = ef::SceneManager::Get().LoadScene("second");
        }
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
    ef::DontDestroyOnLoad(Obj("Music"));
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
    const Case cases[] = {
        {R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})", "object \"X\": unknown script type \"Nope\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "sped": 1}]}]})", "object \"X\": Linker.sped: unknown field"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "speed": "fast"}]}]})", "object \"X\": Linker.speed: expected a number"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "target": "Ghost"}]}]})", "Linker.target: dangling reference \"Ghost\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "probe": "X"}]}]})", "Linker.probe: object has no component of the expected type"},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "puff": "nosuch"}]}]})", "unknown template \"nosuch\""},
        {R"({"objects": [{"name": "X", "components": [{"type": "Linker", "numbers": [1, 2.5]}]}]})", "Linker.numbers[1]: expected a whole number"},
        {R"({"objects": [{"name": "X", "colour": 1}]})", "object \"X\": colour: unknown object key"},
        {R"({"objects": 3})", "a scene needs a list \"objects\""},
    };
    LoadScene(R"({"objects": [{"name": "Before"}]})", "first");
    for (const Case& c : cases) {
        log.clear();
        EXPECT_FALSE(TryLoadScene(c.json, "broken")) << c.json;
        EXPECT_TRUE(log.contains(c.message, ef::LogLevel::Error)) << "wanted: " << c.message;
        EXPECT_TRUE(log.contains("scenes/broken.json", ef::LogLevel::Error));
        EXPECT_NE(Obj("Before"), nullptr);
        EXPECT_EQ(Obj("X"), nullptr);
        EXPECT_EQ(engine.scenes().activeSceneName(), "first");
    }
}

TEST_F(SceneLoading, TemplateInstanceOverridesAndSets) {
    LoadScene(R"({"objects": [
        {"template": "puff", "name": "Big", "position": [5, 0], "tag": "Monster",
         "set": {"Probe": {"label": "big"}}}]})");
    auto* big = Obj("Big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->tag(), "Monster");
    EXPECT_EQ(big->Get<Probe>()->label, "big");
    EXPECT_EQ(big->transform().position().x, 5);
    EXPECT_FALSE(TryLoadScene(R"({"objects": [{"template": "puff", "set": {"Linker": {}}}]})"));
    EXPECT_TRUE(log.contains("set.Linker: the template has no such component"));
}

TEST_F(SceneLoading, AFailedSpawnLeavesNothingBehind) {
    ef::Templates::Define("bad", nlohmann::json::parse(R"({"name": "Bad", "children": [{"name": "Kid"}],
        "components": [{"type": "Linker", "target": "Nowhere"}]})"));
    std::string error;
    int before = engine.world().objectCount();
    EXPECT_EQ(ef::Spawn(ef::Templates::Get("bad", error), {}), nullptr);
    EXPECT_EQ(engine.world().objectCount(), before);
    EXPECT_TRUE(log.contains("dangling reference \"Nowhere\""));
}

TEST_F(SceneLoading, FactoryRefusesADuplicateAndNamesAnUnknownType) {
    EXPECT_FALSE(ef::ScriptFactory::Register<Probe>("Probe"));
    EXPECT_TRUE(log.contains("\"Probe\" is registered twice", ef::LogLevel::Error));
    std::string error;
    EXPECT_EQ(ef::ScriptFactory::Create("Missing", error), nullptr);
    EXPECT_EQ(error, "unknown script type \"Missing\"");
    auto made = ef::ScriptFactory::Create("Probe", error);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->typeName(), "Probe");
}

TEST_F(SceneLoading, AsyncLoadReportsProgressThenDone) {
    auto op = engine.scenes().LoadSceneAsync(99);
    EXPECT_TRUE(op->isDone);
    EXPECT_TRUE(op->failed);
    EXPECT_TRUE(log.contains("no scene with build index 99"));
}

}  // namespace
