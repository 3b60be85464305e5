#include "enemies/monsterattackzone.hpp"

#include "platform/log.hpp"
#include "player/playerwalk.hpp"

void monsterattackzone::Describe(ef::Describer& d) { d.field("Mdammage", Mdammage); }

int monsterattackzone::HitDamage() const { return Mdammage - (Mdammage * armor) / 100; }

void monsterattackzone::OnTriggerEnter2D(ef::GameObject& other) {
    if (!dammageplayer) return;
    ef::Log::Info("monsterattackzone hit " + other.name());
    // The zone keeps its configured damage: writing the reduced value back would weaken it on
    // every hit taken with armour.
    if (other.CompareTag("Player")) PlayerWalk::currentHealth -= HitDamage();
}
