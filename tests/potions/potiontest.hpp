#pragma once
// Fixture of the potion tests: the game fixture with a level-like scene holding a potion bar
// (an InventoryManager, a GameplayScript and the real button template) over the real potion
// records, and helpers to fill the store, find the bar's buttons and drink from them.
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "potions/potionprefab.hpp"
#include "support/game/gamefixture.hpp"

class InventoryManager;

class PotionTest : public GameFixture {
  protected:
    PotionTest();

    /// Writes an inventory into the store as the game keeps it: kinds by position, counts by id.
    static void StoreInventory(const std::vector<std::pair<int, int>>& idAndCount);
    /// The level scene: a manager on "Potions", the bar on "Canvas/PotionBar" asking it and
    /// making buttons under "Canvas/PotionBar/Content" (the manager's object first when
    /// managerFirst, else the bar's), and the row of running effects on "Canvas/PotionTimers". Runs the frames until the buttons have started.
    void OpenLevel(bool managerFirst = false,
                   const nlohmann::json& barFields = nlohmann::json::object());
    /// A scene with nothing in it, as when the level is left.
    void LeaveLevel();

    /// The bar's live buttons, in order.
    std::vector<potionprefab*> Buttons();
    /// The button of a kind; fails the test when there is none.
    potionprefab* ButtonOf(int id);
    /// Taps the button's Button, as a player does.
    static void Tap(potionprefab* button);

    InventoryManager* manager();
};
