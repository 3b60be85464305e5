#pragma once
/// Command-line options of the game program.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ef {

struct LaunchOptions {
    bool headless = false;
    bool autoplay = false;
    std::string scene;          ///< name or build index; empty: build index 0
    long frames = -1;           ///< frames to run headless; -1: until the game quits
    float dt = 1.0f / 60.0f;    ///< fixed frame time of headless runs, seconds
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;     ///< render offscreen and write this PNG
    int screenshotWidth = 1280; ///< the PNG's size in pixels; the canvas is letterboxed into it
    int screenshotHeight = 720;
    long unfocusAt = -1;        ///< screenshot: loses its focus before this frame, as a window can; -1: never
    /// screenshot: steps towards a panel state ("press:PATH", "show:PATH", platform/ui/panelstep),
    /// the first before frame openAt, each next kOpenSpacing frames later.
    std::vector<std::string> open;
    long openAt = 60;
    /// Whole-number preferences written into the store before the first scene: a saved
    /// progress to start from (a player some levels in), in the order given.
    std::vector<std::pair<std::string, int>> prefs;
    static constexpr long kOpenSpacing = 30;
    float maxGameSeconds = 600; ///< autoplay gives up after this much game time (per level)
    std::string hero;           ///< the game's name of the hero to equip for this run, or ""
    std::string levels;         ///< autoplay: "all" plays every level in map order; empty: the first
    /// autoplay: with --levels FIRST-LAST, the first and last level reported (build indices),
    /// played in map order from the first level; 0 with "all".
    int levelsFrom = 0, levelsTo = 0;
    /// autoplay: write a balance report here (CSV, and a markdown summary beside it), playing
    /// each seed of seedsFrom..seedsTo in a process of its own, jobs of them at once.
    std::string report;
    std::uint64_t seedsFrom = 1, seedsTo = 1;
    bool seedsGiven = false;
    static constexpr int kDefaultJobs = 3;
    int jobs = kDefaultJobs;
    bool tally = false;         ///< autoplay: one more line per level with what the report counts
    bool showColliders = false; ///< outline every collider (debug drawing; play is unchanged)
    bool soak = false;          ///< autoplay: keep playing the level until maxGameSeconds (endless level)
    std::string record;         ///< write the whole run as a replay to this file (autoplay or a person)
    std::string replay;         ///< play this replay back (in a window, or headless) instead of a person
    /// Where a replay shown in a window goes when it ends or the player goes back (not an option
    /// of the command line: the window's own choice). Close: the window ends (--replay); Game:
    /// the game starts again at its title (a replay chosen in the page); HandOver: play goes on
    /// from the replay's end state, in dataDir (the end panel's WATCH, back to that end panel).
    enum class AfterReplay { Close, Game, HandOver };
    AfterReplay afterReplay = AfterReplay::Close;

    /// Parses argv; on a bad argument fills error and returns nullopt.
    static std::optional<LaunchOptions> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};

}  // namespace ef
