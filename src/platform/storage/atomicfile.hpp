#pragma once
/// Whole-file reads and crash-safe whole-file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ef {

/// Replaces the file at `path` with `text` so that, at every instant, `path` holds either the
/// complete old file or the complete new one: the text goes to a temporary file in the same
/// folder, is flushed to disk, and is renamed over `path`; the folder is flushed after.
/// With `keepBackup` the previous file (if any) is first kept as `path` + ".bak".
/// The folder must exist. Returns false and describes the failure in `*error`; never throws.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view text, bool keepBackup,
                     std::string* error = nullptr);

/// The same whole-or-nothing replacement without waiting for the disk: a crash of the program
/// leaves the old file or the new one, a power cut may lose the new one. For records that are
/// not the player's progress (a run's replay), so a level's end does not wait on two flushes.
bool WriteFileWhole(const std::filesystem::path& path, std::string_view text,
                    std::string* error = nullptr);

/// Removes the temporary files that saves killed part-way left in folder ("NAME.tmp-PID-N",
/// also "NAME.bak.tmp-PID-N"): those of processes no longer running, and those bearing this
/// process's own id (no save of its own is under way when it starts; a browser gives every page
/// the same id). Returns how many went. Call it once at start, before the first save.
int RemoveStaleTemps(const std::filesystem::path& folder);

/// The whole content of a regular file, byte for byte; nullopt when missing, unreadable or not a
/// regular file (never blocks on a FIFO or device).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

/// Keeps a file that cannot be read: renames it to `path` + ".corrupt-<unix time>" (with "-<n>"
/// added when that name is taken), never over an existing file. The new path, or nullopt with
/// the reason in `*error`.
std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                               std::string* error = nullptr);

}  // namespace ef
