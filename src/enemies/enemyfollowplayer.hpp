#pragma once
/// Walks an ordinary enemy to the player, turns every enemy and boss to face it, and gives some
/// bosses a teleport next to the player when it gets too far, with a cooldown after each.
/// Distances are in the plane (z ignored), in metres; speeds in metres per second.
#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

namespace ef {
class Animator;
}

class enemyfollowplayer : public ef::Script {
  public:
    /// Facing flags written by the spawner's spawnerscaler; nothing reads them.
    static inline bool spawnturn = false;
    static inline bool notspawnturn = false;
    static void ListShared(ef::SharedValues& v) { v(spawnturn, notspawnturn); }

    // Scene data.
    bool normalmonster = false;        ///< walks toward the player
    float minspeed = 0, maxspeed = 0;  ///< walking speed, drawn anew every frame
    float distance = 0;                ///< stops walking inside it; jump distance of boss1
    float distance4 = 0;  ///< teleport distance of boss3, boss3selvi, bossfinal, vexlord5 (far)
    float distancebachnhreb = 0;  ///< near escape of vexlord5
    float reversescalex = 1;      ///< local x scale while the player is to the right
    float normalscalex = 1;       ///< local x scale while the player is to the left
    bool boss1 = false, boss3 = false, boss3selvi = false, bossfinal = false, vexlord5 = false;

    // Working values.
    ef::ObjectRef Targets;  ///< the player, found at start
    ef::Animator* anime = nullptr;

    void Start() override;
    void Update() override;
    void Describe(ef::Describer& d) override;

  private:
    void walk(float d);
    void face();
    void teleports(float d);
    /// One teleport firing: plays its state, starts its routine, and disarms its flag until the
    /// routine arms it again.
    void fire(bool& flag, const char* state, ef::Routine routine);
    /// Moves to a point beside the player, as it is now; nothing when the player is gone.
    void movebeside(float dx, float dy, bool keepOwnY);
    void play(const char* state);

    ef::Routine tbe31();
    ef::Routine wait();
    ef::Routine tbe32();
    ef::Routine wait2();
    ef::Routine wait3();
    ef::Routine waitfinal();
    ef::Routine wait5();
    ef::Routine wait6();
    /// The vexlord5 escape: reappears dx beside the player after 5 s, spawns after 2 s more,
    /// and is armed again spawnSeconds later.
    ef::Routine escape(float dx, float spawnSeconds);
};
