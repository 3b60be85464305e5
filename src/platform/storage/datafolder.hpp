#pragma once
/// The per-application data folder and the files the game keeps in it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ef {

/// File names are as the game passes them: "/inventory.json" and "inventory.json" both name a
/// file in the folder, as does an absolute path inside it. A name with a ".." component, or one
/// that is absolute elsewhere after its leading slash is stripped, is refused with an error line.
class DataFolder {
public:
    /// `cliDir` if non-empty, else $EIGHTFOLD_DATA_DIR, else $XDG_DATA_HOME/eightfold (only an
    /// absolute one counts), else ~/.local/share/eightfold. Empty variables count as unset.
    static std::filesystem::path Resolve(const std::string& cliDir);

    /// Makes `folder` the data folder, creating it when missing. On failure logs an error and
    /// keeps the previous folder.
    static bool SetRoot(const std::filesystem::path& folder);
    /// The folder a run keeps its data in: SetRoot, and when the folder cannot be created or
    /// written in, that folder all the same, so the run plays with what it can read; why it
    /// cannot be written goes to saveProblem and, once, to the log as an error. True when
    /// saves can be made.
    static bool Open(const std::filesystem::path& folder);
    /// Why nothing can be saved in the folder that Open took ("" when saves can be made):
    /// "cannot create the data folder F (reason)" or "cannot write in the data folder F
    /// (reason)". While it is set, the writes that fail say nothing more in the log.
    static const std::string& saveProblem() { return saveProblem_; }

    /// The absolute data folder; empty until SetRoot succeeds (every file operation then fails).
    static const std::filesystem::path& Root();

    /// True when the name is a regular file.
    static bool Exists(std::string_view name);
    /// True when anything is at the name: a file, but also a folder or a FIFO.
    static bool Occupied(std::string_view name);
    /// The whole file; nullopt when missing (an unreadable existing file is also logged).
    static std::optional<std::string> ReadAllText(std::string_view name);
    /// Replaces the file atomically, keeping the old one as name + ".bak"; creates subfolders.
    static bool WriteAllText(std::string_view name, std::string_view text);
    /// True when the file is gone afterwards (also when there was none). Its ".bak" stays.
    static bool Delete(std::string_view name);
    /// Keeps a file that cannot be read as name + ".corrupt-<unix time>" (see MoveAside); the
    /// new path, or nullopt with an error line when it cannot be moved.
    static std::optional<std::filesystem::path> MoveAside(std::string_view name);

    /// Called after every file of the folder that is written (by these functions, the
    /// preference store or any atomic write) or deleted; the browser build copies the folder to
    /// the browser's lasting storage then. One hook at a time; an empty one removes it.
    static void SetChangedHook(std::function<void()> hook);
    /// Calls the hook when `path` lies inside the folder.
    static void NoteChanged(const std::filesystem::path& path);

private:
    /// The file a name stands for, or nullopt (logged) when refused.
    static std::optional<std::filesystem::path> PathOf(std::string_view name);

    static inline std::filesystem::path root_;
    static inline std::string saveProblem_;
    static inline std::function<void()> changed_;
};

}  // namespace ef
