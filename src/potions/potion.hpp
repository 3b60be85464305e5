#pragma once
/// A potion kind: a shared record read from assets/resources/Potions/Potion_<id>.json. Every
/// load of one path gives the same record, so the `count` written into it at run time is seen
/// by everyone who holds it.
#include <string>

#include "platform/fieldcodec.hpp"
#include "platform/fields.hpp"
#include "platform/ui/sprite.hpp"

struct Potion {
    std::string potionName;  ///< for log lines
    ef::Sprite icon;         ///< its own picture: shop, bar button and timer; none: no button
    int healthBoost = 0;     ///< only logged: the effect goes by id
    int id = 0;              ///< kinds 1 to 8 have effects
    int count = 0;           ///< how many are held; written by the inventory

    void Describe(ef::Describer& d) {
        d.field("potionName", potionName);
        d.field("icon", icon);
        d.field("healthBoost", healthBoost);
        d.field("id", id);
        d.field("count", count);
    }
};

/// "Potions/Potion_" + id.
std::string PotionPath(int id);
/// The record at a resource path; nullptr (no log line) when there is none.
Potion* LoadPotion(const std::string& path);
/// The record of a kind, at PotionPath(id).
Potion* FindPotion(int id);

/// Scene data names a potion kind by its resource path ("Potions/Potion_3"); one that is not
/// there is a data error.
template <>
struct ef::FieldCodec<Potion*> {
    static const char* kind() { return "potion"; }
    static bool read(const nlohmann::json& j, Potion*& v, LoadContext& c);
    static nlohmann::json write(Potion* const& v);
};
