// The soak's player walks to the drops on the floor when no monster is close, gives up one it
// cannot reach, and the ordinary headless player leaves drops alone, as it always has.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "autoplay/autoplayer.hpp"
#include "flow/coincounterscript.hpp"
#include "platform/assets.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physicsworld.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"
#include "platform/ui/uievents.hpp"
#include "support/game/gamefixture.hpp"

using nlohmann::json;

class AutoplayCollects : public GameFixture {
  protected:
    AutoplayCollects() {
        engine.AddModule(&physics);
        engine.AddModule(&ui);
    }
    ~AutoplayCollects() override {
        engine.RemoveModule(&ui);
        engine.RemoveModule(&physics);
        ef::Input::Reset();
    }

    /// The endless level with its spawner switched off: the hero alone with what a test drops.
    void OpenQuietLevel() {
        auto text = ef::Assets::ReadText("scenes/levelbonus.json");
        ASSERT_TRUE(text);
        json doc = json::parse(*text);
        for (json& o : doc["objects"])
            if (o.value("name", "") == "Spawner") o["active"] = false;
        LoadScene(doc.dump(), "levelbonus");
        Step(2);
    }

    ef::PhysicsWorld physics{engine.world()};
    ef::UIEvents ui{engine.world()};
};

TEST_F(AutoplayCollects, WalksToDropsGivesUpOnesOutOfReachAndOnlyWhenAskedTo) {
    struct Case {
        const char* what;
        bool collecting;
    };
    for (const Case c : {Case{"soak player", true}, Case{"ordinary player", false}}) {
        SCOPED_TRACE(c.what);
        OpenQuietLevel();
        ef::GameObject* hero = ef::FindWithTag("Player");
        ASSERT_NE(hero, nullptr);
        const ef::Vec3 at = hero->transform().position();
        // The nearest drop hangs high above the floor with nothing to touch; a real coin lies
        // farther off on the other side.
        ef::GameObject* high = Tagged("HighCoin", "coin", {at.x - 3, at.y + 30, 0});
        std::string error;
        ef::ObjectRef coin = ef::Spawn(ef::Templates::Get("coin", error), {at.x + 8, at.y, 0});
        ASSERT_TRUE(coin.get()) << error;
        const int coinsBefore = CoincounterScript::CoinValue;
        AutoPlayer player;
        player.SetCollecting(c.collecting);
        for (int frame = 0; frame < 60 * 20; ++frame) {
            player.Decide(static_cast<float>(frame) / 60);
            Step();
        }
        EXPECT_EQ(!coin.get(), c.collecting);
        EXPECT_EQ(CoincounterScript::CoinValue > coinsBefore, c.collecting);
        EXPECT_TRUE(ef::ObjectRef(high).get());  // never reached, and no longer walked to
        player.Forget();
    }
}
