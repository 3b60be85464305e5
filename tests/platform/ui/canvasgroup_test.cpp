// A canvas group fades what its object and everything below it draw, through nested groups, on
// top of the colours the components hold; a disabled group and objects outside it are left as
// they are.
#include "platform/ui/canvasgroup.hpp"

#include <gtest/gtest.h>

#include "platform/render/renderer.hpp"
#include "support/enginefixture.hpp"

namespace {

const char* kGroupScene = R"({ "objects": [
  { "name": "Controls", "components": [ { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                                        { "type": "CanvasGroup", "alpha": 0.5 } ],
    "children": [
      { "name": "Jump", "components": [ { "type": "UIRect", "sizeDelta": [100, 100] },
                                        { "type": "Image", "color": "#ffffff80", "order": 1 },
                                        { "type": "Button" },
                                        { "type": "Text", "text": "J", "outline": 2, "order": 2 } ],
        "children": [ { "name": "Icon", "components": [ { "type": "UIRect", "sizeDelta": [50, 50] },
                                                         { "type": "CanvasGroup", "alpha": 0.5 },
                                                         { "type": "Image", "order": 3 } ] } ] } ] },
  { "name": "Title", "components": [ { "type": "UIRect", "sizeDelta": [200, 50] }, { "type": "Image", "order": 4 } ] }
] })";

}  // namespace

class CanvasGroupTest : public EngineFixture {
  protected:
    CanvasGroupTest() { LoadScene(kGroupScene); }

    /// Alpha and outline alpha of the drawn items by order.
    std::vector<std::pair<float, float>> Alphas() {
        ef::Renderer renderer(engine.world());
        renderer.Render();
        std::vector<std::pair<float, float>> out;
        for (const ef::DrawItem& item : renderer.list().items())
            out.push_back({item.color.a, item.outlineColor.a});
        return out;
    }
};

TEST_F(CanvasGroupTest, FadesEverythingBelowItNestedGroupsMultiplying) {
    Step();
    auto a = Alphas();
    ASSERT_EQ(a.size(), 4u);
    EXPECT_NEAR(a[0].first, 0.5f * 128 / 255, 1e-3f) << "times the image's own alpha";
    EXPECT_NEAR(a[1].first, 0.5f, 1e-3f);
    EXPECT_NEAR(a[1].second, 0.5f, 1e-3f) << "the outline fades with the letters";
    EXPECT_NEAR(a[2].first, 0.25f, 1e-3f) << "a group inside a group";
    EXPECT_EQ(a[3].first, 1) << "outside every group";

    Obj("Controls")->Get<ef::CanvasGroup>()->SetEnabled(false);
    a = Alphas();
    EXPECT_NEAR(a[0].first, 128.0f / 255, 1e-3f) << "a disabled group fades nothing";
    EXPECT_NEAR(a[2].first, 0.5f, 1e-3f);
}
