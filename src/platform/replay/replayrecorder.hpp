#pragma once
/// Records runs as replays while the game plays (an engine module, added after the others so it
/// sees each frame whole). Two kinds, which may run together:
///   - the level runs: from the frame that loads a scene `recordsScene` accepts to the frame that
///     loads the next scene, each written into the data folder's "replays" (the last kKeep);
///   - the whole run from where StartWhole was called, written to one file (the autoplay's
///     --record FILE) when Finish is called.
/// Each is written whole and atomically at its end, and as far as it got when the process
/// crashes (a fatal signal or std::terminate), so a crash leaves the run that led to it. The
/// crash write makes nothing: the run's pieces are kept encoded as it goes, its file names made
/// at its start, and it goes out through write(2) and rename(2) alone.
/// Recording only listens: play is the same with it or without.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/enginemodule.hpp"
#include "platform/replay/replayfile.hpp"

namespace ef {

class Engine;

class ReplayRecorder : public EngineModule {
  public:
    explicit ReplayRecorder(Engine& engine);
    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    /// Which scenes' runs go into the data folder (the game's levels); empty: none.
    std::function<bool(int buildIndex)> recordsScene;
    /// The name of the hero playing, for a level run's header (the level's shared values hold it).
    std::function<std::string()> heroName;

    /// Starts recording everything into file: scene is about to be loaded before the first frame.
    /// hero: the one chosen at launch ("" for the stored one), set again before the replay starts.
    void StartWhole(std::string file, int scene, const std::string& hero);
    /// The program starts in scene (about to be loaded before the first frame): a level's run
    /// starts with it when recordsScene takes it.
    void StartingIn(int scene);
    /// Goes on recording a level's run that a replay has played up to now (the end panel's WATCH
    /// came back to it): a later WATCH or the level's end writes all of it.
    void ContinueLevel(Replay run);
    /// Writes the whole run (if any) and a level run under way. False when a write failed.
    bool Finish();
    /// A focus change the front end hands the engine: replayed at the same place.
    void NoteFocus(bool hasFocus);

    void BeginFrame() override;
    void Render() override;

    /// The data folder's replays, oldest first (paths), and the number kept.
    static std::vector<std::string> SavedRuns();
    static constexpr int kKeep = 20;
    /// The latest level run written, or "" (the end panel's WATCH).
    static const std::string& lastWritten();

    /// Watching the run just played (the end panel's WATCH): a request is taken by the window or
    /// the page after its frame (headless or in a replay nothing takes it, so the button and
    /// play stay the same in a replay as they were recorded).
    static void RequestWatch();
    /// The menu's REPLAYS asks the front end to show the saved runs (taken once).
    static void RequestSavedRuns();
    static bool TakeSavedRunsRequest();
    /// Forgets a request nobody will take (a replay's own press of WATCH, at its end).
    static void CancelWatch();
    static bool watchRequested();
    /// Takes a request: writes the level's run as far as it has got and gives its path ("" when
    /// no level is being recorded).
    std::string TakeWatch();

    /// The state a replay starts from, as it stands now.
    static Replay StartState(int scene, bool loadedBefore, const std::string& hero, Engine& engine);
    /// Writes what runs now as crash replays; called from the crash handlers. Safe in a signal
    /// handler: it allocates nothing and calls only open, write, close and rename.
    void WriteOnCrash();

  private:
    struct Running {
        Replay replay;     ///< the start and the digests; its frames are in `frames`
        std::string file;  ///< whole run: its file; level run: "" (named when written)
        std::string frames;
        std::uint32_t frameCount = 0;
        float lastDt = 0;
        // Ready for a crash: the encoded start, the digests so far, the file and its temporary.
        std::string head, checks, crashFile, crashTemp;
    };
    Running start(Replay replay, std::string file);
    void addFrame(Running& r, const ReplayFrame& frame);
    bool write(Running& r, bool finished);
    static void writeCrash(const Running& r, const std::string& frame);

    Engine& engine_;
    std::vector<InputEvent> pending_;  ///< fed since the last frame began
    std::vector<std::uint8_t> adverts_;  ///< closed by a person in the frame running now
    ReplayFrame frame_;                ///< the frame running now
    std::string crashFrame_;           ///< frame_ encoded on its own, for a crash in it
    bool personAds_ = false;           ///< a person's presenter showed the adverts
    std::optional<Running> whole_, level_;
    std::optional<Replay> levelStart_;  ///< taken at a frame end when the next frame loads a level
    int loads_ = 0;
};

}  // namespace ef
