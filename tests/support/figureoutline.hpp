#pragma once
// Whether a figure's outline (Figure::BuildOutline) holds what BuildMesh poses: a check that
// the engine's figure tests and the game's (every figure the build makes) share.
#include <string>
#include <vector>

#include "platform/anim/figure.hpp"

namespace ef::test {

/// Each animation at many times over two of its lengths, its keys' times among them: the
/// places where a posed corner leaves the outline, or where one of the two shows something
/// and the other nothing. Empty when the outline holds. `length` is the longest animation's.
std::vector<std::string> OutlineFaults(const Figure& figure, const std::vector<std::string>& animations,
                                       double length);

}  // namespace ef::test
