/*
 * Turns clicks and holds into runs of the button's bindings and tells where the button can be
 * touched. Press and Release count overlapping holds in holds_, so the bindings run at the first
 * press and the last release; Click leaves that count alone. MarkFade lets a button's fade
 * settings reach the items drawn by objects below it.
 */
#include "platform/ui/button.hpp"

#include <algorithm>

#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/scene.hpp"
#include "platform/ui/uirect.hpp"

namespace ef {
namespace {
// Runs bindings one by one; a binding may destroy the button, so nothing of it is touched after.
void runAll(std::vector<ActionBinding> bindings) {
    for (const ActionBinding& b : bindings) b.Invoke();
}
}  // namespace

void Button::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    // Copied before anything runs, since a binding may destroy the button and listeners_ with it.
    auto listeners = listeners_;
    if (clicks && clickSound_) clickSound_();
    runAll(onClick);
    for (auto& fn : listeners) fn();
}

void Button::Press() {
    if (!interactable) return;
    // Two inputs holding at once take the count to 2; onPress runs at the first and onRelease when
    // the second lets go.
    if (holds_++ == 0) runAll(onPress);
}

void Button::Release() {
    // Absorbs the release of a press that was refused or already ended by OnDisable. interactable
    // is not asked here, so a button switched off while held still runs onRelease.
    if (holds_ == 0) return;
    if (--holds_ == 0) runAll(onRelease);
}

ScreenRect Button::touchRect() const {
    const UIRect* r = GetComponent<UIRect>();
    return r ? Padded(r->screenRect(), touchPadding) : ScreenRect{};
}

bool Button::Contains(Vec2 screen) const {
    return GetComponent<UIRect>() && touchRect().Contains(screen);
}

std::optional<Vec2> Button::CenterOf(std::string_view name) {
    GameObject* o = Find(name);
    if (!o) return std::nullopt;
    auto* b = o->Get<Button>();
    auto* r = o->Get<UIRect>();
    if (!b || !r || !b->interactable || !b->isActiveAndEnabled()) return std::nullopt;
    return r->screenRect().center();
}

void Button::Awake() {
    // The names are only checked here, so that a misspelt one is logged at the start; the parsed
    // values are dropped.
    Key k;
    PadButton p;
    if (!key.empty() && !KeyFromName(key, k))
        Log::Error("Button " + gameObject().path() + ": no key named \"" + key + "\"");
    if (!padButton.empty() && !PadButtonFromName(padButton, p))
        Log::Error("Button " + gameObject().path() + ": no gamepad button named \"" + padButton + "\"");
}

void Button::OnDisable() {
    // A held direction button that disappears must not leave the hero walking.
    if (holds_ > 0) {
        // Folds all holds into one, so that a single Release reaches zero and runs onRelease once.
        holds_ = 1;
        Release();
    }
}

void Button::MarkFade(const GameObject& o, DrawItem& item) {
    if (item.space != DrawItem::Space::Screen) return;
    // Climbs from the object itself; the nearest button decides, even when it asks for no fade.
    for (const GameObject* at = &o; at; at = at->parent()) {
        const Button* b = at->Get<Button>();
        if (!b) continue;
        const UIRect* r = at->Get<UIRect>();
        if (b->fadeOverFigures >= 1 || !r) return;
        const ScreenRect s = r->screenRect();
        item.fadeAlpha = std::max(0.0f, b->fadeOverFigures);
        item.fadeRect = {s.x, s.y, s.w, s.h};
        return;
    }
}

void Button::Describe(Describer& d) {
    d.field("interactable", interactable);
    d.field("clicks", clicks);
    d.field("onClick", onClick);
    d.field("onPress", onPress);
    d.field("onRelease", onRelease);
    d.field("touchPadding", touchPadding);
    d.field("key", key);
    d.field("padButton", padButton);
    d.field("pressedColor", pressedColor);
    d.field("pressedPicture", pressedPicture);
    d.field("fadeOverFigures", fadeOverFigures);
}

}  // namespace ef
