// The game's own scene data: every level's HUD carries the potion bar, and the main menu leads to
// the potion shop, which sells for gems and shows each kind's own picture. Driven by taps at the
// buttons' places, as a player would.
#include <set>
#include <string>

#include "core/prefkeys.hpp"
#include "flow/flowsteps.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/uievents.hpp"
#include "platform/ui/uirect.hpp"
#include "potions/potion.hpp"
#include "potions/shoppotion.hpp"
#include "potiontest.hpp"
#include "progression/gemscounter.hpp"

class PotionScenes : public PotionTest {
  protected:
    PotionScenes() {
        engine.AddModule(&physics);
        engine.AddModule(&ui);
        engine.scenes().ReadSceneList();
    }
    ~PotionScenes() override {
        engine.RemoveModule(&ui);
        engine.RemoveModule(&physics);
        ef::Input::Reset();
    }

    void Go(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().LoadScene(scene));
        Step(3);
        ASSERT_EQ(engine.scenes().activeSceneName(), scene);
    }
    /// A tap at the centre of the object's rectangle, down one frame and up the next.
    void TapAt(ef::GameObject* o) {
        ASSERT_NE(o, nullptr);
        const ef::Vec2 at = o->Get<ef::UIRect>()->screenRect().center();
        ef::Input::PointerDown(7, at);
        Step();
        ef::Input::PointerUp(7, at);
        Step();
    }

    ef::PhysicsWorld physics{engine.world()};
    ef::UIEvents ui{engine.world()};
};

TEST_F(PotionScenes, EveryLevelShowsThePotionsHeldAndDrinksOnATap) {
    for (int level = flowscenes::firstLevel; level <= flowscenes::lastLevel; ++level) {
        const std::string name = engine.scenes().NameOf(level);
        SCOPED_TRACE(name);
        StoreInventory({{2, 3}, {5, 1}});
        Go(name);
        ASSERT_EQ(Buttons().size(), 2u);
        EXPECT_EQ(Buttons()[0]->instanceID, 2);
        EXPECT_EQ(Buttons()[1]->instanceID, 5);
        TapAt(&ButtonOf(2)->gameObject());
        EXPECT_EQ(ButtonOf(2)->count, 2);
        EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(2), 0), 2);
    }
}

TEST_F(PotionScenes, TheMainMenuLeadsToTheShopWhichSellsForGemsAndBack) {
    Go(flowscenes::mainmenu);
    TapAt(ef::Find("Canvas/PotionsButton"));
    Step();
    ASSERT_EQ(engine.scenes().activeSceneName(), "potionshop");

    ef::Prefs::SetInt(prefkeys::GemsAmountt, 1000);  // for a gem counter that reads it
    gemscounter::gemsval = 1000;
    for (const char* entry :
         {"Canvas/Entries/Potion4", "Canvas/Entries/Potion4", "Canvas/Entries/Potion2"})
        TapAt(ef::Find(entry));
    EXPECT_EQ(gemscounter::gemsval, 1000 - 2 * 6 - 8);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionsCount, 0), 2);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionID(0), -1), 4);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionID(1), -1), 2);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(4), 0), 2);
    EXPECT_EQ(ef::Prefs::GetInt(prefkeys::AddedPotionCount(2), 0), 1);

    TapAt(ef::Find("Canvas/BackButton"));
    Step();
    EXPECT_EQ(engine.scenes().activeSceneName(), flowscenes::mainmenu);
}

TEST_F(PotionScenes, EveryKindHasAPictureOfItsOwnWhichItsShopEntryShows) {
    // Kinds told apart at a glance: no two share a picture, in the shop, the bar or the timers
    // (the bar and the timers take the record's picture, see their own tests).
    std::set<std::string> pictures;
    for (int id = 1; id <= 8; ++id) {
        const Potion* potion = FindPotion(id);
        ASSERT_NE(potion, nullptr) << id;
        EXPECT_FALSE(potion->icon.picture.empty()) << id;
        EXPECT_TRUE(pictures.insert(potion->icon.picture).second) << potion->icon.picture;
    }
    Go("potionshop");
    for (int id = 1; id <= 8; ++id) {
        ef::GameObject* entry = ef::Find("Canvas/Entries/Potion" + std::to_string(id));
        ASSERT_NE(entry, nullptr) << id;
        EXPECT_EQ(entry->Get<shoppotion>()->potion, FindPotion(id));
        EXPECT_EQ(entry->FindChild("Icon")->Get<ef::Image>()->sprite.picture,
                  FindPotion(id)->icon.picture);
    }
}
