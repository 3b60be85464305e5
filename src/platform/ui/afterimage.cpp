/*
 * Takes a snapshot of a tagged object's sprite and draws it ever fainter. Start lets the sprite
 * draw into a throwaway list and keeps the first item; Draw tints a fresh copy of it each time, so
 * the fade never builds up. When there is nothing to copy, copy_ stays empty and Draw adds
 * nothing.
 */
#include "platform/ui/afterimage.hpp"

#include <algorithm>

#include "platform/scene.hpp"
#include "platform/time.hpp"
#include "platform/ui/spriterenderer.hpp"

namespace ef {

void Afterimage::Start() {
    started_ = Time::time();
    copy_.reset();
    GameObject* source = FindWithTag(copyTag);
    const SpriteRenderer* sprite = source ? source->Get<SpriteRenderer>() : nullptr;
    if (!sprite) return;
    DrawList list;
    sprite->Draw(list);
    if (list.items().empty()) return;
    copy_ = list.items().front();
    copy_->flash = 0;
    copy_->order += order;
}

void Afterimage::Draw(DrawList& out) const {
    if (!copy_) return;
    // A duration of 0 or less counts as finished, which also avoids the division. With 0.5, after
    // 0.125 s t is 0.25 and the alpha is multiplied by 0.75.
    const float t = duration > 0 ? std::clamp(static_cast<float>(Time::time() - started_) / duration, 0.0f, 1.0f) : 1.0f;
    if (t >= 1) return;
    DrawItem item = *copy_;
    item.color = {item.color.r * tint.r, item.color.g * tint.g, item.color.b * tint.b, item.color.a * tint.a * (1 - t)};
    out.Add(std::move(item));
}

void Afterimage::Describe(Describer& d) {
    d.field("copyTag", copyTag);
    d.field("tint", tint);
    d.field("duration", duration);
    d.field("order", order);
}

}  // namespace ef
