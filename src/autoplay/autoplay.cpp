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
        }
        auto* w = ef::FindObjectOfType<enemywave>();
        if (w) {
            int state = static_cast<int>(w->State());
            if (state != waveState_) {
                if (state == static_cast<int>(SpawnState::SPAWNING) && w->NextWave() < static_cast<int>(w->waves.size()))
                    say("wave " + std::to_string(w->NextWave() + 1) + " \"" + w->waves[w->NextWave()].name + "\" started");
                else if (state == static_cast<int>(SpawnState::COUNTING) && waveState_ == static_cast<int>(SpawnState::WAITING))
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
        if (!passed_ && scenes.activeSceneIndex() == kFirstLevel && w && w->victory &&
            w->victory->activeInHierarchy() && ef::Prefs::GetInt(prefkeys::LevelPassed(kFirstLevel), 0) == 1) {
            passed_ = true;
            passedAt_ = ef::Time::time();
            coins_ = CoincounterScript::CoinValue;
            say("level " + std::to_string(kFirstLevel) + " passed");
        }
    }
    bool passed() const { return passed_; }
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
    bool heroSeen_ = false, heroHere_ = false, dead_ = false, passed_ = false;
    double passedAt_ = 0;
    int coins_ = 0;
};

int finish(bool passed, double seconds, int coins, const AutoPlayer& player) {
    std::printf("autoplay: level %d %s in %.1f s game time, coins %d, experience %d, specials %d, dashes %d\n",
                kFirstLevel, passed ? "passed" : "failed", seconds, coins, PlayerWalk::expkillingmonsters,
                player.specialsUsed(), player.dashesUsed());
    return passed ? 0 : 1;
}

int play(ef::Session& session);

}  // namespace

int RunAutoplay(ef::Session& session) {
    // The game's own debug lines would drown the progress lines; problems still show.
    ef::Log::Sink previous = ef::Log::SetSink([](const ef::LogLine& l) {
        if (l.level != ef::LogLevel::Info)
            std::fprintf(stderr, "%s: %s\n", l.level == ef::LogLevel::Warning ? "warning" : "error", l.text.c_str());
    });
    int code = play(session);
    ef::Log::SetSink(previous);
    return code;
}

namespace {

int play(ef::Session& session) {
    ef::Engine& engine = session.engine();
    ef::SceneManager& scenes = engine.scenes();
    const float dt = session.options().dt;
    const double limit = session.options().maxGameSeconds;
    AutoPlayer player;
    Reporter report;
    double deadSince = -1;
    int loadsBefore = scenes.loadCount();
    while (ef::Time::time() < limit) {
        if (scenes.loadCount() != loadsBefore) {
            loadsBefore = scenes.loadCount();
            player.Forget();
        }
        player.Decide(static_cast<float>(ef::Time::time()));
        engine.RunFrame(dt);
        report.Look(scenes);
        // Done once the level after the first one is on.
        if (report.passed() && scenes.activeSceneIndex() > kFirstLevel) {
            session.Flush();
            return finish(true, report.passedAt(), report.coins(), player);
        }
        // Beaten for good: dead with the continue spent (or refused) for a while.
        bool dead = report.dead() && report.heroHere();
        if (!dead) deadSince = -1;
        else if (deadSince < 0) deadSince = ef::Time::time();
        else if (player.continueUsed() && ef::Time::time() - deadSince > 10) break;
    }
    session.Flush();
    return finish(false, ef::Time::time(), CoincounterScript::CoinValue, player);
}

}  // namespace
