// The hero in a level: the first raised hero flag picks the hero objects, panels and icons by
// roster index; none raised leaves the scene as it is. --hero raises one hero's flags.
#include <gtest/gtest.h>

#include "inventory/equipitem.hpp"
#include "platform/launchoptions.hpp"
#include "progression/heroroster.hpp"
#include "progression/playerselector.hpp"
#include "support/game/gamefixture.hpp"

class HeroSelection : public GameFixture {
  protected:
    /// Three heroes, two panels and no icons: indexes past an array's end are simply missing.
    void Load() {
        nlohmann::json objects = nlohmann::json::array();
        for (const char* n : {"H0", "H1", "H2", "P0", "P1"}) objects.push_back({{"name", n}});
        objects.push_back({{"name", "Selector"},
                           {"components",
                            {{{"type", "playerselector"},
                              {"characterObjects", {"H0", "H1", "H2"}},
                              {"characterCanvases", {"P0", "P1"}}}}}});
        LoadScene(nlohmann::json{{"objects", objects}}.dump(), "selection");
        Step();
    }
    std::string Active() {
        std::string s;
        for (const char* n : {"H0", "H1", "H2", "P0", "P1"})
            if (Obj(n)->activeSelf()) s += std::string(s.empty() ? "" : " ") + n;
        return s;
    }
};

TEST_F(HeroSelection, TheFirstRaisedFlagPicksTheObjectsOfItsIndex) {
    struct Case {
        std::vector<const char*> raised;
        std::string active;
    };
    const Case cases[] = {
        {{}, "H0 H1 H2 P0 P1"},  // a fresh store: nothing changes
        {{"kaeln"}, "H0 P0"},
        {{"grothan"}, "H2"},                   // no panel at index 2
        {{"sundral"}, ""},                     // past every array
        {{"qorviku", "sundral"}, "H1 P1"},     // the lowest index wins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        ResetGameState();
        for (const char* name : c.raised) {
            const int i = heroroster::IndexOf(name);
            ASSERT_GE(i, 0);
            bool* flags[] = {&playerselector::kaeln,   &playerselector::qorviku, &playerselector::grothan,
                             &playerselector::lissen,  &playerselector::miravel, &playerselector::corvan,
                             &playerselector::duvarn,  &playerselector::sundral};
            *flags[i] = true;
        }
        Load();
        EXPECT_EQ(Active(), c.active);
    }
}

TEST_F(HeroSelection, TheHeroOptionRaisesOneHerosFlagsOfBothOwners) {
    std::string error;
    auto o = ef::LaunchOptions::Parse({"--headless", "--hero", "duvarn"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->hero, "duvarn");
    EXPECT_FALSE(ef::LaunchOptions::Parse({"--hero"}, error)) << "it needs a name";
    EXPECT_EQ(heroroster::IndexOf("duvarn"), 6);
    EXPECT_EQ(heroroster::IndexOf("Duvarn"), -1) << "roster names only, as written";
    playerselector::kaeln = equipitem::kaeln = true;
    heroroster::SetHeroFlags(heroroster::IndexOf(o->hero.c_str()));
    EXPECT_TRUE(playerselector::duvarn && equipitem::duvarn);
    EXPECT_FALSE(playerselector::kaeln || equipitem::kaeln);
    EXPECT_EQ(heroroster::EquippedIndex(), 6);
}
