#include "autoplay/autoplay.hpp"

#include <cstdio>
#include <string>

#include "autoplay/autoplayer.hpp"
#include "core/prefkeys.hpp"
#include "enemies/enemywave.hpp"
#include "flow/coincounterscript.hpp"
#include "flow/flowsteps.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/session.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/time.hpp"
#include "player/playerwalk.hpp"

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
    bool heroSeen_ = false, heroHere_ = false, dead_ = false;
    int lastPassed_ = kFirstLevel - 1;
    ef::Ref<enemywave> spawner_;
    double passedAt_ = 0;
    int coins_ = 0;
};

int finish(int level, bool passed, double seconds, int coins, const AutoPlayer& player) {
    std::printf("autoplay: level %d %s in %.1f s game time, coins %d, experience %d, specials %d, dashes %d\n",
                level, passed ? "passed" : "failed", seconds, coins, PlayerWalk::expkillingmonsters,
                player.specialsUsed(), player.dashesUsed());
    std::fflush(stdout);
    return passed ? 0 : 1;
}

int play(ef::Session& session, bool all);

}  // namespace

int RunAutoplay(ef::Session& session) {
    // The game's own debug lines would drown the progress lines; problems still show.
    ef::Log::Sink previous = ef::Log::SetSink([](const ef::LogLine& l) {
        if (l.level != ef::LogLevel::Info)
            std::fprintf(stderr, "%s: %s\n", l.level == ef::LogLevel::Warning ? "warning" : "error",
                         l.text.c_str());
    });
    int code = play(session, session.options().levels == "all");
    ef::Log::SetSink(previous);
    return code;
}

namespace {

/// The first level (done once the level after it is on) or, with all, every level in map order,
/// each within the game-time limit counted from the pass before it, with a line for each level
/// passed. The run ends at the first level it cannot pass.
int play(ef::Session& session, bool all) {
    ef::Engine& engine = session.engine();
    ef::SceneManager& scenes = engine.scenes();
    const float dt = session.options().dt;
    const double limit = session.options().maxGameSeconds;
    AutoPlayer player;
    Reporter report;
    double deadSince = -1, levelSince = 0;
    int loadsBefore = scenes.loadCount();
    while (ef::Time::time() - levelSince < limit) {
        if (scenes.loadCount() != loadsBefore) {
            loadsBefore = scenes.loadCount();
            player.Forget();
            if (all) player = AutoPlayer();  // each level offers its own continue
        }
        const int passedBefore = report.lastPassed();
        player.Decide(static_cast<float>(ef::Time::time()));
        engine.RunFrame(dt);
        report.Look(scenes);
        if (all && report.lastPassed() != passedBefore) {
            finish(report.lastPassed(), true, report.passedAt(), report.coins(), player);
            levelSince = report.passedAt();
            if (report.lastPassed() == flowscenes::lastLevel) {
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
    return finish(all ? report.lastPassed() + 1 : kFirstLevel, false, ef::Time::time(),
                  CoincounterScript::CoinValue, player);
}

}  // namespace
