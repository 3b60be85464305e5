// Script hooks: their order within a frame, creation order, and what inactive objects get.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "platform/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/templates.hpp"
#include "probe.hpp"
#include "support/enginefixture.hpp"

using ::testing::ElementsAre;

class Lifecycle : public EngineFixture {
  protected:
    Lifecycle() { Journal::lines().clear(); }
    Probe* AddProbe(const std::string& label, ef::GameObject* parent = nullptr) {
        // Made as scene data makes them: the steps Probe leaves alone are known from its type.
        auto* o = engine.world().CreateObject(label, parent);
        auto probe = ef::Script::Make<Probe>();
        probe->label = label;
        return static_cast<Probe*>(o->AddScript(std::move(probe)));
    }
};

TEST_F(Lifecycle, AwakeAtCreationStartBeforeFirstUpdateLateAfterUpdates) {
    AddProbe("a");
    AddProbe("b");
    EXPECT_THAT(Journal::lines(), ElementsAre("a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"));
    Journal::lines().clear();
    Step();
    EXPECT_THAT(Journal::lines(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update",
                                              "a.LateUpdate", "b.LateUpdate"));
}

TEST_F(Lifecycle, ScriptAddedDuringUpdateStartsNextFrame) {
    struct Spawner : ef::Script {
        void Update() override {
            if (done) return;
            done = true;
            auto p = std::make_unique<Probe>();
            p->label = "late";
            gameObject().world().CreateObject("late")->AddScript(std::move(p));
        }
        bool done = false;
    };
    engine.world().CreateObject("s")->AddComponent<Spawner>();
    Step();
    EXPECT_THAT(Journal::lines(), ElementsAre("late.Awake", "late.OnEnable"));
    Journal::lines().clear();
    Step();
    EXPECT_THAT(Journal::lines(), ElementsAre("late.Start", "late.Update", "late.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectsAndDisabledScriptsGetNoSteps) {
    Probe* parent = AddProbe("parent");
    Probe* child = AddProbe("child", &parent->gameObject());
    Probe* off = AddProbe("off");
    off->SetEnabled(false);
    parent->gameObject().SetActive(false);
    Step(3);
    EXPECT_EQ(parent->updates, 0);
    EXPECT_EQ(child->updates, 0);
    EXPECT_EQ(off->updates, 0);
    EXPECT_FALSE(child->gameObject().activeInHierarchy());
    EXPECT_TRUE(child->gameObject().activeSelf());

    parent->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(child->updates, 1);
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
    auto* o = engine.world().CreateObject("x");
    o->SetActive(false);
    auto* p = o->AddComponent<Probe>();
    p->label = "x";
    Step();
    EXPECT_TRUE(Journal::lines().empty());
    o->SetActive(true);
    Step();
    EXPECT_THAT(Journal::lines(),
                ElementsAre("x.Awake", "x.OnEnable", "x.Start", "x.Update", "x.LateUpdate"));
}

TEST_F(Lifecycle, DestroyWaitsForTheEndOfTheFrameAndTakesChildren) {
    Probe* a = AddProbe("a");
    AddProbe("kid", &a->gameObject());
    ef::ObjectRef ref = a->gameObject().ref();
    Step();
    Journal::lines().clear();
    ef::Destroy(&a->gameObject());
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    Step();
    EXPECT_FALSE(ref);
    // It still runs out the frame it was destroyed in.
    EXPECT_THAT(Journal::lines(),
                ElementsAre("a.Update", "kid.Update", "a.LateUpdate", "kid.LateUpdate",
                            "kid.OnDisable", "kid.OnDestroy", "a.OnDisable", "a.OnDestroy"));
}

TEST_F(Lifecycle, DestroyAfterDelayCountsGameTime) {
    Probe* a = AddProbe("a");
    a->logUpdates = false;
    ef::ObjectRef ref = a->gameObject().ref();
    ef::Destroy(&a->gameObject(), 0.5f);
    Step(29, 1.0f / 60);
    EXPECT_TRUE(ref);
    Step(1, 1.0f / 60);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, StaleReferenceNeverFindsTheSlotsNextObject) {
    auto* a = engine.world().CreateObject("a");
    ef::ObjectRef old = a->ref();
    engine.world().DestroyNow(a);
    auto* b = engine.world().CreateObject("b");
    EXPECT_EQ(b->ref().index(), old.index());  // the slot is reused...
    EXPECT_FALSE(old);                         // ...but the old handle stays none
}

// References read the current world's slots: they keep finding their objects while the slots
// grow and move, see nothing of an earlier world while a later one runs, and find its objects
// again once the later world is gone.
TEST(WorldReferences, FollowTheCurrentWorldThroughGrowthAndNesting) {
    ef::World outer;
    ef::GameObject* first = outer.CreateObject("first");
    const ef::ObjectRef ref = first->ref();
    std::vector<ef::ObjectRef> more;
    for (int i = 0; i < 1000; ++i) more.push_back(outer.CreateObject("more")->ref());
    EXPECT_EQ(ref.get(), first) << "lost when the slots grew";
    EXPECT_NE(more.back().get(), nullptr);
    {
        ef::World inner;
        ef::GameObject* own = inner.CreateObject("own");
        EXPECT_EQ(ref.get(), nullptr) << "an object of the world that is not running";
        EXPECT_EQ(own->ref().get(), own);
    }
    EXPECT_EQ(ref.get(), first) << "not found again once the later world ended";
    EXPECT_EQ(more[500].get()->name(), "more");
}

TEST(WorldReferences, AReferenceFromAnEarlierWorldNeverResolvesInALaterOne) {
    // Both worlds put their first object in slot 0: only the generation tells them apart.
    ef::ObjectRef kept;
    std::uint32_t firstIndex = 0;
    {
        ef::Engine first;
        ef::GameObject* hero = first.world().CreateObject("Hero");
        kept = hero->ref();
        firstIndex = kept.index();
        ASSERT_TRUE(kept);
    }
    EXPECT_FALSE(kept);
    ef::Engine second;
    ef::GameObject* other = second.world().CreateObject("Hero");
    EXPECT_EQ(other->ref().index(), firstIndex);
    EXPECT_FALSE(kept) << "the old handle found the new world's object";
    EXPECT_EQ(kept.get(), nullptr);
}

TEST_F(Lifecycle, FindByNamePathAndTagSeeOnlyActiveObjects) {
    auto* canvas = engine.world().CreateObject("Canvas");
    auto* bar = engine.world().CreateObject("Bar", canvas);
    auto* m1 = engine.world().CreateObject("m1");
    auto* m2 = engine.world().CreateObject("m2");
    m1->SetTag("Monster");
    m2->SetTag("Monster");
    EXPECT_EQ(ef::Find("Canvas/Bar"), bar);
    EXPECT_EQ(ef::Find("Bar"), bar);
    EXPECT_EQ(canvas->FindChild("Bar"), bar);
    EXPECT_EQ(ef::FindWithTag("Monster"), m1);
    m1->SetActive(false);
    EXPECT_EQ(ef::FindWithTag("Monster"), m2);
    EXPECT_EQ(ef::FindAllWithTag("Monster").size(), 1u);
    m2->SetTag("Player");
    EXPECT_EQ(ef::FindWithTag("Monster"), nullptr);
    EXPECT_EQ(ef::FindWithTag("Player"), m2);
}

// Lookups that found nothing, or found a list once, see what comes after: a first object of a
// name or tag, a rename, a retag, a removal, and more texts than are kept between lookups.
TEST_F(Lifecycle, FindSeesObjectsMadeRenamedAndRemovedAfterEarlierLookups) {
    ef::World& w = engine.world();
    EXPECT_EQ(ef::Find("late"), nullptr);
    EXPECT_EQ(ef::FindWithTag("Late"), nullptr);
    auto* late = w.CreateObject("late");
    EXPECT_EQ(ef::Find("late"), late);
    late->SetTag("Late");
    EXPECT_EQ(ef::FindWithTag("Late"), late);
    late->SetName("renamed");
    EXPECT_EQ(ef::Find("late"), nullptr);
    EXPECT_EQ(ef::Find("renamed"), late);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(ef::Find("missing" + std::to_string(i)), nullptr);
    auto* m7 = w.CreateObject("missing7");
    EXPECT_EQ(ef::Find("missing7"), m7);
    EXPECT_EQ(ef::Find("renamed"), late);
    w.DestroyNow(late);
    EXPECT_EQ(ef::Find("renamed"), nullptr);
    EXPECT_EQ(ef::FindWithTag("Late"), nullptr);
}

// The main camera is kept between calls: each change that could make another camera the main
// one is seen at the next call, and a later world never gets an earlier world's camera.
TEST_F(Lifecycle, MainCameraFollowsCamerasMadeSwitchedRenamedAndRemoved) {
    ef::World& w = engine.world();
    auto camera = [&](const std::string& name) {
        return static_cast<ef::Camera*>(w.CreateObject(name)->AddScript(std::make_unique<ef::Camera>()));
    };
    EXPECT_EQ(ef::Camera::main(), nullptr);
    ef::Camera* any = camera("Any");
    EXPECT_EQ(ef::Camera::main(), any);  // no main one: the first camera
    ef::Camera* main = camera("Main Camera");
    EXPECT_EQ(ef::Camera::main(), main);
    main->gameObject().SetActive(false);
    EXPECT_EQ(ef::Camera::main(), any);
    main->gameObject().SetActive(true);
    EXPECT_EQ(ef::Camera::main(), main);
    main->gameObject().SetName("Old Camera");
    EXPECT_EQ(ef::Camera::main(), any);
    any->gameObject().SetName("Main Camera");
    EXPECT_EQ(ef::Camera::main(), any);
    w.DestroyNow(&any->gameObject());
    EXPECT_EQ(ef::Camera::main(), main);  // the first camera again
    ef::GameObject* plain = w.CreateObject("Main Camera");
    EXPECT_EQ(ef::Camera::main(), main);  // a main object without a camera is passed over
    ef::Camera* added = static_cast<ef::Camera*>(plain->AddScript(std::make_unique<ef::Camera>()));
    EXPECT_EQ(ef::Camera::main(), added);
    {
        ef::World later;
        EXPECT_EQ(ef::Camera::main(), nullptr);
    }
    EXPECT_EQ(ef::Camera::main(), added);
}

TEST_F(Lifecycle, ChildPlacementFollowsAFlippedParent) {
    auto* hero = engine.world().CreateObject("hero");
    auto* hitbox = engine.world().CreateObject("hitbox", hero);
    hero->transform().SetPosition({2, 1, 0});
    hitbox->transform().SetLocalPosition({1, 0, 0});
    EXPECT_NEAR(hitbox->transform().position().x, 3, 1e-5);
    hero->transform().SetEulerAngles({0, ef::kPi, 0});  // facing left
    EXPECT_NEAR(hitbox->transform().position().x, 1, 1e-5);
    hitbox->transform().SetPosition({0, 1, 0});
    EXPECT_NEAR(hitbox->transform().localPosition().x, 2, 1e-5);
}

// Removing an object at once from inside a hook must not leave the engine calling into it.
namespace {
struct RemoverOnStart : ef::Script {
    ef::GameObject* victim = nullptr;
    void Start() override { ef::DestroyNow(victim); }
};
struct RemoverOnAwake : ef::Script {
    void Awake() override {
        if (ef::GameObject* sibling = gameObject().parent()->FindChild("Second"))
            ef::DestroyNow(sibling);
    }
};
const bool removerRegistered = ef::ScriptFactory::Register<RemoverOnAwake>("RemoverOnAwake");
}  // namespace

TEST_F(Lifecycle, AStartThatRemovesAWaitingObjectAtOnceSkipsItsStart) {
    for (bool victimEnabled : {true, false}) {
        SCOPED_TRACE(victimEnabled ? "waiting to start" : "disabled and waiting");
        Journal::lines().clear();
        auto* killer = engine.world().CreateObject("killer")->AddComponent<RemoverOnStart>();
        Probe* victim = AddProbe("victim");
        victim->SetEnabled(victimEnabled);
        killer->victim = &victim->gameObject();
        Journal::lines().clear();
        Step(2);
        for (const std::string& line : Journal::lines()) EXPECT_NE(line, "victim.Start");
        EXPECT_EQ(Journal::lines().back(), "victim.OnDestroy");
        EXPECT_EQ(ef::Find("victim"), nullptr);
        ef::DestroyNow(&killer->gameObject());
    }
}

TEST_F(Lifecycle, AnAwakeThatRemovesALaterSiblingOfItsTemplateLeavesTheRest) {
    ef::Templates::Define("pair", nlohmann::json::parse(R"({"name": "Pair", "children": [
        {"name": "First", "components": [{"type": "RemoverOnAwake"}]},
        {"name": "Second", "components": [{"type": "Probe", "label": "second"}]}]})"));
    std::string error;
    ef::GameObject* pair = ef::Spawn(ef::Templates::Get("pair", error), {});
    ASSERT_NE(pair, nullptr) << error;
    Step();
    EXPECT_EQ(pair->childCount(), 1);
    EXPECT_NE(pair->FindChild("First"), nullptr);
    for (const std::string& line : Journal::lines()) EXPECT_NE(line, "second.Start");
}

// Scripts run in creation order, except that a lower execution order runs first in every step,
// also when it was made after the others.
struct Early : Probe {
    int executionOrder() const override { return -1; }
};

TEST_F(Lifecycle, ALowerExecutionOrderRunsFirstInEveryStep) {
    AddProbe("a");
    AddProbe("b");
    auto* o = engine.world().CreateObject("early");
    auto early = std::make_unique<Early>();
    early->label = "early";
    o->AddScript(std::move(early));
    Step();
    Journal::lines().clear();
    Step();
    EXPECT_THAT(Journal::lines(), ElementsAre("early.Update", "a.Update", "b.Update",
                                              "early.LateUpdate", "a.LateUpdate", "b.LateUpdate"));
}

// Steps a script does not override are dropped after their first call; a script that
// overrides only one still gets it, next to one that overrides none, and a removal between
// frames leaves the rest running in order.
TEST_F(Lifecycle, OnlyOverriddenStepsKeepRunningAfterARemoval) {
    struct LateOnly : ef::Script {
        int lates = 0;
        void LateUpdate() override { ++lates; }
    };
    auto* plain = engine.world().CreateObject("plain")->AddScript(std::make_unique<ef::Script>());
    auto* late = static_cast<LateOnly*>(
        engine.world().CreateObject("late")->AddScript(std::make_unique<LateOnly>()));
    AddProbe("a");
    ef::GameObject* doomed = &AddProbe("b")->gameObject();
    AddProbe("c");
    Step(2);
    ef::Destroy(doomed);
    Step();
    Journal::lines().clear();
    Step();
    EXPECT_EQ(late->lates, 4);
    EXPECT_NE(plain, nullptr);
    EXPECT_THAT(Journal::lines(), ElementsAre("a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"));
}

// A list of scripts of one type follows the world's list: scripts that join or leave, and a
// later world at the same place.
TEST(ScriptsOfType, FollowsAdditionsRemovalsAndANewWorld) {
    struct Marked : ef::Script {};
    ef::ScriptsOf<Marked> marked;
    auto world = std::make_unique<ef::World>();
    auto add = [&](ef::World& w) {
        ef::GameObject* o = w.CreateObject("m");
        o->AddScript(std::make_unique<ef::Script>());
        return static_cast<Marked*>(o->AddScript(std::make_unique<Marked>()));
    };
    Marked* first = add(*world);
    EXPECT_THAT(marked.Get(*world), ElementsAre(first));
    Marked* second = add(*world);
    EXPECT_THAT(marked.Get(*world), ElementsAre(first, second));
    world->DestroyNow(&first->gameObject());
    EXPECT_THAT(marked.Get(*world), ElementsAre(second));
    world.reset();
    world = std::make_unique<ef::World>();
    EXPECT_TRUE(marked.Get(*world).empty());
    Marked* third = add(*world);
    EXPECT_THAT(marked.Get(*world), ElementsAre(third));
}

// Through rounds of churn the followed list stays what a full scan finds, in list order: scripts
// that join, leave, join and leave before anyone looks, a lower-order one that moves the list
// around, and a burst longer than the world keeps a record of.
TEST(ScriptsOfType, StaysWhatAFullScanFindsThroughChurn) {
    struct Marked : ef::Script {};
    struct EarlyMarked : Marked {
        int executionOrder() const override { return -1; }
    };
    ef::World world;
    ef::ScriptsOf<Marked> marked;
    std::vector<ef::GameObject*> live;
    std::uint32_t seed = 7;
    auto next = [&](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    auto add = [&] {
        ef::GameObject* o = world.CreateObject("o");
        switch (next(4)) {
            case 0: o->AddScript(std::make_unique<ef::Script>()); break;
            case 1: o->AddScript(std::make_unique<EarlyMarked>()); break;
            default: o->AddScript(std::make_unique<Marked>()); break;
        }
        live.push_back(o);
    };
    auto removeAny = [&] {
        if (live.empty()) return;
        const std::size_t i = next(static_cast<std::uint32_t>(live.size()));
        world.DestroyNow(live[i]);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    };
    auto scanned = [&] {
        std::vector<Marked*> all;
        world.ForEachScript([&](ef::Script& s) {
            if (auto* m = dynamic_cast<Marked*>(&s)) all.push_back(m);
        });
        return all;
    };
    for (int round = 0; round < 60; ++round) {
        const int adds = round == 30 ? 5000 : static_cast<int>(next(8));
        for (int i = 0; i < adds; ++i) add();
        for (std::uint32_t i = next(6); i > 0; --i) removeAny();
        if (round % 7 == 3) {
            add();
            world.DestroyNow(live.back());  // gone before the list looks
            live.pop_back();
        }
        if (round % 5 == 4) world.RemoveDestroyed();  // compacts the world's list
        ASSERT_EQ(marked.Get(world), scanned()) << "round " << round;
    }
}

// A step that removes a later object at once: that object's scripts get no more steps in this
// pass or the next, and the others keep theirs.
TEST_F(Lifecycle, AnUpdateThatRemovesALaterObjectAtOnceSkipsItsSteps) {
    struct Remover : ef::Script {
        ef::ObjectRef victim;
        void Update() override {
            if (ef::GameObject* v = victim.get()) gameObject().world().DestroyNow(v);
        }
    };
    auto* remover = static_cast<Remover*>(
        engine.world().CreateObject("remover")->AddScript(std::make_unique<Remover>()));
    AddProbe("a");
    Step();
    remover->victim = &AddProbe("b")->gameObject();
    AddProbe("c");
    Step();  // b and c start; b goes in remover's Update
    Journal::lines().clear();
    Step();
    EXPECT_THAT(Journal::lines(), ElementsAre("a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate"));
}

// The step lists take on new scripts at their ends and are rebuilt only now and then: over many
// frames of spawns and removals (removals of the newest, of the oldest, of ones not yet
// stepped), a crowd that comes and goes (the lists then give back their room) and a lower-order
// script arriving late, Update runs in creation order every frame.
TEST_F(Lifecycle, UpdateOrderStaysCreationOrderThroughSpawnsAndRemovals) {
    std::vector<std::pair<std::string, ef::GameObject*>> live;  // in the order Update must run
    int made = 0;
    auto add = [&] {
        const std::string label = "p" + std::to_string(made++);
        live.emplace_back(label, &AddProbe(label)->gameObject());
    };
    auto removeAt = [&](std::size_t i) {
        engine.world().DestroyNow(live[i].second);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    };
    for (int i = 0; i < 6; ++i) add();
    Step();
    for (int frame = 0; frame < 40; ++frame) {
        add();
        if (frame % 3 == 0) add();
        if (frame % 4 == 1 && live.size() > 2) removeAt(0);
        if (frame % 5 == 2) {
            add();
            removeAt(live.size() - 1);  // listed and gone before any step saw it
        }
        if (frame % 7 == 3 && live.size() > 4) removeAt(live.size() / 2);
        if (frame == 10)
            for (int i = 0; i < 2000; ++i) add();
        if (frame == 12)  // the crowd goes again, all but a few
            for (std::size_t i = live.size(); i-- > 8;)
                if (i % 500 != 0) removeAt(i);
        if (frame == 20) {
            auto* o = engine.world().CreateObject("early");
            auto early = ef::Script::Make<Early>();
            early->label = "early";
            o->AddScript(std::move(early));
            live.insert(live.begin(), {"early", o});
        }
        Step();  // the newest start here
        Journal::lines().clear();
        Step();
        std::vector<std::string> expected;
        for (const auto& [label, object] : live) expected.push_back(label + ".Update");
        std::vector<std::string> updates;
        for (const std::string& line : Journal::lines())
            if (line.ends_with(".Update")) updates.push_back(line);
        ASSERT_EQ(updates, expected) << "frame " << frame;
    }
}
