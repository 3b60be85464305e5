/*
 * Multiplies the clamped alphas of the enabled groups from an object up to its root, so 0.5 under
 * 0.5 gives 0.25.
 */
#include "platform/ui/canvasgroup.hpp"

#include <algorithm>

#include "platform/gameobject.hpp"

namespace ef {

float CanvasGroup::AlphaOf(const GameObject& o) {
    if (live_ == 0) return 1;
    float alpha = 1;
    for (const GameObject* p = &o; p; p = p->parent())
        if (const CanvasGroup* g = p->Get<CanvasGroup>(); g && g->enabled())
            alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
    return alpha;
}

}  // namespace ef
