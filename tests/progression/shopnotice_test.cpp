// Every purchase of the game's shops, as built from assets/, with a wallet one short and with
// just enough: a purchase the player cannot pay shows which wallet is short for a moment and
// changes nothing; one that can be paid shows no notice.
#include "progression/shopnotice.hpp"

#include <optional>

#include "platform/scene.hpp"
#include "platform/storage/prefstore.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/textlabel.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"
#include "support/game/gamefixture.hpp"

class ShopNotice : public GameFixture {
  protected:
    ShopNotice() { engine.scenes().ReadSceneList(); }
    ~ShopNotice() override { ef::Prefs::Bind(&prefs); }

    /// A new empty store for each case.
    void FreshStore() {
        fresh.reset();
        fresh.emplace("");
        ef::Prefs::Bind(&*fresh);
    }
    std::optional<ef::PrefStore> fresh;

    void Click(const std::string& path) {
        ef::GameObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->Get<ef::Button>()->Click();
        Step();
    }
    /// The notice's text while it is up, "" while it is not.
    std::string Notice() {
        ef::GameObject* window = Obj("Canvas/Notice/Window");
        if (!window || !window->activeInHierarchy()) return "";
        return window->Get<ef::TextLabel>()->text();
    }
};

TEST_F(ShopNotice, APurchaseThatCannotBePaidSaysWhichWalletIsShort) {
    struct Case {
        const char* scene;
        const char* page;  ///< a tab to open first, or nullptr
        const char* button;
        int gold, gems;  ///< just enough
        bool goldShort;  ///< which wallet the case takes one from
        const char* said;
    };
    const char* const gold = shopnotice::kNotEnoughGold;
    const char* const gems = shopnotice::kNotEnoughGems;
    const Case cases[] = {
        {"heroshop", nullptr, "Canvas/Heroes/Sorvane/Buy", 120, 0, true, gold},
        {"heroshop", nullptr, "Canvas/Heroes/Lissen/Buy", 0, 30, false, gems},
        {"potionshop", nullptr, "Canvas/Entries/Potion8", 0, 20, false, gems},
        {"goldshop", nullptr, "Canvas/Offers/Offer2/BuyButton", 0, 30, false, gems},
        {"upgrades", nullptr, "Canvas/Upgrade/StatsPage/UpgradeButton", 200, 10, true, gold},
        {"upgrades", nullptr, "Canvas/Upgrade/StatsPage/UpgradeButton", 200, 10, false, gems},
        {"upgrades", "Canvas/Tabs/AbilityTab", "Canvas/Upgrade/AbilityPage/BuyAbility", 300, 0,
         true, gold},
    };
    for (const Case& c : cases) {
        for (const bool shortOne : {true, false}) {
            SCOPED_TRACE(std::string(c.button) + (shortOne ? ", one short" : ", just enough"));
            FreshStore();
            ResetGameState();
            const int g = c.gold - (shortOne && c.goldShort ? 1 : 0);
            const int m = c.gems - (shortOne && !c.goldShort ? 1 : 0);
            SetWallets(g, m);
            ASSERT_TRUE(engine.scenes().LoadScene(c.scene));
            Step();
            if (c.page) Click(c.page);
            EXPECT_EQ(Notice(), "");
            Click(c.button);
            if (!shortOne) {
                EXPECT_EQ(Notice(), "");
                continue;
            }
            EXPECT_EQ(Notice(), c.said);
            EXPECT_EQ(menucoincounter::coinval, g) << "nothing is paid";
            EXPECT_EQ(gemscounter::gemsval, m);
            StepSeconds(1.5f);
            Click(c.button);  // asked again: up for as long again
            StepSeconds(1.5f);
            EXPECT_EQ(Notice(), c.said);
            StepSeconds(0.6f);
            EXPECT_EQ(Notice(), "") << "gone after its two seconds";
        }
    }
}
