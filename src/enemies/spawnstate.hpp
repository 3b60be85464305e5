#pragma once
/// What the wave spawner is doing.
enum class SpawnState {
    SPAWNING = 0,  ///< a wave's enemies are being spawned
    WAITING = 1,   ///< the whole wave is out; waiting for the last enemy to go
    COUNTING = 2,  ///< the countdown to the next wave runs
};
