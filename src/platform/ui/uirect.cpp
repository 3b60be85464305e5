/*
 * Turns anchors, pivot, offset and size into a canvas rectangle, working from the parent's
 * rectangle down. UIRect walks up its parents on every call, while ScreenRects remembers each
 * parent's rectangle until Clear.
 */
#include "platform/ui/uirect.hpp"

#include "platform/render/camera.hpp"

namespace ef {

ScreenRect UIRect::ParentRect(const GameObject& o) {
    for (GameObject* p = o.parent(); p; p = p->parent())
        if (UIRect* r = p->Get<UIRect>()) return r->screenRect();
    return {0, 0, Camera::kScreenWidth, Camera::kScreenHeight};
}

ScreenRect ScreenRects::ParentOf(const GameObject& o) {
    for (const GameObject* p = o.parent(); p; p = p->parent()) {
        // Siblings come one after another: the parent found last, first.
        if (last_ < known_.size() && known_[last_].object == p) return known_[last_].rect;
        for (std::size_t i = 0; i < known_.size(); ++i)  // only objects with a rectangle are known
            if (known_[i].object == p) return known_[last_ = i].rect;
        const UIRect* r = p->Get<UIRect>();
        if (!r) continue;
        const ScreenRect rect = Of(*r);
        // Taken after Of, which may itself add outer parents to known_ and move last_.
        last_ = known_.size();
        known_.push_back({p, rect});
        return rect;
    }
    return {0, 0, Camera::kScreenWidth, Camera::kScreenHeight};
}

ScreenRect UIRect::screenRectIn(const ScreenRect& parent) const {
    // Work with y up from the parent's bottom edge, then turn into y down.
    float left = parent.w * anchorMin.x, right = parent.w * anchorMax.x;
    float bottom = parent.h * anchorMin.y, top = parent.h * anchorMax.y;
    // With both anchors equal, sizeDelta is the size itself; with anchors 0 and 1 it is added to
    // the parent's, so -40 in 1280 gives 1240.
    float w = right - left + sizeDelta.x, h = top - bottom + sizeDelta.y;
    float pivotX = left + (right - left) * pivot.x + anchoredPosition.x;
    float pivotY = bottom + (top - bottom) * pivot.y + anchoredPosition.y;
    float x = pivotX - w * pivot.x, y = pivotY - h * pivot.y;
    // Anchors and pivot (1, 1), position (-20, -20) and size 100 by 50 on the whole canvas: x =
    // 1260 - 100 = 1160, y = 700 - 50 = 650, returned as 720 - 700 = 20 from the top.
    return {parent.x + x, parent.y + parent.h - (y + h), w, h};
}

void UIRect::Describe(Describer& d) {
    d.field("anchorMin", anchorMin);
    d.field("anchorMax", anchorMax);
    d.field("pivot", pivot);
    d.field("anchoredPosition", anchoredPosition);
    d.field("sizeDelta", sizeDelta);
}

}  // namespace ef
