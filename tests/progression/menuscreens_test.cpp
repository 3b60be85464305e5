// The game's own menu screens, as built from assets/: every entry of the menu bar, the claim,
// the gold shop, a purchase and an equip in the hero shop, the upgrade screen's hero display,
// a won level handing its experience to the player's level on the menu, and the hero shop's
// pages clear of its arrows, each marked by its dot.
#include "flow/endbuttons.hpp"
#include "platform/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uirect.hpp"
#include "player/playerwalk.hpp"
#include "progression/gemscounter.hpp"
#include "progression/menucoincounter.hpp"
#include "progression/player.hpp"
#include "progression/playerselector.hpp"
#include "progression/wallets.hpp"
#include "support/game/gamefixture.hpp"

class MenuScreens : public GameFixture {
  protected:
    MenuScreens() { engine.scenes().ReadSceneList(); }

    void Go(const std::string& scene) {
        ASSERT_TRUE(engine.scenes().LoadScene(scene));
        Step();
        ASSERT_EQ(engine.scenes().activeSceneName(), scene);
    }
    /// Clicks a button as a tap would (it must be active and interactable), then runs a frame.
    void Click(std::string_view path) {
        ef::GameObject* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->activeInHierarchy()) << path;
        o->Get<ef::Button>()->Click();
        Step();
    }
    std::string Shown(std::string_view path) { return Obj(path)->Get<ef::Text>()->text(); }
    bool On(std::string_view path) { return Obj(path) && Obj(path)->activeInHierarchy(); }
    static constexpr const char* kEntries = "Canvas/MenuBar/Entries/";
};

TEST_F(MenuScreens, TheMenuBarReachesEveryScreenAndEachShowsTheWallets) {
    ef::Prefs::SetInt("MoneyAmountt", 120);
    ef::Prefs::SetInt("GemsAmountt", 30);
    Go("mainmenu");
    const std::pair<const char*, const char*> entries[] = {{"HeroesButton", "heroshop"},
                                                           {"UpgradesButton", "upgrades"},
                                                           {"GoldShopButton", "goldshop"},
                                                           {"DailyButton", "dailyreward"},
                                                           {"MapButton", "mainmenu"}};
    for (auto [entry, scene] : entries) {
        SCOPED_TRACE(entry);
        Click(std::string(kEntries) + entry);
        Step();
        EXPECT_EQ(engine.scenes().activeSceneName(), scene);
        EXPECT_EQ(Shown("Canvas/MenuBar/Wallets/Gold"), "120");
        EXPECT_EQ(Shown("Canvas/MenuBar/Wallets/Gems"), "30");
        EXPECT_EQ(Shown("Canvas/MenuBar/Wallets/LevelView/Level"), "Level 1");
    }
}

TEST_F(MenuScreens, ClaimExchangeBuyEquipThenTheHeroAndTheExperienceFollow) {
    ef::Prefs::SetInt("MoneyAmountt", 150);
    ef::Prefs::SetInt("GemsAmountt", 20);
    Go("dailyreward");
    Click("Canvas/Daily/ClaimButton");
    EXPECT_EQ(menucoincounter::coinval, 200);
    EXPECT_EQ(gemscounter::gemsval, 40);
    EXPECT_TRUE(On("Canvas/Daily/NextTimer"));
    EXPECT_FALSE(On("Canvas/Daily/ClaimButton"));

    Go("goldshop");
    Click("Canvas/Offers/Offer1/BuyButton");
    EXPECT_EQ(Shown("Canvas/MenuBar/Wallets/Gold"), "260");
    EXPECT_EQ(Shown("Canvas/MenuBar/Wallets/Gems"), "30");

    Go("heroshop");
    Click("Canvas/Heroes/Lissen/Buy");  // 30 gems
    EXPECT_EQ(gemscounter::gemsval, 0);
    Click("Canvas/Heroes/Lissen/Equip");
    EXPECT_TRUE(On("Canvas/Heroes/Lissen/Mark"));
    EXPECT_TRUE(playerselector::lissen);
    EXPECT_EQ(ef::Prefs::GetInt("Lissensold", 0), 1);
    EXPECT_EQ(ef::Prefs::GetInt("Lissenequip", 0), 1);

    // The starting hero is owned without a purchase; equipping another gives it back its equip
    // button, and on a later visit the bought hero shows its own.
    EXPECT_FALSE(On("Canvas/Heroes/Kaelnor/Buy"));
    EXPECT_TRUE(On("Canvas/Heroes/Kaelnor/Owned"));
    Click("Canvas/Heroes/Kaelnor/Equip");
    Go("heroshop");
    EXPECT_FALSE(On("Canvas/Heroes/Lissen/Buy"));
    EXPECT_FALSE(On("Canvas/Heroes/Lissen/Mark"));
    EXPECT_TRUE(On("Canvas/Heroes/Lissen/Owned"));
    Click("Canvas/Heroes/Lissen/Equip");
    EXPECT_TRUE(playerselector::lissen);

    Go("upgrades");
    EXPECT_TRUE(On("Canvas/Display/Figures/lissen1"));
    EXPECT_FALSE(On("Canvas/Display/Figures/kaeln1"));
    EXPECT_TRUE(On("Canvas/Display/Panels/lissencanva"));
    Click("Canvas/Tabs/AbilityTab");
    EXPECT_TRUE(On("Canvas/Upgrade/AbilityPage"));
    EXPECT_FALSE(On("Canvas/Upgrade/StatsPage"));
    Click("Canvas/Tabs/StatsTab");
    Click("Canvas/Upgrade/StatsPage/UpgradeButton");
    EXPECT_EQ(Shown("Canvas/Upgrade/StatsPage/HPStats"), "100") << "the gems went on the hero";
    AddGems(10);
    Click("Canvas/Upgrade/StatsPage/UpgradeButton");
    EXPECT_EQ(Shown("Canvas/Upgrade/StatsPage/HPStats"), "130");
    EXPECT_EQ(gemscounter::gemsval, 10);

    // A won level hands its kills to the level shown on the menu.
    Go("level3");
    EXPECT_EQ(ef::FindWithTag("Player")->name(), "Lissen")
        << "the equipped hero is the one in play";
    EXPECT_FALSE(On("Hero"));
    PlayerWalk::expkillingmonsters += 120;
    endbuttons::end = true;
    Obj("Canvas/End")->SetActive(true);
    Obj("Canvas/End/Victory")->SetActive(true);
    Click("Canvas/End/Victory/NextButton");
    Step(3);
    EXPECT_EQ(ef::FindObjectOfType<Player>()->level, 2);
    Go("mainmenu");
    EXPECT_EQ(Shown("Canvas/MenuBar/Wallets/LevelView/Level"), "Level 2");
    EXPECT_EQ(Shown("Canvas/MenuBar/Wallets/Gold"), "260");
}

TEST_F(MenuScreens, TheHeroShopShowsEachHeroWholeWithTheArrowsBesideItAndItsDotAtEveryPage) {
    Go("heroshop");
    ef::GameObject* heroes = Obj("Canvas/Heroes");
    ASSERT_NE(heroes, nullptr);
    const std::vector<ef::GameObject*> cards = heroes->children();
    ASSERT_EQ(cards.size(), 8u);
    auto rect = [](ef::GameObject* o) { return o->Get<ef::UIRect>()->screenRect(); };
    auto overlap = [](const ef::ScreenRect& a, const ef::ScreenRect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const ef::ScreenRect prev = rect(Obj("Canvas/PrevButton")),
                         next = rect(Obj("Canvas/NextButton"));
    for (std::size_t page = 0; page < cards.size(); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page > 0) Click("Canvas/NextButton");
        Step(90);  // the list eases to the page
        for (std::size_t dot = 0; dot < cards.size(); ++dot)
            EXPECT_EQ(Obj("Canvas/Pages")->children()[dot]->Get<ef::Image>()->color.a == 1,
                      dot == page)
                << "dot " << dot << " marks the page";
        const ef::ScreenRect shown = rect(cards[page]);
        EXPECT_NEAR(shown.center().x, 640, 1) << "the page's hero in the middle";
        EXPECT_TRUE(shown.x >= 0 && shown.x + shown.w <= 1280 && shown.y >= 0 &&
                    shown.y + shown.h <= 720);
        for (ef::GameObject* card : cards) {
            const ef::ScreenRect r = rect(card);
            if (r.x >= 1280 || r.x + r.w <= 0) continue;  // off the screen
            EXPECT_FALSE(overlap(r, prev) || overlap(r, next)) << card->name() << " under an arrow";
        }
    }
}
