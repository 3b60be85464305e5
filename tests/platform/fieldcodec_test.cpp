// Reading field values from scene data: colours.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/fieldcodec.hpp"

namespace {

struct ColourCase {
    const char* json;
    bool ok;
    ef::Color expected;  ///< when ok
};

// Text is "#" and exactly six or eight hex digits; lists are 3 or 4 numbers. Signs, spaces and
// "0x" between the digits used to pass a scanf-style reading as other colours.
const ColourCase kColours[] = {
    {R"("#ffd700")", true, {1, 215 / 255.0f, 0, 1}},
    {R"("#FFD70080")", true, {1, 215 / 255.0f, 0, 128 / 255.0f}},
    {R"("#000000")", true, {0, 0, 0, 1}},
    {R"([0.5, 0.25, 1])", true, {0.5f, 0.25f, 1, 1}},
    {R"([0.5, 0.25, 1, 0.5])", true, {0.5f, 0.25f, 1, 0.5f}},
    {R"("# 1 2 3")", false, {}},
    {R"("#+f+f+f")", false, {}},
    {R"("#0x1234")", false, {}},
    {R"("#12345g")", false, {}},
    {R"("ffd700")", false, {}},
    {R"("#fff")", false, {}},
    {R"("#ffd7001")", false, {}},
    {R"("red")", false, {}},
    {R"([1, 2])", false, {}},
    {R"(true)", false, {}},
};

TEST(ColourField, ReadsHexTextAndListsAndRefusesTheRestWithAReason) {
    for (const ColourCase& c : kColours) {
        ef::LoadContext ctx;
        ctx.file = "scene.json";
        ef::Color got{-1, -1, -1, -1};
        const bool ok = ef::FieldCodec<ef::Color>::read(nlohmann::json::parse(c.json), got, ctx);
        EXPECT_EQ(ok, c.ok) << c.json;
        if (c.ok) {
            EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.json;
            EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.json;
            EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.json;
            EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.json;
            EXPECT_TRUE(ctx.errors.empty()) << c.json;
        } else {
            EXPECT_EQ(ctx.errors.size(), 1u) << c.json;
        }
    }
}

}  // namespace
