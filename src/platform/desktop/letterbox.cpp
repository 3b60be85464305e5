#include "platform/desktop/letterbox.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"

namespace ef {

Letterbox::Letterbox(float windowWidth, float windowHeight) : window_(windowWidth, windowHeight) {
    scale_ = std::min(windowWidth / Camera::kScreenWidth, windowHeight / Camera::kScreenHeight);
    if (!(scale_ > 0)) {
        scale_ = 0;
        return;
    }
    offset_ = {(windowWidth - Camera::kScreenWidth * scale_) / 2,
               (windowHeight - Camera::kScreenHeight * scale_) / 2};
}

Vec2 Letterbox::FromNormalised(Vec2 n) const {
    if (scale_ <= 0) return {};
    return {(n.x * window_.x - offset_.x) / scale_, (n.y * window_.y - offset_.y) / scale_};
}

}  // namespace ef
