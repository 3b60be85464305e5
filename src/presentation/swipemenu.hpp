#pragma once
/// A swipe menu: its child objects are pages; the scrollbar of `scrollbar` runs from 0 (first
/// page) to 1 (last). While the player drags, the list follows; once let go, it eases (a fixed
/// share per frame) to the page nearest to where it was let go. next and prev step a page.
/// `swipe_control` is the same script under a second name.
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

class swipe_menu : public ef::Script {
  public:
    ef::ObjectRef scrollbar;  ///< scene data: the object carrying the Scrollbar

    // --- state ---
    float scroll_pos = 0;
    std::vector<float> pos;  ///< scrollbar value of each page, rebuilt every frame
    int posisi = 0;          ///< current page

    void next();
    void prev();

    void Update() override;
    void Describe(ef::Describer& d) override;
};
