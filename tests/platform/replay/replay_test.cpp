// Replays: the bytes a run is kept in, and what the recorder takes from a running engine.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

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
    ef::ReplayFrame quiet{1.0f / 60, {}};
    ef::ReplayFrame touch{1.0f / 60, {Pointer(T::PointerDown, 1, 100.5f, 600.25f), Pointer(T::PointerUp, 1, 101, 601)}};
    ef::InputEvent key, pad, axis, reset, focus;
    key.type = T::KeyDown, key.key = ef::Key::Space;
    pad.type = T::PadUp, pad.pad = ef::PadButton::Start;
    axis.type = T::PadAxis, axis.position.x = -0.5f;
    reset.type = T::Reset;
    focus.type = T::Focus;
    ef::ReplayFrame mixed{0.05f, {key, pad, axis, reset, focus}};
    ef::ReplayFrame crowd{0.05f, std::vector<ef::InputEvent>(130, Pointer(T::PointerMove, 2, 5, 6))};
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
    ASSERT_EQ(back->frames.size(), r.frames.size());
    for (std::size_t i = 0; i < r.frames.size(); ++i) {
        EXPECT_EQ(back->frames[i].dt, r.frames[i].dt) << "frame " << i;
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
    r.frames.assign(1000, ef::ReplayFrame{1.0f / 60, {}});
    const std::size_t thousand = ef::EncodeReplay(r).size();
    r.frames.resize(2000, ef::ReplayFrame{1.0f / 60, {}});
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
        {"another format", badFormat, "unknown format"},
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
class ReplayRecording : public EngineFixture {};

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
