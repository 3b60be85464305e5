#pragma once
/// Numbers as text the same way under every standard library the game is built with (the
/// browser's libc++ 13 has no float std::to_chars).
#include <string>

namespace ef {

/// The shortest text that reads back as exactly v, in the form std::to_chars(first, last, v)
/// picks (fixed or scientific by the place of the last digit); "inf", "-inf", "nan".
std::string ShortestText(float v);

}  // namespace ef
