// The three typewriters: timing by 16-bit unit and punctuation, paragraphs and segments, skips.
#include <gtest/gtest.h>

#include "core/text16.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/richtext.hpp"
#include "platform/ui/text.hpp"
#include "presentation/typewritereffect.hpp"
#include "presentation/typewriterr.hpp"
#include "support/game/gamefixture.hpp"

namespace {

using nlohmann::json;

class Typewriter : public GameFixture {
  protected:
    std::string Shown(const char* o) { return Obj(o)->Get<ef::TextLabel>()->text(); }
    /// The texts shown at each frame of dt, from the script's start, for `frames` frames.
    std::vector<std::string> Film(const char* o, int frames, float dt) {
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Step(1, dt);
            seen.push_back(Shown(o));
        }
        return seen;
    }
};

TEST(Text16, CountsUnitsAndKnowsPunctuation) {
    EXPECT_EQ(ToUtf16("ab").size(), 2u);
    EXPECT_EQ(ToUtf16("é").size(), 1u);
    EXPECT_EQ(ToUtf16("\xF0\x9F\x98\x80").size(), 2u) << "outside the basic plane: two units";
    EXPECT_EQ(ToUtf8(ToUtf16("a\xF0\x9F\x98\x80"
                             "b")),
              "a\xF0\x9F\x98\x80"
              "b");
    EXPECT_EQ(ToUtf8(ToUtf16("\xF0\x9F\x98\x80").substr(0, 1)), "")
        << "half a character shows nothing";
    EXPECT_EQ(ToUtf16("\xFF"
                      "a"),
              u"\uFFFD"
              u"a");
    for (char16_t p :
         {u',', u'.', u'!', u'-', u'(', u')', u'_', u'\u00AB', u'\u2019', u'\u2014', u'\u3002'})
        EXPECT_TRUE(IsPunctuation(p)) << static_cast<int>(p);
    for (char16_t n : {u' ', u'a', u'7', u'+', u'$', u'\u00E9', static_cast<char16_t>(0xD83D)})
        EXPECT_FALSE(IsPunctuation(n)) << static_cast<int>(n);
}

TEST_F(Typewriter, TypeWriterrWaitsLongerAfterPunctuationAndMovesToTheNextParagraph) {
    LoadScene(json{{"objects",
                    {{{"name", "Story"},
                      {"components",
                       {{{"type", "RichText"}},
                        {{"type", "TypeWriterr"}, {"paragraphs", {"ab, cd.", "x"}}}}}}}}}
                  .dump());
    // Steps of 0.05 s: each letter and the space take one step, each mark ten.
    std::vector<std::string> seen = Film("Story", 36, 0.05f);
    // Frame 1 starts it and shows "a" at once.
    EXPECT_EQ(seen[0], "a");
    EXPECT_EQ(seen[1], "ab");
    EXPECT_EQ(seen[2], "ab,");
    EXPECT_EQ(seen[11], "ab,") << "0.5 s after the comma";
    EXPECT_EQ(seen[12], "ab, ");
    EXPECT_EQ(seen[13], "ab, c");
    EXPECT_EQ(seen[14], "ab, cd");
    EXPECT_EQ(seen[15], "ab, cd.");
    EXPECT_EQ(seen[24], "ab, cd.");
    EXPECT_EQ(seen[34], "ab, cd.") << "0.5 s after the stop and 0.5 s more";
    EXPECT_EQ(seen[35], "x");
}

TEST_F(Typewriter, SkipMovesOnAndOnTheLastParagraphOnlyStops) {
    LoadScene(json{{"objects",
                    {{{"name", "Story"},
                      {"components",
                       {{{"type", "RichText"}},
                        {{"type", "TypeWriterr"}, {"paragraphs", {"first one", "second one"}}}}}}}}}
                  .dump());
    Step(3, 0.05f);
    auto* w = Obj("Story")->Get<TypeWriterr>();
    w->Skip();
    EXPECT_EQ(Shown("Story"), "s");
    EXPECT_EQ(w->currentParagraphIndex, 1);
    Step(2, 0.05f);
    w->Skip();  // the last paragraph: typing stops where it is
    const std::string cut = Shown("Story");
    Step(100, 0.05f);
    EXPECT_EQ(Shown("Story"), cut);
    EXPECT_EQ(cut, "sec");
}

TEST_F(Typewriter, TypeWriterrCountsACharacterOutsideTheBasicPlaneAsTwoSteps) {
    LoadScene(json{{"objects",
                    {{{"name", "Story"},
                      {"components",
                       {{{"type", "RichText"}},
                        {{"type", "TypeWriterr"},
                         {"paragraphs",
                          {"a\xF0\x9F\x98\x80"
                           "b"}}}}}}}}}
                  .dump());
    std::vector<std::string> seen = Film("Story", 4, 0.05f);
    EXPECT_EQ(seen[0], "a");
    EXPECT_EQ(seen[1], "a") << "the first half of the pair shows nothing yet";
    EXPECT_EQ(seen[2], "a\xF0\x9F\x98\x80");
    EXPECT_EQ(seen[3],
              "a\xF0\x9F\x98\x80"
              "b");
}

class Effect : public Typewriter {
  protected:
    void Load(bool withButton = true) {
        json effect = {{"type", "TypewriterEffect"}, {"segments", {"zero", "one", "two"}}};
        if (withButton) effect["skipButton"] = "Skip";
        LoadScene(json{
            {"objects",
             {{{"name", "Skip"}, {"components", {{{"type", "UIRect"}}, {{"type", "Button"}}}}},
              {{"name", "Line"}, {"components", {{{"type", "Text"}, {"text", "held"}}, effect}}}}}}
                      .dump());
        Step();
    }
    void PressSkip() { Obj("Skip")->Get<ef::Button>()->Click(); }
};

TEST_F(Effect, StartsOnTheFirstSkipWithTheSegmentAfterCurrentOneUnitAFrame) {
    Load();
    EXPECT_EQ(Shown("Line"), "") << "the text it held is taken and never typed";
    Step(30, 0.05f);
    EXPECT_EQ(Shown("Line"), "");
    PressSkip();
    Step();  // handled: segment 1 starts
    // At a low frame rate it still shows one new unit a frame.
    std::vector<std::string> seen = Film("Line", 3, 0.5f);
    EXPECT_EQ(seen, (std::vector<std::string>{"o", "on", "one"}));
    StepSeconds(0.5f, 0.05f);  // the pause, then the next segment on its own
    Step(1, 0.05f);
    EXPECT_EQ(Shown("Line"), "t");
}

TEST_F(Effect, ASkipDuringTypingAdvancesExactlyOnce) {
    Load();
    PressSkip();
    Step();
    auto* e = Obj("Line")->Get<TypewriterEffect>();
    EXPECT_EQ(e->currentSegment, 1);
    PressSkip();               // pressed while "one" is typing
    StepSeconds(0.2f, 0.05f);  // typed out; the skip starts the next segment in the next frame
    Step(1, 0.05f);
    EXPECT_EQ(e->currentSegment, 2);
    // The pause's call from the end of "one" (due now) must not replace "two" with the one after;
    // the call from the end of "two" is not due yet.
    StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(e->currentSegment, 2);
    EXPECT_EQ(Shown("Line"), "two");
    // After the last segment the label is empty, and stays empty.
    StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(Shown("Line"), "");
    PressSkip();
    Step(5, 0.05f);
    EXPECT_EQ(Shown("Line"), "");
}

TEST_F(Effect, WithoutASkipButtonNothingIsEverTyped) {
    Load(false);
    StepSeconds(5, 0.05f);
    EXPECT_EQ(Shown("Line"), "");
}

}  // namespace
