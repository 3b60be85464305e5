// The shipped item definitions: two or more per slot, one id and one picture each, and every
// item can drop in a level through a pickup template in an enemy's drop table.
#include <map>
#include <set>

#include "inventory/inventorystore.hpp"
#include "inventorytest.hpp"
#include "platform/templates.hpp"

class ItemData : public InventoryTest {};

TEST_F(ItemData, EverySlotHasItemsOfTheirOwnIdAndPicture) {
    const ItemCatalog* all = ItemCatalog::Shipped();
    ASSERT_NE(all, nullptr);
    std::set<int> ids;
    std::set<std::string> pictures;
    std::map<std::string, int> perSlot;
    for (const Item& item : all->items) {
        EXPECT_TRUE(ids.insert(item.id).second) << "id " << item.id << " twice";
        EXPECT_FALSE(item.icon.picture.empty()) << item.itemName;
        EXPECT_TRUE(pictures.insert(item.icon.picture).second) << item.icon.picture << " shared";
        EXPECT_FALSE(item.itemName.empty()) << item.id;
        ++perSlot[item.equipementcategory];
    }
    EXPECT_EQ(perSlot.size(), kSlotRecords.size()) << "no item of an unknown slot";
    for (const SlotRecord& slot : kSlotRecords)
        EXPECT_GE(perSlot[slot.category], 2) << slot.category;
}

TEST_F(ItemData, EveryItemDropsFromSomeEnemyAsAPickupShowingItsPicture) {
    // Pickup templates named in the enemies' drop tables, and the item each carries; on the
    // ground it shows the picture the inventory shows for it.
    std::map<int, std::string> pictureOf;
    for (const Item& item : ItemCatalog::Shipped()->items) pictureOf[item.id] = item.icon.picture;
    std::set<int> dropped;
    for (const char* enemy : {"grunt", "brute"}) {
        std::string error;
        const ef::TemplateRef tmpl = ef::Templates::Get(enemy, error);
        ASSERT_TRUE(tmpl) << error;
        for (const auto& component : tmpl.def()->root.at("components")) {
            if (component.value("type", "") != "Enemy") continue;
            for (const auto& drop : component.at("dropItems")) {
                const std::string name = drop.at("item").get<std::string>();
                const ef::TemplateRef pickup = ef::Templates::Get(name, error);
                ASSERT_TRUE(pickup) << error;
                std::string shown;
                for (const auto& c : pickup.def()->root.at("components"))
                    if (c.value("type", "") == "SpriteRenderer") shown = c.value("picture", "");
                for (const auto& c : pickup.def()->root.at("components"))
                    if (c.value("type", "") == "ItemPickup") {
                        const int id = c.at("Item").get<int>();
                        dropped.insert(id);
                        EXPECT_GT(drop.at("dropRate").get<float>(), 0) << name;
                        EXPECT_EQ(shown, pictureOf[id]) << name;
                    }
            }
        }
    }
    for (const Item& item : ItemCatalog::Shipped()->items)
        EXPECT_TRUE(dropped.count(item.id)) << item.itemName << " never drops";
}
