/*
 * Measures a world's UI as it stands: the texts drawn, the images, and where a finger can still
 * reach each tap target. Of gathers everything in one pass over the active scripts, then cuts from
 * each target the areas that others take, and last builds the list of elements, which marks the
 * targets that survived. ToJson and Problems only read the finished report. Screen boxes are in
 * logical pixels, and Problems scales them to CSS pixels.
 */
#include "platform/ui/layoutreport.hpp"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "platform/physics/collider2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/drawlist.hpp"
#include "platform/render/drawnbox.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/presstarget.hpp"
#include "platform/ui/scrollview.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/uievents.hpp"
#include "platform/world.hpp"

namespace ef {
namespace {

constexpr ScreenRect kCanvas{0, 0, Camera::kScreenWidth, Camera::kScreenHeight};

// True when some part of the box shows. A box that merely touches an edge does not count: x = -50
// with width 50 ends at 0 and is off the canvas.
bool onCanvas(const ScreenRect& r) {
    return r.x + r.w > kCanvas.x && r.x < kCanvas.x + kCanvas.w && r.y + r.h > kCanvas.y &&
           r.y < kCanvas.y + kCanvas.h;
}

ScreenRect cutToCanvas(const ScreenRect& r) {
    const float left = std::max(r.x, kCanvas.x), top = std::max(r.y, kCanvas.y);
    const float right = std::min(r.x + r.w, kCanvas.x + kCanvas.w),
                bottom = std::min(r.y + r.h, kCanvas.y + kCanvas.h);
    // Clamped at zero so a box wholly outside gives an empty rectangle, not a negative size.
    return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

/// The canvas box of the object's 2D colliders and the reach of a tap around them, when one of
/// its scripts hears taps.
bool worldTapArea(const GameObject& o, const Camera* camera, ScreenRect& out) {
    if (!camera) return false;
    bool hears = false, any = false;
    Vec2 lo, hi;
    for (const auto& s : o.scripts()) {
        if (!s->isActiveAndEnabled()) continue;
        // The script that hears taps and the collider may be different scripts on the object, so
        // the loop gathers both facts and judges after it ends.
        hears = hears || s->hearsTaps();
        Vec2 a, b;
        if (auto* c = dynamic_cast<const Collider2D*>(s.get()); c && c->worldBounds(a, b)) {
            // The first collider sets the box and later ones widen it; lo and hi mean nothing
            // until `any` is true.
            lo = any ? Vec2(std::min(lo.x, a.x), std::min(lo.y, a.y)) : a;
            hi = any ? Vec2(std::max(hi.x, b.x), std::max(hi.y, b.y)) : b;
            any = true;
        }
    }
    if (!hears || !any) return false;
    // World y grows upwards and screen y downwards, so the top left corner pairs the lowest x with
    // the highest y.
    const Vec2 topLeft = camera->WorldToScreen({lo.x, hi.y}),
               bottomRight = camera->WorldToScreen({hi.x, lo.y});
    out = Padded({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y},
                 UIEvents::kWorldTapReach);
    return true;
}

Json rectJson(const ScreenRect& r) { return Json::array({r.x, r.y, r.w, r.h}); }

std::string pixels(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
    return buf;
}

}  // namespace

namespace {

/// What is left of a touch area where a tap still reaches it, with cover taking the taps on its
/// own area: the biggest of the bands beside cover, or false when cover hides all of it.
bool uncovered(ScreenRect& r, const ScreenRect& cover) {
    // The overlap of the two areas. For r = {0, 0, 100, 50} and cover = {60, 0, 40, 50} it runs
    // from x 60 to 100, the right, upper and lower bands come out empty, and r shrinks to {0, 0,
    // 60, 50}.
    const float left = std::max(r.x, cover.x), right = std::min(r.x + r.w, cover.x + cover.w);
    const float top = std::max(r.y, cover.y), bottom = std::min(r.y + r.h, cover.y + cover.h);
    // No overlap, or only a shared edge: r stays whole.
    if (right <= left || bottom <= top) return true;
    const ScreenRect bands[] = {{r.x, r.y, cover.x - r.x, r.h},
                                {cover.x + cover.w, r.y, r.x + r.w - (cover.x + cover.w), r.h},
                                {r.x, r.y, r.w, cover.y - r.y},
                                {r.x, cover.y + cover.h, r.w, r.y + r.h - (cover.y + cover.h)}};
    const ScreenRect* best = nullptr;
    // A band has a zero or negative side where cover reaches to or past that edge of r, so such
    // bands are passed over. Of equal bands the first wins, which keeps the result the same from
    // run to run.
    for (const ScreenRect& b : bands)
        if (b.w > 0 && b.h > 0 && (!best || b.w * b.h > best->w * best->h)) best = &b;
    if (!best) return false;
    r = *best;
    return true;
}

struct Found {
    const Script* script;
    const char* kind;
    ScreenRect area;
    DrawLayer layer;  ///< none for the world
};

/// Whether a tap on cover's area goes to cover rather than to what found is: the rule UIEvents
/// follows among the UI's targets; the world hears only taps no UI took; a scroll view still
/// drags along with a tap that a target inside it took.
bool takesTapsFrom(const Found& cover, const Found& found) {
    const std::string_view by = cover.kind, of = found.kind;
    // Tested before the next line, so two world objects never cut each other's area.
    if (by == "world") return false;
    if (of == "world") return true;
    // The cast relies on Of giving the kind "scrollview" to ScrollView scripts only.
    if (of == "scrollview" &&
        DragsAlong(static_cast<const ScrollView&>(*found.script), *cover.script))
        return false;
    return TakesPressFrom(*cover.script, cover.layer, *found.script, found.layer);
}

}  // namespace

// Two lists are kept: `all` holds each element, on the canvas or not, while `found` holds the
// visible ones, cut to the canvas, and only these compete for taps.
LayoutReport LayoutReport::Of(const World& world) {
    LayoutReport report;
    const Camera* camera = Camera::main();
    DrawList scratch;
    std::vector<const GameObject*> tapObjects;
    std::vector<Found> found, all;
    std::vector<ScreenRect> ownRects;  // of all, in its order
    std::vector<std::pair<std::string, std::string>> scrolls;  // a scroll view, its content
    world.ForEachScript([&](Script& s) {
        if (!s.isActiveAndEnabled()) return;
        // Emptied for each script, so that the items read below belong to s and are filed under
        // its path.
        scratch.Clear();
        s.Draw(scratch);
        for (const DrawItem& item : scratch.items()) {
            ScreenRect box;
            if (item.kind != DrawItem::Kind::Text || item.text.empty() || item.color.a <= 0)
                continue;
            if (!DrawnBox(item, camera, box) || !onCanvas(box)) continue;
            report.texts.push_back({s.gameObject().path(), item.text, item.fontSize, box, item.font,
                                    item.space == DrawItem::Space::Screen});
        }
        if (auto* image = dynamic_cast<const Image*>(&s); image && image->color.a > 0) {
            if (const UIRect* r = image->GetComponent<UIRect>())
                report.images.push_back({s.gameObject().path(), r->screenRect(),
                                         image->sprite.picture.empty() && image->rig.empty(),
                                         image->backdrop});
        }
        ScreenRect area;
        const char* kind = nullptr;
        if (auto* b = dynamic_cast<const Button*>(&s); b && b->GetComponent<UIRect>()) {
            area = b->touchRect();
            kind = "button";
        } else if (auto* sl = dynamic_cast<const Slider*>(&s);
                   sl && sl->interactable && sl->GetComponent<UIRect>()) {
            area = sl->touchRect();
            kind = "slider";
        } else if (auto* v = dynamic_cast<const ScrollView*>(&s); v && v->GetComponent<UIRect>()) {
            area = v->GetComponent<UIRect>()->screenRect();
            kind = "scrollview";
        } else if (s.hearsTaps() && std::find(tapObjects.begin(), tapObjects.end(),
                                              &s.gameObject()) == tapObjects.end()) {
            // Noted before the area is tried, so an object with several scripts that hear taps is
            // entered once at most, and one without a usable collider is not measured again.
            tapObjects.push_back(&s.gameObject());
            if (worldTapArea(s.gameObject(), camera, area)) kind = "world";
        }
        // A null kind means that s is no tap target; what it draws has already been recorded
        // above.
        if (!kind) return;
        if (auto* v = dynamic_cast<const ScrollView*>(&s); v && v->content)
            scrolls.push_back({s.gameObject().path(), v->content->path()});
        const UIRect* own = s.GetComponent<UIRect>();
        const DrawLayer layer = std::string_view(kind) == "world" ? DrawLayer{} : DrawLayerOf(s);
        all.push_back({&s, kind, area, layer});
        // The element's own size without the tap reach: the negative padding takes off what
        // worldTapArea added. Pushed together with `all`, as the last loop reads both by one
        // index.
        ownRects.push_back(own ? own->screenRect() : Padded(area, -UIEvents::kWorldTapReach));
        if (onCanvas(area)) found.push_back({&s, kind, cutToCanvas(area), layer});
    });
    // What other targets take of each one's area; one they hide all of is not there for a finger.
    for (std::size_t i = 0; i < found.size(); ++i) {
        // A copy, shrunk by one cover after another. The covers keep their full areas from
        // `found`, so a target that is itself hidden still takes taps from those under it.
        ScreenRect area = found[i].area;
        bool reachable = true;
        for (std::size_t j = 0; j < found.size() && reachable; ++j)
            if (j != i && takesTapsFrom(found[j], found[i]))
                reachable = uncovered(area, found[j].area);
        if (reachable)
            report.targets.push_back({found[i].script->gameObject().path(), found[i].kind, area});
    }
    // Every element, reachable or not.
    for (std::size_t i = 0; i < all.size(); ++i) {
        Element e;
        e.path = all[i].script->gameObject().path();
        e.kind = all[i].kind;
        e.rect = ownRects[i];
        // Targets hold no script, so path and kind together tie one back to its element; without a
        // match the element keeps its default reachability and area.
        for (const Target& t : report.targets)
            if (t.path == e.path && t.kind == e.kind) e.reachable = true, e.area = t.rect;
        // The content's path must be followed by a slash: "Menu/List" matches "Menu/List/Buy" but
        // neither "Menu/Listing" nor itself. The length test comes first, so the index stays
        // within the path. With nested scroll views, the match latest in `scrolls` is kept.
        for (const auto& [view, content] : scrolls)
            if (e.path.size() > content.size() && e.path.compare(0, content.size(), content) == 0 &&
                e.path[content.size()] == '/')
                e.scrolledBy = view;
        report.elements.push_back(std::move(e));
    }
    return report;
}

Json LayoutReport::ToJson() const {
    Json textList = Json::array(), targetList = Json::array();
    for (const TextEntry& t : texts)
        textList.push_back({{"path", t.path},
                            {"text", t.text},
                            {"fontSize", t.fontSize},
                            {"rect", rectJson(t.rect)}});
    for (const Target& t : targets)
        targetList.push_back({{"path", t.path}, {"kind", t.kind}, {"rect", rectJson(t.rect)}});
    // Carries the texts and reachable targets only; images and elements are for callers that hold
    // the report itself.
    return {{"canvas", Json::array({kCanvas.w, kCanvas.h})},
            {"texts", textList},
            {"targets", targetList}};
}

// One line for each text or target below its minimum; a size equal to the minimum passes. At
// cssPerLogical 0.5, a 20 pixel font is 10 CSS pixels and fails a minimum of 12. A target of
// 100x30 becomes 50x15 and fails a minimum of 40 by its height alone. An empty result means that
// nothing fell short.
std::vector<std::string> LayoutReport::Problems(float cssPerLogical, float minTextCss,
                                                float minTargetCss) const {
    std::vector<std::string> out;
    for (const TextEntry& t : texts)
        if (t.fontSize * cssPerLogical < minTextCss)
            out.push_back("text " + t.path + " \"" + t.text + "\": font " + pixels(t.fontSize) +
                          " px = " + pixels(t.fontSize * cssPerLogical) + " CSS px");
    for (const Target& t : targets)
        if (t.rect.w * cssPerLogical < minTargetCss || t.rect.h * cssPerLogical < minTargetCss)
            out.push_back(t.kind + " " + t.path + ": " + pixels(t.rect.w) + "x" + pixels(t.rect.h) +
                          " px = " + pixels(t.rect.w * cssPerLogical) + "x" +
                          pixels(t.rect.h * cssPerLogical) + " CSS px");
    return out;
}

}  // namespace ef
