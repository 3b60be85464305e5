#include "autoplay/autoplay.hpp"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "autoplay/autoplayer.hpp"
#include "autoplay/hudcover.hpp"
#include "autoplay/leveltally.hpp"
#include "core/prefkeys.hpp"
#include "core/sharedstate.hpp"
#include "enemies/enemywave.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/flowsteps.hpp"
#include "platform/ads/advertisement.hpp"
#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "platform/slabheap.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "player/playerwalk.hpp"
#include "progression/heroroster.hpp"

namespace {

/// The first level: its build index and its "Passed" key's number.
constexpr int kFirstLevel = flowscenes::firstLevel;

bool IsLevel(int buildIndex) {
    return buildIndex >= kFirstLevel && buildIndex <= flowscenes::lastLevel;
}

/// Notices what changed since the last frame and prints a line for each event worth seeing.
class Reporter {
  public:
    void Look(ef::SceneManager& scenes) {
        if (scenes.loadCount() != loads_) {
            loads_ = scenes.loadCount();
            say("scene " + scenes.activeSceneName() + " loaded (build index " +
                std::to_string(scenes.activeSceneIndex()) + ")");
            waveState_ = -1;
            lastWave_ = 0;
            loops_ = 0;
            heroSeen_ = false;
            spawner_ = nullptr;
        }
        // Kept once found: the end panel switches the spawner off, in the victory's own frame
        // when the panel was already up for a defeat.
        if (!spawner_) spawner_ = ef::FindObjectOfType<enemywave>();
        enemywave* w = spawner_.get();
        if (w) {
            int state = static_cast<int>(w->State());
            if (state != waveState_) {
                if (state == static_cast<int>(SpawnState::SPAWNING) &&
                    w->NextWave() < static_cast<int>(w->waves.size()))
                    say("wave " + std::to_string(w->NextWave() + 1) + " \"" +
                        w->waves[w->NextWave()].name + "\" started");
                else if (state == static_cast<int>(SpawnState::COUNTING) &&
                         waveState_ == static_cast<int>(SpawnState::WAITING))
                    say("wave completed");
                waveState_ = state;
            }
            // An endless level starts its list again: how long the hero lasts there.
            if (w->endless && w->NextWave() < lastWave_) say("waves looped " + std::to_string(++loops_) + " times");
            lastWave_ = w->NextWave();
        }
        ef::GameObject* hero = ef::FindWithTag("Player");
        heroHere_ = hero != nullptr;
        if (heroHere_) {
            if (!heroSeen_) say("hero " + hero->name() + " in play");
            bool dead = PlayerWalk::currentHealth <= 0;
            if (heroSeen_ && dead && !dead_) say("hero died");
            if (heroSeen_ && !dead && dead_) say("hero revived");
            dead_ = dead;
            heroSeen_ = true;
        }
        // A pass of this run: the victory panel in the level, with its key written. The key alone
        // may hold a pass from an earlier run in the same data folder.
        const int level = scenes.activeSceneIndex();
        if (IsLevel(level) && level == lastPassed_ + 1 && w && w->victory &&
            w->victory->activeInHierarchy() &&
            ef::Prefs::GetInt(prefkeys::LevelPassed(level), 0) == 1) {
            lastPassed_ = level;
            passedAt_ = ef::Time::time();
            coins_ = CoincounterScript::CoinValue;
            say("level " + std::to_string(level) + " passed");
        }
    }
    bool passed() const { return lastPassed_ >= kFirstLevel; }
    /// The last level passed in this run, in map order (kFirstLevel - 1 before the first).
    int lastPassed() const { return lastPassed_; }
    double passedAt() const { return passedAt_; }
    int coins() const { return coins_; }
    int loads() const { return loads_; }
    bool dead() const { return dead_; }
    /// The hero was in the scene at the last look.
    bool heroHere() const { return heroHere_; }

    static void say(const std::string& line) {
        std::printf("autoplay: %.1f s: %s\n", ef::Time::time(), line.c_str());
        std::fflush(stdout);
    }

  private:
    int loads_ = -1;
    int waveState_ = -1;
    int lastWave_ = 0, loops_ = 0;
    bool heroSeen_ = false, heroHere_ = false, dead_ = false;
    int lastPassed_ = kFirstLevel - 1;
    ef::Ref<enemywave> spawner_;
    double passedAt_ = 0;
    int coins_ = 0;
};

/// Resident memory of this process in kB, or -1 where the system does not tell.
long ResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return -1;
    long pages = 0, resident = -1;
    if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = -1;
    std::fclose(f);
    return resident < 0 ? -1 : resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// The most resident memory this process has had, in kB, or -1 where the system does not tell.
long PeakResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    long peak = -1;
    char line[256];
    while (peak < 0 && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &peak) != 1) peak = -1;
    std::fclose(f);
    return peak;
}

/// Bytes the allocators have handed out and not had back, in kB, or -1 where they do not tell.
long HeapInUseKilobytes() {
    const long bytes = ef::ProgramBytesInUse();
    return bytes < 0 ? -1 : bytes / 1024;
}

/// Resident memory when the level is quiet: the heaps' free pages handed back first.
long QuietResidentKilobytes() {
    ef::TrimProgramHeaps();
    return ResidentKilobytes();
}

/// A soak of an endless level: it measures the level running for hours, not the play, so the
/// hero is kept at full health (and its player collects the drops, see AutoPlayer). Each game
/// hour a line tells how often the waves looped, how many objects are alive, where the hero and
/// the monsters stand, and the resident memory (tools/soak.sh reads them). The endless level's
/// last wave grows by one enemy every loop, so the peak follows the biggest crowd yet; what
/// tells a leak is the memory at the quietest start of a loop in the hour, when every enemy of
/// the list is beaten.
class Soak {
  public:
    void Frame(ef::Engine& engine) {
        ef::SceneManager& scenes = engine.scenes();
        if (scenes.loadCount() != loads_) {
            loads_ = scenes.loadCount();
            hero_ = nullptr;
            spawner_ = nullptr;
            lastWave_ = 0;
        }
        if (!hero_) hero_ = ef::FindObjectOfType<PlayerWalk>();
        if (PlayerWalk* hero = hero_.get())
            PlayerWalk::currentHealth = std::max(PlayerWalk::currentHealth, hero->maxHealth);
        if (!spawner_) spawner_ = ef::FindObjectOfType<enemywave>();
        if (enemywave* w = spawner_.get()) {
            if (w->NextWave() < lastWave_) {
                ++loops_;
                // The quietest loop start of the hour: drops and effects of a big wave may still
                // be about at one.
                const long resident = QuietResidentKilobytes();
                if (loopResident_ < 0 || resident < loopResident_) {
                    loopResident_ = resident;
                    loopHeap_ = HeapInUseKilobytes();
                    loopObjects_ = engine.world().objectCount();
                }
            }
            lastWave_ = w->NextWave();
        }
        if (ef::Time::time() < (hour_ + 1) * 3600.0) return;
        ++hour_;
        PlayerWalk* hero = hero_.get();
        // Where the monsters stand tells a wave that cannot end from one that is only slow.
        float left = 0, right = 0, low = 0;
        std::string lowest;
        const std::vector<ef::GameObject*> monsters = ef::FindAllWithTag("Monster");
        for (std::size_t i = 0; i < monsters.size(); ++i) {
            const ef::Vec3 at = monsters[i]->transform().position();
            left = i == 0 ? at.x : std::min(left, at.x);
            right = i == 0 ? at.x : std::max(right, at.x);
            if (i == 0 || at.y < low) low = at.y, lowest = monsters[i]->name();
        }
        std::printf("soak: hour %d: loops %d, objects %d, hero x %.1f, monsters %zu (x %.1f to %.1f, "
                    "lowest %s at y %.1f), resident %ld kB at the quietest loop start (heap in use %ld kB, "
                    "objects %d), now %ld kB, peak %ld kB\n",
                    hour_, loops_, engine.world().objectCount(),
                    hero ? hero->transform().position().x : 0.0f, monsters.size(), left, right,
                    lowest.empty() ? "none" : lowest.c_str(), low, loopResident_, loopHeap_, loopObjects_,
                    ResidentKilobytes(),
                    PeakResidentKilobytes());
        std::fflush(stdout);
        loopResident_ = loopHeap_ = -1;  // for the loop starts of the next hour
    }

  private:
    int loads_ = -1, lastWave_ = 0, loops_ = 0, hour_ = 0;
    long loopResident_ = -1, loopHeap_ = -1;
    int loopObjects_ = 0;
    ef::Ref<PlayerWalk> hero_;
    ef::Ref<enemywave> spawner_;
};

int finish(int level, bool passed, double seconds, int coins, const AutoPlayer& player) {
    std::printf("autoplay: level %d %s in %.1f s game time, coins %d, experience %d, specials %d, dashes %d\n",
                level, passed ? "passed" : "failed", seconds, coins, PlayerWalk::expkillingmonsters,
                player.specialsUsed(), player.dashesUsed());
    std::fflush(stdout);
    return passed ? 0 : 1;
}

/// Frames of play with the hero in a level, and those of them with a button over the hero.
struct Covering {
    long covered = 0, frames = 0;
    void Add(long c, long f) { covered += c, frames += f; }
};

int play(ef::Session& session, bool all, Covering& total);

int runAutoplay(ef::Session& session, Covering& total) {
    // The game's own debug lines would drown the progress lines; problems still show.
    ef::Log::Sink previous = ef::Log::SetSink([](const ef::LogLine& l) {
        if (l.level != ef::LogLevel::Info)
            std::fprintf(stderr, "%s: %s\n", l.level == ef::LogLevel::Warning ? "warning" : "error",
                         l.text.c_str());
    });
    const bool all = !session.options().levels.empty();
    int code = play(session, all, total);
    ef::Log::SetSink(previous);
    if (all) Reporter::say("all levels: " + HudCover::Line(total.covered, total.frames));
    return code;
}

}  // namespace

void PlayScreenshotFrames(ef::Session& session) {
    auto player = std::make_shared<AutoPlayer>();
    session.beforeFrame = [player] { player->Decide(static_cast<float>(ef::Time::time())); };
}

int RunAutoplay(ef::Session& session) {
    Covering total;
    return runAutoplay(session, total);
}

int RunAutoplayEveryHero(const ef::LaunchOptions& options) {
    int code = 0;
    Covering total;
    for (const char* name : heroroster::kNames) {
        std::printf("autoplay: hero %s\n", name);
        std::fflush(stdout);
        // Each hero from the start of the process with a store of its own, as if run alone.
        ResetSharedState();
        ef::Advertisement::Reset();
        ef::Input::Reset();
        heroroster::SetHeroFlags(heroroster::IndexOf(name));
        std::error_code ec;
        const std::filesystem::path data =
            std::filesystem::temp_directory_path(ec) /
            ("eightfold-autoplay-" + std::to_string(getpid()) + "-" + name);
        std::filesystem::remove_all(data, ec);
        ef::LaunchOptions o = options;
        o.hero = name;
        o.dataDir = data.string();
        Covering hero;
        {
            ef::Session session(o);
            if (!session.Init()) return 1;
            heroroster::EquipAtProgramStart();
            if (!session.LoadStartScene()) return 1;
            session.renderer().SetEnabled(false);
            if (runAutoplay(session, hero) != 0) code = 1;
        }
        std::filesystem::remove_all(data, ec);
        total.Add(hero.covered, hero.frames);
    }
    Reporter::say("every hero: " + HudCover::Line(total.covered, total.frames));
    return code;
}

namespace {

/// The first level (done once the level after it is on) or, with all, every level in map order,
/// each within the game-time limit counted from the pass before it, with a line for each level
/// passed. The run ends at the first level it cannot pass.
int play(ef::Session& session, bool all, Covering& total) {
    ef::Engine& engine = session.engine();
    ef::SceneManager& scenes = engine.scenes();
    const float dt = session.options().dt;
    const double limit = session.options().maxGameSeconds;
    AutoPlayer player;
    Reporter report;
    const bool soaking = session.options().soak;
    player.SetCollecting(soaking);
    Soak soak;
    // What the balance report counts, for the levels it asks about.
    const ef::LaunchOptions& options = session.options();
    const int lastLevel = options.levelsTo > 0 ? options.levelsTo : flowscenes::lastLevel;
    LevelTally tally;
    auto tallyLine = [&](int level, bool passed, double seconds, int coins) {
        if (!options.tally || level < options.levelsFrom || level > lastLevel) return;
        std::printf("%s\n", tally.Line(level, passed, seconds, coins, player).c_str());
        std::fflush(stdout);
    };
    // The share of a level's frames with the hero under a button, from its load to its pass.
    HudCover cover;
    bool covering = true;  // the menus have no hero to count
    auto coverLine = [&](int level) {
        const std::string where =
            IsLevel(level) ? "level " + std::to_string(level) : scenes.activeSceneName();
        Reporter::say(where + ": " + HudCover::Line(cover.covered(), cover.frames()));
        total.Add(cover.covered(), cover.frames());
        cover.Restart();
        covering = false;
    };
    double deadSince = -1, levelSince = 0, loadedAt = 0;
    int loadsBefore = scenes.loadCount();
    while (ef::Time::time() - levelSince < limit) {
        if (scenes.loadCount() != loadsBefore) {
            loadsBefore = scenes.loadCount();
            player.Forget();
            if (all) player = AutoPlayer();  // each level offers its own continue
            cover.Restart();
            covering = true;
            tally.Start();
            loadedAt = ef::Time::time();
        }
        const int passedBefore = report.lastPassed();
        player.Decide(static_cast<float>(ef::Time::time()));
        engine.RunFrame(dt);
        report.Look(scenes);
        if (soaking) soak.Frame(engine);
        if (options.tally && IsLevel(scenes.activeSceneIndex())) tally.Frame();
        if (covering && report.lastPassed() == passedBefore) cover.Frame();
        if (covering && report.lastPassed() != passedBefore) coverLine(report.lastPassed());
        if (all && report.lastPassed() != passedBefore) {
            finish(report.lastPassed(), true, report.passedAt(), report.coins(), player);
            tallyLine(report.lastPassed(), true, report.passedAt() - loadedAt, report.coins());
            levelSince = report.passedAt();
            if (report.lastPassed() == lastLevel) {
                session.Flush();
                return 0;
            }
        }
        if (!all && report.passed() && scenes.activeSceneIndex() > kFirstLevel) {
            session.Flush();
            return finish(kFirstLevel, true, report.passedAt(), report.coins(), player);
        }
        // Beaten for good: dead with the continue spent (or refused) for a while.
        bool dead = report.dead() && report.heroHere();
        if (!dead)
            deadSince = -1;
        else if (deadSince < 0)
            deadSince = ef::Time::time();
        else if (player.continueUsed() && ef::Time::time() - deadSince > 10)
            break;
    }
    session.Flush();
    if (covering && cover.frames() > 0) coverLine(scenes.activeSceneIndex());
    if (soaking && ef::Time::time() - levelSince >= limit) {
        std::printf("soak: ended at the time limit, %.1f s game time\n", ef::Time::time());
        return 0;
    }
    const int failed = all ? report.lastPassed() + 1 : kFirstLevel;
    const int code = finish(failed, false, ef::Time::time(), CoincounterScript::CoinValue, player);
    tallyLine(failed, false, ef::Time::time() - loadedAt, CoincounterScript::CoinValue);
    return code;
}

}  // namespace
