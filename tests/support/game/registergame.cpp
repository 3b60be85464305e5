// Game test programs register every game script before any test runs.
#include "gameregistry.hpp"

namespace {
const bool registered = (RegisterGameScripts(), true);
}
