#pragma once
// A scene file holds what is its own and places templates for what repeats: one that grows long
// has copied a block instead, so the scene checker fails on it.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace eftools {

constexpr int kMaxSceneLines = 400;

/// Lines as an editor shows them: a last line without its newline still counts.
inline int CountLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    return text.empty() || text.back() == '\n' ? lines : lines + 1;
}

/// One error per .json file of dir longer than maxLines, named as "<label>/NAME.json", in name
/// order so the report reads the same on every machine.
inline std::vector<std::string> LongSceneFiles(const std::filesystem::path& dir, const std::string& label,
                                               int maxLines = kMaxSceneLines) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<std::string> errors;
    for (auto& f : files)
        if (int n = CountLines(f); n > maxLines)
            errors.push_back(label + "/" + f.filename().string() + ": " + std::to_string(n) + " lines, more than " +
                             std::to_string(maxLines) + "; place templates for its repeated blocks");
    return errors;
}

}  // namespace eftools
