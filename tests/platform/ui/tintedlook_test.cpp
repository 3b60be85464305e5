// A tinted look: one drawn effect serves every attack that shows it, in the colour and at the size
// of the object's own renderer (a hero's effect colour over its hit zone); any other look keeps its
// own colour and size.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/anim/animcontrollers.hpp"
#include "platform/ui/spriterenderer.hpp"
#include "support/enginefixture.hpp"

namespace {

class TintedLook : public EngineFixture {
protected:
    ~TintedLook() override { ef::AnimControllers::Clear(); }

    /// The item an object of the given look draws, its renderer 3.5 x 2.2 m in orange.
    ef::DrawItem Drawn(const char* look) {
        ef::AnimControllers::Define(
            "effect", nlohmann::json::parse(std::string(R"({ "entry": "play", "states": { "play": { "length": 1, "look": )") +
                                            look + " } } }"));
        LoadScene(R"({ "objects": [ { "name": "Zone", "components": [ { "type": "Animator", "controller": "effect" },
            { "type": "SpriteRenderer", "color": "#ff9a30", "size": [3.5, 2.2] } ] } ] })");
        ef::DrawList list;
        Obj("Zone")->Get<ef::SpriteRenderer>()->Draw(list);
        return list.items().at(0);
    }
};

}  // namespace

TEST_F(TintedLook, TakesTheRenderersColourAndSizeWhereAPlainLookKeepsItsOwn) {
    const ef::Color orange{1, 0x9a / 255.0f, 0x30 / 255.0f, 1}, blue{0, 0, 1, 1};
    struct Case {
        const char* look;
        ef::Color colour;
        ef::Vec2 size;
    };
    const Case cases[] = {
        {R"({ "color": "#0000ff", "tinted": true })", orange, {3.5f, 2.2f}},
        {R"({ "color": "#0000ff" })", blue, {3.5f, 2.2f}},
        {R"({ "color": "#0000ff", "size": [1, 1] })", blue, {1, 1}},
        {R"({ "tinted": true, "size": [1, 1] })", orange, {1, 1}},
    };
    for (const Case& c : cases) {
        const ef::DrawItem item = Drawn(c.look);
        EXPECT_NEAR(item.color.r, c.colour.r, 1e-3) << c.look;
        EXPECT_NEAR(item.color.g, c.colour.g, 1e-3) << c.look;
        EXPECT_NEAR(item.color.b, c.colour.b, 1e-3) << c.look;
        EXPECT_NEAR(item.size.x, c.size.x, 1e-4) << c.look;
        EXPECT_NEAR(item.size.y, c.size.y, 1e-4) << c.look;
    }
}
