#include "presentation/comfortlayout.hpp"

#include <algorithm>

#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvasgroup.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/textlabel.hpp"
#include "platform/ui/uirect.hpp"
#include "platform/world.hpp"

namespace {

/// o and every object below it, active or not, parents first.
template <class F>
void ForSubtree(ef::GameObject& o, F&& f) {
    f(o);
    for (ef::GameObject* c : o.children()) ForSubtree(*c, f);
}

/// The buttons in an area, outermost only (one inside a button grows with it); with `live`
/// only those a finger can press now.
std::vector<ef::GameObject*> ButtonsIn(ef::GameObject& area, bool live) {
    std::vector<ef::GameObject*> found;
    auto walk = [&](auto& self, ef::GameObject& o) -> void {
        if (live && !o.activeSelf()) return;
        if (const ef::Button* b = o.Get<ef::Button>(); b && o.Get<ef::UIRect>()) {
            if (!live || (b->isActiveAndEnabled() && b->interactable)) found.push_back(&o);
            return;
        }
        for (ef::GameObject* c : o.children()) self(self, *c);
    };
    walk(walk, area);
    return found;
}

/// Turns a rectangle over left to right within its parent: its anchors, pivot and offset are
/// reflected, so its place on the screen is the mirror image of the one it had.
void Reflect(ef::UIRect& r) {
    const float min = r.anchorMin.x;
    r.anchorMin.x = 1 - r.anchorMax.x;
    r.anchorMax.x = 1 - min;
    r.pivot.x = 1 - r.pivot.x;
    r.anchoredPosition.x = -r.anchoredPosition.x;
}

}  // namespace

void comfortlayout::captureObject(ef::GameObject& o) {
    if (auto* r = o.Get<ef::UIRect>())
        rects_.push_back(
            {r, r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta});
    if (auto* b = o.Get<ef::Button>()) buttons_.push_back({b, b->touchPadding});
    if (auto* t = o.Get<ef::TextLabel>()) texts_.push_back({t, t->fontSize});
}

void comfortlayout::capture() {
    captured_ = true;
    std::vector<const ef::GameObject*> seen;
    auto once = [&](ef::GameObject& o) {
        if (std::find(seen.begin(), seen.end(), &o) != seen.end()) return;
        seen.push_back(&o);
        captureObject(o);
    };
    for (const auto* list : {&buttons, &mirrored, &swapped})
        for (const ef::ObjectRef& area : *list)
            if (area) ForSubtree(*area.get(), once);
}

void comfortlayout::restore() {
    for (const RectBase& b : rects_) {
        if (!b.rect) continue;
        b.rect->anchorMin = b.anchorMin;
        b.rect->anchorMax = b.anchorMax;
        b.rect->pivot = b.pivot;
        b.rect->anchoredPosition = b.anchoredPosition;
        b.rect->sizeDelta = b.sizeDelta;
    }
    for (const ButtonBase& b : buttons_)
        if (b.button) b.button->touchPadding = b.touchPadding;
    for (const TextBase& t : texts_)
        if (t.text) t.text->fontSize = t.fontSize;
}

void comfortlayout::lay(bool leftHanded, const std::vector<float>& scales) {
    restore();
    if (leftHanded) {
        for (const ef::ObjectRef& area : mirrored)
            if (area)
                ForSubtree(*area.get(), [](ef::GameObject& o) {
                    if (auto* r = o.Get<ef::UIRect>()) Reflect(*r);
                });
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) {
            ef::UIRect* a = swapped[i] ? swapped[i]->Get<ef::UIRect>() : nullptr;
            ef::UIRect* b = swapped[i + 1] ? swapped[i + 1]->Get<ef::UIRect>() : nullptr;
            if (!a || !b) continue;
            std::swap(a->anchorMin, b->anchorMin);
            std::swap(a->anchorMax, b->anchorMax);
            std::swap(a->pivot, b->pivot);
            std::swap(a->anchoredPosition, b->anchoredPosition);
        }
    }
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const float scale = scales[i];
        if (!buttons[i] || scale == 1) continue;
        for (ef::GameObject* button : ButtonsIn(*buttons[i].get(), false)) {
            button->Get<ef::Button>()->touchPadding *= scale;
            ForSubtree(*button, [scale](ef::GameObject& o) {
                if (auto* r = o.Get<ef::UIRect>()) {
                    r->anchoredPosition = r->anchoredPosition * scale;
                    r->sizeDelta = r->sizeDelta * scale;
                }
                if (auto* t = o.Get<ef::TextLabel>()) t->fontSize *= scale;
            });
        }
    }
}

std::vector<comfortlayout::Clash> comfortlayout::clashes() const {
    struct Placed {
        const void* what;  ///< the button, or the rectangle of what holds none
        int area;          ///< index in buttons, or -1 for what is kept clear of
        bool button;
        ef::ScreenRect drawn, touch;
    };
    std::vector<Placed> placed;
    auto gather = [&](const std::vector<ef::ObjectRef>& areas, bool own) {
        for (std::size_t i = 0; i < areas.size(); ++i) {
            ef::GameObject* area = areas[i].get();
            if (!area) continue;
            const int index = own ? static_cast<int>(i) : -1;
            const std::vector<ef::GameObject*> found = ButtonsIn(*area, true);
            for (ef::GameObject* o : found) {
                const ef::Button* b = o->Get<ef::Button>();
                placed.push_back(
                    {b, index, true, o->Get<ef::UIRect>()->screenRect(), b->touchRect()});
            }
            // Something shown without buttons (a gauge, the title) is kept clear of as drawn.
            const ef::UIRect* r = area->Get<ef::UIRect>();
            const bool shows = area->Get<ef::Image>() || area->Get<ef::TextLabel>();
            if (!own && found.empty() && shows && r && r->isActiveAndEnabled())
                placed.push_back({r, -1, false, r->screenRect(), r->screenRect()});
        }
    };
    gather(buttons, true);
    gather(clearOf, false);
    // Touch areas may meet; a hair of overlap is rounding, not a reach into the other.
    constexpr float kMeet = 0.01f;
    auto overlap = [](const ef::ScreenRect& a, const ef::ScreenRect& b) {
        const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
        return w > kMeet && h > kMeet;
    };
    std::vector<Clash> found;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        if (p.area < 0) continue;
        const ef::ScreenRect& d = p.drawn;
        if (d.x < -kMeet || d.y < -kMeet || d.x + d.w > ef::Camera::kScreenWidth + kMeet ||
            d.y + d.h > ef::Camera::kScreenHeight + kMeet)
            found.push_back({p.what, nullptr, p.area, -1});
        for (std::size_t j = 0; j < placed.size(); ++j) {
            const Placed& q = placed[j];
            if (q.what == p.what || (q.area >= 0 && j < i)) continue;  // own pairs once
            if (q.button ? overlap(p.touch, q.touch) : overlap(p.drawn, q.drawn))
                found.push_back({p.what, q.what, p.area, q.area});
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

void comfortlayout::Apply(const ComfortSettings& settings) {
    if (!captured_) capture();
    appliedChanges_ = ComfortStore::changes();
    // Each area grows about its buttons' anchors by the size asked for, or less where one of
    // its buttons would come to meet another or leave the screen as it does not in the data's
    // own layout, a step at a time.
    constexpr float kScaleStep = 0.025f;
    std::vector<float> scales(buttons.size(), 1.0f);
    lay(settings.leftHanded, scales);
    if (settings.buttonScale() > 1) {
        const std::vector<Clash> own = clashes();
        std::fill(scales.begin(), scales.end(), settings.buttonScale());
        for (;;) {
            lay(settings.leftHanded, scales);
            std::vector<bool> giveWay(scales.size(), false);
            for (const Clash& c : clashes()) {
                if (std::binary_search(own.begin(), own.end(), c)) continue;
                // Of two areas that meet, the one grown more gives way: at one scale, areas
                // about one corner keep the gaps they have in the data.
                int area = c.areaA;
                if (c.areaB >= 0 && scales[c.areaB] > scales[area]) area = c.areaB;
                if (scales[area] > 1) giveWay[area] = true;
                if (c.areaB >= 0 && scales[c.areaB] == scales[c.areaA] && scales[c.areaB] > 1)
                    giveWay[c.areaB] = true;
            }
            if (std::find(giveWay.begin(), giveWay.end(), true) == giveWay.end()) break;
            for (std::size_t i = 0; i < scales.size(); ++i)
                if (giveWay[i]) scales[i] = std::max(1.0f, scales[i] - kScaleStep);
        }
    }
    appliedScales_ = scales;
    for (const auto* list : {&buttons, &faded})
        for (const ef::ObjectRef& area : *list) {
            if (!area) continue;
            auto* group = area->Get<ef::CanvasGroup>();
            // Without a group anywhere the renderer does not look for one.
            if (!group && settings.buttonAlpha() < 1) group = area->AddComponent<ef::CanvasGroup>();
            if (group) group->alpha = settings.buttonAlpha();
        }
    if (ef::Camera* camera = ef::Camera::main()) camera->SetSteady(!settings.cameraShake);
}

void comfortlayout::Update() {
    if (appliedChanges_ != ComfortStore::changes()) Apply(ComfortStore::Current());
}

void comfortlayout::CheckData(std::vector<std::string>& problems) const {
    if (swapped.size() % 2 != 0)
        problems.push_back("swapped: " + std::to_string(swapped.size()) +
                           " objects, but they go in pairs");
}

void comfortlayout::Describe(ef::Describer& d) {
    d.field("buttons", buttons);
    d.field("mirrored", mirrored);
    d.field("swapped", swapped);
    d.field("clearOf", clearOf);
    d.field("faded", faded);
}

void ApplyComfort(ef::World& world, const ComfortSettings& settings) {
    std::vector<comfortlayout*> huds;
    world.ForEachScript([&](ef::Script& s) {
        if (auto* hud = dynamic_cast<comfortlayout*>(&s)) huds.push_back(hud);
    });
    for (comfortlayout* hud : huds) hud->Apply(settings);
    if (huds.empty())
        if (ef::Camera* camera = ef::Camera::main()) camera->SetSteady(!settings.cameraShake);
}
