// Every purchase, claim and advert reward killed at random moments while it repeats: the store
// the next run reads holds the state before the purchase under way or the state after it, never
// a mix of the two (gems paid without the gold, a potion without its payment, a reward paid and
// still claimable).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string_view>

#include "core/prefkeys.hpp"
#include "flow/initialise.hpp"
#include "flow/loadloading.hpp"
#include "platform/ads/dailyrewards.hpp"
#include "platform/scene.hpp"
#include "platform/storage/atomicfile.hpp"
#include "platform/storage/prefstore.hpp"
#include "progression/shopcharacter.hpp"
#include "support/game/flowtest.hpp"  // SceneObject
#include "support/killtrial.hpp"

using nlohmann::json;

namespace {

constexpr const char* kMapKey = "mapreward1";

json StatText(const std::string& name, const std::string& text) {
    return SceneObject(name, {{{"type", "Text"}, {"text", text}}});
}

/// Runs a described action of the first script that has it on the object.
void CallOn(const char* object, const char* action) {
    ef::GameObject* o = ef::Find(object);
    if (!o) return;
    for (auto& script : o->scripts())
        if (script->HasAction(action)) {
            script->CallAction(action, nullptr);
            return;
        }
}

template <class T>
T* ScriptOn(const char* object) {
    ef::GameObject* o = ef::Find(object);
    return o ? o->Get<T>() : nullptr;
}

struct Purchase {
    const char* what;
    json objects;
    const char* object;
    const char* action;
    std::vector<std::string> keys;  ///< the saved keys it changes
    /// Before each round, in memory only: undoes what would stop the same purchase again (a hero
    /// owned, a reward's key, a cooldown), so that it repeats; the round's save takes it along.
    std::function<void()> again;
    bool advert = false;  ///< runs a frame, in which the simulated advert closes
};

using State = std::vector<int>;

State Snapshot(const Purchase& p, const ef::PrefStore* store) {
    State s;
    for (const std::string& key : p.keys)
        s.push_back(store ? store->GetInt(key, -1) : ef::Prefs::GetInt(key, -1));
    return s;
}

std::string Text(const State& s) {
    std::string t;
    for (int v : s) t += std::to_string(v) + " ";
    return t;
}

std::filesystem::path MakeTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "purchasekill-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    return made ? std::filesystem::path(made) : std::filesystem::path();
}

}  // namespace

class PurchaseKills : public GameFixture {
  protected:
    ~PurchaseKills() override { ef::DailyRewards::SetDateSource(nullptr); }

    /// Runs `rounds` rounds, writing 'b' to `toParent` as each begins and 'e' when it has
    /// ended (then waits for its kill), or, with `states`, the state after it as a line of text
    /// (then ends). Never returns.
    [[noreturn]] void Repeat(const Purchase& p, int toParent, int rounds, bool states) {
        for (int round = 0; round < rounds; ++round) {
            if (!states && ::write(toParent, "b", 1) != 1) ::_exit(3);
            if (p.again) p.again();
            CallOn(p.object, p.action);
            if (p.advert) Step();
            const std::string done = states ? Text(Snapshot(p, nullptr)) + "\n" : "e";
            if (::write(toParent, done.data(), done.size()) != static_cast<ssize_t>(done.size()))
                ::_exit(3);
        }
        // A purchase that saves nothing can run out of rounds before the kill comes.
        while (!states) ::pause();
        ::_exit(0);
    }

    /// The whole states after 0, 1, 2 ... rounds, from a run that is not killed: every child
    /// forks from the same memory, so each one goes through the same states.
    std::vector<State> WholeStates(const Purchase& p, int rounds) {
        std::vector<State> all{Snapshot(p, nullptr)};
#ifndef __EMSCRIPTEN__
        int fds[2];
        if (::pipe(fds) != 0) return all;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            Repeat(p, fds[1], rounds, true);
        }
        ::close(fds[1]);
        std::string text;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
            text.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream values(line);
            State s;
            for (int v; values >> v;) s.push_back(v);
            all.push_back(s);
        }
#else
        (void)rounds;
#endif
        return all;
    }
};

TEST_F(PurchaseKills, EveryPurchaseAndRewardLeavesTheStateBeforeOrAfterIt) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill under node";
#endif
    int day = 20270101;
    ef::DailyRewards::SetDateSource([&day] { return day; });
    const std::vector<Purchase> purchases = {
        {"gold shop",
         json::array({SceneObject("Offer", {{{"type", "goldshop"}, {"gemprice", 10}, {"goldearned", 500}}})}),
         "Offer", "buygold", {prefkeys::GemsAmountt, prefkeys::MoneyAmountt}, {}},
        {"hero shop",
         json::array({SceneObject("Sorvane", {{{"type", "shopcharacter"},
                                               {"buyButton", "Buy"},
                                               {"equipButton", "Equip"},
                                               {"unequipButton", "Equipped"},
                                               {"CharacterPrice", 300},
                                               {"buywithgold", true},
                                               {"qorviku", true}}}),
                      SceneObject("Buy"), SceneObject("Equip"), SceneObject("Equipped")}),
         "Sorvane", "buycharacter", {prefkeys::MoneyAmountt, "Sorvanesold", "Sorvaneequip"},
         [] {
             ScriptOn<shopcharacter>("Sorvane")->ischaracternamesold = "false";
             ef::Prefs::SetInt("Sorvanesold", 0);
             ef::Prefs::SetInt("Sorvaneequip", 1);
         }},
        {"potion shop",
         json::array({SceneObject("Manager", {{{"type", "InventoryManager"}}}),
                      SceneObject("Entry", {{{"type", "shoppotion"},
                                             {"inventoryManager", "Manager"},
                                             {"potion", "Potions/Potion_2"},
                                             {"PotionPrice", 40}}})}),
         "Entry", "PurchasePotion",
         {prefkeys::GemsAmountt, prefkeys::AddedPotionsCount, prefkeys::AddedPotionID(0),
          prefkeys::AddedPotionCount(2), prefkeys::PurchasedPotionID},
         {}},
        {"daily claim",
         json::array({SceneObject("Daily", {{{"type", "dailyreward"},
                                             {"goldclaimed", 100},
                                             {"gemclaimed", 5},
                                             {"nexttimer", "Timer"},
                                             {"thisclaimbouton", "Claim"}}}),
                      SceneObject("Claim"), SceneObject("Timer", json::array(), false)}),
         "Daily", "Claim",
         {prefkeys::GemsAmountt, prefkeys::MoneyAmountt, ef::DailyRewards::kLastClaimKey},
         [&day] { ++day; }},
        {"upgrade",
         json::array({SceneObject("Upgrader", {{{"type", "upgradevantor"},
                                                {"CharactercoinPrice", 100},
                                                {"CharactergemsPrice", 10}}}),
                      StatText("HPStats", "100"), StatText("ArmorStats", "10"),
                      StatText("ADStats", "20")}),
         "Upgrader", "upgradecharacter", {prefkeys::GemsAmountt, prefkeys::MoneyAmountt}, {}},
        {"ability purchase",
         json::array({SceneObject("Screen", {{{"type", "upgrade"},
                                              {"buyButton", "Buy"},
                                              {"soldButton", "SoldMark"},
                                              {"carPrice", 250},
                                              {"ability", "Ability"}}}),
                      SceneObject("Buy"), SceneObject("SoldMark"), SceneObject("Ability")}),
         "Screen", "buycarone", {prefkeys::MoneyAmountt, prefkeys::IsRifleSold},
         [] { ef::Prefs::SetInt(prefkeys::IsRifleSold, 0); }},
        {"map advert reward",
         json::array({SceneObject("Reward", {{{"type", "rewardlevelselect"},
                                              {"videoadnumiswached", kMapKey},
                                              {"levelDo", "LevelDo"},
                                              {"levelDone", "LevelDone"}}}),
                      SceneObject("LevelDo"), SceneObject("LevelDone")}),
         "Reward", "therewardlevelselect", {prefkeys::MoneyAmountt, kMapKey},
         [] { ef::Prefs::SetInt(kMapKey, 0); }, true},
        {"free coins advert",
         json::array({SceneObject("Menu", {{{"type", "initialise"}, {"adsbutton", "FreeCoins"}}}),
                      SceneObject("FreeCoins", {{{"type", "Button"}}})}),
         "Menu", "reward", {prefkeys::MoneyAmountt},
         [] { ScriptOn<initialise>("Menu")->isadscooldown = false; }, true},
        {"map bonus advert",
         json::array({SceneObject("Entry", {{{"type", "loadloading"},
                                             {"levelToCheck", 4},
                                             {"isbonus", true},
                                             {"bonusImage", "BonusImage"}}}),
                      SceneObject("BonusImage", {{{"type", "Image"}}})}),
         "Entry", "bonusreward", {prefkeys::MoneyAmountt},
         [] { ScriptOn<loadloading>("Entry")->isbonusCooldown = false; }, true},
    };

    const std::filesystem::path folder = MakeTempFolder();
    ASSERT_FALSE(folder.empty());
    std::mt19937 rng(32);
    constexpr int kTrials = 200, kRounds = 400;
    int totalMixes = 0;
    for (const Purchase& p : purchases) {
        SCOPED_TRACE(p.what);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ef::PrefStore store(folder);
        ef::Prefs::Bind(&store);
        LoadScene(json{{"objects", p.objects}}.dump(), "mainmenu");
        Step();
        SetWallets(1'000'000, 100'000);
        ASSERT_TRUE(ef::Prefs::Save());
        const std::string start = *ef::ReadFile(folder / "prefs.json");
        const std::vector<State> whole = WholeStates(p, kRounds);
        ASSERT_EQ(whole.size(), static_cast<std::size_t>(kRounds) + 1);
        // Each one pays or is paid at every round, but the upgrade, which raises only its labels.
        if (std::string_view(p.what) != "upgrade") {
            ASSERT_NE(whole[1], whole[0]);
        }

        int before = 0, after = 0, mixes = 0;
        for (int trial = 0; trial < kTrials; ++trial) {
            SCOPED_TRACE(trial);
            // Each child starts from the first state on disk as in memory.
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                std::filesystem::remove_all(entry.path());
            std::ofstream(folder / "prefs.json") << start;
            const int rounds = 1 + static_cast<int>(rng() % 3);
            // Let the rounds begin, then kill somewhere in the next one or the one after.
            const KillOutcome k = KillWhileSaving(
                [&](int toParent) { Repeat(p, toParent, kRounds, false); }, 2 * rounds - 1, 3000,
                rng);
            ASSERT_TRUE(k.killed);
            const auto begun = static_cast<std::size_t>(std::count(k.heard.begin(), k.heard.end(), 'b'));
            const auto ended = static_cast<std::size_t>(std::count(k.heard.begin(), k.heard.end(), 'e'));
            ASSERT_LT(begun, whole.size());

            ef::RemoveStaleTemps(folder);  // as the session does when it starts
            const ef::PrefStore next(folder);
            const State saved = Snapshot(p, &next);
            if (begun > ended && saved == whole[begun - 1]) {
                ++before;
            } else if (saved == whole[begun]) {
                ++after;
            } else {
                ++mixes;
                ADD_FAILURE() << "round " << begun << " saved " << Text(saved) << "; before: "
                              << Text(whole[begun - 1]) << "after: " << Text(whole[begun]);
            }
        }
        std::printf("%s: %d kills, %d states before, %d after, %d mixes\n", p.what, kTrials,
                    before, after, mixes);
        totalMixes += mixes;
        ef::Prefs::Bind(&prefs);
    }
    std::filesystem::remove_all(folder);
    EXPECT_EQ(totalMixes, 0);
}
