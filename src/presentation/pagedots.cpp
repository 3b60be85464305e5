/*
 * Repaints every dot on each LateUpdate, so no earlier state has to be tracked.
 */
#include "presentation/pagedots.hpp"

#include "platform/gameobject.hpp"
#include "platform/ui/image.hpp"
#include "presentation/swipemenu.hpp"

void pagedots::LateUpdate() {
    // Without a menu, -1 matches no dot and all take `other`.
    const int page = menu ? menu->posisi : -1;
    int i = 0;
    // Children lacking an Image do not advance i.
    for (ef::GameObject* dot : gameObject().children())
        if (auto* image = dot->Get<ef::Image>()) image->color = i++ == page ? current : other;
}

void pagedots::Describe(ef::Describer& d) {
    d.field("menu", menu);
    d.field("current", current);
    d.field("other", other);
}
