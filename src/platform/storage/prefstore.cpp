/*
 * Keeps preferences in maps in memory and brings them to prefs.json when a save is due. The
 * constructor loads once, with the backup as fallback; after that the setters touch only the maps
 * and dirty_, and Save or WriteBehind goes to disk. Prefs forwards to the bound store or a
 * memory-only one, and PrefsTogether holds Prefs::Save back through a shared count. Flush and
 * WriteBehind go past that count, so a group of writes has to open and close within one frame.
 */
#include "platform/storage/prefstore.hpp"

#include <cstdint>
#include <cstring>

#include "platform/log.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/datafolder.hpp"

namespace ef {
namespace fs = std::filesystem;

namespace {

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
    // += appends to the file name itself, where / would add a component below it.
    fs::path p = file;
    p += suffix;
    return p;
}

}  // namespace

PrefStore::PrefStore(fs::path folder) {
    if (!folder.empty()) {
        file_ = folder / "prefs.json";
        // Must come before any save, since temporaries bearing this process's own id are removed
        // too.
        if (int n = RemoveStaleTemps(folder); n > 0)
            Log::Info("removed " + std::to_string(n) + " unfinished save files from " + folder.string());
    }
    Load();
}

PrefStore::~PrefStore() {
    // Another store may have been bound meanwhile, and that binding has to stay.
    if (Prefs::Current() == this) Prefs::Bind(nullptr);
}

int PrefStore::GetInt(const std::string& key, int def) const {
    auto it = values_.ints.find(key);
    return it == values_.ints.end() ? def : it->second;
}

float PrefStore::GetFloat(const std::string& key, float def) const {
    auto it = values_.floats.find(key);
    return it == values_.floats.end() ? def : it->second;
}

void PrefStore::SetInt(const std::string& key, int v) {
    // try_emplace leaves an existing value alone, so the old one is still there to compare with v.
    auto [it, added] = values_.ints.try_emplace(key, v);
    if (added || it->second != v) dirty_ = true;
    it->second = v;
}

void PrefStore::SetFloat(const std::string& key, float v) {
    auto [it, added] = values_.floats.try_emplace(key, v);
    // Bitwise, so that rewriting the same NaN or a -0 over +0 is judged correctly.
    if (added || std::memcmp(&it->second, &v, sizeof v) != 0) dirty_ = true;
    it->second = v;
}

bool PrefStore::HasUnsavedChanges() const { return dirty_; }

void PrefStore::WriteBehind(float realSeconds) {
    if (!dirty_) {
        unsavedFor_ = 0;
        return;
    }
    unsavedFor_ += realSeconds;
    // The wait runs from the first unsaved write and later writes do not restart it: with frames
    // of 0.2 s the third one, at 0.6, saves.
    if (unsavedFor_ < kWriteBehindSeconds) return;
    // A failure sets the counter to 0.5 - 10 = -9.5, so ten more seconds must pass before it
    // reaches the threshold again.
    unsavedFor_ = Save() ? 0 : kWriteBehindSeconds - kRetrySeconds;
}

bool PrefStore::Save() {
    if (!dirty_) return true;
    if (file_.empty()) {
        dirty_ = false;
        return true;
    }
    // Set only by Load and not cleared afterwards, so such a store refuses to save for its whole
    // life, though its values can still be read and changed.
    if (blocked_) {
        Log::Error("not saving preferences: " + file_.string() +
                   " is unreadable and could not be moved aside");
        return false;
    }
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    std::string error;
    if (!WriteFileAtomic(file_, FormatPrefs(values_), true, &error)) {
        // A folder known from the start to be unwritable was told once, not at every save.
        if (DataFolder::saveProblem().empty()) Log::Error("cannot save preferences: " + error);
        return false;
    }
    // Cleared only once the file is replaced; after a failure the values still count as unsaved.
    dirty_ = false;
    return true;
}

void PrefStore::Load() {
    if (file_.empty()) return;
    std::string why;
    if (auto v = ReadStore(file_, why)) {
        values_ = std::move(*v);
        return;
    }
    if (why.empty()) return;  // first start
    // Must precede any save, which would replace the bad file. The backup is tried even if the
    // move fails.
    blocked_ = !MoveAside(file_, why);
    const fs::path bak = withSuffix(file_, ".bak");
    if (auto v = ReadStore(bak, why)) {
        values_ = std::move(*v);
        dirty_ = true;  // so that the next save brings prefs.json back
        Log::Warning("loaded preferences from backup " + bak.string());
    } else if (!why.empty()) {
        // A bad backup is moved too, because a later save would put the previous prefs.json in its
        // place.
        MoveAside(bak, why);
    }
}

std::optional<PrefValues> PrefStore::ReadStore(const fs::path& file, std::string& why) {
    why.clear();
    std::error_code ec;
    // Links are not followed, so a symbolic link is refused as not a regular file. Leaving why
    // empty is how a missing file is told from a bad one.
    auto status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (status.type() != fs::file_type::regular) {
        why = "not a regular file";
        return std::nullopt;
    }
    auto text = ReadFile(file);
    if (!text) {
        why = ec ? ec.message() : "cannot read it";
        return std::nullopt;
    }
    auto values = ParsePrefs(*text, &why);
    if (values) why.clear();
    return values;
}

bool PrefStore::MoveAside(const fs::path& file, const std::string& why) {
    std::string error;
    if (auto target = ef::MoveAside(file, &error)) {
        Log::Error("bad preferences file " + file.string() + " (" + why + ") moved to " +
                   target->string());
        return true;
    }
    Log::Error("bad preferences file " + file.string() + " (" + why + ") kept: " + error);
    return false;
}

void Prefs::Bind(PrefStore* store) { bound_ = store; }
PrefStore* Prefs::Current() { return bound_; }

PrefStore& Prefs::Active() {
    // Built on first use and kept for the process. Values written here are not carried over to a
    // store bound later.
    static PrefStore memoryOnly{fs::path()};
    return bound_ ? *bound_ : memoryOnly;
}

int Prefs::GetInt(const std::string& key, int def) { return Active().GetInt(key, def); }
float Prefs::GetFloat(const std::string& key, float def) { return Active().GetFloat(key, def); }
void Prefs::SetInt(const std::string& key, int v) { Active().SetInt(key, v); }
void Prefs::SetFloat(const std::string& key, float v) { Active().SetFloat(key, v); }
bool Prefs::Save() {
    if (together_ > 0) {
        // True here means only that the save is noted; if it fails later, the log alone tells.
        saveWanted_ = true;
        return true;
    }
    return Active().Save();
}

PrefsTogether::PrefsTogether() { ++Prefs::together_; }

PrefsTogether::~PrefsTogether() {
    // With two guards alive, the first to go takes the count from 2 to 1 and returns; the second
    // reaches 0 and saves, if a save was asked for.
    if (--Prefs::together_ > 0 || !Prefs::saveWanted_) return;
    Prefs::saveWanted_ = false;
    Prefs::Active().Save();
}
bool Prefs::Flush() { return Active().Save(); }
void Prefs::WriteBehind(float realSeconds) {
    if (bound_) bound_->WriteBehind(realSeconds);
}

}  // namespace ef
