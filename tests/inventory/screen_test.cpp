// The shipped equipment screen: reached from the main menu and back, its view, slot pictures and
// totals, and an equip on it.
#include "inventorytest.hpp"
#include "platform/ui/button.hpp"

class EquipmentScreen : public InventoryTest {
  protected:
    // The test loads a scene by its name, so the scene list has to be read before that.
    EquipmentScreen() { engine.scenes().ReadSceneList(); }

    void Click(const char* path) {
        ef::GameObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        o->Get<ef::Button>()->Click();
    }
    // Waits at most ten frames for the scene to become active, then runs one more so that its
    // objects have had a frame before they are checked. The name is tested again after that frame.
    bool StepUntil(const std::string& scene) {
        for (int i = 0; i < 10 && engine.scenes().activeSceneName() != scene; ++i) Step();
        Step();
        return engine.scenes().activeSceneName() == scene;
    }
};

TEST_F(EquipmentScreen, TheMainMenuLeadsToTheScreenWhichShowsTheSavedInventoryAndLeadsBack) {
    WriteData(kInventory, InventoryText({101, 601, 801}));
    WriteData(kEquipped, R"({"ringItemId":"601"})");
    prefs.SetInt("PlayerHP", 120);
    ASSERT_TRUE(engine.scenes().LoadScene("mainmenu"));
    ASSERT_TRUE(StepUntil("mainmenu"));
    Click("Canvas/EquipmentButton");
    ASSERT_TRUE(StepUntil("equipment"));

    // Ring 601 is in the equipped record, so it shows in its slot and not in the view.
    EXPECT_EQ(View(), (std::vector<std::string>{"Short Sword", "Iron Helm"}));
    EXPECT_EQ(Placement("ringplacement"), It(601).icon.picture);
    // A slot with nothing equipped keeps its own empty picture.
    EXPECT_EQ(Placement("headplacement"), "pictures/slots/headplacement.png");
    EXPECT_EQ(Label("HPStats"), "120");
    // No attack was stored, so its total starts at zero, while health comes from the preference
    // set above.
    EXPECT_EQ(Label("ADStats"), "0");
    EXPECT_TRUE(Obj("Canvas/Heroes/kaelnstats")->activeSelf());

    Equip("Short Sword");
    Step();
    EXPECT_EQ(Label("ADStats"), std::to_string(It(801).AD));
    EXPECT_EQ(Placement("swordplacement"), It(801).icon.picture);
    EXPECT_EQ(View(), std::vector<std::string>{"Iron Helm"});

    Click("Canvas/BackButton");
    ASSERT_TRUE(StepUntil("mainmenu"));
    // The total outlives the screen that computed it.
    EXPECT_EQ(prefs.GetInt("PlayerAD", 0), It(801).AD);
}
