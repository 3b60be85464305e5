/*
 * Reads saved numbers from the preference store and refuses those outside a sane range, and builds
 * the keys that carry a number or a hero name. ReadInt passes what it got through Checked, which
 * finds the limits with RangeOf in one table; ReadFloat has a fixed range of its own. A refused
 * value is logged and replaced by the caller's default, and nothing here writes the store.
 */
#include "core/prefkeys.hpp"

#include <cmath>

#include "core/uisteps.hpp"
#include "platform/log.hpp"
#include "platform/storage/prefstore.hpp"

namespace prefkeys {

namespace {

/// Totals and potions held are only shown and counted down, so anything a wallet could pay
/// for passes; the kinds of potion are walked at every level's start, so they stay few.
constexpr Range kWallet{0, WalletMax}, kTotal{-WalletMax, WalletMax};
/// More kinds than any build will sell.
constexpr Range kPotionKinds{0, 64}, kPotionsHeld{0, WalletMax};

struct Bounded {
    std::string_view key;
    bool prefix;  ///< the key's fixed start, followed by a number
    Range range;
};

constexpr Bounded kBounded[] = {
    {CCoinValue, false, kWallet},
    {MoneyAmountt, false, kWallet},
    {GemsAmountt, false, kWallet},
    {levelAt, false, {0, 1000}},
    {PlayerLevel, false, {1, 1'000'000}},
    {PlayerHP, false, kTotal},
    {PlayerArmor, false, kTotal},
    {PlayerAD, false, kTotal},
    {AddedPotionsCount, false, kPotionKinds},
    {"AddedPotionCount_", true, kPotionsHeld},
};

void SayOutOfRange(std::string_view key, const std::string& value, const std::string& range,
                   const std::string& def) {
    ef::Log::Error("data error: saved \"" + std::string(key) + "\" = " + value + " is outside " +
                   range + "; read as " + def);
}

}  // namespace

const Range* RangeOf(std::string_view key) {
    // A prefix entry needs at least one character after the prefix: "AddedPotionCount_7" matches,
    // the bare "AddedPotionCount_" does not. What follows is not checked to be a number.
    for (const Bounded& b : kBounded)
        if (b.prefix ? key.substr(0, b.key.size()) == b.key && key.size() > b.key.size()
                     : key == b.key)
            return &b.range;
    return nullptr;
}

// A saved levelAt of 1000 passes; 1001 is logged as outside 0..1000 and def comes back. def itself
// is not tested, so the caller must pass a usable one.
int Checked(std::string_view key, int value, int def) {
    const Range* r = RangeOf(key);
    if (!r || (value >= r->lo && value <= r->hi)) return value;
    SayOutOfRange(key, std::to_string(value), std::to_string(r->lo) + ".." + std::to_string(r->hi),
                  std::to_string(def));
    return def;
}

int ReadInt(const std::string& key, int def) {
    return Checked(key, ef::Prefs::GetInt(key, def), def);
}

float ReadFloat(const std::string& key, float def) {
    const float v = ef::Prefs::GetFloat(key, def);
    // The limit of 1'000'000'000 has an exact float form, so the cast does not shift it.
    if (std::isfinite(v) && v >= 0 && v <= static_cast<float>(WalletMax)) return v;
    SayOutOfRange(key, FloatText(v), "0.." + std::to_string(WalletMax), FloatText(def));
    return def;
}

std::string LevelPassed(int n) { return "Level" + std::to_string(n) + "Passed"; }

std::string AddedPotionID(int i) { return "AddedPotionID_" + std::to_string(i); }

std::string AddedPotionCount(int id) { return "AddedPotionCount_" + std::to_string(id); }

std::string HeroSold(std::string_view heroEntryName) { return std::string(heroEntryName) + "sold"; }

std::string HeroEquip(std::string_view heroEntryName) {
    return std::string(heroEntryName) + "equip";
}

std::string HeroEquipAt(int rosterIndex) {
    if (rosterIndex < 0 || rosterIndex >= static_cast<int>(heroNames.size())) return "";
    return HeroEquip(heroNames[static_cast<std::size_t>(rosterIndex)]);
}

}  // namespace prefkeys
