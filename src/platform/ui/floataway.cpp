#include "platform/ui/floataway.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/camera.hpp"
#include "platform/time.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/ui/uirect.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {

void gather(GameObject& o, std::vector<Color*>& out) {
    for (const auto& s : o.scripts()) {
        if (auto* t = dynamic_cast<TextLabel*>(s.get()))
            out.push_back(&t->color);
        else if (auto* i = dynamic_cast<Image*>(s.get()))
            out.push_back(&i->color);
        else if (auto* r = dynamic_cast<SpriteRenderer*>(s.get()))
            out.push_back(&r->color);
    }
    for (GameObject* c : o.children()) gather(*c, out);
}

/// The drawn texts on an object and below it.
void texts(const GameObject& o, std::vector<const TextLabel*>& out) {
    for (const auto& s : o.scripts())
        if (auto* t = dynamic_cast<const TextLabel*>(s.get()); t && t->enabled()) out.push_back(t);
    for (const GameObject* c : o.children())
        if (c->activeSelf()) texts(*c, out);
}

/// A text's drawn size in logical pixels: letters of the number fonts are a little over half as
/// wide as they are high, and a line is a little higher than the font size.
Vec2 textPixels(const TextLabel& t) {
    const float edge = 2 * t.outline;
    return {0.6f * t.fontSize * static_cast<float>(t.text().size()) + edge,
            1.2f * t.fontSize + edge};
}

/// Whether a UI object draws something a player sees: a picture or rectangle, or a text.
bool drawsOnScreen(const GameObject& o) {
    for (const auto& s : o.scripts()) {
        if (!s->enabled()) continue;
        if (auto* i = dynamic_cast<const Image*>(s.get()); i && i->color.a > 0.05f) return true;
        if (auto* t = dynamic_cast<const TextLabel*>(s.get()); t && !t->text().empty()) return true;
    }
    return false;
}

/// The HUD on the screen now, as boxes in world metres seen through the camera (its shake left
/// out, so the placing does not follow a shake).
std::vector<FloatAway::Box> hudBoxes(const Camera& cam) {
    static ScriptsOf<UIRect> rects;
    std::vector<FloatAway::Box> out;
    const World* world = World::Current();
    if (!world) return out;
    const Vec3 c = cam.transform().position();
    const float ppm = cam.pixelsPerMetre();
    ScreenRects laidOut;
    for (const UIRect* r : rects.Get(*world)) {
        const GameObject& o = r->gameObject();
        if (!r->enabled() || !o.activeInHierarchy() || !drawsOnScreen(o)) continue;
        const ScreenRect s = laidOut.Of(*r);
        const float left = c.x + (s.x - Camera::kScreenWidth / 2) / ppm;
        const float top = c.y - (s.y - Camera::kScreenHeight / 2) / ppm;
        out.push_back({left, top - s.h / ppm, left + s.w / ppm, top});
    }
    return out;
}

/// The share of its rise a number has made at a share of its time: fast at first, then settling.
float eased(float t) { return 1 - (1 - t) * (1 - t); }

float overlapArea(const FloatAway::Box& a, const FloatAway::Box& b) {
    const float w = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float h = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

Vec2 FloatAway::halfSize() const {
    std::vector<const TextLabel*> found;
    texts(gameObject(), found);
    Vec2 px{0, 0};
    for (const TextLabel* t : found) {
        const Vec2 p = textPixels(*t);
        px = {std::max(px.x, p.x), std::max(px.y, p.y)};
    }
    const Camera* cam = Camera::main();
    const float ppm = cam ? cam->pixelsPerMetre() : 60.0f;
    return {px.x / ppm / 2, px.y / ppm / 2};
}

FloatAway::Box FloatAway::box() const {
    const Vec3 p = transform().position();
    const Vec2 h = halfSize();
    return {p.x - h.x, p.y - h.y, p.x + h.x, p.y + h.y};
}

void FloatAway::Start() {
    started_ = Time::time();
    std::vector<Color*> colors;
    gather(gameObject(), colors);
    faded_.clear();
    for (Color* c : colors) faded_.push_back({c, c->a});
    from_ = transform().position();
    // On the canvas (a banner) it keeps its place: lanes are for numbers in the world.
    if (!GetComponent<UIRect>()) place();
}

FloatAway::Box FloatAway::boxAt(Vec2 from, double time) const {
    const float t = duration > 0
                        ? std::clamp(static_cast<float>(time - started_) / duration, 0.0f, 1.0f)
                        : 1.0f;
    const float y = from.y + rise * eased(t);
    return {from.x - half_.x - gap / 2, y - half_.y - gap / 2, from.x + half_.x + gap / 2,
            y + half_.y + gap / 2};
}

void FloatAway::place() {
    const Vec3 wanted = from_;
    half_ = halfSize();
    // The numbers still in sight while this one rises.
    std::vector<const FloatAway*> others;
    static ScriptsOf<FloatAway> numbers;
    if (const World* world = World::Current())
        for (const FloatAway* other : numbers.Get(*world))
            if (other != this && other->placed_ && other->gameObject().activeInHierarchy() &&
                other->started_ + other->duration > started_)
                others.push_back(other);
    const Camera* cam = Camera::main();
    std::vector<Box> hud;
    Box screen{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
               std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    if (cam) {
        hud = hudBoxes(*cam);
        const Vec3 c = cam->transform().position();
        const float hw = Camera::kScreenWidth / 2 / cam->pixelsPerMetre();
        const float hh = Camera::kScreenHeight / 2 / cam->pixelsPerMetre();
        screen = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
    }
    // Places near the wanted one, nearest first: half a number's width apart beside it, a
    // number's height apart above and below.
    const float stepX = half_.x + gap / 2, stepY = 2 * half_.y + gap;
    struct Place {
        float x, y, far;
    };
    // The offsets in their order depend on the steps alone, and a level's numbers come in a
    // few sizes: sorted once per size.
    struct Offsets {
        float stepX = -1, stepY = -1;
        std::vector<Place> order;  ///< x and y from the wanted place
    };
    static std::vector<Offsets> sorted;
    auto known = std::find_if(sorted.begin(), sorted.end(), [&](const Offsets& o) {
        return o.stepX == stepX && o.stepY == stepY;
    });
    if (known == sorted.end()) {
        Offsets o{stepX, stepY, {}};
        for (int row = -4; row <= 6; ++row)
            for (int col = -16; col <= 16; ++col) {
                const float dx = static_cast<float>(col) * stepX, dy = static_cast<float>(row) * stepY;
                o.order.push_back({dx, dy, std::hypot(dx, dy)});
            }
        std::stable_sort(o.order.begin(), o.order.end(),
                         [](const Place& a, const Place& b) { return a.far < b.far; });
        if (sorted.size() >= 16) sorted.erase(sorted.begin());
        sorted.push_back(std::move(o));
        known = sorted.end() - 1;
    }
    std::vector<Place> places;
    places.reserve(known->order.size());
    for (const Place& d : known->order) places.push_back({wanted.x + d.x, wanted.y + d.y, d.far});
    // Its box and the others' at moments of its rise, its start and end among them: they all
    // rise the same way, each slowing, so two that are apart at each of these stay apart between.
    constexpr int kMoments = 8;
    // The first place that is clear; when none is, the one that covers least.
    const Place* best = &places.front();
    float bestCover = std::numeric_limits<float>::max();
    for (const Place& p : places) {
        const Vec2 at{p.x, p.y};
        const Box first = boxAt(at, started_), last = boxAt(at, started_ + duration);
        const Box lane{first.left, first.bottom, last.right, last.top};
        float cover = 0;
        for (const Box& b : hud) cover += overlapArea(lane, b);
        // Off the screen counts as covered: a number there is not read.
        cover += (lane.right - lane.left) * (lane.top - lane.bottom) - overlapArea(lane, screen);
        for (int k = 0; k <= kMoments && cover < bestCover; ++k) {
            const double time = started_ + duration * k / kMoments;
            const Box mine = boxAt(at, time);
            for (const FloatAway* o : others)
                if (time <= o->started_ + o->duration)
                    cover += overlapArea(mine, o->boxAt({o->from_.x, o->from_.y}, time));
        }
        if (cover < bestCover) {
            bestCover = cover;
            best = &p;
            if (cover <= 0) break;
        }
    }
    from_ = {best->x, best->y, wanted.z};
    placed_ = true;
    transform().SetPosition(from_);
}

void FloatAway::Update() {
    const float t =
        duration > 0
            ? std::clamp(static_cast<float>(Time::time() - started_) / duration, 0.0f, 1.0f)
            : 1.0f;
    transform().SetPosition({from_.x, from_.y + rise * eased(t), from_.z});
    // Fully seen for the first half, then gone by the end.
    const float shown = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2;
    for (const Faded& f : faded_) f.color->a = f.alpha * shown;
}

void FloatAway::Describe(Describer& d) {
    d.field("rise", rise);
    d.field("duration", duration);
    d.field("gap", gap);
}

}  // namespace ef
