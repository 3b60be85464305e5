/*
 * Counts an advert down frame by frame and draws it; a non-empty closed_ means one is showing.
 * Present stores the callback, BeginFrame decides whether a tap or the clock ends the advert, and
 * finish passes the result back through that callback. Taps arrive by two routes, PointerDown and
 * the held pointers, and both are tested against the same close button rectangle.
 */
#include "platform/ads/adoverlay.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ads/advertisement.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/time.hpp"

namespace ef {

AdOverlay::AdOverlay(Engine& engine, float rewardedSeconds, float interstitialSeconds)
    : engine_(engine),
      rewardedSeconds_(rewardedSeconds),
      interstitialSeconds_(interstitialSeconds) {
    engine_.AddModule(this);
    Advertisement::SetPresenter(this);
}

AdOverlay::~AdOverlay() {
    // Another presenter, or none, may have been set since; only this overlay's own registration is
    // undone.
    if (Advertisement::presenter() == this) Advertisement::SetPresenter(nullptr);
    engine_.RemoveModule(this);
}

void AdOverlay::Present(AdKind kind, std::function<void(bool completed)> closed) {
    kind_ = kind;
    left_ = kind == AdKind::Rewarded ? rewardedSeconds_ : interstitialSeconds_;
    closed_ = std::move(closed);
    // The tap that asked for the advert may still be down where the close button is.
    heldBefore_ = closeButtonHeld();
    tappedClose_ = false;
}

void AdOverlay::PointerDown(Vec2 screen) {
    if (closed_ && onClose(screen)) tappedClose_ = true;
}

void AdOverlay::BeginFrame() {
    if (!closed_) return;
    const bool held = closeButtonHeld();
    // A held pointer counts only on the frame it arrives on the button, so one resting there since
    // Present closes nothing until it leaves and returns.
    const bool pressed = tappedClose_ || (held && !heldBefore_);
    heldBefore_ = held;
    tappedClose_ = false;
    left_ -= Time::unscaledDeltaTime();
    // A tap in the very frame the countdown ends still counts as closing early.
    if (pressed)
        finish(false);
    else if (left_ <= 0)
        finish(true);
}

void AdOverlay::Render() {
    list_.Clear();
    if (!closed_) return;
    auto item = [](DrawItem::Kind kind, Vec2 center, Vec2 size, Color color, int order) {
        DrawItem d = DrawItem::onScreen(kind, center, size);
        d.color = color;
        d.order = kOrder + order;
        return d;
    };
    const Color white{1, 1, 1, 1};
    list_.Add(item(DrawItem::Kind::Rect, {640, 360}, {1280, 720}, {0.03f, 0.03f, 0.06f, 0.94f}, 0));
    DrawItem title = item(DrawItem::Kind::Text, {640, 300}, {900, 60}, white, 1);
    title.text = kind_ == AdKind::Rewarded ? "Rewarded video" : "Advertisement";
    title.fontSize = 48;
    list_.Add(title);
    DrawItem count = item(DrawItem::Kind::Text, {640, 400}, {900, 40}, {0.8f, 0.8f, 0.8f, 1}, 1);
    // Rounded up: 4.2 seconds left reads 5, and 0 appears only once the time is used up.
    const int seconds = static_cast<int>(std::ceil(std::max(left_, 0.0f)));
    count.text =
        (kind_ == AdKind::Rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds);
    count.fontSize = 32;
    list_.Add(count);
    list_.Add(item(DrawItem::Kind::Rect, kCloseCenter, kCloseSize, {0.35f, 0.35f, 0.4f, 1}, 1));
    DrawItem cross = item(DrawItem::Kind::Text, kCloseCenter, kCloseSize, white, 2);
    cross.text = "X";
    cross.fontSize = 40;
    list_.Add(cross);
}

bool AdOverlay::onClose(Vec2 p) {
    // The edges count as inside: x from 1160 to 1260, y from 20 to 120.
    return std::abs(p.x - kCloseCenter.x) <= kCloseSize.x / 2 &&
           std::abs(p.y - kCloseCenter.y) <= kCloseSize.y / 2;
}

bool AdOverlay::closeButtonHeld() const {
    for (Vec2 p : Input::heldPointers())
        if (onClose(p)) return true;
    return false;
}

void AdOverlay::finish(bool completed) {
    // The member is emptied before the call, so an advert presented from within the callback keeps
    // its own closed_.
    auto closed = std::move(closed_);
    closed_ = nullptr;
    closed(completed);
}

}  // namespace ef
