#include "autoplay/hudcover.hpp"

#include <cstdio>

#include "platform/render/camera.hpp"
#include "platform/render/drawnbox.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "platform/world.hpp"

namespace {

/// Logical pixels the outline is widened by, far more than the rounding of its corners.
constexpr float kRounding = 2;

/// A button of the HUD over the play field: not a panel's own (a panel that opens over the level
/// carries a button as big as the screen, and its buttons lie under it).
bool overPlayField(const ef::Button& b, const ef::ScreenRect& r) {
    if (r.w * r.h >= ef::Camera::kScreenWidth * ef::Camera::kScreenHeight / 4) return false;
    for (const ef::GameObject* up = b.gameObject().parent(); up; up = up->parent())
        if (up->Get<ef::Button>()) return false;
    return true;
}

}  // namespace

void HudCover::Frame() {
    static ef::ScriptsOf<ef::Button> buttons;
    ef::World* world = ef::World::Current();
    ef::GameObject* hero = ef::FindWithTag("Player");
    const ef::Camera* camera = ef::Camera::main();
    const ef::SpriteRenderer* sprite = hero ? hero->Get<ef::SpriteRenderer>() : nullptr;
    if (!world || !camera || !sprite || !sprite->isActiveAndEnabled()) return;
    // The hero's outline first: it holds the drawn figure, so only a button it reaches needs
    // the figure posed. Nothing showing is told the same way by both.
    sprite->PlaceOutline(hero_);
    ef::ScreenRect reach, box;
    if (!ef::DrawnBox(hero_, camera, reach)) return;
    ++frames_;
    reach = ef::Padded(reach, kRounding);
    bool posed = false;
    rects_.Clear();
    // The buttons on objects switched on, taken again only once the world's lookups may have
    // changed: most of a level's buttons lie on panels that are off.
    if (world != shownWorld_ || world->scriptChangesEpoch() != shownEpoch_ ||
        world->lookupVersion() != shownVersion_) {
        shown_.clear();
        for (const ef::Button* b : buttons.Get(*world))
            if (b->gameObject().activeInHierarchy()) shown_.push_back(b);
        shownWorld_ = world, shownEpoch_ = world->scriptChangesEpoch(), shownVersion_ = world->lookupVersion();
    }
    for (const ef::Button* b : shown_) {
        const ef::UIRect* rect = b->isActiveAndEnabled() ? b->GetComponent<ef::UIRect>() : nullptr;
        if (!rect) continue;
        const ef::ScreenRect r = rects_.Of(*rect);
        if (!ef::Overlaps(reach, r)) continue;
        if (!posed) {
            posed = true;
            sprite->Place(hero_);
            if (!ef::DrawnBox(hero_, camera, box)) return;
        }
        if (ef::Overlaps(box, r) && overPlayField(*b, r)) {  // the cheap test first
            ++covered_;
            return;
        }
    }
}

std::string HudCover::Line(long covered, long frames) {
    char buf[96];
    std::snprintf(
        buf, sizeof buf, "hero under a button in %.1f%% of frames (%ld of %ld)",
        frames > 0 ? 100.0 * static_cast<double>(covered) / static_cast<double>(frames) : 0.0,
        covered, frames);
    return buf;
}
