// The damage-number bands: which template, label and lifetime each path picks, and the values
// that show no number at all.
#include <gtest/gtest.h>

#include <string>

#include "enemies/damageband.hpp"

namespace {

// A row whose textTemplate is 0 expects an empty result, so its label and lifetime are not
// compared and stand there only to fill the row.
struct BandCase {
    HitPath path;
    int value;
    int textTemplate;  // 0: no number
    std::string label;
    float lifetime;
};

// The rows sit on both sides of the band edges. On the contact path 24 still gives template 1, 25
// gives nothing and 26 gives template 2, while on the special path 25 lies inside the first band.
// When a band edge moves, the rows on both sides of it have to move too.
const BandCase kCases[] = {
    // contact tests attackDammage
    {HitPath::Contact, 20, 0, "", 0},
    {HitPath::Contact, 21, 1, "dammagetext", 3},
    {HitPath::Contact, 24, 1, "dammagetext", 3},
    {HitPath::Contact, 25, 0, "", 0},
    {HitPath::Contact, 26, 2, "dammagetext", 3},
    {HitPath::Contact, 29, 2, "dammagetext", 3},
    {HitPath::Contact, 30, 0, "", 0},
    {HitPath::Contact, 35, 0, "", 0},
    {HitPath::Contact, 36, 3, "dammagetext", 3},
    {HitPath::Contact, 99, 3, "dammagetext", 3},
    {HitPath::Contact, 100, 0, "", 0},
    // one-off special damage tests attackDammage
    {HitPath::Special, 20, 0, "", 0},
    {HitPath::Special, 21, 1, "dammagetext", 3},
    {HitPath::Special, 25, 1, "dammagetext", 3},
    {HitPath::Special, 29, 1, "dammagetext", 3},
    {HitPath::Special, 30, 0, "", 0},
    {HitPath::Special, 31, 2, "dammagetext", 3},
    {HitPath::Special, 34, 2, "dammagetext", 3},
    {HitPath::Special, 35, 0, "", 0},
    {HitPath::Special, 36, 3, "dammagetext", 3},
    {HitPath::Special, 99, 3, "dammagetext", 3},
    {HitPath::Special, 100, 0, "", 0},
    // trigger tests finalattackDammage, with its own labels and lifetimes
    {HitPath::Trigger, 20, 0, "", 0},
    {HitPath::Trigger, 21, 1, "dammagetext", 3},
    {HitPath::Trigger, 29, 1, "dammagetext", 3},
    {HitPath::Trigger, 30, 0, "", 0},
    {HitPath::Trigger, 31, 2, "dammagetext2", 4},
    {HitPath::Trigger, 34, 2, "dammagetext2", 4},
    {HitPath::Trigger, 35, 0, "", 0},
    {HitPath::Trigger, 36, 3, "dammagetext", 5},
    {HitPath::Trigger, 99, 3, "dammagetext", 5},
    {HitPath::Trigger, 100, 0, "", 0},
    {HitPath::Trigger, -40, 0, "", 0},
};

}  // namespace

TEST(DamageBand, EachPathPicksItsBandOrNone) {
    for (const BandCase& c : kCases) {
        // All rows share the same checks below, so a failure is told apart by this trace, which
        // prints the path as its enum number.
        SCOPED_TRACE("path " + std::to_string(static_cast<int>(c.path)) + " value " + std::to_string(c.value));
        auto band = PickDamageBand(c.path, c.value);
        if (c.textTemplate == 0) {
            EXPECT_FALSE(band);
            continue;
        }
        // A missing band ends the whole test here, because the lines below read through it. The
        // no-number check above lets the loop go on to the next row.
        ASSERT_TRUE(band);
        EXPECT_EQ(band->textTemplate, c.textTemplate);
        EXPECT_EQ(band->label, c.label);
        // Comparing floats exactly works because the lifetimes in the table are small whole
        // numbers.
        EXPECT_EQ(band->lifetime, c.lifetime);
    }
}
