#pragma once
/// What the balance report counts of one level of the autoplay: the health the hero lost, the
/// continues it took, the pickups and drops, the wallets after it. The autoplay prints it as one
/// line per level ("--tally"), which the report reads back; both take the columns from here.
#include <array>
#include <string>
#include <vector>

#include "platform/objectref.hpp"

class AutoPlayer;

class LevelTally {
  public:
    /// The columns of a tally line and of the report, in their order.
    static constexpr std::array<const char*, 12> kColumns = {
        "passed", "seconds",  "health lost", "continues", "potions", "specials",
        "coins",  "crystals", "experience",  "items",     "gold",    "gems"};
    /// The words that start a tally line after "autoplay: level N".
    static constexpr const char* kMark = "tally:";

    /// A level was loaded: counting starts again.
    void Start();
    /// After each frame of the level.
    void Frame();
    /// "autoplay: level N tally: passed 1, seconds 59.4, health lost 120, ..."
    std::string Line(int level, bool passed, double seconds, int coins,
                     const AutoPlayer& player) const;

  private:
    /// Follows the objects of one tag: how many came, and how many of them went before the level
    /// did (a pickup goes when the hero takes it).
    struct Watch {
        std::vector<ef::ObjectRef> live;
        int came = 0, went = 0;
        void Look(const char* tag);
    };
    bool heroSeen_ = false, dead_ = false;
    int health_ = 0;
    double lost_ = 0;
    int continues_ = 0;
    int expAtStart_ = 0;
    Watch crystals_, items_;
};
