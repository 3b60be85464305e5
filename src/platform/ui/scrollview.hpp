#pragma once
/// A row of pages scrolled sideways: the children of `content`, `pageSpacing` logical pixels
/// apart. A pointer dragged across the view (a finger's swipe, a mouse drag) moves the
/// scrollbar, whose value runs from 0 (first page) to 1 (last page); the content follows the
/// scrollbar every frame, whoever moved it (a drag, or a script easing it to a page).
///
///     { "type": "ScrollView", "content": "Shop/Pages", "scrollbar": "Shop/Bar", "pageSpacing": 640
///     }
#include "platform/objectref.hpp"
#include "platform/script.hpp"

namespace ef {

class Scrollbar;

class ScrollView : public Script {
  public:
    ObjectRef content;  ///< needs a UIRect; its children are the pages
    Ref<Scrollbar> scrollbar;
    float pageSpacing = 600;

    /// Scrolls by a pointer's move of dx logical pixels (right is positive: back a page).
    void Drag(float dx);
    /// Pixels from the first page to the last; 0 with fewer than two pages.
    float span() const;

    void LateUpdate() override;
    void Describe(Describer& d) override;
};

}  // namespace ef
