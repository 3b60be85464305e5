/*
 * Rebuilds the draw list from the scripts, dimming what each one added by its canvas group's
 * alpha, then applies the fade over figures and sorts.
 */
#include "platform/render/renderer.hpp"

#include "platform/render/camera.hpp"
#include "platform/ui/canvasgroup.hpp"
#include "platform/world.hpp"

namespace ef {

void Renderer::Render() {
    // Cleared before the check, so a disabled renderer holds an empty list, not the last frame's.
    list_.Clear();
    if (!enabled_) return;
    world_.ForEachScript([this](Script& s) {
        if (!s.isActiveAndEnabled()) return;
        const std::size_t first = list_.size();
        s.Draw(list_);
        if (list_.size() == first) return;
        if (const float alpha = CanvasGroup::AlphaOf(s.gameObject()); alpha < 1)
            list_.FadeFrom(first, alpha);
    });
    list_.FadeOverFigures(Camera::main());
    list_.Sort();
}

}  // namespace ef
