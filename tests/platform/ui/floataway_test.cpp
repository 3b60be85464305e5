// Damage numbers in a crowd of hits: each takes a lane where it overlaps no other number and no
// HUD element, on the screen, and the same hits place them the same way again.
#include "platform/ui/floataway.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "platform/render/camera.hpp"
#include "platform/scene.hpp"
#include "platform/templates.hpp"
#include "platform/ui/uirect.hpp"
#include "support/enginefixture.hpp"

namespace {

using nlohmann::json;

// The HUD: attack buttons at the bottom right, gauges at the top left; a see-through backdrop
// over everything and a hidden panel, which a number may cross, and an empty holder.
const char* kHudScene = R"({ "objects": [
  { "name": "Main Camera", "position": [0, 0, -10], "components": [ { "type": "Camera", "orthographicSize": 6 } ] },
  { "name": "Buttons", "components": [
      { "type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [420, 300] },
      { "type": "Image", "color": "#ffffff80" } ] },
  { "name": "Gauges", "components": [
      { "type": "UIRect", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "sizeDelta": [520, 120] },
      { "type": "Image" } ] },
  { "name": "Backdrop", "components": [
      { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
      { "type": "Image", "color": "#00000000" } ] },
  { "name": "Panel", "active": false, "components": [
      { "type": "UIRect", "sizeDelta": [600, 400] }, { "type": "Image" } ] },
  { "name": "Holder", "components": [ { "type": "UIRect", "sizeDelta": [1280, 720] } ] }
] })";

json Number(const std::string& text) {
    return {
        {"name", "number"},
        {"components", {{{"type", "FloatAway"}, {"rise", 1.4}, {"duration", 1.0}, {"gap", 0.08}}}},
        {"children",
         {{{"name", "Label"},
           {"components",
            {{{"type", "Text"},
              {"text", text},
              {"fontSize", 30},
              {"font", "numbers"},
              {"outline", 2.5}}}}}}}};
}

ef::ScreenRect OnScreen(const ef::FloatAway::Box& b, const ef::Camera& cam) {
    const ef::Vec2 a = cam.WorldToScreen({b.left, b.top}),
                   c = cam.WorldToScreen({b.right, b.bottom});
    return {a.x, a.y, c.x - a.x, c.y - a.y};
}

class FloatAwayCrowd : public EngineFixture {
  protected:
    /// Hits on a grunt standing at the buttons' edge: a few each frame, each number gone after a
    /// second as the game's are. Returns where each number started; faults, one line each, into
    /// `faults`.
    std::vector<std::string> Crowd(std::vector<std::string>& faults) {
        LoadScene(kHudScene);
        const char* texts[] = {"7", "48", "123", "1500", "-12"};
        for (int i = 0; i < 5; ++i)
            ef::Templates::Define("number" + std::to_string(i), Number(texts[i]));
        const ef::Camera& cam = *ef::Camera::main();
        const ef::Vec2 grunt = cam.ScreenToWorld({900, 470});  // inside the buttons' corner
        std::vector<std::string> starts;
        std::vector<ef::ScreenRect> hud;
        for (const char* name : {"Buttons", "Gauges"})
            hud.push_back(Obj(name)->Get<ef::UIRect>()->screenRect());
        int spawned = 0;
        for (int frame = 0; frame < 90; ++frame) {
            for (int k = 0; frame < 30 && k < (frame % 3 == 0 ? 3 : 1); ++k) {
                std::string error;
                const ef::TemplateRef t =
                    ef::Templates::Get("number" + std::to_string(spawned % 5), error);
                ef::GameObject* n = ef::Spawn(t, {grunt.x, grunt.y, 0});
                ef::Destroy(n, 1.0f);
                ++spawned;
            }
            Step();
            std::vector<std::pair<std::string, ef::ScreenRect>> live;
            for (ef::GameObject* o : engine.world().roots())
                if (auto* f = o->Get<ef::FloatAway>()) {
                    if (o->pendingDestroy()) continue;
                    live.push_back({o->FindChild("Label")->Get<ef::Text>()->text() + "#" +
                                        std::to_string(live.size()),
                                    OnScreen(f->box(), cam)});
                }
            for (std::size_t i = 0; i < live.size(); ++i) {
                const auto& [name, r] = live[i];
                std::ostringstream where;
                where << "frame " << frame << ", " << name << " at (" << r.x << ", " << r.y << ")";
                for (std::size_t j = i + 1; j < live.size(); ++j)
                    if (ef::Overlaps(r, live[j].second))
                        faults.push_back(where.str() + " overlaps " + live[j].first);
                for (const ef::ScreenRect& h : hud)
                    if (ef::Overlaps(r, h)) faults.push_back(where.str() + " overlaps the HUD");
                if (r.x < 0 || r.y < 0 || r.x + r.w > 1280 || r.y + r.h > 720)
                    faults.push_back(where.str() + " is off the screen");
            }
            if (frame == 30) {
                for (const auto& [name, r] : live) {
                    std::ostringstream s;
                    s << name << " " << r.x << " " << r.y;
                    starts.push_back(s.str());
                }
            }
        }
        EXPECT_EQ(spawned, 50);
        return starts;
    }
};

}  // namespace

TEST_F(FloatAwayCrowd, NumbersOverlapNoOtherNumberAndNoHudElementOnTheScreen) {
    std::vector<std::string> faults;
    const std::vector<std::string> first = Crowd(faults);
    std::string all;
    for (std::size_t i = 0; i < faults.size() && i < 20; ++i) all += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
    EXPECT_GE(first.size(), 30u) << "a crowd was on the screen at once";
    std::vector<std::string> again;
    EXPECT_EQ(Crowd(again), first) << "the same hits, the same places";
}
