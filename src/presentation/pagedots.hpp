#pragma once
/// The row of dots under a swipe menu: one child per page, the current page's dot in `current`,
/// the others in `other`, so the player sees where in the list they are and how long it is.
/// Drawing only: it reads the menu and changes nothing of it.
#include "platform/math.hpp"
#include "platform/objectref.hpp"
#include "platform/script.hpp"

class swipe_menu;

class pagedots : public ef::Script {
  public:
    // --- scene data ---
    ef::Ref<swipe_menu> menu;
    ef::Color current{1, 1, 1, 1};
    ef::Color other{1, 1, 1, 0.35f};

    void LateUpdate() override;
    void Describe(ef::Describer& d) override;
};
