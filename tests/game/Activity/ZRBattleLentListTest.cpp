/*
 * Checks the lending of a home vector's room to one call at a time. A lent list starts empty, and
 * when its ZRBattleLentList is destroyed the room goes back to home without the entries. Inner
 * scopes in the tests end a loan at a chosen point.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Activity/ZRBattleLentList.h"

namespace {

TEST(ZRBattleLentListTest, ACallReusesTheRoomTheListGrewToAndStartsEmpty)
{
    std::vector<int> home;
    const int* room = nullptr;
    {
        ZRBattleLentList<int> lent(home);
        lent.list().assign({1, 2, 3, 4, 5});
        room = lent.list().data();
    }
    EXPECT_TRUE(home.empty());
    EXPECT_GE(home.capacity(), 5u);

    ZRBattleLentList<int> again(home);
    EXPECT_TRUE(again.list().empty());
    again.list().push_back(7);
    // One entry fits in the room for five, so push_back doesn't reallocate and an equal address
    // proves reuse.
    EXPECT_EQ(again.list().data(), room);
}

TEST(ZRBattleLentListTest, ACallInsideAnotherFillsItsOwnListAndLeavesTheOuterOneAlone)
{
    std::vector<int> home;
    home.reserve(8);
    ZRBattleLentList<int> outer(home);
    outer.list().assign({1, 2});
    {
        ZRBattleLentList<int> inner(home);
        EXPECT_TRUE(inner.list().empty());
        inner.list().assign({9, 9, 9});
        EXPECT_NE(inner.list().data(), outer.list().data());
    }
    EXPECT_EQ(outer.list(), (std::vector<int>{1, 2}));
    // The inner call gave its list back; a second inner call finds it, still not the outer's.
    ZRBattleLentList<int> second(home);
    EXPECT_TRUE(second.list().empty());
    second.list().push_back(4);
    EXPECT_EQ(outer.list(), (std::vector<int>{1, 2}));
}

TEST(ZRBattleLentListTest, EntriesAreDroppedWhenTheCallEnds)
{
    std::vector<std::shared_ptr<int>> home;
    const auto held = std::make_shared<int>(1);
    {
        ZRBattleLentList<std::shared_ptr<int>> lent(home);
        lent.list().push_back(held);
        // One owner is held, the other the copy in the list; home keeping its room must not keep
        // that copy alive.
        EXPECT_EQ(held.use_count(), 2);
    }
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
