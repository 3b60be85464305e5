#pragma once
/// The key-value preference store (one "prefs.json" per store) and the Prefs facade that the
/// game's scripts call. Keys are case-sensitive; int and float keys with the same text are
/// separate; ints are 32-bit signed. A write is visible to reads at once, saved or not.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/storage/prefsfile.hpp"

namespace ef {

/// Values kept in folder/"prefs.json". A file that cannot be read as a store is moved aside as
/// "prefs.json.corrupt-<unix time>" (or "...-<time>-<n>" when taken), with an error line naming
/// both; then "prefs.json.bak" is loaded if it parses, else the store starts empty. It never
/// writes over the only copy of anything.
class PrefStore {
public:
    /// Loads the store of `folder`; an empty path keeps the values in memory only.
    explicit PrefStore(std::filesystem::path folder);
    /// Does not save (the engine flushes at quit); unbinds itself from Prefs.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    int GetInt(const std::string& key, int def) const;
    float GetFloat(const std::string& key, float def) const;
    void SetInt(const std::string& key, int v);
    void SetFloat(const std::string& key, float v);
    /// Makes every write durable: an atomic replace that keeps the previous file as
    /// "prefs.json.bak". Writes nothing when no value changed since the last save, and nothing
    /// for a memory-only store. False (logged) when the file cannot be written.
    bool Save();
    /// True when a value changed since the last save, or the values came from the backup.
    bool HasUnsavedChanges() const;
    /// Every value as it stands, saved or not (a replay's start and digest).
    const PrefValues& values() const { return values_; }
    /// The engine's write-behind, once a frame with the frame's real seconds: writes that no
    /// save followed are saved once they have waited kWriteBehindSeconds, so they reach the disk
    /// (and the browser's copy) soon without waiting for the quit, and a burst of writes is one
    /// save. After a failed save it waits kRetrySeconds before it tries, and logs, again.
    void WriteBehind(float realSeconds);
    static constexpr float kWriteBehindSeconds = 0.5f, kRetrySeconds = 10;

private:
    /// The values of one file; nullopt with `why` empty when missing, else why it is bad.
    static std::optional<PrefValues> ReadStore(const std::filesystem::path& file, std::string& why);
    /// Renames a bad file to a free corrupt name and logs it; false when it cannot.
    static bool MoveAside(const std::filesystem::path& file, const std::string& why);
    void Load();

    std::filesystem::path file_;
    PrefValues values_;
    bool dirty_ = false;
    float unsavedFor_ = 0;  ///< real seconds the unsaved writes have waited
    /// Set when a bad store file could not be moved aside: saving would destroy it.
    bool blocked_ = false;
};

/// Writes that belong together (a purchase: the payment, what it buys and the record of it)
/// reach the file in one save: while one of these lives, Prefs::Save only notes that a save is
/// wanted, and the last of them to go makes that one save. A process killed on the way then
/// leaves the file holding the state before or the state after, never half of it.
class PrefsTogether {
public:
    PrefsTogether();
    ~PrefsTogether();
    PrefsTogether(const PrefsTogether&) = delete;
    PrefsTogether& operator=(const PrefsTogether&) = delete;
};

/// The store the game uses: forwards to the bound store, or, while none is bound, to a
/// process-wide memory-only store (reads give the defaults until written; Save does nothing).
class Prefs {
public:
    /// nullptr unbinds. A bound store unbinds itself when destroyed.
    static void Bind(PrefStore* store);
    /// The bound store, or nullptr while the memory-only one is in use.
    static PrefStore* Current();

    static int GetInt(const std::string& key, int def);
    static float GetFloat(const std::string& key, float def);
    static void SetInt(const std::string& key, int v);
    static void SetFloat(const std::string& key, float v);
    /// The game's explicit save.
    static bool Save();
    /// The engine's own flush of unsaved writes (at quit).
    static bool Flush();
    /// The bound store's write-behind (PrefStore::WriteBehind); the frame loop calls it.
    static void WriteBehind(float realSeconds);
    /// Whether the bound store holds writes no save has followed (the write-behind waits).
    static bool WritesWaiting() { return bound_ && bound_->HasUnsavedChanges(); }

private:
    friend class PrefsTogether;
    static PrefStore& Active();

    static inline PrefStore* bound_ = nullptr;
    static inline int together_ = 0;         ///< PrefsTogether alive
    static inline bool saveWanted_ = false;  ///< a Save came while one was
};

}  // namespace ef
