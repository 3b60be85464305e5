/*
 * Maps item ids to catalogue definitions and back, for the inventory file and for scene data. Both
 * readers check that an integer fits an int, then ask ItemCatalog::Find for a pointer into the
 * loaded catalogue. They part on an id it lacks: ParseItemList keeps the element as text for
 * FormatItemList to write back, while the scene codec reports an error.
 */
#include "inventory/item.hpp"

#include <limits>

#include "platform/log.hpp"
#include "platform/resources.hpp"

void ItemStats::DescribeStats(ef::Describer& d) {
    d.field("equipementcategory", equipementcategory);
    d.field("equipementlevel", equipementlevel);
    d.field("boostvalue", boostvalue);
    d.field("HP", HP);
    d.field("AD", AD);
    d.field("AS", AS);
    d.field("Armor", Armor);
    d.field("Crit", Crit);
}

void Item::Describe(ef::Describer& d) {
    d.field("id", id);
    d.field("itemName", itemName);
    d.field("value", value);
    d.field("icon", icon);
    DescribeStats(d);
    d.field("spriteName", spriteName);
}

const ItemCatalog* ItemCatalog::Shipped() { return ef::Resources::Load<ItemCatalog>("Items"); }

// A catalogue that fails to load gives the same nullptr as an absent id, so ParseItemList then
// files every element as unknown and FormatItemList can still write them all.
const Item* ItemCatalog::Find(int id) {
    const ItemCatalog* all = Shipped();
    if (!all) return nullptr;
    for (const Item& item : all->items)
        if (item.id == id) return &item;
    return nullptr;
}

std::string FormatItemList(const ItemList& list) {
    nlohmann::json ids = nlohmann::json::array();
    for (const Item* item : list.items)
        if (item) ids.push_back(item->id);
    // The texts come from dump(), so each parses back to its value; [5,999,7] with 999 unknown is
    // written as [5,7,999].
    for (const std::string& element : list.unknown) ids.push_back(nlohmann::json::parse(element));
    return nlohmann::json{{"items", ids}}.dump();
}

std::optional<ItemList> ParseItemList(std::string_view text, std::string& why) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        why = text.empty() ? "empty" : "not valid JSON";
        return std::nullopt;
    }
    // For a root that isn't an object, end() makes the next test stop before items is
    // dereferenced.
    const auto items = root.is_object() ? root.find("items") : root.end();
    if (items == root.end() || !items->is_array()) {
        why = "not an object with an \"items\" array";
        return std::nullopt;
    }
    ItemList list;
    for (const nlohmann::json& element : *items) {
        const Item* item = nullptr;
        if (element.is_number_integer()) {
            const auto id = element.get<long long>();
            // Checked before narrowing: 4294967297 would otherwise wrap to 1 and name a different
            // item.
            if (id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max())
                item = ItemCatalog::Find(static_cast<int>(id));
        }
        if (item) {
            list.items.push_back(item);
        } else {
            list.unknown.push_back(element.dump());
            ef::Log::Warning("inventory: skipped an unknown item " + element.dump() +
                             " (kept in the file)");
        }
    }
    return list;
}

bool ef::FieldCodec<const Item*>::read(const nlohmann::json& j, const Item*& v, LoadContext& c) {
    // JSON null is accepted as no item, matching what write() gives for nullptr.
    if (j.is_null()) return v = nullptr, true;
    if (!j.is_number_integer()) return c.error("expected an item id"), false;
    const auto id = j.get<long long>();
    v = id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max()
            ? ItemCatalog::Find(static_cast<int>(id))
            : nullptr;
    if (!v) c.error("no item with id " + j.dump());
    return v != nullptr;
}
