// The front end's entry by a plain name, for the game program that loads the desktop part only
// when a window or a screenshot is asked for.
#include "platform/desktop/desktop.hpp"

extern "C" int eightfold_run_desktop(ef::Session* session) { return ef::RunDesktop(*session); }
