#include "platform/render/drawnbox.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.hpp"

namespace ef {

bool DrawnBox(const DrawItem& item, const Camera* camera, ScreenRect& out) {
    Vec2 center = item.center, size = item.size;
    if (item.space == DrawItem::Space::World) {
        if (!camera) return false;
        center = camera->WorldToScreen(item.center);
        size = item.size * camera->pixelsPerMetre();
    }
    // Offsets in the item's box (x right, y up) turned as the item is and taken to the screen,
    // where y runs down: the same placing the desktop draws with.
    const float c = std::cos(item.angle), s = std::sin(item.angle);
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    auto add = [&](float x, float y) {
        const Vec2 p{center.x + x * c - y * s, center.y - (x * s + y * c)};
        left = any ? std::min(left, p.x) : p.x;
        right = any ? std::max(right, p.x) : p.x;
        top = any ? std::min(top, p.y) : p.y;
        bottom = any ? std::max(bottom, p.y) : p.y;
        any = true;
    };
    if (item.kind == DrawItem::Kind::Mesh) {
        const float mirror = item.flipX ? -1.0f : 1.0f;
        for (const MeshQuad& q : item.mesh)
            if (q.alpha > 0)
                for (const Vec2& corner : q.corners)
                    add(corner.x * mirror * size.x, corner.y * size.y);
    } else {
        for (float x : {-0.5f, 0.5f})
            for (float y : {-0.5f, 0.5f}) add(x * size.x, y * size.y);
    }
    if (!any) return false;
    out = {left, top, right - left, bottom - top};
    return true;
}

}  // namespace ef
