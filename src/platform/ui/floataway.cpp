#include "platform/ui/floataway.hpp"

#include <algorithm>

#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/textlabel.hpp"

namespace ef {
namespace {

/// Next sideways step, in turn; a plain counter so runs stay the same for a seed.
float nextSide() {
    static int turn = 0;
    constexpr float kSides[] = {0, -1, 1};
    return kSides[turn++ % 3];
}

void gather(GameObject& o, std::vector<Color*>& out) {
    for (const auto& s : o.scripts()) {
        if (auto* t = dynamic_cast<TextLabel*>(s.get())) out.push_back(&t->color);
        else if (auto* i = dynamic_cast<Image*>(s.get())) out.push_back(&i->color);
        else if (auto* r = dynamic_cast<SpriteRenderer*>(s.get())) out.push_back(&r->color);
    }
    for (GameObject* c : o.children()) gather(*c, out);
}

}  // namespace

void FloatAway::Start() {
    from_ = transform().position();
    started_ = Time::time();
    side_ = nextSide();
    std::vector<Color*> colors;
    gather(gameObject(), colors);
    faded_.clear();
    for (Color* c : colors) faded_.push_back({c, c->a});
}

void FloatAway::Update() {
    const float t = duration > 0 ? std::clamp(static_cast<float>(Time::time() - started_) / duration, 0.0f, 1.0f) : 1.0f;
    const float out = 1 - (1 - t) * (1 - t);  // fast at first, then settling
    transform().SetPosition({from_.x + side_ * spread * out, from_.y + rise * out, from_.z});
    // Fully seen for the first half, then gone by the end.
    const float shown = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2;
    for (const Faded& f : faded_) f.color->a = f.alpha * shown;
}

void FloatAway::Describe(Describer& d) {
    d.field("rise", rise);
    d.field("duration", duration);
    d.field("spread", spread);
}

}  // namespace ef
