/*
 * Keeps a process-wide list of pointers to flags, so a listed bool must outlive every later Set()
 * call.
 */
#include "core/facingflags.hpp"

#include <algorithm>

std::vector<bool*>& FacingFlags::flags() {
    static std::vector<bool*> all;
    return all;
}

void FacingFlags::Add(bool& right) {
    auto& all = flags();
    if (std::find(all.begin(), all.end(), &right) == all.end()) all.push_back(&right);
}

void FacingFlags::Set(bool right) {
    for (bool* f : flags()) *f = right;
}
