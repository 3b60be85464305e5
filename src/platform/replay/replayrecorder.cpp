#include "platform/replay/replayrecorder.hpp"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/random.hpp"
#include "platform/replay/statedigest.hpp"
#include "platform/sharedvalues.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"

namespace ef {
namespace {

namespace fs = std::filesystem;

ReplayRecorder* activeRecorder = nullptr;
std::string lastRun;
#ifdef __EMSCRIPTEN__
bool watchable = false;  // the page has no second window to show a replay in (yet)
#else
bool watchable = true;
#endif
bool watchAsked = false;

fs::path replayFolder() { return DataFolder::Root() / "replays"; }

/// Files of the data folder a run reads (inventory, equipment, comfort): not the store, which
/// the replay holds as values, nor backups, kept-aside files, temporaries or the replays.
std::vector<std::pair<std::string, std::string>> dataFiles() {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    if (DataFolder::Root().empty()) return out;
    for (const fs::directory_entry& e : fs::directory_iterator(DataFolder::Root(), ec)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(ec) || name.rfind("prefs.json", 0) == 0 || name.find(".json") == std::string::npos ||
            name.size() < 5 || name.compare(name.size() - 5, 5, ".json") != 0)
            continue;
        if (auto bytes = ReadFile(e.path())) out.emplace_back(name, std::move(*bytes));
    }
    std::sort(out.begin(), out.end());
    return out;
}

void onFatalSignal(int sig) {
    if (ReplayRecorder* r = activeRecorder) {
        activeRecorder = nullptr;  // a fault while writing must not loop
        r->WriteOnCrash();
    }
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
    std::abort();
}

}  // namespace

ReplayRecorder::ReplayRecorder(Engine& engine) : engine_(engine) {
    engine_.AddModule(this);
    loads_ = engine_.scenes().loadCount();
    Input::SetObserver([this](const InputEvent& e) { pending_.push_back(e); });
    activeRecorder = this;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL}) std::signal(sig, onFatalSignal);
    previousTerminate = std::set_terminate(onTerminate);
}

ReplayRecorder::~ReplayRecorder() {
    Finish();
    Input::SetObserver(nullptr);
    engine_.RemoveModule(this);
    if (activeRecorder == this) activeRecorder = nullptr;
}

Replay ReplayRecorder::StartState(int scene, bool loadedBefore, const std::string& hero, Engine& engine) {
    Replay r;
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

void ReplayRecorder::StartWhole(std::string file, int scene, const std::string& hero) {
    whole_ = Running{StartState(scene, true, hero, engine_), std::move(file), {}, 0, 0};
}

void ReplayRecorder::StartingIn(int scene) {
    if (recordsScene && recordsScene(scene)) level_ = Running{StartState(scene, true, heroName ? heroName() : "", engine_), "", {}, 0, 0};
    loads_ = engine_.scenes().loadCount() + 1;  // that load is the start, not a change
}

void ReplayRecorder::NoteFocus(bool hasFocus) {
    InputEvent e;
    e.type = InputEvent::Type::Focus;
    e.position.x = hasFocus ? 1.0f : 0.0f;
    pending_.push_back(e);
}

void ReplayRecorder::BeginFrame() {
    frame_.dt = Time::unscaledDeltaTime();
    frame_.input = std::move(pending_);
    pending_.clear();
}

void ReplayRecorder::addFrame(Running& r, const ReplayFrame& frame) {
    EncodeFrame(r.frames, frame, r.lastDt);
    r.lastDt = frame.dt;
    const std::uint32_t index = r.frameCount++;
    if ((index + 1) % kDigestEvery == 0) r.replay.checkpoints.push_back({index, StateDigest(engine_.world())});
}

void ReplayRecorder::Render() {
    SceneManager& scenes = engine_.scenes();
    const bool loaded = scenes.loadCount() != loads_;
    loads_ = scenes.loadCount();
    if (whole_) addFrame(*whole_, frame_);
    if (level_) {
        addFrame(*level_, frame_);
        if (loaded) write(*level_, true), level_.reset();  // this frame left it for the next scene
    }
    if (loaded && levelStart_ && levelStart_->scene == scenes.activeSceneIndex()) {
        level_ = Running{std::move(*levelStart_), "", {}, 0, 0};
        addFrame(*level_, frame_);
    }
    levelStart_.reset();
    // The state before the next frame, kept for one frame in case that frame loads a level.
    const int next = scenes.loadingNext();
    if (next >= 0 && recordsScene && recordsScene(next))
        levelStart_ = StartState(next, false, heroName ? heroName() : "", engine_);
}

bool ReplayRecorder::write(Running& r, bool finished) {
    r.replay.finished = finished;
    r.replay.finalDigest = finished ? StateDigest(engine_.world()) : 0;
    const std::string bytes = EncodeReplay(r.replay, r.frames, r.frameCount);
    std::string error;
    if (!r.file.empty()) {
        if (WriteFileAtomic(r.file, bytes, false, &error)) return true;
        Log::Error("replay not written to " + r.file + ": " + error);
        return false;
    }
    if (DataFolder::Root().empty()) return false;
    std::error_code ec;
    fs::create_directories(replayFolder(), ec);
    std::vector<std::string> runs = SavedRuns();
    long number = 0;
    if (!runs.empty()) number = std::strtol(fs::path(runs.back()).stem().string().c_str() + 4, nullptr, 10);
    char name[32];
    std::snprintf(name, sizeof name, "run-%06ld.efr", number + 1);
    const fs::path path = replayFolder() / name;
    if (!WriteFileAtomic(path, bytes, false, &error)) {
        Log::Error("replay not written to " + path.string() + ": " + error);
        return false;
    }
    lastRun = path.string();
    runs.push_back(lastRun);
    for (std::size_t i = 0; i + kKeep < runs.size(); ++i) fs::remove(runs[i], ec);
    DataFolder::NoteChanged(path);
    return true;
}

bool ReplayRecorder::Finish() {
    bool ok = true;
    if (whole_) ok = write(*whole_, true) && ok, whole_.reset();
    if (level_) ok = write(*level_, true) && ok, level_.reset();
    return ok;
}

void ReplayRecorder::WriteOnCrash() {
    // The frame under way when it crashed goes in: it is what led to the crash.
    for (std::optional<Running>* r : {&whole_, &level_})
        if (*r) EncodeFrame((*r)->frames, frame_, (*r)->lastDt), ++(*r)->frameCount, write(**r, false);
    whole_.reset();
    level_.reset();
}

std::vector<std::string> ReplayRecorder::SavedRuns() {
    std::vector<std::string> out;
    std::error_code ec;
    if (DataFolder::Root().empty()) return out;
    for (const fs::directory_entry& e : fs::directory_iterator(replayFolder(), ec)) {
        const std::string name = e.path().filename().string();
        if (name.rfind("run-", 0) == 0 && e.path().extension() == ".efr") out.push_back(e.path().string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

const std::string& ReplayRecorder::lastWritten() { return lastRun; }

bool ReplayRecorder::canWatch() { return watchable; }
void ReplayRecorder::SetCanWatch(bool can) { watchable = can; }
void ReplayRecorder::RequestWatch() { watchAsked = watchable; }
bool ReplayRecorder::watchRequested() { return watchAsked; }

std::string ReplayRecorder::TakeWatch() {
    const bool asked = std::exchange(watchAsked, false);
    if (!asked || !level_ || !write(*level_, true)) return "";
    level_.reset();
    return lastRun;
}

}  // namespace ef
