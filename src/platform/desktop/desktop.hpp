#pragma once
/// The SDL2 desktop front end: a window, or offscreen rendering for screenshots.
namespace ef {
class Session;
/// Runs the session in a window until it is closed. Exit code.
int RunDesktop(Session& session);
}  // namespace ef
