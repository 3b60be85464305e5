/*
 * Walks the children with a running x and overwrites the anchors, pivot and position of each one
 * that takes a place.
 */
#include "platform/ui/horizontallayout.hpp"

#include "platform/ui/uirect.hpp"

namespace ef {

void HorizontalLayout::Arrange() {
    float x = padding;
    for (GameObject* c : gameObject().children()) {
        if (!c->activeSelf() || c->pendingDestroy()) continue;
        UIRect* r = c->Get<UIRect>();
        if (!r) continue;
        r->anchorMin = r->anchorMax = {0, 0.5f};
        r->pivot = {0, 0.5f};
        r->anchoredPosition = {x, 0};
        // With padding 10, spacing 5 and a first width of 100, the second child starts at 115.
        x += r->sizeDelta.x + spacing;
    }
}

void HorizontalLayout::Describe(Describer& d) {
    d.field("padding", padding);
    d.field("spacing", spacing);
}

}  // namespace ef
