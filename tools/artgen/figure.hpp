#pragma once
/// What the engine draws a character from: every part rasterised once, at the largest size any
/// frame shows it, packed into one atlas (CHARACTER/parts.png), and the figure file
/// (CHARACTER/figure.json) with the rig, the pose animations by state and each part's place in
/// the atlas. docs/art.md describes the file.
#include <filesystem>
#include <string>

#include "art.hpp"

namespace art {

/// False (and message set) on a fault.
bool WriteFigure(const Library& lib, const Character& c, const std::filesystem::path& out,
                 std::string& message);

}  // namespace art
