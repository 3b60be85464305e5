// What a player sees of the attacks: every object of a template that is drawn (a hit zone, an
// effect, an aura) shows drawn art, a figure or a picture, never its bare box or ellipse; and each
// hero's special buttons show pictures of its own moves.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/animcontrollers.hpp"
#include "platform/assets.hpp"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

const fs::path kAssets = fs::path(EIGHTFOLD_SOURCE_DIR) / "assets";

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

const Json* ComponentOf(const Json& object, const std::string& type) {
    if (!object.contains("components")) return nullptr;
    for (const Json& c : object["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

/// Calls visit(object, path) for the object and every descendant.
template <class Visit>
void EachObject(const Json& object, const std::string& path, Visit&& visit) {
    visit(object, path);
    if (object.contains("children"))
        for (const Json& child : object["children"])
            EachObject(child, path + "/" + child.value("name", "?"), visit);
}

/// Transparent colours ("#rrggbb00", or [r, g, b, 0]) draw nothing; everything else is seen.
bool Seen(const Json& colour) {
    if (colour.is_array()) return colour.size() < 4 || colour[3].get<double>() > 0;
    const std::string text = colour.get<std::string>();
    return !(text.size() == 9 && text.substr(7) == "00");
}

/// "" when the object's renderer shows drawn art in every state, else what it shows instead.
std::string BareLook(const Json& object) {
    const Json* sprite = ComponentOf(object, "SpriteRenderer");
    if (!sprite || !Seen(sprite->value("color", Json("#ffffff")))) return "";
    const bool picture = !sprite->value("picture", "").empty();
    const Json* animator = ComponentOf(object, "Animator");
    if (!animator)
        return picture ? ""
                       : "a bare " + sprite->value("shape", std::string("rect")) + " with no look";
    const std::string name = animator->value("controller", "");
    auto ctl = ef::AnimControllers::Get(name);
    if (!ctl) return "controller \"" + name + "\" does not load";
    for (const ef::AnimState& s : ctl->states())
        if (s.look.rig.empty() && s.look.picture.empty() && s.look.sheet.empty() &&
            s.look.frames.empty() && !picture)
            return "state \"" + s.name + "\" of \"" + name + "\" shows a bare box";
    return "";
}

}  // namespace

TEST(AttackLooks, NothingATemplateDrawsIsABareShape) {
    ef::Assets::SetRoot(kAssets);
    ef::AnimControllers::Clear();
    int drawn = 0;
    for (const auto& e : fs::directory_iterator(kAssets / "templates")) {
        const Json root = ReadJson(e.path());
        EachObject(root, e.path().filename().string() + ":" + root.value("name", "?"),
                   [&](const Json& object, const std::string& where) {
                       if (!ComponentOf(object, "SpriteRenderer")) return;
                       ++drawn;
                       EXPECT_EQ(BareLook(object), "") << where;
                   });
    }
    EXPECT_GT(drawn, 80);
    ef::AnimControllers::Clear();
}

TEST(AttackLooks, TheRuleCatchesABoxAndPassesDrawnArt) {
    ef::Assets::SetRoot(kAssets);
    ef::AnimControllers::Clear();
    const Json box = Json::parse(R"({ "components": [
        { "type": "SpriteRenderer", "color": "#c0603a60", "size": [3.5, 2.2] },
        { "type": "BoxCollider2D", "size": [3.5, 2.2], "isTrigger": true } ] })");
    EXPECT_THAT(BareLook(box), ::testing::HasSubstr("bare rect"));
    Json coloured = box;  // a look that only changes the colour is still a box
    coloured["components"].push_back({{"type", "Animator"}, {"controller", "hero-grothan"}});
    EXPECT_THAT(BareLook(coloured), ::testing::HasSubstr("shows a bare box"));
    Json drawn = box;
    drawn["components"].push_back({{"type", "Animator"}, {"controller", "fxcrescent"}});
    EXPECT_EQ(BareLook(drawn), "");
    Json hidden = box;  // a hit zone with no renderer, or a clear one, shows nothing
    hidden["components"][0]["color"] = "#00000000";
    EXPECT_EQ(BareLook(hidden), "");
    ef::AnimControllers::Clear();
}

TEST(AttackLooks, EachHerosSpecialButtonsShowIconsOfItsOwn) {
    const Json interface = ReadJson(kAssets / "art" / "interface.json");
    std::map<std::string, std::string> owner;  // icon picture -> the hero whose button shows it
    int buttons = 0;
    for (const char* hero :
         {"kaeln", "qorviku", "grothan", "lissen", "miravel", "corvan", "duvarn", "sundral"}) {
        const Json panel =
            ReadJson(kAssets / "templates" / (std::string("panel-") + hero + ".json"));
        std::set<std::string> own;
        for (const Json& button : panel["children"]) {
            const std::string name = button.value("name", "");
            const Json* press = ComponentOf(button, "Button");
            // The special buttons call the hero's attack operations ("specialauto...").
            if (!press || !press->contains("onClick") ||
                (*press)["onClick"][0].value("action", "").rfind("specialauto", 0) != 0)
                continue;
            std::string picture;
            for (const Json& child : button.value("children", Json::array()))
                if (child.value("name", "") == "Icon")
                    picture = ComponentOf(child, "Image")->value("picture", "");
            ++buttons;
            const std::string where = std::string(hero) + " " + name + ": " + picture;
            ASSERT_EQ(picture.rfind("art/icons/", 0), 0u) << where;
            const std::string key = picture.substr(10, picture.size() - 10 - 4);
            EXPECT_TRUE(interface["icons"]["list"].contains(key))
                << where << " is not in interface.json";
            own.insert(picture);
            auto [at, fresh] = owner.emplace(picture, hero);
            EXPECT_TRUE(fresh || at->second == hero) << where << " is also " << at->second << "'s";
        }
        // The first hero's two elements repeat over its nine buttons; the others' four differ.
        EXPECT_GE(own.size(), std::string(hero) == "kaeln" ? 2u : 4u) << hero;
    }
    EXPECT_GE(buttons, 8 * 4);
}
