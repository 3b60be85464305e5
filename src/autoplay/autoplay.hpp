#pragma once
/// The headless player: starts at build index 0 and plays the first level as a person would,
/// only through the on-screen buttons a player has (taps and holds at their screen places).
/// Prints one line per event worth seeing and a last line with the outcome.
namespace ef {
class Session;
struct LaunchOptions;
}

/// Plays until the first level is passed and the next one has loaded (exit code 0), or until
/// the hero is beaten for good or the game-time limit runs out (exit code 1).
int RunAutoplay(ef::Session& session);
/// The same, once for each hero in roster order, each in a session of its own made from options
/// (with that hero and an empty data folder of its own), as if each were run alone; a last line
/// tells how often a button covered the hero over all of them. Exit code 1 when any failed.
int RunAutoplayEveryHero(const ef::LaunchOptions& options);

/// Lets the headless player press the buttons of a screenshot run's frames (--autoplay with
/// --screenshot), so the picture shows the game in the middle of play.
void PlayScreenshotFrames(ef::Session& session);
