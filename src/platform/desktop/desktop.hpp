#pragma once
/// The SDL2 desktop front end: a window, or offscreen rendering for screenshots.
namespace ef {
class Session;
/// Runs the session in a window until it is closed. Exit code: kWatchExit when the end panel's
/// WATCH ended it (the session's TakeWatch gives the run), kBackExit when Escape ended a replay.
int RunDesktop(Session& session);
}  // namespace ef
