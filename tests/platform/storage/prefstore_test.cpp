/*
 * Checks the ordinary behaviour of PrefStore: setters change memory at once, Save writes to disk
 * when something differs, and a new store on the same folder reads it back. Ints and floats are
 * kept apart even under one key. The tests tell whether a save touched the disk by deleting the
 * file first and looking for it afterwards.
 */
#include "platform/storage/prefstore.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include <cstdint>
#include <limits>

#include "platform/log.hpp"
#include "platform/storage/tempfolder.hpp"

namespace ef {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;
using Limits = std::numeric_limits<float>;

// Floats are compared by their bits, because NaN is not equal to itself and -0.0f equals 0.0f, so
// == would fail the one and miss a lost sign in the other.
std::uint32_t bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

TEST(PrefStore, ValuesSurviveASaveAndANewStore) {
    TempFolder dir;
    const std::pair<const char*, int> ints[] = {
        {"levelAt", 3}, {"min", std::numeric_limits<int>::min()}, {"max", std::numeric_limits<int>::max()},
        {"AddedPotionCount_-1", -1}, {"with space \"quoted\" ü", 0}};
    // JSON has no number for the infinities or NaN, yet they must come back with the same bits,
    // like the smallest and largest finite values.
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
    // Save is not called here, so the values are only held in memory.
    PrefStore store({});
    store.SetInt("Level4Passed", 1);
    store.SetFloat("Level4Passed", 2.5f);
    store.SetInt("level4passed", 9);
    EXPECT_EQ(store.GetInt("Level4Passed", 0), 1);
    EXPECT_EQ(store.GetFloat("Level4Passed", 0.f), 2.5f);
    EXPECT_EQ(store.GetInt("level4passed", 0), 9);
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

    // The int 5 under this key does not count: it is the first float there, so it is a change and
    // the file returns. Setting the same float again is none.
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
        // Set after the only save, so the next store must still find 2.
        store.SetInt("PlayerLevel", 3);
    }
    EXPECT_EQ(PrefStore(dir.path).GetInt("PlayerLevel", 1), 2);
}

}  // namespace
}  // namespace ef
