#include "core/facingflags.hpp"

#include <algorithm>

void FacingFlags::Add(bool& right) {
    if (std::find(flags_.begin(), flags_.end(), &right) == flags_.end()) flags_.push_back(&right);
}

void FacingFlags::Set(bool right) {
    for (bool* f : flags_) *f = right;
}
