/*
 * Snaps a scrollbar to evenly spaced pages. Update rebuilds the page positions, then copies the
 * bar's value into scroll_pos while the pointer is held, or else eases the bar to the page whose
 * range contains scroll_pos. next and prev only change the page and scroll_pos, using positions
 * from an earlier Update; later Updates do the moving.
 */
#include "presentation/swipemenu.hpp"

#include "platform/gameobject.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/scrollbar.hpp"

namespace {
constexpr float kEase = 0.15f;  ///< share of the way to the page covered per frame
}

void swipe_menu::Update() {
    const int n = static_cast<int>(gameObject().children().size());
    // One page gives an infinite step: nothing matches it and nothing snaps.
    const float d = 1.0f / static_cast<float>(n - 1);
    // With 5 pages d is 0.25 and the positions become 0, 0.25, 0.5, 0.75 and 1.
    pos.assign(static_cast<std::size_t>(n > 0 ? n : 0), 0);
    for (int i = 0; i < n; ++i) pos[static_cast<std::size_t>(i)] = static_cast<float>(i) * d;
    ef::Scrollbar* bar = scrollbar ? scrollbar->Get<ef::Scrollbar>() : nullptr;
    if (ef::Input::GetPointerHeld()) {
        if (bar) scroll_pos = bar->value();
        return;
    }
    for (int i = 0; i < n; ++i) {
        const float p = pos[static_cast<std::size_t>(i)];
        // A page owns half a step on either side: with d 0.25, page 2 takes values between 0.375
        // and 0.625, ends excluded. scroll_pos does not change during the easing, so the chosen
        // page stays the same.
        if (scroll_pos < p + d / 2 && scroll_pos > p - d / 2) {
            if (bar) bar->SetValue(bar->value() + (p - bar->value()) * kEase);
            posisi = i;
        }
    }
}

void swipe_menu::next() {
    // Before the first Update pos is empty, so the limit is -1 and nothing happens.
    if (posisi < static_cast<int>(pos.size()) - 1) {
        ++posisi;
        scroll_pos = pos[static_cast<std::size_t>(posisi)];
    }
}

void swipe_menu::prev() {
    // The second test keeps the index inside pos if pages have been removed since posisi was set.
    if (posisi >= 1 && posisi - 1 < static_cast<int>(pos.size())) {
        --posisi;
        scroll_pos = pos[static_cast<std::size_t>(posisi)];
    }
}

void swipe_menu::Describe(ef::Describer& d) {
    d.field("scrollbar", scrollbar);
    d.action("next", [this] { next(); });
    d.action("prev", [this] { prev(); });
}
