#pragma once
// Fixture of the inventory tests: the game fixture with a data folder of its own, the shipped
// item definitions, and a small equipment screen built from JSON.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "inventory/item.hpp"
#include "platform/storage/tempfolder.hpp"
#include "support/game/gamefixture.hpp"

/// The two files of the inventory store in the data folder.
inline constexpr const char* kInventory = "inventory.json";
inline constexpr const char* kEquipped = "equippedItems.json";

/// What the test screen holds besides the manager, its content parent, labels and placements.
struct ScreenParts {
    bool initializerFirst = false;  ///< an InventoryInitializer made before the manager
    bool initializerAfter = false;  ///< one made after it
    bool equipitem = false;         ///< an equipitem with the eight hero panels
    std::string hp = "100", armor = "20", ad = "30";  ///< the labels' texts in the scene
};

class InventoryTest : public GameFixture {
  protected:
    InventoryTest();

    /// A shipped definition by id (the test fails when there is none).
    static const Item& It(int id);
    /// The definitions of one slot, in catalogue order.
    static std::vector<const Item*> OfSlot(const std::string& category);

    void WriteData(const std::string& name, const std::string& text);
    std::string ReadData(const std::string& name) const { return data.read(name); }
    bool HasData(const std::string& name) const;

    static nlohmann::json Screen(const ScreenParts& parts = {});
    /// Builds the screen and runs its first frame.
    void OpenScreen(const ScreenParts& parts = {});
    /// Objects below are found by name anywhere in the scene.
    /// The item names of the entries in the view, in child order (hidden and removed ones left
    /// out).
    std::vector<std::string> View();
    /// The shown entry of that item name; the test fails when there is none.
    ef::GameObject* Entry(const std::string& itemName);
    /// Taps an entry: its button's bound equip action.
    void Equip(const std::string& itemName);
    std::string Label(const char* name);
    /// The picture shown by the placement object of a slot.
    std::string Placement(const char* category);

    ef::test::TempFolder data;
};

/// {"items":[ids...]}, as the inventory file holds them.
std::string InventoryText(const std::vector<int>& ids);
