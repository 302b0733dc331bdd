/*
 * Checks that troop kinds 1 to 10 turn into the server codes s01 to s10 and back, and that sampled
 * kinds outside that range, such as 0 and 11, give a null code.
 */
#include <gtest/gtest.h>

#include <string>

#include "Data/ZRTypes.h"

namespace {

TEST(ZRSoldierTypeCodeTest, TroopKindsBecomeServerCodesAndBack)
{
    const char* const codes[] = {"s01", "s02", "s03", "s04", "s05", "s06", "s07", "s08", "s09", "s10"};
    for (int kind = 1; kind <= 10; ++kind) {
        const char* code = soldierTypeOfClientToServer(kind);
        ASSERT_NE(code, nullptr) << kind;
        EXPECT_STREQ(code, codes[kind - 1]);
        EXPECT_EQ(soldierTypeOfServerToClient(code), kind);
    }
}

TEST(ZRSoldierTypeCodeTest, OtherKindsHaveNoCode)
{
    for (int kind : {0, 11, -1, 998, 999, 2147483647})
        EXPECT_EQ(soldierTypeOfClientToServer(kind), nullptr) << kind;
}

} // namespace
