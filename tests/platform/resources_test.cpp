// Data records by resource path: read once and shared, and failures reported.
#include "platform/resources.hpp"

#include <gtest/gtest.h>

#include "support/enginefixture.hpp"
#include "support/tempassets.hpp"

namespace {

// Loads small JSON records through ef::Resources and checks that one path yields one shared,
// writable object, and that a failed load gives null plus an error in the log. PotionRecord names
// its fields for the loader, TempAssets supplies the files, and the fixture's log shows what was
// reported.
struct PotionRecord {
    int id = 0;
    int count = 0;
    std::string name;
    void Describe(ef::Describer& d) {
        d.field("id", id);
        d.field("count", count);
        d.field("name", name);
    }
};

class ResourcesTest : public EngineFixture {
  protected:
    // Potion_2 parses but holds a string where a number is needed, while Potion_3 is cut off and
    // does not parse, so the two fail at different stages.
    TempAssets assets{{
        {"scenes/scenes.json", R"({"scenes": []})"},
        {"resources/Potions/Potion_1.json", R"({"id": 1, "count": 0, "name": "Health"})"},
        {"resources/Potions/Potion_2.json", R"({"id": "two"})"},
        {"resources/Potions/Potion_3.json", R"({"id": 3,)"},
    }};
};

TEST_F(ResourcesTest, TheSamePathGivesTheSameRecordSoRunTimeWritesAreShared) {
    PotionRecord* first = ef::Resources::Load<PotionRecord>("Potions/Potion_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Health");
    // Written through one pointer and read back through the other as 4, although the file says 0.
    first->count = 4;
    PotionRecord* again = ef::Resources::Load<PotionRecord>("Potions/Potion_1");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->count, 4);
    EXPECT_EQ(ef::Resources::LoadJson("Potions/Potion_1"),
              ef::Resources::LoadJson("Potions/Potion_1"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourcesTest, MissingBadAndMisnamedRecordsAreNoneWithAnError) {
    struct Case {
        const char* path;
        const char* message;
    };
    for (Case c :
         {Case{"Potions/Potion_9", "resource not found: Potions/Potion_9"},
          Case{"Potions/Potion_2", "resources/Potions/Potion_2.json: id: expected a whole number"},
          Case{"Potions/Potion_3", "resource is not valid JSON: Potions/Potion_3"},
          Case{"../scenes/scenes", "bad resource path \"../scenes/scenes\""}}) {
        SCOPED_TRACE(c.path);
        // Cleared for each path, so that a message left by an earlier case can't satisfy this one.
        log.clear();
        EXPECT_EQ(ef::Resources::Load<PotionRecord>(c.path), nullptr);
        EXPECT_TRUE(log.contains(c.message, ef::LogLevel::Error));
    }
}

}  // namespace
