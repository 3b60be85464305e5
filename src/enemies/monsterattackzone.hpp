#pragma once
/// A hit zone of an enemy or boss: a trigger area that takes health from the player when the
/// player's collider enters it, once any strike has armed the zones.
#include "platform/script.hpp"
#include "platform/sharedvalues.hpp"

class monsterattackzone : public ef::Script {
  public:
    /// Arms every zone; raised by the first strike of the process and never cleared in play.
    static inline bool dammageplayer = false;
    /// The player's armour in percent, 0..100: each hit is reduced by this share.
    static inline int armor = 0;
    static void ListShared(ef::SharedValues& v) { v(dammageplayer, armor); }

    int Mdammage = 0;  ///< health points of one hit before armour; never changed by a hit

    /// Damage one hit deals: Mdammage - Mdammage * armor / 100, in integers.
    int HitDamage() const;

    void OnTriggerEnter2D(ef::GameObject& other) override;
    void Describe(ef::Describer& d) override;
};
