/*
 * Follows the static Prefs calls through their two states: with no store bound they keep values in
 * memory, and with one bound they pass to that store. The binding is shared by the whole process,
 * so the test expects to start unbound and leaves it that way.
 */
#include <gtest/gtest.h>

#include "platform/storage/prefstore.hpp"
#include "platform/storage/tempfolder.hpp"

namespace ef {
namespace {

using test::TempFolder;

TEST(Prefs, WorksUnboundAndForwardsToTheBoundStore) {
    ASSERT_EQ(Prefs::Current(), nullptr);
    EXPECT_EQ(Prefs::GetInt("Prefs.unbound", 3), 3);
    Prefs::SetInt("Prefs.unbound", 8);
    Prefs::SetFloat("Prefs.unbound", 0.25f);
    EXPECT_EQ(Prefs::GetInt("Prefs.unbound", 3), 8) << "kept in memory";
    EXPECT_EQ(Prefs::GetFloat("Prefs.unbound", 0.f), 0.25f);
    EXPECT_TRUE(Prefs::Save());
    EXPECT_TRUE(Prefs::Flush());

    TempFolder dir;
    {
        PrefStore store(dir.path);
        // Bind takes the address of a store on the stack, which stays owned by this block.
        Prefs::Bind(&store);
        EXPECT_EQ(Prefs::Current(), &store);
        EXPECT_EQ(Prefs::GetInt("Prefs.unbound", 3), 3) << "the memory-only values stay behind";
        Prefs::SetInt("levelAt", 4);
        Prefs::SetFloat("PlayerCurrentExp", 12.5f);
        EXPECT_EQ(store.GetInt("levelAt", 0), 4);
        EXPECT_TRUE(Prefs::Save());
        Prefs::SetInt("levelAt", 5);
        // The 5 was set after the Save above, so only this Flush can have put it on disk for the
        // reload below.
        EXPECT_TRUE(Prefs::Flush());
    }
    EXPECT_EQ(Prefs::Current(), nullptr) << "a destroyed store unbinds itself";
    EXPECT_EQ(Prefs::GetInt("Prefs.unbound", 3), 8);

    PrefStore reloaded(dir.path);
    EXPECT_EQ(reloaded.GetInt("levelAt", 0), 5);
    EXPECT_EQ(reloaded.GetFloat("PlayerCurrentExp", 0.f), 12.5f);
    Prefs::Bind(&reloaded);
    Prefs::Bind(nullptr);
    EXPECT_EQ(Prefs::Current(), nullptr);
    EXPECT_EQ(Prefs::GetInt("levelAt", 0), 0);
}

}  // namespace
}  // namespace ef
