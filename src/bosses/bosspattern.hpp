#pragma once
/// The one design every boss attack pattern shares. Each frame the strike step plays the attack
/// chosen in the frame before, then the detection step chooses by the distance to the player
/// and starts the cooldown. A pattern script only gives its table: its bands in test order, its
/// strikes in the order they are looked at, what it clears, and its cooldown.
#include <array>
#include <cassert>
#include <cstddef>
#include <initializer_list>
#include <limits>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {
class Animator;
}

/// A band or strike list kept in place: no pattern has more than five of anything, and the
/// table is made anew every frame.
template <class T>
class PatternRows {
  public:
    PatternRows() = default;
    PatternRows(std::initializer_list<T> rows) {
        assert(rows.size() <= rows_.size());
        for (const T& r : rows) rows_[size_++] = r;
    }
    const T* begin() const { return rows_.data(); }
    const T* end() const { return rows_.data() + size_; }
    std::size_t size() const { return size_; }

  private:
    std::array<T, 5> rows_{};
    std::size_t size_ = 0;
};

/// An open side of a band.
inline constexpr float kNoEdge = std::numeric_limits<float>::infinity();

/// One distance band: `flag` is chosen when above < d < below (d <= below with belowIncluded)
/// and `allowed` holds; `log` is written when it is chosen.
struct PatternBand {
    bool* flag = nullptr;
    float above = -kNoEdge;
    float below = kNoEdge;
    bool belowIncluded = false;
    bool allowed = true;
    const char* log = nullptr;
};

/// One strike: when `flag` is the first set flag, play `state`, write `log`, arm the hit zones
/// (unless `armsZones` is off), start the pattern's summon when `summons`, clear the flag.
struct PatternStrike {
    bool* flag = nullptr;
    const char* state = "";
    const char* log = nullptr;
    bool summons = false;
    bool armsZones = true;
};

struct PatternTable {
    PatternRows<PatternBand> bands{};
    PatternRows<PatternStrike> strikes{};
    PatternRows<bool*> clearedAtStart{};   ///< besides `wait`
    PatternRows<bool*> clearedWhenNone{};  ///< when no band holds
    bool* wait = nullptr;                  ///< the cooldown flag
    float cooldown = 0;                    ///< seconds, counted from the choice
    bool strikesAtAll = true;              ///< off: the strike step does nothing, not even clear
};

class BossPattern : public ef::Script {
  public:
    ef::ObjectRef Targets;  ///< the player, found at start
    ef::Animator* anime = nullptr;

    void Start() override;
    /// The strike step, then the detection step.
    void Update() override;

    /// The strike step: plays the first chosen attack, or clears the enemies' shared attack
    /// flag when there is none.
    void Attack();
    /// The detection step: chooses the first band that holds while no cooldown runs.
    void detectdinstance();

    /// The straight-line distance to the player in the plane; beyond every band when the
    /// player is gone.
    float DistanceToPlayer() const;

  protected:
    virtual PatternTable Table() = 0;
    /// Starts the summon of a strike whose row asks for one.
    virtual void StartSummon() {}

  private:
    ef::Routine waitfornextattack(bool* wait, float seconds);
};
