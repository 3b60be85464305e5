/*
 * Finds the assets folder and resolves relative names against it. The root path is the only state:
 * Locate or SetRoot fills it, and Root runs Locate itself while it is still empty. Path and
 * ReadText look below that root alone, whereas Find tries the generated folder first.
 */
#include "platform/assets.hpp"

#include <cctype>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/log.hpp"

namespace ef {
namespace {
std::filesystem::path& root() {
    static std::filesystem::path r;
    return r;
}

bool holdsScenes(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::exists(dir / "scenes" / "scenes.json", ec);
}

// Checks the starting folder and up to seven parents. From /a/b it tries /a/b/assets, /a/assets
// and /assets, then stops because / is its own parent.
std::optional<std::filesystem::path> searchUp(std::filesystem::path from) {
    for (int i = 0; i < 8 && !from.empty(); ++i) {
        if (holdsScenes(from / "assets")) return from / "assets";
        if (from == from.parent_path()) break;
        from = from.parent_path();
    }
    return std::nullopt;
}
}  // namespace

bool Assets::Locate(const std::string& dir) {
    if (!dir.empty()) {
        // Set before the check, so the root stays at dir even when false is returned.
        root() = dir;
        if (!holdsScenes(root())) {
            Log::Error("assets folder " + dir + " has no scenes/scenes.json");
            return false;
        }
        return true;
    }
    // A failed current_path gives an empty path; searchUp then finds nothing and the program's
    // folder is tried next.
    std::error_code ec;
    if (auto p = searchUp(std::filesystem::current_path(ec))) return root() = *p, true;
    char exe[4096];
    // readlink adds no terminator, so one byte is held back for it.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        if (auto p = searchUp(std::filesystem::path(exe).parent_path())) return root() = *p, true;
    }
    root() = std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets";
    if (holdsScenes(root())) return true;
    Log::Error("no assets folder found; pass --assets DIR");
    return false;
}

const std::filesystem::path& Assets::Root() {
    if (root().empty()) Locate();
    return root();
}

void Assets::SetRoot(std::filesystem::path r) { root() = std::move(r); }

std::filesystem::path Assets::Path(const std::string& relative) { return Root() / relative; }

std::filesystem::path Assets::GeneratedDir() {
#ifdef EIGHTFOLD_GENERATED_DIR
    return EIGHTFOLD_GENERATED_DIR;
#else
    return {};
#endif
}

std::filesystem::path Assets::Find(const std::string& relative) {
    if (std::filesystem::path g = GeneratedDir(); !g.empty()) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(g / relative, ec)) return g / relative;
    }
    return Path(relative);
}

std::optional<std::string> Assets::ReadText(const std::string& relative) {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool Assets::ValidName(const std::string& n) {
    if (n.empty() || n.find("..") != std::string::npos || n.front() == '/') return false;
    // The cast matters because isalnum is undefined for negative char values.
    for (char ch : n)
        if (!(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == '/' || ch == '.'))
            return false;
    return true;
}

}  // namespace ef
