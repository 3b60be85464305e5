// A binding whose target is a tag: the call goes to whichever object carries the tag when the
// button is clicked, and the loader still checks the script and action.
#include <gmock/gmock.h>

#include "uifixture.hpp"

using ::testing::ElementsAre;

namespace {
std::string Scene(const std::string& script, const std::string& action) {
    return R"({ "objects": [
  { "name": "Main Camera", "components": [ { "type": "Camera" } ] },
  { "name": "First", "tag": "Player", "active": false, "components": [ { "type": "Calls" } ] },
  { "name": "Second", "tag": "Player", "components": [ { "type": "Calls" } ] },
  { "name": "Canvas", "children": [
    { "name": "Go", "components": [
      { "type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100], "sizeDelta": [100, 100] },
      { "type": "Button", "onClick": [ { "target": "#Player", "script": ")" +
           script + R"(", "action": ")" + action + R"(" } ] } ] } ] } ] })";
}
}  // namespace

class TagTarget : public UiTest {
  protected:
    void Click() {
        Down(1, Center("Canvas/Go"));
        Up(1, Center("Canvas/Go"));
    }
};

TEST_F(TagTarget, GoesToTheActiveObjectWithTheTagWhenClicked) {
    LoadScene(Scene("Calls", "who"));
    Step();
    Click();
    Obj("Second")->SetActive(false);
    Obj("First")->SetActive(true);
    Click();
    Obj("First")->SetActive(false);
    Click();  // nobody carries the tag: an error line, no call
    EXPECT_THAT(Calls::log(), ElementsAre("Second", "First"));
    int errors = 0;
    for (const auto& l : log.lines()) errors += l.level == ef::LogLevel::Error;
    EXPECT_EQ(errors, 1);
}

TEST_F(TagTarget, TheLoaderStillChecksTheScriptAndTheAction) {
    EXPECT_FALSE(TryLoadScene(Scene("NoSuchScript", "who")));
    EXPECT_FALSE(TryLoadScene(Scene("Calls", "nosuchaction")));
    EXPECT_TRUE(TryLoadScene(Scene("Calls", "who")));
}
