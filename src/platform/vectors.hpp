#pragma once
/// Small helpers for the engine's lists.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace ef {

/// Removes the first entry equal to p, keeping the order of the rest.
template <class T>
void EraseOne(std::vector<T*>& v, const void* p) {
    auto it = std::find(v.begin(), v.end(), p);
    if (it != v.end()) v.erase(it);
}

/// Hands back the room a list kept from its largest size once three quarters of it stand empty:
/// the lists follow the biggest crowd of a scene, and an endless level's crowds keep growing, so
/// without this the memory of the biggest one stays taken for the rest of the scene. Shrinking
/// only below a quarter keeps a list that swings between sizes from being copied every frame.
template <class T>
void GiveBackSpare(std::vector<T>& v) {
    constexpr std::size_t kSmall = 256;  // not worth a copy below this
    if (v.capacity() > kSmall && v.size() < v.capacity() / 4) v.shrink_to_fit();
}

}  // namespace ef
