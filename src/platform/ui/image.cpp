/*
 * Turns an Image into one draw item for each Draw call. PlaceUiItem settles space, centre and
 * size, then Draw lays the look on in steps: sprite, animator state, held button, rig pose, fill,
 * fade. The order matters, as a later step builds on or replaces what an earlier one set.
 */
#include "platform/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.hpp"
#include "platform/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {

DrawItem PlaceUiItem(const GameObject& o, Vec2 worldSize) {
    DrawItem item;
    if (const UIRect* r = o.Get<UIRect>()) {
        ScreenRect s = r->screenRect();
        item.space = DrawItem::Space::Screen;
        item.center = s.center();
        item.size = {s.w, s.h};
        return item;
    }
    const Transform& t = o.transform();
    Vec3 p = t.position(), scale = t.lossyScale();
    Mat3 m = t.worldMatrix();
    item.space = DrawItem::Space::World;
    item.center = {p.x, p.y};
    // Sizes stay positive under a negative scale; the mirroring is left to flipX.
    item.size = {worldSize.x * std::fabs(scale.x), worldSize.y * std::fabs(scale.y)};
    item.flipX = m.m[0][0] < 0;  // turned half about the vertical axis
    item.angle = t.eulerAngles().z;
    return item;
}

void Image::Draw(DrawList& out) const {
    DrawItem item = PlaceUiItem(gameObject(), size);
    item.picture = sprite.picture;
    item.rect = sprite.rect;
    item.border = sprite.border;
    item.borderScale = sprite.borderScale;
    Color tint = color;
    if (const Animator* a = GetComponent<Animator>(); a && a->currentLook()) {
        // As on a sprite renderer: the state's look tints it, and its picture, if any, shows.
        tint = a->currentLook()->color;
        if (!a->currentPicture().empty()) item.picture = a->currentPicture();
    }
    item.color = tint;
    // Works on the tint chosen above, so an animated button darkens too: red 0.5 times the default
    // 0.78 draws as 0.39.
    if (const Button* b = GetComponent<Button>(); b && b->held()) {
        // A held button looks pressed, so a thumb on the glass sees it took.
        item.color = {tint.r * b->pressedColor.r, tint.g * b->pressedColor.g, tint.b * b->pressedColor.b,
                      tint.a * b->pressedColor.a};
        if (!b->pressedPicture.empty()) item.picture = b->pressedPicture;
    }
    // Chosen only once the overrides are done: an image without a sprite picture still becomes a
    // Picture when its state or press supplies one.
    item.kind = item.picture.empty() ? DrawItem::Kind::Rect : DrawItem::Kind::Picture;
    if (!rig.empty() && figure_.Find(rig, animation)) figure_.Place(Time::time(), item);
    item.fill = std::clamp(fillAmount, 0.0f, 1.0f);
    item.order = order;
    Button::MarkFade(gameObject(), item);
    out.Add(std::move(item));
}

void Image::Describe(Describer& d) {
    sprite.Describe(d);
    d.field("color", color);
    d.field("fillAmount", fillAmount);
    d.field("order", order);
    d.field("size", size);
    d.field("rig", rig);
    d.field("animation", animation);
    d.field("backdrop", backdrop);
}

}  // namespace ef
