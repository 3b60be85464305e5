/*
 * Drives PrefStore through its public calls and checks the outcome in the same store or in a
 * second one opened on the same folder, which sees only what reached the disk. Setters change
 * memory and mark the store as changed; Save, or a WriteBehind that has waited long enough, writes
 * prefs.json and clears the mark. WriteBehind is handed its elapsed seconds, so no test has to
 * sleep.
 */
#include "platform/storage/prefstore.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <cstdint>
#include <limits>

#include "platform/log.hpp"
#include "platform/storage/tempfolder.hpp"

namespace ef {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;
using Limits = std::numeric_limits<float>;

std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(PrefStore, ValuesSurviveASaveAndANewStore) {
    TempFolder dir;
    // The int limits catch a detour through float, where 2147483647 would come back as 2147483648.
    const std::pair<const char*, int> ints[] = {
        {"levelAt", 3}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()},
        {"AddedPotionCount_-1", -1}, {"with space \"quoted\" ü", 0}};
    // JSON numbers have no form for infinity or NaN, so these values need a spelling of their own
    // in the file.
    const std::pair<const char*, float> floats[] = {
        {"PlayerCurrentExp", 0.1f}, {"negzero", -0.0f}, {"tiny", Limits::denorm_min()},
        {"big", Limits::max()}, {"inf", Limits::infinity()}, {"-inf", -Limits::infinity()},
        {"nan", Limits::quiet_NaN()}};
    {
        PrefStore store(dir.path);
        for (auto [key, v] : ints) store.SetInt(key, v);
        for (auto [key, v] : floats) store.SetFloat(key, v);
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    PrefStore store(dir.path);
    // The default 42 is none of the stored values, so a key that was lost cannot pass.
    for (auto [key, v] : ints) EXPECT_EQ(store.GetInt(key, 42), v) << key;
    for (auto [key, v] : floats) EXPECT_EQ(bits(store.GetFloat(key, 42.f)), bits(v)) << key;
    EXPECT_EQ(store.GetInt("absent", 7), 7);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(log.lines().empty());
}

TEST(PrefStore, KeysAreCaseSensitiveAndIntAndFloatKeysAreSeparate) {
    PrefStore store({});
    store.SetInt("Level4Passed", 1);
    store.SetFloat("Level4Passed", 2.5f);
    store.SetInt("level4passed", 9);
    EXPECT_EQ(store.GetInt("Level4Passed", 0), 1);
    EXPECT_EQ(store.GetFloat("Level4Passed", 0.f), 2.5f);
    EXPECT_EQ(store.GetInt("level4passed", 0), 9);
    // This third spelling was never written, so the default comes back.
    EXPECT_EQ(store.GetInt("LEVEL4PASSED", -3), -3);
    EXPECT_EQ(store.GetFloat("level4passed", -1.f), -1.f) << "an int key gives no float";
    store.SetInt("Level4Passed", 0);
    EXPECT_EQ(store.GetFloat("Level4Passed", 0.f), 2.5f) << "rewriting the int leaves the float";
}

TEST(PrefStore, WritesTheFileOnlyWhenSomethingChanged) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    PrefStore store(dir.path);
    EXPECT_FALSE(store.HasUnsavedChanges());
    store.SetInt("CCoinValue", 5);
    EXPECT_EQ(store.GetInt("CCoinValue", 0), 5) << "visible before any save";
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());

    // With the file removed behind its back, a save that touches the disk shows.
    std::filesystem::remove(file);
    store.SetInt("CCoinValue", 5);  // written every frame with the same value
    EXPECT_FALSE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(file));

    // The int under this name already holds 5, but the float is a separate value, so its first
    // write counts as a change and the repeat below does not.
    store.SetFloat("CCoinValue", 5.f);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    store.SetFloat("CCoinValue", 5.f);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(PrefStore, DestructionDoesNotSave) {
    TempFolder dir;
    {
        PrefStore store(dir.path);
        store.SetInt("PlayerLevel", 2);
        ASSERT_TRUE(store.Save());
        store.SetInt("PlayerLevel", 3);
    }
    // Each outcome has its own number: 3 would mean that the destructor saved, 1 that nothing was
    // loaded.
    EXPECT_EQ(PrefStore(dir.path).GetInt("PlayerLevel", 1), 2);
}

TEST(PrefStore, WriteBehindSavesOnceTheWritesHaveWaitedAndBacksOffAfterAFailure) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    PrefStore store(dir.path);
    store.WriteBehind(5);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing to save";

    store.SetInt("coinval", 10);
    store.WriteBehind(0.3f);
    store.SetInt("gemsval", 2);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The wait runs from the first unsaved write: 0.3 + 0.25 = 0.55 s is enough. Had setting
    // gemsval restarted it, only 0.25 s would have passed and nothing would be saved yet.
    store.WriteBehind(0.25f);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "one save for the burst";
    EXPECT_EQ(PrefStore(dir.path).GetInt("gemsval", 0), 2);

    // The wait starts again with the next write, not from the last save.
    store.WriteBehind(3);
    store.SetInt("coinval", 11);
    store.WriteBehind(0.4f);
    EXPECT_EQ(PrefStore(dir.path).GetInt("coinval", 0), 10);
    // Again 0.55 s in total, while 0.4 s was too short. Had the three idle seconds counted, the
    // check above would already have found 11.
    store.WriteBehind(0.15f);
    EXPECT_EQ(PrefStore(dir.path).GetInt("coinval", 0), 11);

    // A folder that cannot be made: one error line, then another only after the retry wait.
    std::ofstream(dir / "blocker") << "a file where the folder would be";
    PrefStore stuck(dir / "blocker" / "data");
    LogCapture log;
    stuck.SetInt("coinval", 1);
    // 300 frames make 5 s, long past the first attempt; without the back-off, the frames after it
    // would each log another error. The 6 s that follow reach one retry, not two.
    for (int frame = 0; frame < 60 * 5; ++frame) stuck.WriteBehind(1.0f / 60);
    EXPECT_EQ(log.lines().size(), 1u);
    for (int frame = 0; frame < 60 * 6; ++frame) stuck.WriteBehind(1.0f / 60);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(stuck.HasUnsavedChanges()) << "kept for a later save";
}

}  // namespace
}  // namespace ef
