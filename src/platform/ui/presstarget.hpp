#pragma once
/// Which touch target takes a press where several reach: one rule for the finger (UIEvents) and
/// for the report of what a finger still reaches (LayoutReport), so the two cannot differ. The
/// target drawn on top takes it, whatever its kind (button, slider, scroll view): a panel's
/// backdrop blocks what lies beneath it and nothing drawn over it. A scroll view also drags for a
/// press that a target inside it took, so a swipe may start on a page's button.
#include <cstddef>

namespace ef {

class Script;
class ScrollView;

/// Where a target lies in the screen's drawing: at the highest draw order among the screen items
/// of its object and of the descendants drawn as part of it (those not inside a target of their
/// own: a button's icon, a panel's heading). One that draws nothing lies where its nearest
/// drawing ancestor does; with none, just beneath the lowest item its descendants draw (a bare
/// backdrop lies under its panel's contents and over what the panel covers); with neither, below
/// everything drawn. At equal orders what is drawn later (later in the script list) lies on top.
struct DrawLayer {
    bool drawn = false;
    int order = 0;
    /// Twice the drawing script's place in the world's list, one more for the item itself: a
    /// backdrop placed beneath an item sorts just before it.
    std::size_t rank = 0;
};
DrawLayer DrawLayerOf(const Script& target);

/// Whether a press that both a and b reach goes to a: the one drawn on top; at the very same
/// layer (one drawing for both) the one lying on the other (its descendant), then the one made
/// later.
bool TakesPressFrom(const Script& a, const DrawLayer& la, const Script& b, const DrawLayer& lb);

/// Whether view drags for a press that top took: top is the view or lies inside it or its
/// content (a page's button).
bool DragsAlong(const ScrollView& view, const Script& top);

}  // namespace ef
