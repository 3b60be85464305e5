#pragma once
/// A row of pages scrolled sideways: the children of `content`, `pageSpacing` logical pixels
/// apart. A pointer dragged across the view (a finger's swipe, a mouse drag) moves the
/// scrollbar, whose value runs from 0 (first page) to 1 (last page); the content follows the
/// scrollbar every frame, whoever moved it (a drag, or a script easing it to a page).
///
///     { "type": "ScrollView", "content": "Shop/Pages", "scrollbar": "Shop/Bar", "pageSpacing": 640 }
///
/// A swipe across it (let go at least swipeDistance pixels from where it went down) also runs
/// onSwipeLeft or onSwipeRight: screens whose pages are switched by a script rather than
/// scrolled (no content) page with a swipe that way.
#include <vector>

#include "platform/actionbinding.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {

class Scrollbar;

class ScrollView : public Script {
  public:
    ObjectRef content;  ///< needs a UIRect; its children are the pages
    Ref<Scrollbar> scrollbar;
    float pageSpacing = 600;
    float swipeDistance = 80;
    std::vector<ActionBinding> onSwipeLeft, onSwipeRight;

    /// A pointer let go dx logical pixels from where it went down.
    void Swiped(float dx);

    /// Scrolls by a pointer's move of dx logical pixels (right is positive: back a page).
    void Drag(float dx);
    /// Pixels from the first page to the last; 0 with fewer than two pages.
    float span() const;

    void LateUpdate() override;
    void Describe(Describer& d) override;
};

}  // namespace ef
