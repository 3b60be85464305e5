#pragma once
/// What the current frame shows an eye and a finger, to hold phone-sized minimums against: every
/// drawn text with its font size, and every touch target with the area a tap reaches it in. All
/// in logical pixels of the 1280x720 canvas; what lies wholly off the canvas is left out. The
/// texts come from the scripts' own draw items and the areas from the rectangles UIEvents
/// hit-tests, so the report cannot drift from the screen:
/// - a button's or slider's area is its rectangle widened by its touch padding, cut to the
///   canvas (past its edge no finger reaches);
/// - where another target takes the taps (the one drawn on top, by the rule UIEvents follows:
///   presstarget.hpp; any UI over the world) the area keeps only the biggest band beside it; a
///   target hidden whole (the level's buttons under an open panel) is left out.
///
///     {"canvas":[1280,720],
///      "texts":[{"path":"Canvas/Title","text":"Level 2","fontSize":30,"rect":[x,y,w,h]}],
///      "targets":[{"path":"Canvas/Pause","kind":"button","rect":[x,y,w,h]}]}
///
/// For the layout check (tools/layoutcheck) it also lists every interactive element, off the
/// canvas and covered ones too, and every UI picture, with the rectangles they are drawn in.
///
/// Target kinds: "button", "slider", "scrollview", "world" (an object with a 2D collider and a
/// script that hears taps: its colliders' box widened by a tap's reach).
#include <string>
#include <vector>

#include "platform/fields.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

class World;

struct LayoutReport {
    struct TextEntry {
        std::string path, text;
        float fontSize = 0;
        ScreenRect rect;
        std::string font;     ///< the face ("" plain)
        bool screen = false;  ///< laid out in a UIRect (rect is its box), not in the world
    };
    struct Target {
        std::string path, kind;
        ScreenRect rect;
    };
    /// Every interactive element on or off the canvas, covered or not, for the layout check:
    /// its own rectangle (a button's picture, a slider's bar) and the area a tap still reaches
    /// it in, as in targets (empty when none).
    struct Element {
        std::string path, kind;
        ScreenRect rect;
        bool reachable = false;
        ScreenRect area;
        std::string scrolledBy;  ///< the scroll view whose pages hold it, or ""
    };
    /// Every picture laid out in a UIRect: a bare one shows only its colour (no picture, no rig).
    struct ImageEntry {
        std::string path;
        ScreenRect rect;
        bool bare = false, backdrop = false;
    };
    std::vector<TextEntry> texts;
    std::vector<Target> targets;
    std::vector<Element> elements;
    std::vector<ImageEntry> images;

    /// The report of the world's active, enabled scripts as they stand now.
    static LayoutReport Of(const World& world);
    Json ToJson() const;
    /// One line for each text smaller than minTextCss and each target narrower or lower than
    /// minTargetCss, at cssPerLogical CSS pixels per logical pixel (the canvas's scale on the
    /// page).
    std::vector<std::string> Problems(float cssPerLogical, float minTextCss,
                                      float minTargetCss) const;
};

}  // namespace ef
