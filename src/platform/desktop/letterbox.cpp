/*
 * Takes the smaller window-to-canvas ratio so the whole canvas fits, then halves the leftover: a
 * 1280x800 window gives scale 1 and offset (0, 40).
 */
#include "platform/desktop/letterbox.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"

namespace ef {

Letterbox::Letterbox(float windowWidth, float windowHeight) {
    scale_ = std::min(windowWidth / Camera::kScreenWidth, windowHeight / Camera::kScreenHeight);
    // Negated so that a NaN scale ends here too.
    if (!(scale_ > 0)) {
        scale_ = 0;
        return;
    }
    offset_ = {(windowWidth - Camera::kScreenWidth * scale_) / 2,
               (windowHeight - Camera::kScreenHeight * scale_) / 2};
}

}  // namespace ef
