#pragma once
/// Pictures that are not posed figures: level backgrounds from seeded shapes, and interface
/// pieces (icons, panels, buttons) from vendored SVG files.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "art.hpp"

namespace art {

struct ExtraJob {
    std::function<bool(const std::filesystem::path& out, std::string& message)> run;
};

std::vector<ExtraJob> ExtraJobs(const Library& lib);

}  // namespace art
