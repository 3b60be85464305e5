/*
 * Each frame adds speed times frame time: 0.14 at 0.02 s.
 */
#include "player/slashmoving.hpp"

#include "platform/time.hpp"

void slashmoving::Update() { transform().Translate({0, speed * ef::Time::deltaTime(), 0}); }
