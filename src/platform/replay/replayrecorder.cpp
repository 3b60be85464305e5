/*
 * Collects input between frames, pairs it with the frame time in BeginFrame, and in Render appends
 * the finished frame to the whole run, the level run or both. Render also watches the scene load
 * count to end one level run and start the next. Finish and TakeWatch write runs out through
 * write, while the crash handlers find the recorder through activeRecorder and write the bytes
 * encoded so far. That pointer, the last path and the request flags are shared by the whole
 * process.
 */
#include "platform/replay/replayrecorder.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

#include "platform/ads/advertisement.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/replay/statedigest.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "platform/wallclock.hpp"

namespace ef {
namespace {

namespace fs = std::filesystem;

// The recorder the crash handlers write from: the one made last, or null once it is destroyed or a
// handler has taken it.
ReplayRecorder* activeRecorder = nullptr;
std::string lastRun;
bool watchAsked = false, savedRunsAsked = false;

fs::path replayFolder() { return DataFolder::Root() / "replays"; }

/// The number of a saved run's file name ("run-000012.efr": 12).
long runNumber(const std::string& path) {
    // The + 4 steps over "run-", so the name must start with that, as the names from SavedRuns do.
    return std::strtol(fs::path(path).stem().string().c_str() + 4, nullptr, 10);
}

fs::path nextRunPath() {
    const std::vector<std::string> runs = ReplayRecorder::SavedRuns();
    char name[32];
    // One more than the highest number present, so trimming the oldest runs does not bring their
    // numbers back. The zero padding keeps name order, which SavedRuns sorts by, equal to number
    // order through six digits.
    std::snprintf(name, sizeof name, "run-%06ld.efr", runs.empty() ? 1 : runNumber(runs.back()) + 1);
    return replayFolder() / name;
}

/// All of it, or false; only write(2), which a signal handler may call.
bool writeAll(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        // A write may take only part: if 60 of 100 bytes go out, the next round starts 60 further
        // on with 40 left. An interrupted call is tried again, and a result of 0 counts as failure
        // so the loop cannot spin.
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return false;
        p += w, n -= static_cast<std::size_t>(w);
    }
    return true;
}

/// Files of the data folder a run reads (inventory, equipment, comfort): not the store, which
/// the replay holds as values, nor backups, kept-aside files, temporaries or the replays.
std::vector<std::pair<std::string, std::string>> dataFiles() {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    if (DataFolder::Root().empty()) return out;
    for (const fs::directory_entry& e : fs::directory_iterator(DataFolder::Root(), ec)) {
        const std::string name = e.path().filename().string();
        // The name must end in ".json": "inventory.json" is taken, "inventory.json.bak" is not,
        // nor is anything starting with "prefs.json".
        if (!e.is_regular_file(ec) || name.rfind("prefs.json", 0) == 0 || name.find(".json") == std::string::npos ||
            name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0)
            continue;
        if (auto bytes = ReadFile(e.path())) out.emplace_back(name, std::move(*bytes));
    }
    // Directory order is unspecified; sorting gives the same files the same order in each replay.
    std::sort(out.begin(), out.end());
    return out;
}

void onFatalSignal(int sig) {
    if (ReplayRecorder* r = activeRecorder) {
        activeRecorder = nullptr;  // a fault while writing must not loop
        r->WriteOnCrash();
    }
    // With the default action back, the process still ends by the signal that struck it.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

std::terminate_handler previousTerminate = nullptr;
void onTerminate() {
    if (ReplayRecorder* r = activeRecorder) {
        activeRecorder = nullptr;
        r->WriteOnCrash();
    }
    if (previousTerminate) previousTerminate();
    // abort raises SIGABRT, which lands in onFatalSignal; activeRecorder is null by then, so the
    // run is not written a second time.
    std::abort();
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine) : engine_(engine) {
    engine_.AddModule(this);
    // Loads made before the recorder existed must not look like a scene change in the first
    // Render.
    loads_ = engine_.scenes().loadCount();
    Input::SetObserver([this](const InputEvent& e) { pending_.push_back(e); });
    // A person's overlay closes adverts at the start of a frame, after this module's own start
    // or before it (a recorder made later): either way, in the frame running when Render comes.
    Advertisement::SetPersonClosedObserver([this](bool completed) {
        adverts_.push_back(completed ? 1 : 0);
        // The frame's crash bytes were encoded in BeginFrame, so they are made again with this
        // closing in them; otherwise a crash later in the frame would leave it out.
        ReplayFrame f = frame_;
        f.adverts = adverts_;
        crashFrame_.clear();
        EncodeFrame(crashFrame_, f, -1);
    });
    crashFrame_.reserve(4096);
    activeRecorder = this;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onFatalSignal);
    previousTerminate = std::set_terminate(onTerminate);
}

ReplayRecorder::~ReplayRecorder() {
    // Comes first, since a final digest needs the engine's world. The observers capture this and
    // have to be gone before the members are.
    Finish();
    Input::SetObserver(nullptr);
    Advertisement::SetPersonClosedObserver(nullptr);
    engine_.RemoveModule(this);
    if (activeRecorder == this) activeRecorder = nullptr;
}

// Has to be called before the load it describes, because the load itself may draw random numbers
// or change shared values, and a replay repeats that load from here.
Replay ReplayRecorder::StartState(int scene, bool loadedBefore, const std::string& hero, Engine& engine) {
    Replay r;
    r.wallClock = WallClock::now();
    r.utcOffset = WallClock::utcOffset();
    r.hasWallClock = true;
    r.personAdverts = Advertisement::presenter() != nullptr;
    r.advertAtStart = Advertisement::showing();
    r.seed = Random::seed();
    r.draws = Random::draws();
    r.hero = hero;
    r.scene = scene;
    r.loadedBefore = loadedBefore;
    r.time = Time::time();
    r.frameCount = Time::frameCount();
    r.timeScale = Time::timeScale();
    r.physicsBacklog = engine.physicsBacklog();
    if (const PrefStore* store = Prefs::Current()) r.prefs = FormatPrefs(store->values());
    r.files = dataFiles();
    r.shared = SharedValues::Snapshot();
    return r;
}

ReplayRecorder::Running ReplayRecorder::start(Replay replay, std::string file) {
    Running r;
    r.replay = std::move(replay);
    r.file = std::move(file);
    // Settled before the head is encoded: a crash writes those head bytes as they are and does not
    // look at the Replay again for them.
    r.replay.personAdverts = r.replay.personAdverts || personAds_;
    r.head = EncodeReplayHead(r.replay);
    // Room for some minutes of frames and digests, so that the run rarely grows them while it plays.
    r.frames.reserve(64 * 1024);
    r.checks.reserve(4 * 1024);
    std::error_code ec;
    // A whole run's crash goes to its own file, a level run's to the next free number. Without a
    // data folder a level run gets no crash file, and writeCrash then does nothing.
    if (!r.file.empty()) {
        r.crashFile = r.file;
    } else if (!DataFolder::Root().empty()) {
        fs::create_directories(replayFolder(), ec);
        r.crashFile = nextRunPath().string();
    }
    if (!r.crashFile.empty()) r.crashTemp = r.crashFile + ".crash";
    return r;
}

// Takes the place of any level run under way, which is not written.
void ReplayRecorder::ContinueLevel(Replay run) {
    std::vector<ReplayFrame> frames = std::move(run.frames);
    std::vector<ReplayCheckpoint> checks = std::move(run.checkpoints);
    run.finished = false;
    run.finalDigest = 0;
    Running r = start(std::move(run), "");
    // A frame is encoded relative to the frame time before it, so lastDt must follow along. The
    // count carries on too: after 200 replayed frames the next digest still falls after frame 359.
    for (const ReplayFrame& f : frames) EncodeFrame(r.frames, f, r.lastDt), r.lastDt = f.dt, ++r.frameCount;
    for (const ReplayCheckpoint& c : checks) r.replay.checkpoints.push_back(c), EncodeCheckpoint(r.checks, c);
    level_ = std::move(r);
    loads_ = engine_.scenes().loadCount();
}

void ReplayRecorder::StartWhole(std::string file, int scene, const std::string& hero) {
    whole_ = start(StartState(scene, true, hero, engine_), std::move(file));
}

void ReplayRecorder::StartingIn(int scene) {
    if (recordsScene && recordsScene(scene)) level_ = start(StartState(scene, true, heroName ? heroName() : "", engine_), "");
    // With 3 loads so far this expects 4, so Render finds no difference once the starting scene is
    // in.
    loads_ = engine_.scenes().loadCount() + 1;  // that load is the start, not a change
}

// Queued with the other input so that its place among the events is kept.
void ReplayRecorder::NoteFocus(bool hasFocus) {
    InputEvent e;
    e.type = InputEvent::Type::Focus;
    e.position.x = hasFocus ? 1.0f : 0.0f;
    pending_.push_back(e);
}

void ReplayRecorder::BeginFrame() {
    frame_.dt = Time::unscaledDeltaTime();
    // From here on, new events belong to the next frame. The clear is needed because a moved-from
    // vector has no promised contents.
    frame_.input = std::move(pending_);
    pending_.clear();
    frame_.adverts = adverts_;  // closed before this module's step (a recorder made late)
    crashFrame_.clear();
    EncodeFrame(crashFrame_, frame_, -1);  // -1: never a frame time, so it carries its own
    // A window's overlay comes after the run started (--record): the heads say so from then on.
    if (!personAds_ && Advertisement::presenter()) {
        personAds_ = true;
        // Heads already encoded are made again, since a crash would write the old bytes; runs
        // started later get the flag in start.
        for (std::optional<Running>* r : {&whole_, &level_})
            if (*r && !(*r)->replay.personAdverts) (*r)->replay.personAdverts = true, (*r)->head = EncodeReplayHead((*r)->replay);
    }
}

void ReplayRecorder::addFrame(Running& r, const ReplayFrame& frame) {
    EncodeFrame(r.frames, frame, r.lastDt);
    r.lastDt = frame.dt;
    const std::uint32_t index = r.frameCount++;
    // Indexes count from 0, so the first digest comes after frame 179 and the next after 359. It
    // is taken at the frame's end, where ReplayPlayer::check takes its own.
    if ((index + 1) % kDigestEvery == 0) {
        // Kept twice, as a value and as bytes. The two must stay in step, because writeCrash takes
        // the count from the values and the contents from the bytes.
        r.replay.checkpoints.push_back({index, StateDigest(engine_.world())});
        EncodeCheckpoint(r.checks, r.replay.checkpoints.back());
    }
}

// Example: frame 100 ends with a level about to load, so the state is kept in levelStart_. Frame
// 101 loads it, and at its end that frame is the last of the old level's run and frame 0 of the
// new one.
void ReplayRecorder::Render() {
    frame_.adverts = std::move(adverts_);
    adverts_.clear();
    SceneManager& scenes = engine_.scenes();
    const bool loaded = scenes.loadCount() != loads_;
    loads_ = scenes.loadCount();
    if (whole_) addFrame(*whole_, frame_);
    if (level_) {
        addFrame(*level_, frame_);
        if (loaded) write(*level_, true), level_.reset();  // this frame left it for the next scene
    }
    // The kept state counts only if the scene that came up is the one it was taken for.
    if (loaded && levelStart_ && levelStart_->scene == scenes.activeSceneIndex()) {
        level_ = start(std::move(*levelStart_), "");
        addFrame(*level_, frame_);
    }
    // Good for one frame only: if the load has not happened yet, a newer state is taken below.
    levelStart_.reset();
    // The state before the next frame, kept for one frame in case that frame loads a level.
    const int next = scenes.loadingNext();
    if (next >= 0 && recordsScene && recordsScene(next))
        levelStart_ = StartState(next, false, heroName ? heroName() : "", engine_);
}

bool ReplayRecorder::write(Running& r, bool finished) {
    r.replay.finished = finished;
    // The digest is of the world as it stands now, so this must run right after the last frame
    // added, before another one changes the world.
    r.replay.finalDigest = finished ? StateDigest(engine_.world()) : 0;
    const std::string bytes = EncodeReplay(r.replay, r.frames, r.frameCount);
    std::string error;
    if (!r.file.empty()) {
        if (WriteFileWhole(r.file, bytes, &error)) return true;
        Log::Error("replay not written to " + r.file + ": " + error);
        return false;
    }
    if (DataFolder::Root().empty()) return false;
    std::error_code ec;
    fs::create_directories(replayFolder(), ec);
    // Listed before the new file exists, so that adding its path below does not enter it twice.
    std::vector<std::string> runs = SavedRuns();
    const fs::path path = nextRunPath();
    if (!WriteFileWhole(path, bytes, &error)) {
        Log::Error("replay not written to " + path.string() + ": " + error);
        return false;
    }
    lastRun = path.string();
    runs.push_back(lastRun);
    // Trims only after the new run is written. With 20 older runs the list holds 21, so i = 0 is
    // removed and the loop stops at 1.
    for (std::size_t i = 0; i + kKeep < runs.size(); ++i) fs::remove(runs[i], ec);
    DataFolder::NoteChanged(path);
    return true;
}

bool ReplayRecorder::Finish() {
    bool ok = true;
    // The write stands before "&& ok" so that a failure of the first run does not skip the second.
    // Both are dropped either way, and a second call finds nothing and returns true.
    if (whole_) ok = write(*whole_, true) && ok, whole_.reset();
    if (level_) ok = write(*level_, true) && ok, level_.reset();
    return ok;
}

void ReplayRecorder::WriteOnCrash() {
    // The frame under way when it crashed goes in: it is what led to the crash. Nothing is freed
    // either: the process is about to die, and the heap may be what broke.
    for (std::optional<Running>* r : {&whole_, &level_})
        if (*r) writeCrash(**r, crashFrame_);
}

void ReplayRecorder::writeCrash(const Running& r, const std::string& frame) {
    if (r.crashFile.empty()) return;
    const int fd = ::open(r.crashTemp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    char frames[10], checks[10], end[kReplayEndSize];
    // The extra one counts the frame handed in, which is written straight after r.frames: 500 kept
    // frames give a count of 501.
    const std::size_t nf = EncodeCount(frames, r.frameCount + 1ull);
    const std::size_t nc = EncodeCount(checks, r.replay.checkpoints.size());
    EncodeEnd(end, false, 0);
    // The pieces must go out in the order DecodeReplay expects, and the first failure stops the
    // chain. The fsync comes before the rename so that the final name is not given to data still
    // unwritten.
    const bool ok = writeAll(fd, r.head.data(), r.head.size()) && writeAll(fd, frames, nf) &&
                    writeAll(fd, r.frames.data(), r.frames.size()) && writeAll(fd, frame.data(), frame.size()) &&
                    writeAll(fd, checks, nc) && writeAll(fd, r.checks.data(), r.checks.size()) &&
                    writeAll(fd, end, sizeof end) && ::fsync(fd) == 0;
    ::close(fd);
    if (ok) ::rename(r.crashTemp.c_str(), r.crashFile.c_str());
    else ::unlink(r.crashTemp.c_str());
}

std::vector<std::string> ReplayRecorder::SavedRuns() {
    std::vector<std::string> out;
    std::error_code ec;
    if (DataFolder::Root().empty()) return out;
    for (const fs::directory_entry& e : fs::directory_iterator(replayFolder(), ec)) {
        const std::string name = e.path().filename().string();
        // A crash temporary ends in ".efr.crash", so its extension is ".crash" and it is left out.
        if (name.rfind("run-", 0) == 0 && e.path().extension() == ".efr") out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Set by write for level runs only; neither a whole run nor a crash file changes it.
const std::string& ReplayRecorder::lastWritten() { return lastRun; }

void ReplayRecorder::RequestWatch() { watchAsked = true; }
bool ReplayRecorder::watchRequested() { return watchAsked; }
void ReplayRecorder::CancelWatch() { watchAsked = false; }
void ReplayRecorder::RequestSavedRuns() { savedRunsAsked = true; }
bool ReplayRecorder::TakeSavedRunsRequest() { return std::exchange(savedRunsAsked, false); }

std::string ReplayRecorder::TakeWatch() {
    // The request is used up even when nothing can be written.
    const bool asked = std::exchange(watchAsked, false);
    // The run is marked finished with a digest of this moment, so its replay can be checked to the
    // end. If the write fails, level_ stays and recording goes on.
    if (!asked || !level_ || !write(*level_, true)) return "";
    // Dropped so that the next load does not write it again; ContinueLevel can pick the run up
    // afterwards.
    level_.reset();
    return lastRun;
}

}  // namespace ef
