#pragma once
/// The player's comfort settings: how big and how opaque the level's touch buttons are, whether
/// they are laid out for the left hand, and whether hits shake the view and show damage numbers.
/// They live in a file of their own in the data folder, "/comfort.json", written whole and
/// atomically; a file that cannot be read is kept aside and the defaults hold. None of them
/// changes play: they act on drawing and on where the buttons lie.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sharedvalues.hpp"
#include "platform/storage/datafolder.hpp"

/// One step of a setting that goes round a few values: its name in the file and on the panel.
struct ComfortStep {
    const char* name;   ///< in the file
    const char* label;  ///< on the settings panel
    float value;
};

/// Button sizes: the HUD's own layout already sits at the phone's minimum touch size, so every
/// step is that size or bigger.
inline constexpr std::array<ComfortStep, 3> kButtonSizes = {{
    {"normal", "NORMAL", 1.0f},
    {"large", "LARGE", 1.15f},
    {"huge", "HUGE", 1.3f},
}};
/// Button opacities, in percent in the file.
inline constexpr std::array<ComfortStep, 3> kButtonOpacities = {{
    {"100", "100%", 1.0f},
    {"70", "70%", 0.7f},
    {"40", "40%", 0.4f},
}};

struct ComfortSettings {
    int buttonSize = 0;     ///< index into kButtonSizes
    int buttonOpacity = 0;  ///< index into kButtonOpacities
    bool leftHanded = false;
    bool cameraShake = true;
    bool damageNumbers = true;

    float buttonScale() const { return kButtonSizes[buttonSize].value; }
    float buttonAlpha() const { return kButtonOpacities[buttonOpacity].value; }
    bool operator==(const ComfortSettings&) const = default;

    /// Every combination of the settings that changes where or how the buttons or the view are
    /// drawn, for checks that must hold in all of them.
    static std::vector<ComfortSettings> AllCombinations();
};

/// Compact JSON: {"buttonSize":"normal","buttonOpacity":100,"leftHanded":false,
/// "cameraShake":true,"damageNumbers":true}.
std::string FormatComfort(const ComfortSettings& settings);
/// A missing member keeps its default; nullopt with `why` when the text is no such record (not
/// JSON, not an object, a member of the wrong type or a step that does not exist).
std::optional<ComfortSettings> ParseComfort(std::string_view text, std::string& why);

/// The settings in use in this process, read from the file once and written on every change.
class ComfortStore {
  public:
    static constexpr const char* kFile = "/comfort.json";
    /// The file in the data folder as it is now.
    static std::string path() { return ef::DataFolder::Root().string() + kFile; }

    /// The settings now: read from the data folder the first time, defaults when there is no
    /// usable file.
    static const ComfortSettings& Current();
    /// Makes them the settings in use and saves the file (not over a file that could not be
    /// read nor kept aside).
    static void Set(const ComfortSettings& settings);
    /// Goes up by one on every Set, so what applies the settings sees a change at once.
    static int changes() { return changes_; }

    static void ListShared(ef::SharedValues& v) { v(current_, loaded_, blocked_, changes_); }

  private:
    static inline ComfortSettings current_{};
    static inline bool loaded_ = false;
    static inline bool blocked_ = false;  ///< the file is unreadable and could not be moved
    static inline int changes_ = 0;
};
