#pragma once
/// Equipment item definitions: shared, read-only records from assets/resources/Items.json. The
/// inventory, the equipped record and scene data refer to a definition by its id, so a changed
/// definition never leaves stale copies in a save file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/fieldcodec.hpp"
#include "platform/fields.hpp"
#include "platform/ui/sprite.hpp"

/// What an item gives and where it goes: held by a definition and copied onto an inventory
/// entry (`iteminfo`).
struct ItemStats {
    std::string equipementcategory;  ///< the slot: "headplacement" ... "swordplacement"
    int equipementlevel = 0;
    int boostvalue = 0;
    int HP = 0;
    int AD = 0;
    int AS = 0;
    int Armor = 0;
    int Crit = 0;

    void DescribeStats(ef::Describer& d);
};

struct Item : ItemStats {
    int id = 0;
    std::string itemName;
    int value = 0;
    ef::Sprite icon;
    std::string spriteName;

    void Describe(ef::Describer& d);
};

/// Every item definition; loaded once, so a definition's address is its identity.
struct ItemCatalog {
    std::vector<Item> items;

    void Describe(ef::Describer& d) { d.field("items", items); }

    /// The definitions of the shipped data; nullptr (logged) when they cannot be loaded.
    static const ItemCatalog* Shipped();
    /// The definition with that id, or nullptr.
    static const Item* Find(int id);
};

/// The inventory file's record: the list in order, each element an item's id.
struct ItemList {
    std::vector<const Item*> items;
    /// Elements that name no item this build knows (a newer build's, say), as their JSON text:
    /// written back after the known ones, so an older build never thins the file.
    std::vector<std::string> unknown;
};

/// Compact JSON: {"items":[id,...]}, the known items in order, then the unknown elements.
std::string FormatItemList(const ItemList& list);
/// The list of an inventory file's text. nullopt with the reason in `why` when the text is not
/// such a record at all; an element that names no known item is kept in `unknown` with a warning.
std::optional<ItemList> ParseItemList(std::string_view text, std::string& why);

/// Scene data names an item by its id; an unknown id is a data error.
template <>
struct ef::FieldCodec<const Item*> {
    static const char* kind() { return "item"; }
    static bool read(const nlohmann::json& j, const Item*& v, LoadContext& c);
    static nlohmann::json write(const Item* v) {
        return v ? nlohmann::json(v->id) : nlohmann::json();
    }
};
