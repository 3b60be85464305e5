#pragma once
/// Holds the potion kind a picture stands for; tapping it does nothing.
#include "platform/script.hpp"
#include "potions/potion.hpp"

class PotionIcon : public ef::Script {
  public:
    Potion* potion = nullptr;

    void SetPotion(Potion* newPotion) { potion = newPotion; }

    void Describe(ef::Describer& d) override { d.field("potion", potion); }
};
