#pragma once
// The layout check: every scene in every panel state, held against the screens the game must
// look right on. The canvas is letterboxed into each screen whole (platform/desktop/letterbox),
// so the shapes differ only in how many CSS pixels a logical pixel takes, which the minimum
// touch size is held at; the rectangles come from LayoutReport, the same ones the input
// hit-tests.
//
// Panel states of a scene: the scene as loaded; each panel that a press on one of its buttons
// opens (objects with a UIRect switched on or made by it, the press not loading a scene); each
// panel a press inside such a panel opens in turn (pause, then its settings); and each inactive
// UI object with a control or a text in it that a running script's field of one object names,
// switched on with its parents (the game's own panels: the end of a level, victory, defeat, the
// continue offer), unless the same script names an active one beside it built the same way
// (then it picks one of them: the equipped hero's card). A panel state is checked on what the
// panel opened; the scene as loaded on everything. Each progress (a new player, one some way
// in) has states of its own.
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "platform/ui/panelstep.hpp"

namespace ef {
class Session;
class TextMeasure;
}  // namespace ef

namespace eftools {

/// A screen, in CSS pixels: the phone page's 16:9 and 20:9 phones (412 px high) and a 4:3 tablet.
struct ScreenShape {
    const char* name;
    float cssWidth, cssHeight;
};
inline constexpr ScreenShape kScreenShapes[] = {{"16:9", 732, 412}, {"20:9", 915, 412}, {"4:3", 1024, 768}};
/// The phone page's minimum touch target either way, CSS pixels (tests/flow/phonelayout_test).
inline constexpr float kMinTargetCss = 56;

/// The rules, as findings name them.
namespace rule {
inline constexpr const char* kTextFits = "text-fits";        ///< a text fits its rectangle at its size
inline constexpr const char* kOverlap = "overlap";           ///< two controls of one panel state overlap
inline constexpr const char* kTouchSize = "touch-size";      ///< a touch target below the minimum
inline constexpr const char* kOffScreen = "off-screen";      ///< a control not wholly on the screen
inline constexpr const char* kCovered = "covered";           ///< a control under one that takes the press
inline constexpr const char* kBareImage = "bare-image";      ///< a menu picture of only a colour
}  // namespace rule

struct LayoutFinding {
    std::string file, path, rule, detail, state;
    /// "scenes/level3.json: Canvas/Pause: covered: by Canvas/Other [press Canvas/Pause]"
    std::string Line() const;
};

/// The saved progress a run starts from: none (a new player), or a player some way in whose
/// map, shops and panels show what a new one's do not (passed levels, bought heroes).
struct Progress {
    std::string name;  ///< "" for a new player
    std::vector<std::pair<std::string, int>> prefs;
};
/// A progress from a file of KEY=NUMBER lines (# starts a comment), named after the file;
/// nullopt with error when it cannot be read.
std::optional<Progress> ReadProgress(const std::string& path, std::string& error);

/// What leads from the scene as loaded to a panel state.
struct PanelState {
    std::string name;
    Progress progress;
    std::vector<ef::PanelStep> steps;
    std::vector<std::string> roots;  ///< what the state opened: the paths its rules look at
};

/// Puts the scene into the session's engine; false when it does not load.
using SceneLoad = std::function<bool(ef::Session&)>;

/// A scene of the list (or any file under scenes/) by name.
SceneLoad LoadSceneNamed(const std::string& name);
/// A scene document read from a file anywhere (the check's own fixtures).
SceneLoad LoadSceneFile(const std::string& path);

/// The panel states of one scene from a progress, the scene as loaded first (the gallery
/// shoots each).
std::vector<PanelState> PanelStates(const SceneLoad& load, const Progress& progress = {});

/// The findings of one scene in all its panel states, each named by file (as findings show
/// it); states, when given, receives the states found.
/// Every progress of the list is a start of its own, its states named after it.
std::vector<LayoutFinding> CheckSceneLayout(const std::string& file, const SceneLoad& load, ef::TextMeasure& measure,
                                            std::vector<PanelState>* states = nullptr,
                                            const std::vector<Progress>& progress = {Progress{}});

}  // namespace eftools
