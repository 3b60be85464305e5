/*
 * Turns potion ids and resource paths into shared Potion records, and lets scene data name a
 * record by its path. FindPotion builds a path and hands it to LoadPotion, which the codec's read
 * uses too, so both go through one existence check. The codec's write goes the other way, from a
 * record's id back to a path.
 */
#include "potions/potion.hpp"

#include <filesystem>
#include <system_error>

#include "platform/assets.hpp"
#include "platform/resources.hpp"

std::string PotionPath(int id) { return "Potions/Potion_" + std::to_string(id); }

Potion* LoadPotion(const std::string& path) {
    // A missing kind is an ordinary case for its callers, which say so in their own words.
    std::error_code ec;
    // The name is checked before it is joined into a file path. Passing ec makes a file system
    // error count as absent instead of throwing.
    if (!ef::Assets::ValidName(path) ||
        !std::filesystem::exists(ef::Assets::Path("resources/" + path + ".json"), ec))
        return nullptr;
    return ef::Resources::Load<Potion>(path);
}

Potion* FindPotion(int id) { return LoadPotion(PotionPath(id)); }

bool ef::FieldCodec<Potion*>::read(const nlohmann::json& j, Potion*& v, LoadContext& c) {
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_string())
        return c.error("expected a potion path such as \"Potions/Potion_1\""), false;
    const std::string path = j.get<std::string>();
    v = LoadPotion(path);
    if (!v) return c.error("no potion at \"" + path + "\""), false;
    return true;
}

// The path is rebuilt from the id, so a record reads back as itself only if its file is named
// after that id: id 3 gives Potions/Potion_3.
nlohmann::json ef::FieldCodec<Potion*>::write(Potion* const& v) {
    return v ? nlohmann::json(PotionPath(v->id)) : nlohmann::json();
}
