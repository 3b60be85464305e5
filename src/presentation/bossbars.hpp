#pragma once
/// The bosses' bars at the top of the screen: each frame the living bosses (enemies marked boss),
/// oldest first, fill the bar slots in order, each with the boss's name and its health over its
/// starting health; a slot with no boss left for it is hidden. Drawing only: it reads the bosses
/// and never writes to them.
#include <string>
#include <vector>

#include "platform/objectref.hpp"
#include "platform/script.hpp"

class Enemy;

class bossbars : public ef::Script {
  public:
    // --- scene data ---
    /// The bar slots, top first; each has a "Name" text and a "Fill" picture among its children.
    std::vector<ef::ObjectRef> bars;

    /// The living bosses in the order they came, as many as there are slots at most.
    std::vector<const Enemy*> LivingBosses() const;
    /// The name a boss's bar shows: its display name, else its object's name.
    static std::string ShownName(const Enemy& boss);

    void Update() override;
    void Describe(ef::Describer& d) override;
    void CheckData(std::vector<std::string>& problems) const override;
};
