#pragma once
// The scene-flow tests' fixture lives with the game test support, shared with the progression
// tests.
#include "support/game/flowtest.hpp"
