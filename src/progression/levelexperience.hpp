#pragma once
/// Hands the experience a won level earned to the player's experience level (the kept Player)
/// when the player leaves the victory panel: its next, replay and home buttons call
/// PassExperience. What was earned is the growth of PlayerWalk::expkillingmonsters since the
/// level started; the shared counter itself runs on for the process. It sits on an object that
/// is active from the level's start (the HUD canvas), so the starting mark is the level's.
#include "platform/script.hpp"

class LevelExperience : public ef::Script {
  public:
    /// expkillingmonsters when the level started, then when it was last handed over.
    int startexp = 0;

    /// After a victory in this level: GainExperience of the Player with the growth since the
    /// mark, once (a second call finds nothing new). On a defeat, nothing.
    void PassExperience();

    void Start() override;
    void Describe(ef::Describer& d) override;
};
