#pragma once
// Files that no store of the data folder can read: each store (preferences, inventory,
// equipped items) must keep them aside and never write over them. And what can become of the
// data folder itself while the game runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace ef::test {

struct BadFile {
    const char* what;
    std::string text;
};

inline const std::vector<BadFile>& UnreadableFiles() {
    static const std::vector<BadFile> files = {
        {"not JSON", "{\"version\": 1, \"ints\": {"},
        {"empty", ""},
        {"not an object", "[1, 2]"},
        {"bytes", std::string("\0\x01\xff{", 4)},
        {"two documents", "{} {}"},
    };
    return files;
}

/// Takes every name the file could be moved aside to for the next seconds, so that a move of
/// it fails: a store must then never write over the only copy.
inline void TakeEveryNameToMoveAsideTo(const std::filesystem::path& file) {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    for (long long t = now; t < now + 4; ++t) {
        const std::string stamp = file.string() + ".corrupt-" + std::to_string(t);
        std::ofstream(stamp).flush();
        for (int n = 1; n < 1000; ++n) std::ofstream(stamp + "-" + std::to_string(n)).flush();
    }
}

/// Entries that are no file at all in place of a store's file: reading them must neither wait
/// (a FIFO blocks an open for reading until a writer comes) nor lose them.
struct SpecialEntry {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
};

inline const std::vector<SpecialEntry>& SpecialEntries() {
    static const std::vector<SpecialEntry> entries = {
        {"a FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a folder", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
    };
    return entries;
}

/// Runs work on a thread of its own and fails the test when it does not end within 10 s; a
/// reader stuck on the FIFO at `entry` is let go first, or the test would hang at its end.
/// True when the work ended in time.
inline bool EndsWithoutWaiting(const std::filesystem::path& entry, const std::function<void()>& work) {
    auto done = std::async(std::launch::async, work);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
        done.get();
        return true;
    }
    int w = ::open(entry.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
    ADD_FAILURE() << "waited on " << entry;
    return false;
}

/// The data folder gone, or turned into something no file can be written in. A save must then
/// either bring the folder back or say that it failed, and keep every value for the first save
/// after the folder is usable again.
struct FolderTrouble {
    const char* what;
    bool saveWorks;  ///< a save can bring the folder back by itself
    std::function<void(const std::filesystem::path&)> make, undo;
};

inline std::vector<FolderTrouble> FolderTroubles() {
    namespace fs = std::filesystem;
    std::vector<FolderTrouble> troubles = {
        {"missing", true, [](const fs::path& p) { fs::remove_all(p); }, [](const fs::path&) {}},
        {"a file in its place", false,
         [](const fs::path& p) {
             fs::remove_all(p);
             std::ofstream(p) << "not a folder";
         },
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p);
         }},
    };
    // The superuser writes in a read-only folder all the same; a file in its place stands in.
    if (::geteuid() != 0)
        troubles.push_back({"read-only", false,
                            [](const fs::path& p) { ::chmod(p.c_str(), 0500); },
                            [](const fs::path& p) { ::chmod(p.c_str(), 0700); }});
    return troubles;
}

}  // namespace ef::test
