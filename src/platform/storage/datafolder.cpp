/*
 * Maps the names the game passes to paths under one process-wide folder and does the file work
 * there. Resolve only picks a folder; Open or SetRoot fixes root_, and from then on the calls that
 * take a name go through PathOf, which yields a path below root_ or logs a refusal. A successful
 * delete or move ends in NoteChanged, which runs the hook for paths inside the folder. A problem
 * found by Open stays in saveProblem_ and quiets the log of later failed writes.
 */
#include "platform/storage/datafolder.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <pwd.h>
#include <unistd.h>

#include "platform/log.hpp"
#include "platform/storage/atomicfile.hpp"

namespace ef {
namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// HOME wins over the password database; with neither, the current folder serves.
fs::path homeFolder() {
    std::string home = env("HOME");
    if (!home.empty()) return home;
    const passwd* pw = ::getpwuid(::getuid());
    return pw && pw->pw_dir ? fs::path(pw->pw_dir) : fs::current_path();
}

/// `p` relative to `root` when it lies inside it (compared by components), else nullopt.
std::optional<fs::path> insideRoot(const fs::path& p, const fs::path& root) {
    // An empty root would count as a prefix of every path.
    if (root.empty()) return std::nullopt;
    // With root /data/ef, /data/ef/a/b.json stops with r at the end and q at "a", giving a/b.json.
    // /data/ef2/x stops at ef against ef2 and is outside, though a plain string prefix would
    // match.
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    if (r != root.end()) return std::nullopt;
    fs::path rel;
    for (; q != p.end(); ++q) rel /= *q;
    return rel;
}

}  // namespace

fs::path DataFolder::Resolve(const std::string& cliDir) {
    if (!cliDir.empty()) return cliDir;
    if (std::string d = env("EIGHTFOLD_DATA_DIR"); !d.empty()) return d;
    // An unset variable gives an empty path, which is not absolute either, so one test covers both
    // cases.
    if (fs::path xdg = env("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "eightfold";
    return homeFolder() / ".local" / "share" / "eightfold";
}

bool DataFolder::SetRoot(const fs::path& folder) {
    std::error_code ec;
    fs::path abs = fs::absolute(folder, ec);
    if (!ec) fs::create_directories(abs, ec);
    if (!ec && !fs::is_directory(abs, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        Log::Error("cannot use data folder " + folder.string() + ": " + ec.message());
        return false;
    }
    // Assigned only after every check has passed, which is what keeps the previous folder on
    // failure.
    root_ = abs.lexically_normal();
    // The slash would leave an empty last component, and insideRoot would compare it with a file's
    // name and find no file inside.
    if (!root_.has_filename()) root_ = root_.parent_path();  // drop a trailing slash
    return true;
}

bool DataFolder::Open(const fs::path& folder) {
    // The reason left by an earlier Open must not outlive a later one that succeeds.
    saveProblem_.clear();
    std::error_code ec;
    fs::path abs = fs::absolute(folder, ec).lexically_normal();
    if (!abs.has_filename()) abs = abs.parent_path();
    if (!ec) fs::create_directories(abs, ec);
    if (!ec && !fs::is_directory(abs, ec)) ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        root_ = abs;  // reads find nothing there, writes fail
        saveProblem_ = "cannot create the data folder " + abs.string() + " (" + ec.message() + ")";
    } else if (SetRoot(abs) && ::access(root_.c_str(), W_OK | X_OK) == 0) {
        return true;
    } else {
        saveProblem_ = "cannot write in the data folder " + root_.string() + " (" +
                       std::strerror(errno) + ")";
    }
    Log::Error("progress cannot be saved: " + saveProblem_);
    return false;
}

const fs::path& DataFolder::Root() { return root_; }

std::optional<fs::path> DataFolder::PathOf(std::string_view name) {
    const std::string text(name);
    fs::path rel;
    // Absolute paths inside the root are tried first. With root /data/ef, "/data/ef/a.json" gives
    // a.json here, while "/a.json" is not inside and loses its slash below.
    if (auto inside = insideRoot(fs::path(text).lexically_normal(), root_)) {
        rel = *inside;
    } else {
        rel = text.starts_with('/') ? text.substr(1) : text;
    }
    // "//etc/x" is still absolute after one slash is stripped, and the root itself leaves no file
    // name. A NUL would cut the name short in the system calls.
    bool refused = rel.is_absolute() || !rel.has_filename() || rel.filename() == "." || text.find('\0') != std::string::npos;
    for (const auto& part : rel) refused = refused || part == "..";
    if (refused) {
        Log::Error("refused data file name \"" + text + "\": not a file inside the data folder");
        return std::nullopt;
    }
    // Without a root the relative name would resolve against the current folder.
    if (root_.empty()) {
        Log::Error("no data folder set for \"" + text + "\"");
        return std::nullopt;
    }
    return root_ / rel;
}

bool DataFolder::Exists(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    return p && fs::is_regular_file(*p, ec);
}

bool DataFolder::Occupied(std::string_view name) {
    auto p = PathOf(name);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as occupied.
    return p && fs::symlink_status(*p, ec).type() != fs::file_type::not_found && !ec;
}

std::optional<std::string> DataFolder::ReadAllText(std::string_view name) {
    auto p = PathOf(name);
    if (!p) return std::nullopt;
    auto text = ReadFile(*p);
    std::error_code ec;
    // A missing file is an ordinary answer and stays silent; only one that exists is logged.
    if (!text && fs::exists(*p, ec)) Log::Error("cannot read data file " + p->string());
    return text;
}

bool DataFolder::WriteAllText(std::string_view name, std::string_view text) {
    auto p = PathOf(name);
    if (!p) return false;
    std::error_code ec;
    fs::create_directories(p->parent_path(), ec);
    std::string error;
    if (!ec && WriteFileAtomic(*p, text, true, &error)) return true;
    if (saveProblem_.empty())
        Log::Error("cannot write data file " + p->string() + ": " + (ec ? ec.message() : error));
    return false;
}

bool DataFolder::Delete(std::string_view name) {
    auto p = PathOf(name);
    if (!p) return false;
    std::error_code ec, ignored;
    // fs::remove would also delete an empty folder, so folders are turned away first. For a
    // missing file it returns false with ec clear: the result is true and the hook does not run.
    if (fs::is_directory(*p, ignored)) ec = std::make_error_code(std::errc::is_a_directory);
    else if (fs::remove(*p, ec)) NoteChanged(*p);
    if (ec) Log::Error("cannot delete data file " + p->string() + ": " + ec.message());
    return !ec;
}

std::optional<fs::path> DataFolder::MoveAside(std::string_view name) {
    auto p = PathOf(name);
    if (!p) return std::nullopt;
    std::string error;
    // The qualifier is needed: inside the class the plain name finds this member, not the free
    // function.
    auto target = ef::MoveAside(*p, &error);
    if (!target) Log::Error("cannot move data file aside: " + error);
    else NoteChanged(*target);
    return target;
}

void DataFolder::SetChangedHook(std::function<void()> hook) { changed_ = std::move(hook); }

void DataFolder::NoteChanged(const fs::path& path) {
    if (!changed_) return;
    std::error_code ec;
    // Works on the text of the path, so it also serves for a file that has just been deleted.
    fs::path abs = fs::absolute(path, ec);
    if (!ec && insideRoot(abs.lexically_normal(), root_)) changed_();
}

}  // namespace ef
