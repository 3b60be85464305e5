#pragma once
/// Puts shared bonuses back to 0 when the effect routine that raised them ends: at its own end,
/// and also when it is stopped with its level's scene, so a bonus never outlives its level.
/// Held as a local of the routine: a routine's locals go when it ends or its frame is destroyed.
#include <array>

class ResetOnEnd {
  public:
    explicit ResetOnEnd(int* first, int* second = nullptr) : vars_{first, second} {}
    ResetOnEnd(const ResetOnEnd&) = delete;
    ResetOnEnd& operator=(const ResetOnEnd&) = delete;
    ~ResetOnEnd() {
        for (int* v : vars_)
            if (v) *v = 0;
    }

  private:
    std::array<int*, 2> vars_;
};
