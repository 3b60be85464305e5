/*
 * Gives each storage test a private folder that lives as long as the object, along with short ways
 * to build paths in it, list it and read its files.
 */
#pragma once
// A fresh folder under the system temporary folder, removed with everything in it.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/atomicfile.hpp"

namespace ef::test {

struct TempFolder {
    std::filesystem::path path;

    TempFolder() {
        // mkdtemp writes the chosen name over the X's, so it needs a string it may change. If it
        // fails, path is left empty.
        std::string tmpl = (std::filesystem::temp_directory_path() / "eightfold-storage-XXXXXX").string();
        path = ::mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~TempFolder() {
        // With an error code remove_all does not throw on a file system error, which would end the
        // program from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return path / name; }

    /// Names of the entries that start with `prefix`, sorted.
    std::vector<std::string> names(const std::string& prefix = "") const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path)) {
            std::string n = e.path().filename().string();
            if (n.starts_with(prefix)) out.push_back(n);
        }
        // A directory iterator gives entries in no set order.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string read(const std::string& name) const { return ReadFile(path / name).value_or("<missing>"); }
};

}  // namespace ef::test
