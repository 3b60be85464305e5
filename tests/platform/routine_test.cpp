// Timed routines: when they resume, and that they stop with their owner but not with a button.
#include <gtest/gtest.h>

#include "platform/time.hpp"
#include "support/enginefixture.hpp"

namespace {

// Runs coroutines owned by scripts or by the scene and checks which frame each wait ends in and
// what stops them. The scripts suspend with co_await and write down what they reached; a test
// starts them, advances frames with Step or RunFrame, then compares the record. Starting a routine
// runs it up to its first wait at once, and later resumptions come from frames. Invoke, which
// calls a named action after a delay, is held to the same timing. The time scale is set through
// static calls, so tests that pause the game set it back to 1.
struct Waiter : ef::Script {
    std::vector<long> resumedAt;  // frame numbers
    float wait = 0.25f;
    bool finished = false;
    // Leaves two entries: the frame in which the timed wait ended and the one after it. `finished`
    // is set only when the body has run to its end, so a stopped sequence leaves it false.
    ef::Routine Sequence() {
        co_await ef::WaitForSeconds{wait};
        resumedAt.push_back(ef::Time::frameCount());
        co_await ef::NextFrame{};
        resumedAt.push_back(ef::Time::frameCount());
        finished = true;
    }
    // Has no end of its own, so it runs until something stops it, adding one entry for each frame
    // it is resumed in.
    ef::Routine Forever() {
        for (;;) {
            co_await ef::NextFrame{};
            resumedAt.push_back(ef::Time::frameCount());
        }
    }
    ef::Routine DestroyMyself() {
        co_await ef::NextFrame{};
        ef::Destroy(&gameObject());
        ef::DestroyNow(&gameObject());  // from inside its own routine: only marked
        StopAllRoutines();
        resumedAt.push_back(-1);  // the frame still runs to its next wait safely
        co_await ef::NextFrame{};
        // Reached only if the routine were resumed after StopAllRoutines.
        resumedAt.push_back(-2);
    }
};

// A frame counter for a routine that belongs to the scene, not to any object.
int sceneTicks = 0;
// Ticks three times and then ends by itself, so running extra frames can't push the count past 3.
ef::Routine SceneTicker() {
    for (int i = 0; i < 3; ++i) {
        co_await ef::WaitForSeconds{0.1f};
        ++sceneTicks;
    }
}

// A parent that waits on children, which wait on a child of their own; `trace` tells the order.
struct Family : ef::Script {
    std::vector<std::string> trace;
    bool gate = false;
    // Static because it is read after the Family object may be gone. Tests that use it set it to 0
    // first.
    static inline int destroyedFrames = 0;  // child frames whose locals were destroyed
    // A local of this type lives in the coroutine's frame. Its destructor runs both when the body
    // finishes and when a suspended frame is destroyed, so the count covers stopped routines as
    // well as finished ones.
    struct Guard {
        Family* f;
        ~Guard() { ++destroyedFrames; }
    };
    ef::Routine Grandchild() {
        Guard g{this};
        trace.push_back("grandchild waits");
        co_await ef::WaitForSeconds{0.5f};
        trace.push_back("grandchild done");
    }
    // The coroutine frame keeps only the pointer, and `name` is read again after the wait. The
    // text must outlive the routine, as the string literals passed by Parent do.
    ef::Routine Child(const char* name) {
        Guard g{this};
        trace.push_back(std::string(name) + " starts");
        // Child stays suspended here until Grandchild's body has ended, so its own "done" line
        // comes after the grandchild's.
        co_await Grandchild();
        trace.push_back(std::string(name) + " done");
    }
    ef::Routine Quick() {
        trace.push_back("quick");
        // Makes this a coroutine although it never waits.
        co_return;
    }
    ef::Routine Parent() {
        trace.push_back("parent starts");
        co_await Quick();  // a child with no wait goes on in the same frame
        co_await Child("first");
        co_await Child("second");
        trace.push_back("parent done");
    }
    ef::Routine Gated() {
        // The condition reads `gate` each time it is asked, so changes made after the routine
        // started count.
        co_await ef::WaitUntil{[this] { return gate; }};
        trace.push_back("gate open");
    }
};

class Routines : public EngineFixture {
  protected:
    Waiter* MakeWaiter() { return engine.world().CreateObject("w")->AddComponent<Waiter>(); }
};

TEST_F(Routines, WaitResumesInFirstFrameAtOrAfterItsTime) {
    // The wait is counted from the time of frame 1, which is dt. With dt 0.1 and wait 0.25 the
    // routine is due at 0.35, and the first frame at or past that is frame 4, at 0.4. With dt 1/60
    // it is due at 16/60, which is frame 16. A wait of 0 is due at once but still resumes one
    // frame later, in frame 2.
    struct Case {
        float dt;
        float wait;
        long frame;  // the frame it resumes in; started in frame 1
    };
    for (Case c : {Case{1.0f / 60, 0.25f, 16}, Case{0.1f, 0.25f, 4}, Case{0.05f, 0.25f, 6},
                   Case{0.1f, 0.0f, 2}}) {
        // A new engine for each case, so that the expected frame numbers count from its own first
        // frame.
        ef::Engine e;
        auto* w = e.world().CreateObject("w")->AddComponent<Waiter>();
        w->wait = c.wait;
        e.RunFrame(c.dt);  // frame 1 at time dt
        w->StartRoutine(w->Sequence());
        // The limit of 40 frames turns a routine that never resumes into a failed assertion
        // instead of an endless loop.
        for (int i = 0; i < 40 && w->resumedAt.empty(); ++i) e.RunFrame(c.dt);
        ASSERT_FALSE(w->resumedAt.empty());
        EXPECT_EQ(w->resumedAt[0], c.frame) << "dt " << c.dt << " wait " << c.wait;
    }
}

TEST_F(Routines, StopByHandleAndFinishing) {
    Waiter* w = MakeWaiter();
    Step();
    ef::RoutineHandle forever = w->StartRoutine(w->Forever());
    ef::RoutineHandle seq = w->StartRoutine(w->Sequence());
    EXPECT_TRUE(w->IsRunning(forever));
    Step(3);
    w->StopRoutine(forever);
    // Three frames have passed, so these entries are all from Forever: the sequence's 0.25 s takes
    // 15 frames at 1/60 s.
    std::size_t ticks = w->resumedAt.size();
    Step(30);
    EXPECT_FALSE(w->IsRunning(forever));
    EXPECT_TRUE(w->finished);
    EXPECT_FALSE(w->IsRunning(seq));
    EXPECT_EQ(w->routineCount(), 0);
    EXPECT_GT(w->resumedAt.size(), ticks);  // only the sequence's two entries came after the stop
    EXPECT_EQ(w->resumedAt.size(), ticks + 2);
    w->StopRoutine(forever);  // a stale handle is harmless
}

TEST_F(Routines, StopWhenOwnerIsDeactivatedOrDestroyed) {
    Waiter* a = MakeWaiter();
    Waiter* b = MakeWaiter();
    Step();
    a->StartRoutine(a->Forever());
    b->StartRoutine(b->Forever());
    a->gameObject().SetActive(false);
    // Read before any further frame: deactivating the owner drops its routines at once, not at the
    // next step.
    EXPECT_EQ(a->routineCount(), 0);
    ef::Destroy(&b->gameObject());
    Step(5);  // b's frames go with b, and nothing resumes into freed memory (ASan checks)
    // Only `a` is left. It is inactive, but inactive objects still count.
    EXPECT_EQ(engine.world().objectCount(), 1);
}

TEST_F(Routines, ObjectDestroyedFromInsideItsOwnRoutine) {
    Waiter* w = MakeWaiter();
    ef::ObjectRef ref = w->gameObject().ref();
    Step();
    w->StartRoutine(w->DestroyMyself());
    std::vector<long> seen;
    struct Watch : ef::Script {
        ef::ObjectRef watched;
        bool aliveInLateUpdate = false;
        // LateUpdate comes after the routine step of the same frame, so it sees whether the object
        // outlasted its own DestroyNow call.
        void LateUpdate() override { aliveInLateUpdate = static_cast<bool>(watched); }
    };
    auto* watch = engine.world().CreateObject("watch")->AddComponent<Watch>();
    watch->watched = ref;
    // One frame covers it all: the routine resumes and marks its object, LateUpdate sees it still
    // there, and the end of the frame removes it.
    Step();
    EXPECT_TRUE(watch->aliveInLateUpdate);  // marked in the routine step, still there after it
    EXPECT_FALSE(ref);                      // and gone once the frame ended
}

TEST_F(Routines, SceneRoutineOutlivesTheObjectThatStartedIt) {
    sceneTicks = 0;
    auto* button = engine.world().CreateObject("potion button");
    // Started through a free function that takes no object, so destroying the button leaves the
    // routine's owner, the scene, in place.
    ef::StartSceneRoutine(SceneTicker());
    ef::Destroy(button);
    // 1.5 s of game time, well past three waits of 0.1 s.
    Step(30, 0.05f);
    EXPECT_EQ(sceneTicks, 3);
}

TEST_F(Routines, SceneRoutineStopsWhenTheSceneUnloads) {
    sceneTicks = 0;
    LoadScene(R"({"objects": []})");
    ef::StartSceneRoutine(SceneTicker());
    // No frame runs between the start and this load, so the routine is still in its first wait and
    // the count must stay 0.
    LoadScene(R"({"objects": []})", "next");
    Step(30, 0.05f);
    EXPECT_EQ(sceneTicks, 0);
}

TEST_F(Routines, TimeScaleZeroFreezesWaitsButNotUpdates) {
    struct Counter : ef::Script {
        int frames = 0;
        float gauge = 0;
        void Update() override {
            ++frames;
            gauge += 0.5f;  // a per-frame amount, as gauges are
        }
    };
    Waiter* w = MakeWaiter();
    auto* counter = w->gameObject().AddComponent<Counter>();
    Step();
    w->StartRoutine(w->Sequence());
    // Set after the routine has begun its wait, so the 100 frames that follow add nothing to the
    // game time it waits for.
    ef::Time::SetTimeScale(0);
    Step(100);
    EXPECT_TRUE(w->resumedAt.empty());
    // One frame before the pause and 100 during it make 101 updates, and 101 times 0.5 gives the
    // gauge's 50.5.
    EXPECT_EQ(counter->frames, 101);
    EXPECT_FLOAT_EQ(counter->gauge, 50.5f);
    EXPECT_FLOAT_EQ(ef::Time::deltaTime(), 0);
    ef::Time::SetTimeScale(1);
    // 20 frames are 0.33 s, enough for the whole 0.25 s wait now that time moves again.
    Step(20);
    EXPECT_FALSE(w->resumedAt.empty());
}

TEST_F(Routines, DelayedCallRunsANamedActionUnlessTheObjectIsGone) {
    struct Caller : ef::Script {
        int rings = 0;
        void Describe(ef::Describer& d) override {
            // Invoke finds the action by this name. The lambda holds `this`, so it must not be
            // called once the script is gone, which is what destroying `b` puts to the test.
            d.action("Ring", [this] { ++rings; });
        }
    };
    auto* a = engine.world().CreateObject("a")->AddComponent<Caller>();
    auto* b = engine.world().CreateObject("b")->AddComponent<Caller>();
    a->Invoke("Ring", 0.5f);
    b->Invoke("Ring", 0.5f);
    // 29 frames are 0.483 s, just short of the delay; the two steps further down bring it to 0.517
    // s.
    Step(29);
    EXPECT_EQ(a->rings, 0);
    ef::Destroy(&b->gameObject());
    Step(2);
    EXPECT_EQ(a->rings, 1);
}

}  // namespace

namespace {

// Counts its resumptions in a count outside itself, which stays readable once it is gone.
struct Ticker : ef::Script {
    int* ticks = nullptr;
    ef::Routine Tick() {
        for (;;) {
            co_await ef::NextFrame{};
            ++*ticks;
        }
    }
};

// Returns the first root of that name, or the descendant at `child` below it, and null if no root
// matches. Objects are looked up afresh by name because the cases destroy and replace them.
ef::GameObject* Find(ef::Engine& e, const std::string& root, const std::string& child = "") {
    for (ef::GameObject* r : e.world().roots())
        if (r->name() == root) return child.empty() ? r : r->FindChild(child);
    return nullptr;
}

TEST(OwnedRoutines, StopWithTheirObjectOrSceneAndLiveOnWhenKept) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas given here can't capture and must find their
        // objects through the engine.
        void (*end)(ef::Engine&);
        bool goesOn;
    };
    auto loadNext = [](ef::Engine& e) {
        e.scenes().LoadDocument(nlohmann::json::parse(R"({"objects": [{"name": "Other"}]})"),
                                "next");
    };
    // Disabling the script is the one change to object or script that leaves the routine running;
    // deactivating the object, or its parent, stops it.
    const Case cases[] = {
        {"destroyed", [](ef::Engine& e) { ef::Destroy(Find(e, "Parent", "Child")); }, false},
        {"destroyed at once", [](ef::Engine& e) { ef::DestroyNow(Find(e, "Parent", "Child")); },
         false},
        {"parent destroyed", [](ef::Engine& e) { ef::Destroy(Find(e, "Parent")); }, false},
        {"deactivated", [](ef::Engine& e) { Find(e, "Parent", "Child")->SetActive(false); }, false},
        {"parent deactivated", [](ef::Engine& e) { Find(e, "Parent")->SetActive(false); }, false},
        {"script disabled",
         [](ef::Engine& e) { Find(e, "Parent", "Child")->Get<Ticker>()->SetEnabled(false); }, true},
        {"scene unloaded", loadNext, false},
        {"scene unloaded, object kept",
         [](ef::Engine& e) {
             // Only the root is marked as kept, and the child's routine goes on with it into the
             // next scene.
             ef::DontDestroyOnLoad(Find(e, "Parent"));
             e.scenes().LoadDocument(nlohmann::json::parse(R"({"objects": [{"name": "Other"}]})"),
                                     "next");
         },
         true},
    };
    ef::LogCapture quiet;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ef::Engine e;
        ASSERT_TRUE(e.scenes().LoadDocument(
            nlohmann::json::parse(
                R"({"objects": [{"name": "Parent", "children": [{"name": "Child"}]}]})"),
            "first"));
        int ticks = 0;
        auto* t = Find(e, "Parent", "Child")->AddComponent<Ticker>();
        t->ticks = &ticks;
        t->StartRoutine(t->Tick());
        for (int i = 0; i < 3; ++i) e.RunFrame(1.0f / 60);
        // The routine was already at its first wait when the frames began, so three frames give
        // exactly three ticks.
        ASSERT_EQ(ticks, 3);
        c.end(e);
        e.RunFrame(1.0f / 60);  // the frame the change happens in may still resume it once
        // Counting starts after the frame of the change, so only resumptions in the five frames
        // that follow decide the case.
        const int after = ticks;
        for (int i = 0; i < 5; ++i) e.RunFrame(1.0f / 60);
        EXPECT_EQ(ticks - after, c.goesOn ? 5 : 0);
    }
}

TEST_F(Routines, NoneStartsOnAnInactiveObject) {
    Waiter* w = MakeWaiter();
    w->gameObject().SetActive(false);
    // The returned handle converts to false when the start was refused.
    EXPECT_FALSE(w->StartRoutine(w->Forever()));
    EXPECT_EQ(w->routineCount(), 0);
    EXPECT_TRUE(log.contains("routine not started: w is inactive", ef::LogLevel::Warning));
    Step(3);
    EXPECT_TRUE(w->resumedAt.empty());
    w->gameObject().SetActive(true);
    EXPECT_TRUE(w->StartRoutine(w->Forever()));
    Step(3);
    // Three entries for three frames: the refused routine was not kept for later, or activation
    // would have brought a second one writing here too.
    EXPECT_EQ(w->resumedAt.size(), 3u);
}

// Both actions write to `rung`, which shows what ran, in which order and, for Ring, in which
// frame.
struct Bell : ef::Script {
    std::vector<std::string> rung;
    void Describe(ef::Describer& d) override {
        d.action("Ring",
                 [this] { rung.push_back("Ring@" + std::to_string(ef::Time::frameCount())); });
        d.action("Hush", [this] {
            rung.push_back("Hush");
            CancelInvoke();
        });
    }
};

TEST_F(Routines, DelayedCallsRunInTheFirstFrameAtOrAfterTheirTimeAndFreezeWhilePaused) {
    struct Case {
        float dt;
        float delay;
        float pauseFrom;  ///< game seconds at which time stops for 100 frames; <0: never
        long frame;       ///< the frame it runs in; asked for in frame 1
    };
    // In the last case the call is due at 0.1 + 0.25 = 0.35. Frame 2 reaches 0.2, frames 3 to 102
    // are paused, frame 103 reaches 0.3 and frame 104 reaches 0.4, where it runs. Without the
    // pause the same call runs in frame 4.
    for (Case c :
         {Case{1.0f / 60, 0.5f, -1, 31}, Case{0.1f, 0.25f, -1, 4}, Case{0.05f, 0.25f, -1, 6},
          Case{0.1f, 0.0f, -1, 2}, Case{0.1f, 0.25f, 0.2f, 104}}) {
        SCOPED_TRACE("dt " + std::to_string(c.dt) + " delay " + std::to_string(c.delay));
        ef::Engine e;
        auto* bell = e.world().CreateObject("bell")->AddComponent<Bell>();
        e.RunFrame(c.dt);  // frame 1
        bell->Invoke("Ring", c.delay);
        int paused = 0;
        for (int i = 0; i < 200 && bell->rung.empty(); ++i) {
            // The small tolerance lets a time summed from float steps count as having reached
            // pauseFrom when it falls just short. `paused` grows by one for each frozen frame and
            // ends the pause at 100.
            const bool pause =
                c.pauseFrom >= 0 && ef::Time::time() + 1e-6 >= c.pauseFrom && paused < 100;
            ef::Time::SetTimeScale(pause ? 0 : 1);
            paused += pause;
            e.RunFrame(c.dt);
        }
        // The loop can end with time stopped, and the next case must not begin that way.
        ef::Time::SetTimeScale(1);
        EXPECT_EQ(bell->rung, (std::vector<std::string>{"Ring@" + std::to_string(c.frame)}));
    }
}

TEST_F(Routines, ACallThatCancelsItsScriptsCallsStopsThoseDueInTheSameFrame) {
    auto* bell = engine.world().CreateObject("bell")->AddComponent<Bell>();
    // Asked for first, so it runs first of the two calls due at 0.1 s. Its CancelInvoke takes away
    // the Ring due in the same frame as well as the one at 0.5 s.
    bell->Invoke("Hush", 0.1f);
    bell->Invoke("Ring", 0.1f);
    bell->Invoke("Ring", 0.5f);
    Step(60);
    EXPECT_EQ(bell->rung, (std::vector<std::string>{"Hush"}));
}

TEST_F(Routines, AParentGoesOnOnlyWhenItsChildHasEnded) {
    Family::destroyedFrames = 0;
    auto* f = engine.world().CreateObject("f")->AddComponent<Family>();
    Step();
    ef::RoutineHandle h = f->StartRoutine(f->Parent());
    using Trace = std::vector<std::string>;
    // Up to the first wait at once, as any routine.
    EXPECT_EQ(f->trace, (Trace{"parent starts", "quick", "first starts", "grandchild waits"}));
    Step(29);  // 0.48 s
    // Nothing new yet: the grandchild's 0.5 s takes 30 frames and only 29 have passed.
    EXPECT_EQ(f->trace.size(), 4u);
    Step(2);
    // One resumption runs straight through: the grandchild ends, the first child ends, and the
    // second starts and reaches its own grandchild's wait, all without a frame between them.
    EXPECT_EQ(f->trace,
              (Trace{"parent starts", "quick", "first starts", "grandchild waits",
                     "grandchild done", "first done", "second starts", "grandchild waits"}));
    EXPECT_TRUE(f->IsRunning(h));
    // The second half second begins by frame 32 at the latest, so it is over before these steps
    // end at frame 63.
    Step(31);
    EXPECT_EQ(f->trace.back(), "parent done");
    EXPECT_FALSE(f->IsRunning(h));
    EXPECT_EQ(Family::destroyedFrames, 4);  // two children, two grandchildren
}

TEST_F(Routines, StoppingAParentStopsTheChildItWaitsOn) {
    struct Case {
        const char* how;
        void (*stop)(Family&, ef::RoutineHandle);
    };
    const Case kCases[] = {
        {"by handle", [](Family& f, ef::RoutineHandle h) { f.StopRoutine(h); }},
        {"owner switched off",
         [](Family& f, ef::RoutineHandle) { f.gameObject().SetActive(false); }},
        {"owner destroyed", [](Family& f, ef::RoutineHandle) { ef::Destroy(&f.gameObject()); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.how);
        Family::destroyedFrames = 0;
        ef::Engine e;
        auto* f = e.world().CreateObject("f")->AddComponent<Family>();
        // Destroying the owner leaves `f` dangling, so this reference tells whether it may still
        // be read.
        ef::ObjectRef alive = f->gameObject().ref();
        e.RunFrame(1.0f / 60);
        ef::RoutineHandle h = f->StartRoutine(f->Parent());
        e.RunFrame(1.0f / 60);
        c.stop(*f, h);
        // Two seconds, more than the two half-second waits that Parent needs, so a routine that
        // was not stopped would have shown itself.
        for (int i = 0; i < 120; ++i) e.RunFrame(1.0f / 60);
        // The first child and its grandchild. Quick and Parent hold no Guard, and the second child
        // is never reached.
        EXPECT_EQ(Family::destroyedFrames, 2) << "child and grandchild frames went with the parent";
        if (alive) {
            EXPECT_EQ(f->trace.size(), 4u) << "nothing resumed after the stop";
            EXPECT_EQ(f->routineCount(), 0);
        }
    }
}

TEST_F(Routines, WaitUntilIsAskedEveryFrameAlsoAtTimeScaleZero) {
    auto* f = engine.world().CreateObject("f")->AddComponent<Family>();
    Step();
    f->gate = true;  // already true: still waits for the next frame, like NextFrame
    f->StartRoutine(f->Gated());
    EXPECT_TRUE(f->trace.empty());
    // Closed again before any frame has run: had the start asked the condition, the trace would
    // already hold a line.
    f->gate = false;
    ef::Time::SetTimeScale(0);
    Step(10);
    EXPECT_TRUE(f->trace.empty());
    f->gate = true;
    // A single frame is enough, even with the time scale still at 0.
    Step();
    ef::Time::SetTimeScale(1);
    EXPECT_EQ(f->trace, std::vector<std::string>{"gate open"})
        << "game time stood still, frames did not";
    EXPECT_EQ(f->routineCount(), 0);
}

}  // namespace
