#pragma once
/// The SDL2 desktop front end: a window, or offscreen rendering for screenshots.
namespace ef {
class Session;
/// Runs the session in a window until it is closed (and the sessions it starts in its place: a
/// replay, the way back from one). Exit code: 0, or 1 when the window cannot open.
int RunDesktop(Session& session);
}  // namespace ef
