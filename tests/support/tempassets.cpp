/*
 * Writes the given files into a unique temporary folder and makes its assets subfolder the current
 * root, restoring the previous root on destruction. An empty root_ means that the folder could not
 * be made.
 */
#include "support/tempassets.hpp"

#include <cstdlib>
#include <fstream>

#include "platform/assets.hpp"

namespace fs = std::filesystem;

TempAssets::TempAssets(const std::map<std::string, std::string>& files)
    : previous_(ef::Assets::Root()) {
    std::string tmpl = (fs::temp_directory_path() / "eightfold-assets-XXXXXX").string();
    // mkdtemp fills in the X's within the string itself, so the string must be writable.
    if (!::mkdtemp(tmpl.data())) return;  // the test's loads then fail and say so
    root_ = tmpl;
    assets_ = root_ / "assets";
    for (const auto& [path, text] : files) {
        fs::create_directories((assets_ / path).parent_path());
        std::ofstream(assets_ / path, std::ios::binary) << text;
    }
    ef::Assets::SetRoot(assets_);
}

TempAssets::~TempAssets() {
    ef::Assets::SetRoot(previous_);
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
}

fs::path TempAssets::Folder(const std::string& name) const {
    if (root_.empty()) return {};
    fs::path p = root_ / name;
    std::error_code ec;
    fs::remove_all(p, ec);
    fs::create_directories(p, ec);
    return p;
}
