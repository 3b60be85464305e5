// What the scene flow needs of the game's own scene data: the scene list, levels that write their
// keys under their own build index, the last level's `finish`, and level buttons that start the
// level they stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "flow/flowsteps.hpp"
#include "platform/assets.hpp"
#include "platform/engine.hpp"
#include "platform/log.hpp"
#include "platform/scenedump.hpp"
#include "platform/templates.hpp"

using nlohmann::json;

namespace {

const std::filesystem::path kScenes = std::filesystem::path(EIGHTFOLD_SOURCE_DIR) / "assets/scenes";

json Read(const std::string& file) {
    std::ifstream in(kScenes / file);
    return json::parse(in, nullptr, false);
}

/// A scene as the game builds it: its templates placed, their overrides applied.
json Built(const std::string& scene) {
    ef::LogCapture quiet;
    ef::Engine engine;
    const std::filesystem::path previous = ef::Assets::Root();
    ef::Assets::SetRoot(kScenes.parent_path());
    ef::Templates::Clear();  // the game's own templates, not those of another test
    std::vector<std::string> errors;
    json dump = ef::DumpSceneFile(engine.world(), "scenes/" + scene + ".json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    ef::Templates::Clear();
    ef::Assets::SetRoot(previous);
    return dump.is_null() ? json::object() : dump;
}

/// Calls f(path, object, component) for every component of every object, children included.
template <class F>
void EachComponent(const json& objects, const std::string& parent, F&& f) {
    for (const json& o : objects) {
        const std::string path =
            parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
        for (const json& c : o.value("components", json::array())) f(path, o, c);
        EachComponent(o.value("children", json::array()), path, f);
    }
}

/// The components of that type, with the path of their object.
std::vector<std::pair<std::string, json>> Scripts(const json& scene, const std::string& type) {
    std::vector<std::pair<std::string, json>> out;
    EachComponent(scene.value("objects", json::array()), "",
                  [&](const std::string& path, const json&, const json& c) {
                      if (c.value("type", "") == type) out.emplace_back(path, c);
                  });
    return out;
}

std::vector<std::string> SceneList() {
    return Read("scenes.json").value("scenes", std::vector<std::string>{});
}

}  // namespace

TEST(SceneList, HasTheScenesTheFlowLoadsByNameAndIndex) {
    const std::vector<std::string> names = SceneList();
    // Menu screens and the endless bonus level follow the levels, which keep their build indices;
    // no menu screen is a level.
    ASSERT_GT(static_cast<int>(names.size()), flowscenes::bonusLevel);
    for (std::size_t i = flowscenes::lastLevel + 1; i < names.size(); ++i)
        if (static_cast<int>(i) != flowscenes::bonusLevel) {
            EXPECT_TRUE(Scripts(Built(names[i]), "enemywave").empty()) << names[i];
        }
    EXPECT_EQ(std::count(names.begin(), names.end(), flowscenes::Loading), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), flowscenes::mainmenu), 1);
    for (int i = flowscenes::firstLevel; i <= flowscenes::lastLevel; ++i)
        EXPECT_NE(names[static_cast<std::size_t>(i)], flowscenes::Loading);

    // The bonus level loops its waves for ever and writes its key under its own index.
    const auto endless = Scripts(Built(names[flowscenes::bonusLevel]), "enemywave");
    ASSERT_EQ(endless.size(), 1u);
    EXPECT_TRUE(endless[0].second.value("endless", false));
    EXPECT_EQ(endless[0].second.value("levelToSet", -1), flowscenes::bonusLevel);

    const auto bars = Scripts(Built(flowscenes::Loading), "loadingbar");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_FALSE(bars[0].second.value("progressBar", "").empty());
}

TEST(SceneList, EachLevelWritesItsKeysUnderItsOwnBuildIndex) {
    const std::vector<std::string> names = SceneList();
    ASSERT_GT(static_cast<int>(names.size()), flowscenes::lastLevel);
    std::set<std::string> leftKeys;
    for (int i = flowscenes::firstLevel; i <= flowscenes::lastLevel; ++i) {
        SCOPED_TRACE(names[static_cast<std::size_t>(i)]);
        const json level = Built(names[static_cast<std::size_t>(i)]);
        for (const auto& [path, spawner] : Scripts(level, "enemywave"))
            EXPECT_EQ(spawner.value("levelToSet", -1), i) << path;
        const auto panels = Scripts(level, "endbuttons");
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels[0].second.value("numscene", -1), i);
        for (const char* type : {"victorydefeat", "CoincounterScript"}) {
            const auto scripts = Scripts(level, type);
            ASSERT_EQ(scripts.size(), 1u) << type;
            const json& s = scripts[0].second;
            EXPECT_EQ(s.value("finish", false), i == flowscenes::lastLevel) << type;
            EXPECT_FALSE(s.value("scenename", "").empty()) << type;
            leftKeys.insert(s.value("scenename", ""));
        }
    }
    // One key per level, shared by its two `next` actions.
    EXPECT_EQ(static_cast<int>(leftKeys.size()),
              flowscenes::lastLevel - flowscenes::firstLevel + 1);
}

TEST(SceneList, LevelButtonJStartsLevelJPlus3) {
    const json menu = Built(flowscenes::mainmenu);
    std::map<std::string, int> entryLevel;  // object path -> levelToCheck
    for (const auto& [path, entry] : Scripts(menu, "loadloading")) {
        const int level = entry.value("levelToCheck", -1);
        // The bonus advert, and the endless arena's own entry (always open: not a level button).
        if (entry.value("isbonus", false) || level == flowscenes::bonusLevel) {
            EXPECT_EQ(level, flowscenes::bonusLevel) << path;
            continue;
        }
        EXPECT_GE(level, flowscenes::firstLevel) << path;
        EXPECT_LE(level, flowscenes::lastLevel) << path;
        entryLevel[path] = level;
    }
    std::map<std::string, std::string>
        startsEntry;  // button path -> entry whose loadingscene it calls
    for (const auto& [path, button] : Scripts(menu, "Button"))
        for (const json& call : button.value("onClick", json::array()))
            if (call.value("action", "") == "loadingscene")
                startsEntry[path] = call.value("target", "");

    const auto selections = Scripts(menu, "LevelSelection");
    ASSERT_EQ(selections.size(), 1u);
    const auto buttons = selections[0].second.value("lvlButtons", std::vector<std::string>{});
    ASSERT_FALSE(buttons.empty());
    for (std::size_t j = 0; j < buttons.size(); ++j) {
        SCOPED_TRACE(buttons[j]);
        ASSERT_TRUE(startsEntry.count(buttons[j]));
        ASSERT_TRUE(entryLevel.count(startsEntry[buttons[j]]));
        EXPECT_EQ(entryLevel[startsEntry[buttons[j]]],
                  static_cast<int>(j) + flowscenes::firstLevel);
    }
}
