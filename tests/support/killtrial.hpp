#pragma once
// Kills a child process at a moment of its choosing: the child runs `saveForever`, which writes a
// byte to `toParent` as each save begins and never returns; the parent lets `saves` saves begin,
// waits up to `maxDelayMicros` more, then kills the child with SIGKILL. Not under node (no fork).
#include <functional>
#include <random>
#include <string>

struct KillOutcome {
    int started = 0;       ///< saves that had begun when the kill came
    bool killed = false;   ///< the child ended by the signal, not on its own
    std::string heard;     ///< every byte the child wrote, those after the `saves` ones too
};

KillOutcome KillWhileSaving(const std::function<void(int toParent)>& saveForever, int saves,
                            unsigned maxDelayMicros, std::mt19937& rng);
