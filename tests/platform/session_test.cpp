// A session run headless as the command line starts it: a scene, a number of frames at a fixed
// frame time, the log on standard error, unsaved store writes flushed, and exit code 0.
#include "platform/session.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/launchoptions.hpp"
#include "platform/replay/replayfile.hpp"
#include "platform/replay/replayrecorder.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/log.hpp"
#include "platform/scriptfactory.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "support/tempassets.hpp"

namespace {

// Counts its frames into the store without saving, and writes one line of each level.
struct FrameCounter : ef::Script {
    // This is a member of the instance, so a newly loaded scene starts again from 0. The stored
    // number therefore tells whether a session carried on with the same scene or loaded it afresh.
    int frames = 0;
    void Start() override {
        ef::Log::Info("counter started");
        ef::Log::Warning("counter warned");
        ef::Log::Error("counter failed on purpose");
    }
    // The increment comes before the write, so after n updates the store holds n: 1 after the
    // first frame, 30 after thirty.
    void Update() override { ef::Prefs::SetInt("frames", ++frames); }
};
// The initialiser runs before main, so the type is known by the time a test loads a scene. The
// string must match the "type" written in the scene JSON of the tests below.
const bool frameCounterRegistered = ef::ScriptFactory::Register<FrameCounter>("FrameCounter");

// The list is taken by value so that tests can pass braced literals. A refusal gives an empty
// optional and leaves the reason in error.
std::optional<ef::LaunchOptions> Parse(std::vector<std::string> args, std::string& error) {
    return ef::LaunchOptions::Parse(args, error);
}

TEST(Headless, RunsTheNamedSceneForItsFramesAndExitsZero) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "standard error cannot be captured under node";
#endif
    TempAssets assets({
        {"scenes/scenes.json", R"({"scenes": ["opening", "count"]})"},
        {"scenes/opening.json", R"({"objects": []})"},
        {"scenes/count.json",
         R"({"objects": [{"name": "C", "components": [{"type": "FrameCounter"}]}]})"},
    });
    const std::filesystem::path data = assets.Folder("data");
    // The second pass names the same scene by its index: in scenes.json "opening" is 0 and "count"
    // is 1, so both passes must log that count was loaded.
    for (const char* scene : {"count", "1"}) {
        SCOPED_TRACE(scene);
        // Both passes share one data folder. Without this removal the second pass could find the
        // 30 left by the first and succeed without having saved anything. On the first pass there
        // is no file, which remove accepts.
        std::filesystem::remove(data / "prefs.json");
        std::string error;
        auto options =
            Parse({"--headless", "--scene", scene, "--frames", "30", "--dt", "0.05", "--seed", "9",
                   "--data-dir", data.string(), "--assets", assets.assets().string()},
                  error);
        ASSERT_TRUE(options) << error;
        testing::internal::CaptureStderr();
        int code = -1;
        {
            // The session lives in an inner block, so it is destroyed before the captured log is
            // taken and before the store file is read back.
            ef::Session session(*options);
            ASSERT_TRUE(session.Init());
            ASSERT_TRUE(session.LoadStartScene());
            code = ef::RunHeadless(session);
            // Thirty steps of 0.05 make 1.5 seconds. The tolerance allows for the rounding that
            // builds up when float steps are added.
            EXPECT_NEAR(ef::Time::time(), 30 * 0.05, 1e-4);
            EXPECT_EQ(ef::Time::frameCount(), 30);
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0);
        // The log, each line with its level.
        EXPECT_NE(err.find("scene loaded: count\n"), std::string::npos) << err;
        // The newline in front pins the text to the start of a line, which shows that an
        // information line carries no prefix, while the two below must begin with theirs.
        EXPECT_NE(err.find("\ncounter started\n"), std::string::npos) << err;
        EXPECT_NE(err.find("\nwarning: counter warned\n"), std::string::npos) << err;
        EXPECT_NE(err.find("\nerror: counter failed on purpose\n"), std::string::npos) << err;
        // Written every frame, never saved by the scene: the run's end flushed it.
        EXPECT_EQ(ef::PrefStore(data).GetInt("frames", 0), 30);
    }
}

// A write that no save follows reaches the file half a second later by the wall clock, while
// the game runs: a page that is closed without a last frame, or a killed process, keeps it. A
// headless run's frames, far quicker than their frame time, do not save at each write.
TEST(Headless, UnsavedWritesReachTheFileWhileTheGameRuns) {
    TempAssets assets({
        {"scenes/scenes.json", R"({"scenes": ["count"]})"},
        {"scenes/count.json",
         R"({"objects": [{"name": "C", "components": [{"type": "FrameCounter"}]}]})"},
    });
    const std::filesystem::path data = assets.Folder("data");
    std::string error;
    // No frame count or frame time is given, because this test drives the engine frame by frame
    // itself instead of calling RunHeadless.
    auto options = Parse({"--headless", "--data-dir", data.string(), "--assets",
                          assets.assets().string()},
                         error);
    ASSERT_TRUE(options) << error;
    ef::LogCapture log;
    ef::Session session(*options);
    ASSERT_TRUE(session.Init());
    ASSERT_TRUE(session.LoadStartScene());
    // A static local can be read by the lambda below without a capture, and it outlives the
    // session that holds that lambda.
    static double clock = 100;
    // From here on the wall clock moves only when the frames helper adds to it, so the result does
    // not depend on how fast the machine runs.
    session.engine().SetSteadyClock([] { return clock; });
    // A new PrefStore is opened on the folder at each call, so this sees what has reached the file
    // and not the value the running session holds in memory. It gives 0 while nothing has been
    // saved.
    const auto stored = [&] { return ef::PrefStore(data).GetInt("frames", 0); };
    // The wall clock is advanced before each frame, while game time goes on by 0.02 whatever
    // wallEach is. Keeping the two apart shows which of them the saving follows.
    const auto frames = [&](int n, double wallEach) {
        for (int i = 0; i < n; ++i) {
            clock += wallEach;
            session.engine().RunFrame(0.02f);
        }
    };
    // Twenty steps of 0.02 make 0.4 seconds by the wall clock, still short of the half second.
    frames(20, 0.02);
    EXPECT_EQ(stored(), 0) << "a burst of writes waits";
    frames(10, 0.02);
    // Written in frames 1..30, waited for from the second: saved in the frame that reached 0.5 s.
    const int first = stored();
    // Frame k runs with the clock at 100 + 0.02k. Counted from frame 1, at 100.02, half a second
    // is up in frame 26; counted from frame 2, at 100.04, it is up in frame 27. Both are accepted,
    // as the sums of 0.02 are not exact.
    EXPECT_GE(first, 26);
    EXPECT_LE(first, 27);
    // The clock goes from 100.60 to 100.61, at most about 0.09 seconds after the last save. Saving
    // by game time would have written the file several times in these frames.
    frames(100, 0.0001);
    EXPECT_EQ(stored(), first) << "two seconds of frames in a hundredth of one: not yet";
    // The expected 131 includes the write of this very frame, so the check for a due save has to
    // come after the scripts' Update within RunFrame.
    frames(1, 0.5);
    EXPECT_EQ(stored(), 20 + 10 + 100 + 1) << "and again once half a second has gone by the clock";
}

TEST(Headless, CommandLineDefaultsAndRefusals) {
    std::string error;
    // Zero frames is the lowest count accepted; -1 is refused in the table below. This result is
    // kept through the test to check the defaults of options it was not given.
    auto plain = Parse({"--headless", "--frames", "0"}, error);
    ASSERT_TRUE(plain) << error;
    EXPECT_TRUE(plain->headless);
    EXPECT_EQ(plain->frames, 0);
    EXPECT_FLOAT_EQ(plain->dt, 1.0f / 60.0f);
    EXPECT_FALSE(plain->seedGiven);
    EXPECT_TRUE(plain->scene.empty());
    EXPECT_TRUE(plain->levels.empty());
    auto all = Parse({"--headless", "--autoplay", "--levels", "all"}, error);
    ASSERT_TRUE(all) << error;
    EXPECT_EQ(all->levels, "all");
    EXPECT_FALSE(all->soak);
    // With "all" the range stays unset. Zero can mark that, because a range starting at 0 is
    // refused, as the "0-3" row below shows.
    EXPECT_EQ(all->levelsFrom, 0);
    auto report = Parse({"--headless", "--autoplay", "--levels", "3-4", "--report", "r.csv", "--seeds", "2-9"}, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->levelsFrom, 3);
    EXPECT_EQ(report->levelsTo, 4);
    EXPECT_EQ(report->seedsFrom, 2u);
    EXPECT_EQ(report->seedsTo, 9u);
    EXPECT_EQ(report->jobs, ef::LaunchOptions::kDefaultJobs);
    auto soak = Parse({"--headless", "--autoplay", "--soak", "--scene", "levelbonus"}, error);
    ASSERT_TRUE(soak) << error;
    EXPECT_TRUE(soak->soak);
    EXPECT_EQ(plain->screenshotWidth, 1280);
    EXPECT_EQ(plain->screenshotHeight, 720);
    auto wide = Parse({"--screenshot", "a.png", "--screenshot-size", "1600x720"}, error);
    ASSERT_TRUE(wide) << error;
    EXPECT_EQ(wide->screenshotWidth, 1600);
    EXPECT_EQ(wide->screenshotHeight, 720);
    // The option takes numbers from 0 up, so -1 cannot be given on the command line and is free to
    // mean that it was absent.
    EXPECT_EQ(wide->unfocusAt, -1);
    // Frames count from 0, so with five frames 4 is the last one that can be named. The table
    // below refuses 5.
    auto unfocused = Parse({"--screenshot", "a.png", "--frames", "5", "--unfocus-at", "4"}, error);
    ASSERT_TRUE(unfocused) << error;
    EXPECT_EQ(unfocused->unfocusAt, 4);
    EXPECT_FALSE(plain->showColliders);
    auto fight = Parse({"--screenshot", "a.png", "--autoplay", "--show-colliders"}, error);
    ASSERT_TRUE(fight) << error;
    EXPECT_TRUE(fight->autoplay);
    EXPECT_TRUE(fight->showColliders);
    // A repeated --open adds a step and keeps the order given. Steps are 30 frames apart, so these
    // fall at frames 40 and 70, both with frames left before 100.
    auto opened = Parse({"--screenshot", "a.png", "--frames", "100", "--open-at", "40", "--open", "press:Canvas/Pause",
                         "--open", "show:Canvas/End/Victory"},
                        error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(opened->open, (std::vector<std::string>{"press:Canvas/Pause", "show:Canvas/End/Victory"}));
    EXPECT_EQ(opened->openAt, 40);
    auto progressed = Parse({"--pref", "levelAt=8", "--pref", "Level3Passed=1"}, error);
    ASSERT_TRUE(progressed) << error;
    EXPECT_EQ(progressed->prefs, (std::vector<std::pair<std::string, int>>{{"levelAt", 8}, {"Level3Passed", 1}}));

    // The message is compared in full, so a row also fixes which check answers when the arguments
    // could break more than one rule.
    struct Case {
        std::vector<std::string> args;
        const char* error;
    };
    // A row meets the other needs of its option so that the intended rule is the one that refuses
    // it. The "8-1" seeds row, for example, has --headless, --autoplay, --levels and --report in
    // place, leaving only the reversed range.
    const Case cases[] = {
        {{"--frames", "-1"}, "--frames needs a whole number of at least 0"},
        {{"--frames", "ten"}, "--frames needs a whole number of at least 0"},
        {{"--dt", "0"}, "--dt needs seconds above 0 and at most 1"},
        {{"--dt", "2"}, "--dt needs seconds above 0 and at most 1"},
        {{"--seed", "x"}, "--seed needs a whole number"},
        {{"--scene"}, "--scene needs a value"},
        {{"--levels", "3"}, "--levels takes all or FIRST-LAST"},
        {{"--levels", "4-3"}, "--levels takes all or FIRST-LAST"},
        {{"--levels", "0-3"}, "--levels takes all or FIRST-LAST"},
        {{"--levels"}, "--levels takes all or FIRST-LAST"},
        {{"--headless", "--autoplay", "--report", "r.csv"}, "--report needs --headless --autoplay --levels"},
        {{"--autoplay", "--screenshot", "a.png", "--levels", "all", "--report", "r.csv"},
         "--report needs --headless --autoplay --levels"},
        {{"--headless", "--autoplay", "--levels", "all", "--seeds", "1-8"}, "--seeds and --jobs need --report"},
        {{"--headless", "--autoplay", "--levels", "all", "--report", "r.csv", "--seeds", "8-1"},
         "--seeds needs FIRST-LAST, whole numbers, FIRST at most LAST"},
        {{"--headless", "--autoplay", "--levels", "all", "--report", "r.csv", "--jobs", "0"},
         "--jobs needs a whole number of at least 1"},
        {{"--headless", "--tally"}, "--tally needs --autoplay --levels"},
        {{"--window"}, "unknown argument --window"},
        {{"--autoplay"}, "--autoplay needs --headless or --screenshot"},
        {{"--headless", "--soak"}, "--soak needs --autoplay on one level"},
        {{"--headless", "--autoplay", "--soak", "--levels", "all"}, "--soak needs --autoplay on one level"},
        {{"--screenshot-size", "960x720"}, "--screenshot-size needs --screenshot"},
        {{"--screenshot", "a.png", "--unfocus-at", "-1"}, "--unfocus-at needs a whole number of at least 0"},
        {{"--unfocus-at", "5"}, "--unfocus-at needs --screenshot"},
        {{"--screenshot", "a.png", "--frames", "5", "--unfocus-at", "5"}, "--unfocus-at needs a frame below --frames"},
        {{"--screenshot", "a.png", "--open", "Canvas/Pause"}, "--open needs press:PATH or show:PATH"},
        {{"--screenshot", "a.png", "--open", "press:"}, "--open needs press:PATH or show:PATH"},
        {{"--open", "show:Canvas/End"}, "--open needs --screenshot"},
        {{"--pref", "levelAt"}, "--pref needs KEY=NUMBER"},
        {{"--pref", "=3"}, "--pref needs KEY=NUMBER"},
        {{"--pref", "levelAt=eight"}, "--pref needs KEY=NUMBER"},
        {{"--screenshot", "a.png", "--open-at", "-3"}, "--open-at needs a whole number of at least 0"},
        // The second step at frame 60 + 30 leaves no frame for its panel to show in.
        {{"--screenshot", "a.png", "--frames", "91", "--open", "show:A", "--open", "show:B"},
         "--open's steps need frames after them below --frames"},
    };
    for (const Case& c : cases) {
        // Neighbouring rows often expect the same text, so a message left from the row before
        // could hide a refusal that set none.
        error.clear();
        EXPECT_FALSE(Parse(c.args, error)) << c.args[0];
        EXPECT_EQ(error, c.error);
    }
    // Every malformed or out-of-bounds size gets the same line, naming the form and the bounds.
    for (const char* size : {"1600", "1600x", "x720", "1600*720", "1600x720x2", "-1600x720", "1600 x 720", "63x720",
                             "1280x4097", "0x0", "99999999999x720"}) {
        error.clear();
        // The sizes 63 and 4097 lie one step outside the bounds. The eleven-digit width does not
        // fit a 32-bit integer, so it must be refused and not wrapped into some smaller number.
        EXPECT_FALSE(Parse({"--screenshot", "a.png", "--screenshot-size", size}, error)) << size;
        EXPECT_EQ(error, "--screenshot-size needs WIDTHxHEIGHT, each side from 64 to 4096 pixels") << size;
    }
}

TEST(Headless, AnUnknownStartSceneIsRefused) {
    TempAssets assets({{"scenes/scenes.json", R"({"scenes": ["opening"]})"},
                       {"scenes/opening.json", R"({"objects": []})"}});
    ef::LogCapture log;
    // The options are filled in directly, without Parse, which does not look scene names up.
    ef::LaunchOptions o;
    o.headless = true;
    o.scene = "nowhere";
    o.assetsDir = assets.assets().string();
    o.dataDir = assets.Folder("data").string();
    ef::Session session(o);
    // Init succeeds even with a scene that does not exist; the name is first looked up in the
    // scene list by LoadStartScene, which logs the error and returns false.
    ASSERT_TRUE(session.Init());
    EXPECT_FALSE(session.LoadStartScene());
    EXPECT_TRUE(log.contains("no scene \"nowhere\" in the scene list", ef::LogLevel::Error));
}

// The program itself, as the README runs it, when the build has made it beside the tests.
TEST(Headless, TheGameProgramRunsItsFramesAndExitsZero) {
    std::error_code ec;
    // The program is looked for one folder above the one holding the test binary: for
    // build/tests/x that is build/eightfold. If the link cannot be read the path comes out as a
    // bare relative name, so ec is tested before the path is.
    const std::filesystem::path program =
        std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() /
        "eightfold";
    if (ec || !std::filesystem::exists(program)) GTEST_SKIP() << "no game program at " << program;
    // Only a scratch data folder is needed here. No --assets is passed, so the program uses the
    // assets it finds by itself.
    TempAssets scratch({});
    const std::string data = scratch.Folder("data").string();
    // Gives the program's exit code, or -1 when it could not be started or did not exit normally.
    // Output is appended to out, so the caller clears it between runs.
    auto run = [&](const std::string& args, std::string& out) {
        // The quotes keep paths with spaces whole. The log goes to standard error, which popen
        // does not read, so it is joined to standard output.
        const std::string command =
            "'" + program.string() + "' " + args + " --data-dir '" + data + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) return -1;
        char buf[4096];
        // The pipe is drained to its end before pclose, so the program cannot be cut off while it
        // still has output to write.
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
        const int status = ::pclose(pipe);
        // pclose returns a wait status and not the exit code. A run ended by a signal becomes -1,
        // which matches neither of the codes expected below.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    std::string out;
    EXPECT_EQ(run("--headless --scene 0 --frames 30 --dt 0.05 --seed 3", out), 0) << out;
    EXPECT_NE(out.find("scene loaded: opening"), std::string::npos) << out;
    out.clear();
    EXPECT_EQ(run("--headless --scene nosuch --frames 3", out), 1) << out;
    EXPECT_NE(out.find("error: no scene \"nosuch\" in the scene list"), std::string::npos) << out;
}

}  // namespace

namespace {

// The end panel's WATCH: the level's run plays in a session of its own, and at its end (or on
// back, with the rest run at once) play goes on from where the run stood at the press, in the
// player's own data folder, and a second WATCH has the whole level, before the press and after.
TEST(Watch, AReplayHandsBackToWhereTheRunStoodAtThePress) {
    TempAssets assets({
        {"scenes/scenes.json", R"({"scenes": ["opening", "count"]})"},
        {"scenes/opening.json", R"({"objects": []})"},
        {"scenes/count.json", R"({"objects": [{"name": "C", "components": [{"type": "FrameCounter"}]}]})"},
    });
    const std::filesystem::path data = assets.Folder("data");
    std::string error;
    auto options = Parse({"--scene", "count", "--data-dir", data.string(), "--assets", assets.assets().string()}, error);
    ASSERT_TRUE(options) << error;
    ef::LogCapture log;
    // Index 1 is "count" in this test's scene list. The recording session and both replaying ones
    // are given the same rule.
    const auto isLevel = [](int index) { return index == 1; };
    std::string run;
    {
        ef::Session session(*options);
        session.isLevel = isLevel;
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        for (int i = 0; i < 200; ++i) session.engine().RunFrame(1.0f / 60);
        // The request has to come before TakeWatch, which then hands over the recorded run as a
        // file path.
        ef::ReplayRecorder::RequestWatch();
        run = session.TakeWatch();
        ASSERT_FALSE(run.empty());
    }
    int pressedAt = 200;  // frames the run had when WATCH took it
    // The first pass plays the 200 recorded frames out. The second has a run of 201 frames and
    // stops after 50, leaving 151 for HandOver to run at once.
    for (const bool back : {false, true}) {
        SCOPED_TRACE(back ? "back halfway" : "to its end");
        ef::LaunchOptions watch;
        watch.replay = run;
        watch.assetsDir = assets.assets().string();
        watch.dataDir = data.string();
        watch.afterReplay = ef::LaunchOptions::AfterReplay::HandOver;
        ef::Session session(watch);
        session.isLevel = isLevel;
        ASSERT_TRUE(session.Init());
        ASSERT_TRUE(session.LoadStartScene());
        EXPECT_NE(ef::DataFolder::Root(), std::filesystem::path(data)) << "a replay plays in a copy";
        // The limit of 1000 lies well above the length of the run, so normally ReplayFrame ends
        // the loop by returning false. It also keeps a replay that never ends from hanging the
        // test.
        for (int i = 0; i < (back ? 50 : 1000) && session.ReplayFrame(); ++i) {
        }
        session.HandOver();
        EXPECT_EQ(session.replaying(), nullptr);
        // The same verdict is expected after going back halfway, so HandOver must really run the
        // remaining frames and compare them, not skip them.
        EXPECT_EQ(session.replayVerdict(), "Matches the recorded run");
        EXPECT_EQ(ef::DataFolder::Root(), std::filesystem::path(data));
        // Read after the data folder is the player's again, so the counter has to have arrived
        // there with the value it had at the press.
        EXPECT_EQ(ef::Prefs::GetInt("frames", 0), pressedAt);
        session.engine().RunFrame(1.0f / 60);
        EXPECT_EQ(ef::Prefs::GetInt("frames", 0), pressedAt + 1) << "the counter goes on from the press, not from a new scene";
        // Taken from the session that was handed the run, so the recorder must still hold the
        // replayed frames as well as the one played since.
        ef::ReplayRecorder::RequestWatch();
        const std::string again = session.TakeWatch();
        ASSERT_FALSE(again.empty());
        auto bytes = ef::ReadFile(again);
        ASSERT_TRUE(bytes);
        auto whole = ef::DecodeReplay(*bytes, error);
        ASSERT_TRUE(whole) << error;
        EXPECT_EQ(whole->frames.size(), static_cast<std::size_t>(pressedAt + 1)) << "the run's frames and the one after the hand-back";
        // The next pass replays this longer recording, so the expected count grows with it: 200
        // becomes 201, and the run decoded at the end of that pass has 202 frames.
        run = again;
        ++pressedAt;
    }
}

}  // namespace
