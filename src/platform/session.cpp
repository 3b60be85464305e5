#include "platform/session.hpp"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <unistd.h>

#include "platform/assets.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/renderer.hpp"
#include "platform/random.hpp"
#include "platform/replay/replayplayer.hpp"
#include "platform/replay/replayrecorder.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/datafolder.hpp"
#include "platform/storage/prefstore.hpp"

namespace ef {

Session::Session(LaunchOptions options) : options_(std::move(options)) {}

Session::~Session() { Close(); }

void Session::Close() {
    if (std::exchange(closed_, true)) return;
    Flush();
    recorder_.reset();  // writes what it has
    player_.reset();    // its modules go before the engine
    modules_.reset();
    engine_.reset();
    Prefs::Bind(nullptr);
    prefs_.reset();
    std::error_code ec;
    if (!replayFolder_.empty()) std::filesystem::remove_all(replayFolder_, ec);
}

namespace {
/// A fresh data folder holding what the replay started with, so a replay never touches the
/// player's own saves. "" (logged) when it cannot be made.
std::string replayDataFolder(const Replay& r) {
    namespace fs = std::filesystem;
    std::error_code ec;
    static int made = 0;
    // A folder this process made itself: under node every process has the same id, and replays
    // run side by side (the tests) must not share one.
    const fs::path tmp = fs::temp_directory_path(ec);
    fs::path dir;
    bool fresh = false;
    for (int tries = 0; !ec && !fresh && tries < 10000; ++tries) {
        dir = tmp / ("eightfold-replay-" + std::to_string(getpid()) + "-" + std::to_string(++made));
        fresh = fs::create_directory(dir, ec);
    }
    bool ok = fresh && !ec && WriteFileAtomic(dir / "prefs.json", r.prefs.empty() ? FormatPrefs({}) : r.prefs, false);
    for (const auto& [name, bytes] : r.files)
        ok = ok && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
             WriteFileAtomic(dir / name, bytes, false);
    if (!ok) Log::Error("replay: cannot make its data folder " + dir.string());
    return ok ? dir.string() : std::string();
}
}  // namespace

bool Session::Init() {
    if (!options_.replay.empty()) {
        std::string error;
        auto replay = ReadReplay(options_.replay, error);
        if (!replay) {
            Log::Error("replay " + options_.replay + ": " + error);
            return false;
        }
        if (replay->version != kBuildVersion)
            Log::Warning("replay " + options_.replay + " was recorded by " + replay->version + ", this build is " +
                         std::string(kBuildVersion) + ": it plays, but its digests are not compared");
        replayFolder_ = replayDataFolder(*replay);
        if (replayFolder_.empty()) return false;
        ownDataDir_ = options_.dataDir;
        options_.dataDir = replayFolder_;
        options_.hero = replay->hero;
        player_ = std::make_unique<ReplayPlayer>(std::move(*replay));
    }
    if (options_.seedGiven) Random::Seed(options_.seed);
    Collider2D::showOutlines = options_.showColliders;
    if (!Assets::Locate(options_.assetsDir)) return false;
    // A folder that cannot be written still lets the game start with what it can read; the
    // menus tell the player (DataFolder::saveProblem).
    openStore();
    for (const auto& [key, value] : options_.prefs) Prefs::SetInt(key, value);
    engine_ = std::make_unique<Engine>();
    modules_ = std::make_unique<StandardModules>(*engine_);
    if (!player_) startRecording();
    return engine_->scenes().ReadSceneList();
}

bool Session::LoadStartScene() {
    SceneManager& scenes = engine_->scenes();
    if (player_) return player_->Begin(*engine_);
    const std::string& s = options_.scene;
    int index = 0;
    if (!s.empty()) {
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), index);
        if (ec != std::errc() || p != s.data() + s.size()) index = scenes.IndexOf(s);
    }
    if (index < 0 || index >= scenes.sceneCount()) {
        Log::Error("no scene \"" + s + "\" in the scene list");
        return false;
    }
    if (recorder_ && !options_.record.empty()) recorder_->StartWhole(options_.record, index, options_.hero);
    if (recorder_) recorder_->StartingIn(index);
    return scenes.LoadNow(index);
}

void Session::FocusChanged(bool hasFocus) {
    if (recorder_) recorder_->NoteFocus(hasFocus);
    if (!player_) engine_->FocusChanged(hasFocus);  // a replay plays its own
}

std::string Session::TakeWatch() { return recorder_ ? recorder_->TakeWatch() : std::string(); }

void Session::openStore() {
    DataFolder::Open(DataFolder::Resolve(options_.dataDir));
    prefs_ = std::make_unique<PrefStore>(DataFolder::Root());
    Prefs::Bind(prefs_.get());
}

void Session::startRecording() {
    recorder_ = std::make_unique<ReplayRecorder>(*engine_);  // after the modules: sees each frame whole
    recorder_->recordsScene = isLevel;
    recorder_->heroName = heroName;
}

bool Session::ReplayFrame() {
    if (!player_) return false;
    if (player_->Step(*engine_)) return true;
    if (verdict_.empty()) {
        const std::string verdict = player_->Verdict(options_.replay);
        std::printf("%s\n", verdict.c_str());
        std::fflush(stdout);
        verdict_ = player_->ShortVerdict();
    }
    return false;
}

void Session::HandOver() {
    if (!player_) return;
    Renderer& renderer = modules_->renderer();
    const bool drawing = renderer.enabled();
    renderer.SetEnabled(false);  // nobody sees the frames run on the way
    while (ReplayFrame()) {
    }
    renderer.SetEnabled(drawing);
    Replay run = player_->replay();
    player_.reset();
    // The run saved into the player's own folder what the replay saved into its copy: the
    // store is read from there again and everything from now on goes there.
    Prefs::Bind(nullptr);
    prefs_.reset();
    options_.dataDir = ownDataDir_;
    openStore();
    std::error_code ec;
    std::filesystem::remove_all(replayFolder_, ec);
    replayFolder_.clear();
    options_.replay.clear();
    ReplayRecorder::CancelWatch();  // the replay's own press of WATCH, which ended its run
    startRecording();
    if (isLevel && isLevel(run.scene)) recorder_->ContinueLevel(std::move(run));  // WATCH again: all of it
}

void Session::Flush() {
    if (prefs_) prefs_->Save();
}

int RunHeadless(Session& session) {
    const LaunchOptions& o = session.options();
    if (ReplayPlayer* player = session.replaying()) {
        // The verdict is the point: the game's own lines would bury it; problems still show.
        Log::Sink previous = Log::SetSink([](const LogLine& l) {
            if (l.level != LogLevel::Info)
                std::fprintf(stderr, "%s: %s\n", l.level == LogLevel::Warning ? "warning" : "error", l.text.c_str());
        });
        while (session.ReplayFrame()) {
        }
        Log::SetSink(previous);
        return player->outcome();
    }
    long frames = o.frames < 0 ? 600 : o.frames;
    for (long i = 0; i < frames && !session.engine().quitRequested(); ++i) session.engine().RunFrame(o.dt);
    session.Flush();
    return 0;
}

}  // namespace ef
