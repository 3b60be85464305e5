#pragma once
/// One number for the state of play: where every active object stands, the shared values
/// (health, wallets, flags) and the preference store. Two runs that agree frame by frame give
/// the same digests; drawing and the data folder's files stay out of it.
#include <cstdint>

namespace ef {

class World;

std::uint64_t StateDigest(const World& world);

}  // namespace ef
