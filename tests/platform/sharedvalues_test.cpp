// Process-wide values are recorded by registering their owner and put back by ResetAll.
#include "platform/sharedvalues.hpp"

#include <gtest/gtest.h>

#include <string>

#include "platform/objectref.hpp"
#include "platform/script.hpp"
#include "platform/scriptfactory.hpp"

namespace {

struct Keeper : ef::Script {
    static inline int count = 3;
    static inline float gauge = 0.5f;
    static inline std::string label = "start";
    static inline ef::ObjectRef target;
    static void ListShared(ef::SharedValues& v) { v(count, gauge, label, target); }
};

struct Plain : ef::Script {
    static inline int untouched = 7;  // not listed: nothing puts it back
};

TEST(SharedValues, RegisteringTheOwnerRecordsItsStartValues) {
    ASSERT_TRUE(ef::ScriptFactory::Register<Keeper>("SharedValuesKeeper"));
    ASSERT_TRUE(ef::ScriptFactory::Register<Plain>("SharedValuesPlain"));
    Keeper::count = 99;
    Keeper::gauge = -1;
    Keeper::label = "changed";
    Plain::untouched = 8;
    ef::SharedValues::ResetAll();
    EXPECT_EQ(Keeper::count, 3);
    EXPECT_EQ(Keeper::gauge, 0.5f);
    EXPECT_EQ(Keeper::label, "start");
    EXPECT_FALSE(Keeper::target);
    EXPECT_EQ(Plain::untouched, 8);

    // A second registration of the same owner keeps the first start values.
    Keeper::count = 5;
    ef::SharedValues::Register(&Keeper::ListShared);
    ef::SharedValues::ResetAll();
    EXPECT_EQ(Keeper::count, 3);
}

}  // namespace
