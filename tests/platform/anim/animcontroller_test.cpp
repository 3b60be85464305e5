// Controller files: what loading reports as wrong, and that a wrong one leaves the game running.
#include <gmock/gmock.h>

#include "animfixture.hpp"
#include "platform/anim/animcontrollers.hpp"

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Controllers are defined here from JSON text under a name, which stands in for a file in the
// animations folder. A test then either asks CheckAnimationController for the list of errors or
// loads a hero with that name and looks at the log and the animator.
class AnimController : public AnimFixture {};

TEST_F(AnimController, ErrorsNameTheFileAndThePlace) {
    // The error is a part of the expected message, not the whole of it, so a row can pin just the
    // place and the start of the reason.
    struct Case {
        const char* json;
        const char* error;
    };
    // Places are written as a path from the top of the file, with list positions counted from 0,
    // as in "transitions[0].when.x". In the rows with a "base", a bad look given under "looks" is
    // reported at the state it lands in: "looks" / "walk" becomes "states.walk.look". The row with
    // an event at time 2 gives its state no length, so it relies on the default length being below
    // 2.
    const Case cases[] = {
        {R"([1, 2])", "animations/bad.json: expected an object of fields"},
        {R"({ "entry": "a", "states": { "a": {} }, "speed": 1 })", "animations/bad.json: speed: unknown field"},
        {R"({ "states": { "a": {} } })", "entry: the entry state is missing"},
        {R"({ "entry": "b", "states": { "a": {} } })", "entry: unknown state \"b\""},
        {R"({ "entry": "a", "states": {} })", "states: expected an object of one or more states"},
        {R"({ "entry": "a", "states": { "a": { "lenght": 1 } } })", "states.a.lenght: unknown field"},
        {R"({ "entry": "a", "states": { "a": { "length": "long" } } })", "states.a.length: expected a number"},
        {R"({ "entry": "a", "states": { "a": { "loop": 1 } } })", "states.a.loop: expected true or false"},
        {R"({ "entry": "a", "states": { "a": { "next": "b" } } })", "states.a.next: unknown state \"b\""},
        {R"({ "entry": "a", "states": { "a": { "loop": true, "next": "a" } } })", "states.a.next: a looping state never ends"},
        {R"({ "entry": "a", "states": { "a": { "loop": true, "length": 0 } } })", "needs a length above 0"},
        {R"({ "entry": "any", "states": { "any": {} } })", "states.any: \"any\" cannot name a state"},
        {R"({ "entry": "a", "states": { "a": { "look": { "shape": "star" } } } })", "states.a.look.shape: expected \"rect\" or \"ellipse\""},
        {R"({ "entry": "a", "states": { "a": { "look": { "colour": "#fff" } } } })", "states.a.look.colour: unknown field"},
        {R"({ "entry": "a", "states": { "a": { "look": { "color": "red" } } } })", "states.a.look.color: expected a colour"},
        {R"({ "entry": "a", "states": { "a": { "look": { "frames": ["x.png"], "fps": 0 } } } })", "states.a.look.fps: must be above 0"},
        {R"({ "entry": "a", "states": { "a": { "look": { "sheet": "s.png", "count": 2, "fps": 0 } } } })", "states.a.look.fps: must be above 0"},
        {R"({ "entry": "a", "states": { "a": { "look": { "sheet": "s.png" } } } })", "states.a.look.count: a sheet needs a frame count"},
        {R"({ "entry": "a", "states": { "a": { "look": { "count": 3 } } } })", "states.a.look: \"count\" and \"columns\" belong to a \"sheet\""},
        {R"({ "entry": "a", "states": { "a": { "look": { "sheet": "s.png", "count": 2, "columns": 3 } } } })", "states.a.look.columns: must be 0 to count"},
        {R"({ "entry": "a", "states": { "a": { "look": { "rig": "kaeln" } } } })", "states.a.look: \"rig\" and \"animation\" come together"},
        {R"({ "entry": "a", "states": { "a": { "look": { "rig": "kaeln", "animation": "run", "picture": "p.png" } } } })",
         "states.a.look: a \"rig\" look has no sheet, frames or picture"},
        {R"({ "base": "example", "looks": { "run": { "color": "#fff" } } })", "animations/bad.json: looks.run: no such state in animations/example.json"},
        {R"({ "base": "nosuch" })", "unknown animation controller \"nosuch\""},
        {R"({ "base": 3 })", "animations/bad.json: base: expected a controller name"},
        {R"({ "base": "example", "looks": { "walk": { "shape": "star" } } })", "states.walk.look.shape: expected \"rect\" or \"ellipse\""},
        {R"({ "entry": "a", "states": { "a": { "events": {} } } })", "states.a.events: expected a list"},
        {R"({ "entry": "a", "states": { "a": { "events": [ { "time": 2, "child": "H", "active": true } ] } } })",
         "states.a.events[0].time: outside the state's length"},
        {R"({ "entry": "a", "states": { "a": { "events": [ { "child": "H", "active": true } ] } } })",
         "states.a.events[0]: an event needs a \"time\""},
        {R"({ "entry": "a", "states": { "a": { "events": [ { "time": 0, "child": "H" } ] } } })",
         "states.a.events[0]: a child event needs \"active\""},
        {R"({ "entry": "a", "states": { "a": { "events": [ { "time": 0, "child": "H", "active": true, "action": "X" } ] } } })",
         "states.a.events[0]: an event either switches a \"child\""},
        {R"({ "entry": "a", "states": { "a": { "events": [ { "time": 0, "script": "S" } ] } } })",
         "states.a.events[0]: a script event needs both"},
        {R"({ "entry": "a", "states": { "a": { "events": [ { "time": 0, "tiem": 1, "child": "H", "active": true } ] } } })",
         "states.a.events[0].tiem: unknown field"},
        {R"({ "entry": "a", "states": { "a": {} }, "transitions": {} })", "transitions: expected a list"},
        {R"({ "entry": "a", "states": { "a": {} }, "transitions": [ { "from": "a", "to": "b", "when": { "x": true } } ] })",
         "transitions[0].to: unknown state \"b\""},
        {R"({ "entry": "a", "states": { "a": {}, "b": {} }, "transitions": [ { "from": "c", "to": "b", "when": { "x": true } } ] })",
         "transitions[0].from: unknown state \"c\""},
        {R"({ "entry": "a", "states": { "a": {} }, "transitions": [ { "to": "a", "when": { "x": true } } ] })",
         "transitions[0]: a transition needs \"from\" and \"to\""},
        {R"({ "entry": "a", "states": { "a": {} }, "transitions": [ { "from": "a", "to": "a", "when": { "x": true } } ] })",
         "transitions[0]: a state cannot go to itself"},
        {R"({ "entry": "a", "states": { "a": {}, "b": {} }, "transitions": [ { "from": "a", "to": "b" } ] })",
         "transitions[0].when: expected an object of one or more flags"},
        {R"({ "entry": "a", "states": { "a": {}, "b": {} }, "transitions": [ { "from": "a", "to": "b", "when": { "x": 1 } } ] })",
         "transitions[0].when.x: expected true or false"},
        {R"({ "flags": ["x"], "entry": "a", "states": { "a": {}, "b": {} },
              "transitions": [ { "from": "a", "to": "b", "when": { "y": true } } ] })",
         "transitions[0].when.y: flag not declared"},
        {R"({ "entry": "a", "states": { "a": {}, "b": {} }, "transitions": [ { "from": "a", "to": "b", "when": { "x": true }, "if": 1 } ] })",
         "transitions[0].if: unknown field"},
    };
    for (const Case& c : cases) {
        // Every row reuses the name "bad", so Define has to replace the earlier definition along
        // with anything remembered about it. If it did not, later rows would be checked against
        // the errors of the first one.
        ef::AnimControllers::Define("bad", nlohmann::json::parse(c.json));
        const std::vector<std::string> errors = ef::CheckAnimationController("bad");
        // An empty list ends the whole test at this row, as there is no message to compare; the
        // rows after it do not run.
        ASSERT_FALSE(errors.empty()) << c.json;
        std::string all;
        // One mistake may give more than one message, so they are joined and the expected text may
        // be in any of them. Each message must still begin with the file being checked, even when
        // the fault concerns its base, as in the row naming the base "nosuch".
        for (const std::string& e : errors) {
            EXPECT_THAT(e, StartsWith("animations/bad.json")) << c.json;
            all += e + "\n";
        }
        EXPECT_THAT(all, HasSubstr(c.error)) << c.json;
    }
    EXPECT_EQ(log.count(ef::LogLevel::Error), 0);  // checking logs nothing
}

// The first load of a faulty controller reports it, and later loads of the same name must stay
// silent. Without that, a scene with many characters on one bad controller would repeat the same
// error for each of them.
TEST_F(AnimController, BadControllerLogsOnceAndItsAnimatorsDoNothing) {
    ef::AnimControllers::Define("test", nlohmann::json::parse(R"({ "entry": "a", "states": { "a": { "length": -1 } } })"));
    auto* first = LoadHero("test");
    // The animator exists even though its controller was refused, so code that looks it up gets an
    // object it can call.
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(log.contains("animation data error: animations/test.json: states.a.length: must not be negative",
                             ef::LogLevel::Error));
    // The count is compared before and after the second load, so the check holds however many
    // errors the first load logged.
    const int errors = log.count(ef::LogLevel::Error);
    auto* second = LoadHero("test");
    EXPECT_EQ(log.count(ef::LogLevel::Error), errors);

    // Flags are kept without a state machine, which is why GetBool below still returns true. Play
    // finds no state "a", although the refused JSON had one, and only warns.
    second->SetBool("x", true);
    second->Play("a");
    Step(5);
    // With no controller there is no entry state: the name is empty and the look is null, also
    // after frames have run.
    EXPECT_EQ(second->currentState(), "");
    EXPECT_EQ(second->currentLook(), nullptr);
    EXPECT_TRUE(second->GetBool("x"));
    EXPECT_TRUE(log.contains("no state \"a\"", ef::LogLevel::Warning));
}

TEST_F(AnimController, MissingOrBadlyNamedFilesAreReported) {
    // Taking the first message with at() makes an empty list throw and fail the test, where
    // operator[] would read past the end.
    EXPECT_THAT(ef::CheckAnimationController("nosuch").at(0),
                HasSubstr("unknown animation controller \"nosuch\" (no animations/nosuch.json)"));
    // A name holding a path is refused as a name, with a different message from the one for a
    // controller that does not exist.
    EXPECT_THAT(ef::CheckAnimationController("../scenes/scenes").at(0), HasSubstr("bad animation controller name"));
    auto* anim = LoadHero("nosuch");
    ASSERT_NE(anim, nullptr);
    Step(2);
    // Checking only returns the message, while loading writes it to the log as an error.
    EXPECT_TRUE(log.contains("unknown animation controller \"nosuch\"", ef::LogLevel::Error));
    EXPECT_EQ(anim->currentState(), "");
}

// "looks" swaps the look of a state the base already has, and "states" adds new ones. The test
// compares the result with the base itself, not with fixed numbers, so the example controller can
// gain states or transitions without breaking it.
TEST_F(AnimController, BasedControllerKeepsTheMachineWithItsOwnLooksAndStates) {
    // One machine for many characters: the base's states, events and transitions, new pictures.
    ef::AnimControllers::Define("test", nlohmann::json::parse(R"({ "base": "example",
        "looks": { "walk": { "sheet": "art/x/walk.png", "count": 6, "fps": 15 } },
        "states": { "taunt": { "length": 0.5, "next": "idle", "look": { "color": "#ff0000" } } } })"));
    auto own = ef::AnimControllers::Get("test");
    auto base = ef::AnimControllers::Get("example");
    ASSERT_NE(own, nullptr);
    ASSERT_NE(base, nullptr);
    // Only "taunt" is new; the entry for "walk" under "looks" changes an existing state and adds
    // none.
    EXPECT_EQ(own->states().size(), base->states().size() + 1);
    EXPECT_EQ(own->transitions().size(), base->transitions().size());
    // The definition gives no entry of its own, so this one comes from the base. The entry is an
    // index into the controller's own list of states.
    EXPECT_EQ(own->states().at(own->entry()).name, "idle");
    const ef::AnimState& walk = own->states().at(own->IndexOf("walk"));
    EXPECT_EQ(walk.look.sheet, "art/x/walk.png");
    EXPECT_EQ(walk.length, base->states().at(base->IndexOf("walk")).length) << "timing stays the base's";
    // A state not named under "looks" keeps the look of the base.
    EXPECT_EQ(own->states().at(own->IndexOf("idle")).look.color, base->states().at(base->IndexOf("idle")).look.color);
    // A new state may name one of the base's states as its "next". The name is resolved to an
    // index in the combined list, so it is compared with an index from the same controller, not
    // from the base.
    EXPECT_EQ(own->states().at(own->IndexOf("taunt")).next, own->IndexOf("idle"));

    auto* anim = LoadHero("test");
    // Neither this flag nor the transition it drives appears in the definition above; both come
    // from the base.
    anim->SetBool("right", true);
    Step(2);
    EXPECT_EQ(anim->currentState(), "walk");
    // For a look with a sheet, the current picture is the path of the sheet.
    EXPECT_EQ(anim->currentPicture(), "art/x/walk.png");
}

TEST_F(AnimController, ControllerIsSharedAndReadOnce) {
    auto a = ef::AnimControllers::Get("example");
    ASSERT_NE(a, nullptr);
    // This compares pointers, not contents: a second Get must hand out the very same object. Two
    // equal copies, read separately, would fail here.
    EXPECT_EQ(a, ef::AnimControllers::Get("example"));
    EXPECT_EQ(a->states().at(a->entry()).name, "idle");
}
