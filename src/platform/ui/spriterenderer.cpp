/*
 * Builds one draw item from a sprite, its object's place and, when there is one, the animator's
 * current look. Draw, Place and PlaceOutline all end in the private place(), so they agree on
 * position, size and tint. Flash and Kick only store an end time and a length; place() works out
 * from the game clock how much is left, so nothing needs updating between frames.
 */
#include "platform/ui/spriterenderer.hpp"

#include "platform/anim/animator.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"

namespace ef {

Vec2 SpriteRenderer::boundsCenter() const {
    Vec3 p = transform().position();
    return {p.x, p.y};
}

// Goes through the same placement as drawing, so bounds and picture share the object's scale. An
// animator look's own size is not counted.
Vec2 SpriteRenderer::boundsSize() const { return PlaceUiItem(gameObject(), size).size; }

// A second call restarts the flash rather than adding to it.
void SpriteRenderer::Flash(float seconds) {
    flashLength_ = seconds;
    flashUntil_ = Time::time() + seconds;
}

void SpriteRenderer::Kick(Vec2 offset, float seconds) {
    kick_ = offset;
    kickLength_ = seconds;
    kickUntil_ = Time::time() + seconds;
}

void SpriteRenderer::Draw(DrawList& out) const {
    DrawItem item;
    Place(item);
    out.Add(std::move(item));
}

void SpriteRenderer::place(DrawItem& item, bool outline) const {
    // The mesh and the picture's text keep their room: refilled, not made again.
    std::vector<MeshQuad> mesh = std::move(item.mesh);
    // The assignment below replaces the whole item, so both buffers are moved out first and put
    // back after it.
    std::string picture = std::move(item.picture);
    item = PlaceUiItem(gameObject(), size);
    item.mesh = std::move(mesh);
    item.mesh.clear();
    item.picture = std::move(picture);
    item.picture = sprite.picture;
    const double now = Time::time();
    // Falls linearly from 1 to 0: with 0.03 s left of 0.12 the flash is 0.25. The length test
    // guards the division.
    if (flashUntil_ > now && flashLength_ > 0) item.flash = static_cast<float>((flashUntil_ - now) / flashLength_);
    if (kickUntil_ > now && kickLength_ > 0 && item.space == DrawItem::Space::World) {
        const float left = static_cast<float>((kickUntil_ - now) / kickLength_);
        // Squaring makes the push fall off fast and settle gently: at half time a quarter of the
        // offset is left.
        item.center = item.center + kick_ * (left * left);
    }
    Color tint = color;
    const std::string* look = &shape;
    // The look overrides the sprite's own picture, shape and tint, so this must come after they
    // are set and before the kind is chosen.
    if (const Animator* a = GetComponent<Animator>()) {
        if (const StateLook* l = a->currentLook()) {
            if (!l->tinted) tint = l->color;
            look = &l->shape;
            // A look without a full positive size keeps the renderer's size; the kicked centre is
            // untouched either way.
            if (l->size.x > 0 && l->size.y > 0) item.size = PlaceUiItem(gameObject(), l->size).size;
            if (!l->rig.empty()) {
                // A figure that cannot be drawn still shows where it would be, as its tinted box.
                item.picture.clear();
                if (figure_.Find(l->rig, l->animation)) {
                    if (outline)
                        figure_.PlaceOutline(a->stateTime(), item);
                    else
                        figure_.Place(a->stateTime(), item);
                }
            } else {
                item.picture = a->currentPicture();
                item.cell = a->currentCell();
            }
        }
    }
    // A posed figure's mesh stays a mesh. Otherwise a picture wins over the shape, and any shape
    // name but "ellipse" gives a rectangle.
    if (item.kind != DrawItem::Kind::Mesh) {
        item.kind = !item.picture.empty()  ? DrawItem::Kind::Picture
                    : *look == "ellipse" ? DrawItem::Kind::Ellipse
                                        : DrawItem::Kind::Rect;
    }
    item.rect = sprite.rect;
    item.border = sprite.border;
    item.borderScale = sprite.borderScale;
    item.color = tint;
    item.order = order;
}

void SpriteRenderer::Describe(Describer& d) {
    sprite.Describe(d);
    d.field("color", color);
    d.field("size", size);
    d.field("shape", shape);
    d.field("order", order);
}

}  // namespace ef
