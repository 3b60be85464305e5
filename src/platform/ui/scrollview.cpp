/*
 * Keeps a row of pages in step with a scrollbar. Drag turns pointer movement into a scrollbar
 * value and LateUpdate turns that value into the content's offset, so the position is held only in
 * the scrollbar. Swiped moves nothing itself; it runs the bound actions.
 */
#include "platform/ui/scrollview.hpp"

#include "platform/ui/scrollbar.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

float ScrollView::span() const {
    const int n = content ? static_cast<int>(content->children().size()) : 0;
    return n > 1 ? static_cast<float>(n - 1) * pageSpacing : 0;
}

void ScrollView::Drag(float dx) {
    const float s = span();
    // Moving left (negative dx) goes forward: three pages 600 apart span 1200, so dx = -300 adds
    // 0.25.
    if (scrollbar && s > 0) scrollbar->SetValue(scrollbar->value() - dx / s);
}

void ScrollView::Swiped(float dx) {
    if (dx <= -swipeDistance)
        for (const ActionBinding& b : onSwipeLeft) b.Invoke();
    else if (dx >= swipeDistance)
        for (const ActionBinding& b : onSwipeRight) b.Invoke();
}

void ScrollView::LateUpdate() {
    if (!content || !scrollbar) return;
    if (UIRect* r = content->Get<UIRect>()) r->anchoredPosition.x = -scrollbar->value() * span();
    // Each page at its place in the row.
    int i = 0;
    for (GameObject* page : content->children())
        if (UIRect* pr = page->Get<UIRect>())
            pr->anchoredPosition.x = static_cast<float>(i++) * pageSpacing;
}

void ScrollView::Describe(Describer& d) {
    d.field("content", content);
    d.field("scrollbar", scrollbar);
    d.field("pageSpacing", pageSpacing);
    d.field("swipeDistance", swipeDistance);
    d.field("onSwipeLeft", onSwipeLeft);
    d.field("onSwipeRight", onSwipeRight);
}

}  // namespace ef
