/*
 * Gives the interface tests an engine that can be tapped and a record of what the taps set off.
 * The constructor clears the state shared between tests and plugs in the two modules; LoadUi then
 * brings in the scene, whose bindings point at Calls actions. Down and Up put a finger event into
 * the static Input and run a frame, in which the interface handles it, and the actions it triggers
 * append words to the shared log that tests compare. The destructor unplugs the modules and drops
 * input still held.
 */
#include "uifixture.hpp"

#include "platform/scriptfactory.hpp"
#include "platform/ui/uirect.hpp"

// One list for all Calls objects and all tests, made on first use. It is returned by reference so
// that tests can clear it between steps.
std::vector<std::string>& Calls::log() {
    static std::vector<std::string> l;
    return l;
}

void Calls::Describe(ef::Describer& d) {
    d.action("press", [] { log().push_back("press"); });
    d.action("release", [] { log().push_back("release"); });
    d.action("click", [] { log().push_back("click"); });
    d.action("jump", [] { log().push_back("jump"); });
    // The one action that depends on its object, hence the capture of this; the others write fixed
    // words or the value passed in.
    d.action("who", [this] { log().push_back(gameObject().name()); });
    // std::to_string writes six decimals and four characters are kept: 0.75 becomes "0.750000" and
    // then "0.75". This cuts rather than rounds.
    d.action("value", [](float v) { log().push_back("value " + std::to_string(v).substr(0, 4)); });
}

namespace {
// Tests rely on these numbers. Left is centred at (100, 620) on the screen and Jump at (1180,
// 620), while Volume spans x 440 to 840 at mid height. Jump has no picture and no press or release
// binding, and Greyed is bound to click so that a wrong tap would be heard.
const char* kUiScene = R"({ "objects": [
  { "name": "Main Camera", "components": [ { "type": "Camera" } ] },
  { "name": "Target", "components": [ { "type": "Calls" } ] },
  { "name": "Box", "position": [4, 2, 0],
    "components": [ { "type": "BoxCollider2D", "size": [1, 1] }, { "type": "Calls" } ] },
  { "name": "Canvas", "children": [
    { "name": "Left", "components": [
      { "type": "UIRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100], "sizeDelta": [100, 100] },
      { "type": "Image", "picture": "ui/round.png", "color": "#ffffff80" },
      { "type": "Button", "key": "Left", "padButton": "DpadLeft", "touchPadding": 20, "pressedPicture": "ui/round_pressed.png",
        "onPress": [ { "target": "Target", "script": "Calls", "action": "press" } ],
        "onRelease": [ { "target": "Target", "script": "Calls", "action": "release" } ],
        "onClick": [ { "target": "Target", "script": "Calls", "action": "click" } ] } ] },
    { "name": "Jump", "components": [
      { "type": "UIRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100], "sizeDelta": [100, 100] },
      { "type": "Image", "color": "#ffffff" },
      { "type": "Button", "onClick": [ { "target": "Target", "script": "Calls", "action": "jump" } ] } ] },
    { "name": "Greyed", "components": [
      { "type": "UIRect", "anchoredPosition": [0, 200], "sizeDelta": [100, 100] },
      { "type": "Button", "interactable": false,
        "onClick": [ { "target": "Target", "script": "Calls", "action": "click" } ] } ] },
    { "name": "Volume", "components": [
      { "type": "UIRect", "anchoredPosition": [0, 0], "sizeDelta": [400, 40] },
      { "type": "Slider", "value": 0.5,
        "onValueChanged": [ { "target": "Target", "script": "Calls", "action": "value" } ] } ] }
  ] }
] })";
}  // namespace

UiTest::UiTest() {
    // The fixture is built anew for each test, but a static local is set only once, so the script
    // type is registered a single time per run.
    static const bool registered = ef::ScriptFactory::Register<Calls>("Calls");
    (void)registered;
    Calls::log().clear();
    ef::Input::Reset();
    engine.AddModule(&ui);
    engine.AddModule(&physics);
}

UiTest::~UiTest() {
    // Done in the body because ui and physics are destroyed right after it, while the engine
    // belongs to the base class and lives on; it must not keep pointers to them.
    engine.RemoveModule(&physics);
    engine.RemoveModule(&ui);
    ef::Input::Reset();
}

void UiTest::LoadUi() {
    LoadScene(kUiScene);
    // Runs a frame so that the objects have started before a test touches them.
    Step();
}

void UiTest::Down(int finger, ef::Vec2 at) {
    ef::Input::PointerDown(finger, at);
    Step();
}

void UiTest::Up(int finger, ef::Vec2 at) {
    ef::Input::PointerUp(finger, at);
    Step();
}

// Reads the rect as it is now, so after something moves, run a frame before asking.
ef::Vec2 UiTest::Center(const char* path) { return Obj(path)->Get<ef::UIRect>()->screenRect().center(); }
