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

/// The whole content of a regular file, byte for byte; nullopt when missing, unreadable or not a
/// regular file (never blocks on a FIFO or device).
std::optional<std::string> ReadFile(const std::filesystem::path& path);

}  // namespace ef
