/*
 * Starts the burst once, with its own object as the summoner.
 */
#include "bosses/tovimomwave.hpp"

void tovimomwave::Start() { StartRoutine(burst.Run(&gameObject(), "tovimomwave")); }
