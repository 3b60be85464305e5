#pragma once
/// Gives each touching finger a small pointer id (1, 2, ...) for as long as it touches; the
/// mouse keeps id 0. A lifted finger's id is free for the next finger down.
#include <cstdint>
#include <map>

namespace ef {

class FingerIds {
public:
    /// The finger's id, taking the smallest free one if it has none yet.
    int Acquire(std::int64_t finger);
    /// The finger's id, or 0 when it is not down.
    int Find(std::int64_t finger) const;
    /// Frees the finger's id and returns it, or 0 when it was not down.
    int Release(std::int64_t finger);
    void Clear() { ids_.clear(); }

private:
    std::map<std::int64_t, int> ids_;
};

}  // namespace ef
