/*
 * Maps touching fingers to small ids, starting at 1 so that 0 can mean not down.
 */
#include "platform/desktop/fingerids.hpp"

#include <set>

namespace ef {

int FingerIds::Acquire(std::int64_t finger) {
    if (int id = Find(finger)) return id;
    std::set<int> used;
    for (const auto& [f, id] : ids_) used.insert(id);
    // Takes the lowest gap: with 1 and 3 in use, the next finger gets 2.
    int id = 1;
    while (used.count(id)) ++id;
    ids_[finger] = id;
    return id;
}

int FingerIds::Find(std::int64_t finger) const {
    auto it = ids_.find(finger);
    return it == ids_.end() ? 0 : it->second;
}

int FingerIds::Release(std::int64_t finger) {
    auto it = ids_.find(finger);
    if (it == ids_.end()) return 0;
    int id = it->second;
    ids_.erase(it);
    return id;
}

}  // namespace ef
