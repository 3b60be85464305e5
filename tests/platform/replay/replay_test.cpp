// Replays: the bytes a run is kept in, and what the recorder takes from a running engine.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#ifndef __EMSCRIPTEN__
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "platform/ads/advertisement.hpp"
#include "platform/enginemodule.hpp"
#include "platform/time.hpp"
#include "platform/input/input.hpp"
#include "platform/random.hpp"
#include "platform/replay/replayfile.hpp"
#include "platform/replay/replayplayer.hpp"
#include "platform/replay/replayrecorder.hpp"
#include "platform/storage/atomicfile.hpp"
#include "support/enginefixture.hpp"

namespace {

using T = ef::InputEvent::Type;

ef::InputEvent Pointer(T type, int id, float x, float y) {
    ef::InputEvent e;
    e.type = type;
    e.pointer = id;
    e.position = {x, y};
    return e;
}

ef::Replay Sample() {
    ef::Replay r;
    r.seed = 7;
    r.draws = 12345;
    r.hero = "lissen";
    r.scene = 4;
    r.loadedBefore = false;
    r.time = 61.25;
    r.frameCount = 3600;
    r.physicsBacklog = 0.013f;
    r.prefs = "{\"ints\":{\"levelAt\":4}}";
    r.files = {{"inventory.json", "{\"items\":[1,2]}"}};
    r.shared = std::string("\x01\x00\xff", 3);
    r.wallClock = 1798761599;  // a second before 2027 in UTC
    r.utcOffset = -5 * 3600;
    r.hasWallClock = true;
    r.personAdverts = true;
    r.advertAtStart = true;
    ef::ReplayFrame quiet{1.0f / 60, {}, {}};
    ef::ReplayFrame touch{1.0f / 60, {Pointer(T::PointerDown, 1, 100.5f, 600.25f), Pointer(T::PointerUp, 1, 101, 601)}, {}};
    ef::InputEvent key, pad, axis, reset, focus;
    key.type = T::KeyDown, key.key = ef::Key::Space;
    pad.type = T::PadUp, pad.pad = ef::PadButton::Start;
    axis.type = T::PadAxis, axis.position.x = -0.5f;
    reset.type = T::Reset;
    focus.type = T::Focus;
    ef::ReplayFrame mixed{0.05f, {key, pad, axis, reset, focus}, {1}};
    ef::ReplayFrame crowd{0.05f, std::vector<ef::InputEvent>(130, Pointer(T::PointerMove, 2, 5, 6)), {0, 1}};
    r.frames = {quiet, touch, mixed, quiet, crowd, quiet};
    r.checkpoints = {{2, 0x1234567890abcdefull}};
    r.finished = true;
    r.finalDigest = 42;
    return r;
}

bool SameEvent(const ef::InputEvent& a, const ef::InputEvent& b) {
    return a.type == b.type && a.pointer == b.pointer && a.position.x == b.position.x &&
           a.position.y == b.position.y && a.key == b.key && a.pad == b.pad;
}

TEST(ReplayFile, EverythingComesBackAsWritten) {
    const ef::Replay r = Sample();
    std::string error;
    auto back = ef::DecodeReplay(ef::EncodeReplay(r), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->version, r.version);
    EXPECT_EQ(back->seed, r.seed);
    EXPECT_EQ(back->draws, r.draws);
    EXPECT_EQ(back->hero, r.hero);
    EXPECT_EQ(back->scene, r.scene);
    EXPECT_EQ(back->loadedBefore, r.loadedBefore);
    EXPECT_EQ(back->time, r.time);
    EXPECT_EQ(back->frameCount, r.frameCount);
    EXPECT_EQ(back->physicsBacklog, r.physicsBacklog);
    EXPECT_EQ(back->prefs, r.prefs);
    EXPECT_EQ(back->files, r.files);
    EXPECT_EQ(back->shared, r.shared);
    EXPECT_EQ(back->wallClock, r.wallClock);
    EXPECT_EQ(back->utcOffset, r.utcOffset);
    EXPECT_TRUE(back->hasWallClock);
    EXPECT_TRUE(back->personAdverts);
    EXPECT_TRUE(back->advertAtStart);
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back->frames[i].dt, r.frames[i].dt) << "frame " << i;
        EXPECT_EQ(back->frames[i].adverts, r.frames[i].adverts) << "frame " << i;
        ASSERT_EQ(back->frames[i].input.size(), r.frames[i].input.size()) << "frame " << i;
        for (std::size_t k = 0; k < r.frames[i].input.size(); ++k)
            EXPECT_TRUE(SameEvent(back->frames[i].input[k], r.frames[i].input[k])) << "frame " << i << " event " << k;
    }
    ASSERT_EQ(back->checkpoints.size(), 1u);
    EXPECT_EQ(back->checkpoints[0].digest, r.checkpoints[0].digest);
    EXPECT_EQ(back->finalDigest, 42u);
}

TEST(ReplayFile, AQuietFrameOfTheSameTimeIsOneByte) {
    ef::Replay r;
    r.frames.assign(1000, ef::ReplayFrame{1.0f / 60, {}, {}});
    const std::size_t thousand = ef::EncodeReplay(r).size();
    r.frames.resize(2000, ef::ReplayFrame{1.0f / 60, {}, {}});
    EXPECT_EQ(ef::EncodeReplay(r).size() - thousand, 1000u);
}

// A replay cut short anywhere, or of bytes that are no replay, is refused with a reason.
TEST(ReplayFile, DamageIsRefusedWithAReason) {
    const std::string good = ef::EncodeReplay(Sample());
    for (std::size_t n = 0; n < good.size(); ++n) {
        std::string error;
        EXPECT_FALSE(ef::DecodeReplay(good.substr(0, n), error)) << "cut at " << n;
        EXPECT_FALSE(error.empty()) << "cut at " << n;
    }
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    std::string badFormat = good;
    badFormat[4] = 9;
    std::string hugeCount = good.substr(0, 5) + std::string("\xff\xff\xff\xff\x0f", 5);
    const Case cases[] = {
        {"not a replay", "{\"ints\":{}}", "not a replay"},
        {"a newer format", badFormat, "format 9, newer than this build reads (2)"},
        {"a count past the bytes", hugeCount, "cut short or damaged"},
        {"bytes after the end", good + "x", "after its end"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ef::DecodeReplay(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

// The recorder takes each frame's time and the input fed before it, in order; a replay played
// into a fresh engine feeds the same input and ends in the same state.
class ReplayRecording : public EngineFixture {
  protected:
    /// The replay a recorder wrote to file.
    static ef::Replay ReadBack(const std::filesystem::path& file) {
        auto bytes = ef::ReadFile(file);
        EXPECT_TRUE(bytes) << "no replay in " << file;
        std::string error;
        auto r = bytes ? ef::DecodeReplay(*bytes, error) : std::nullopt;
        EXPECT_TRUE(r) << error;
        return r ? *r : ef::Replay{};
    }
    /// The process as a replay of r finds it: no advert, no input, the recorded clock.
    static void FreshForReplay(const ef::Replay& r) {
        ef::Advertisement::Reset();
        ef::Input::Reset();
        ef::Time::Restore(r.time, static_cast<long>(r.frameCount), r.timeScale);
    }
};

TEST_F(ReplayRecording, FramesHoldTheirTimeAndTheInputFedBeforeThem) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "eightfold-replay-test.efr";
    {
        ef::ReplayRecorder recorder(engine);
        recorder.StartWhole(file.string(), 0, "kaeln");
        ef::Input::PointerDown(1, {10, 20});
        Step(1, 0.02f);
        Step(1, 0.02f);
        ef::Input::KeyChanged(ef::Key::Left, true);
        ef::Input::PointerUp(1, {11, 21});
        recorder.NoteFocus(false);
        Step(1, 0.05f);
        ASSERT_TRUE(recorder.Finish());
    }
    ef::Input::Reset();
    auto bytes = ef::ReadFile(file);
    ASSERT_TRUE(bytes);
    std::string error;
    auto r = ef::DecodeReplay(*bytes, error);
    ASSERT_TRUE(r) << error;
    EXPECT_EQ(r->hero, "kaeln");
    ASSERT_EQ(r->frames.size(), 3u);
    EXPECT_EQ(r->frames[0].dt, 0.02f);
    EXPECT_EQ(r->frames[2].dt, 0.05f);
    ASSERT_EQ(r->frames[0].input.size(), 1u);
    EXPECT_TRUE(SameEvent(r->frames[0].input[0], Pointer(T::PointerDown, 1, 10, 20)));
    EXPECT_TRUE(r->frames[1].input.empty());
    ASSERT_EQ(r->frames[2].input.size(), 3u);
    EXPECT_EQ(r->frames[2].input[0].type, T::KeyDown);
    EXPECT_EQ(r->frames[2].input[1].type, T::PointerUp);
    EXPECT_EQ(r->frames[2].input[2].type, T::Focus);
    EXPECT_TRUE(r->finished);
    std::filesystem::remove(file);
}

TEST_F(ReplayRecording, AReplayOfAnotherVersionIsNeverSaidToMatch) {
    ef::Replay r = Sample();
    r.version = "eightfold-0";
    ef::ReplayPlayer player(r);
    EXPECT_FALSE(player.sameVersion());
    EXPECT_EQ(player.outcome(), 2);
    EXPECT_NE(player.Verdict("old").find("not compared"), std::string::npos);
}

}  // namespace

namespace {

// A file written before the wall clock and a person's adverts were kept (format 1) still reads:
// it has neither, and its replay reads the machine's own clock.
TEST(ReplayFile, AFileOfTheFirstFormatStillReads) {
    ef::Replay r = Sample();
    for (ef::ReplayFrame& f : r.frames) f.adverts.clear();
    std::string bytes = ef::EncodeReplay(r);
    // The first format is this one without the 13 bytes of clock and flags after the version.
    const std::size_t afterVersion = 5 + 1 + r.version.size();
    bytes.erase(afterVersion, 13);
    bytes[4] = 1;
    std::string error;
    auto back = ef::DecodeReplay(bytes, error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(back->hasWallClock);
    EXPECT_FALSE(back->personAdverts);
    EXPECT_EQ(back->hero, r.hero);
    EXPECT_EQ(back->frames.size(), r.frames.size());
    EXPECT_EQ(back->finalDigest, 42u);
}

/// Closes the advert showing when the frame it was told comes: a person at a window's overlay.
class PersonClosing : public ef::EngineModule, public ef::AdPresenter {
  public:
    PersonClosing(ef::Engine& e, long frame, bool watched) : engine_(e), frame_(frame), watched_(watched) {
        engine_.AddModule(this);
        ef::Advertisement::SetPresenter(this);
    }
    ~PersonClosing() override {
        ef::Advertisement::SetPresenter(nullptr);
        engine_.RemoveModule(this);
    }
    void Present(ef::AdKind, std::function<void(bool)> closed) override { closed_ = std::move(closed); }
    void BeginFrame() override {
        if (closed_ && ef::Time::frameCount() >= frame_) std::exchange(closed_, nullptr)(watched_);
    }

  private:
    ef::Engine& engine_;
    long frame_;
    bool watched_;
    std::function<void(bool)> closed_;
};

// An advert a person closed (in a window) closes in the replay in the same frame and the same
// way, though nobody closes it there; headless it would close at once and always count as
// watched.
TEST_F(ReplayRecording, AnAdvertClosesInTheReplayWhereThePersonClosedIt) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "eightfold-replay-adverts.efr";
    struct Case {
        long closedAt;
        bool watched;
    };
    for (const Case c : {Case{40, true}, Case{9, false}}) {
        long shownAt = -1, doneAt = -1;
        bool completed = false;
        auto show = [&] {
            ef::Advertisement::ShowRewarded([&](bool done, std::string) { doneAt = ef::Time::frameCount(), completed = done; });
        };
        {
            ef::ReplayRecorder recorder(engine);
            PersonClosing person(engine, c.closedAt, c.watched);
            recorder.StartWhole(file.string(), 0, "kaeln");
            Step(5);
            shownAt = ef::Time::frameCount();
            show();
            Step(60);
            ASSERT_TRUE(recorder.Finish());
        }
        ASSERT_GE(doneAt, c.closedAt);
        const long recordedDone = doneAt;
        const bool recordedCompleted = completed;
        const ef::Replay r = ReadBack(file);
        EXPECT_TRUE(r.personAdverts);
        FreshForReplay(r);
        doneAt = -1, completed = !c.watched;
        {
            ef::ReplayPlayer player(r);
            while (!player.done()) {
                if (ef::Time::frameCount() == shownAt) show();
                player.Step(engine);
            }
        }
        EXPECT_EQ(doneAt, recordedDone) << "closed at " << c.closedAt;
        EXPECT_EQ(completed, recordedCompleted) << "closed at " << c.closedAt;
        EXPECT_EQ(ef::Advertisement::presenter(), nullptr);  // the replay's own goes with it
    }
    std::filesystem::remove(file);
}

// The interstitial a level's REPLAY shows as the level loads again is up as the new run starts:
// the replay shows one too, so the presses a person made to close it go to it there as well, and
// it closes in the same frame.
TEST_F(ReplayRecording, AnAdvertUpAsTheRunStartsIsUpInTheReplayToo) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "eightfold-replay-advert-start.efr";
    auto closedAt = [&](auto stepOnce) {
        for (int i = 0; i < 40; ++i) {
            if (!ef::Advertisement::showing()) return ef::Time::frameCount();
            stepOnce();
        }
        return -1L;
    };
    long recorded = -1;
    {
        ef::ReplayRecorder recorder(engine);
        PersonClosing person(engine, 12, false);
        ef::Advertisement::ShowInterstitial();
        recorder.StartWhole(file.string(), 0, "kaeln");
        recorded = closedAt([&] { Step(1); });
        Step(5);
        ASSERT_TRUE(recorder.Finish());
    }
    ASSERT_GE(recorded, 12);
    const ef::Replay r = ReadBack(file);
    EXPECT_TRUE(r.advertAtStart);
    FreshForReplay(r);
    ef::ReplayPlayer player(r);
    ASSERT_TRUE(player.Step(engine));
    EXPECT_TRUE(ef::Advertisement::showing()) << "up from the replay's first frame";
    EXPECT_EQ(closedAt([&] { player.Step(engine); }), recorded);
    std::filesystem::remove(file);
}

#ifndef __EMSCRIPTEN__
// A crash leaves the run that led to it, written without making anything inside the signal
// handler: the file plays back to its end and says it ends where the run crashed.
TEST_F(ReplayRecording, ACrashLeavesTheRunThatLedToIt) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("eightfold-replay-crash-" + std::to_string(getpid()) + ".efr");
    std::filesystem::remove(file);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ef::ReplayRecorder recorder(engine);
        recorder.StartWhole(file.string(), 0, "kaeln");
        for (int i = 0; i < 400; ++i) {
            if (i % 50 == 0) ef::Input::PointerDown(1, {float(i), 10});
            if (i % 50 == 1) ef::Input::PointerUp(1, {float(i), 10});
            Step(1);
        }
        ef::Input::KeyChanged(ef::Key::Space, true);
        engine.RunFrame(1.0f / 60);
        std::raise(SIGSEGV);
        _exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".crash"));
    const ef::Replay r = ReadBack(file);
    EXPECT_FALSE(r.finished);
    // The 401 frames that ran, and the one under way when it crashed.
    ASSERT_EQ(r.frames.size(), 402u);
    EXPECT_EQ(r.checkpoints.size(), 2u);
    ASSERT_EQ(r.frames[400].input.size(), 1u);
    EXPECT_EQ(r.frames[400].input[0].type, T::KeyDown);
    FreshForReplay(r);
    ef::ReplayPlayer player(r);
    while (player.Step(engine)) {
    }
    EXPECT_EQ(player.outcome(), 0) << player.Verdict("crash");
    EXPECT_NE(player.Verdict("crash").find("where the recorded run crashed"), std::string::npos);
    std::filesystem::remove(file);
}
#endif

}  // namespace
