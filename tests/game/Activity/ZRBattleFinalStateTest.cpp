/*
 * Pins down the hash of a battle's final state. smallState() builds the same state anew at each
 * call; one test compares its hash with a fixed number, the other makes one change at a time and
 * expects the hash to move. The fixed number holds only for the exact values in smallState(), so a
 * change there needs a new number too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Activity/ZRBattleFinalState.h"

namespace {

// A town hall standing at 500 hit points and a fallen infantry, 100 gold and 50 water lost,
// 38 %, one star, the end on step 1,320.
ZRBattleFinalState smallState()
{
    ZRBattleFinalState state;
    state.buildings.push_back({1, 0x10101, 500, 20, 20, true});
    state.troops.push_back({0, 0x20201, 0, 5, 5, false});
    state.goldLost = 100;
    state.elixirLost = 50;
    state.percent = 38;
    state.stars = 1;
    state.endStep = 1320;
    return state;
}

TEST(ZRBattleFinalStateTest, TheHashIsFnv1aOfTheFieldsAsLittleEndianWholeNumbers)
{
    // Worked out apart from the game, byte by byte: every machine gives this number.
    EXPECT_EQ(smallState().hash(), 0x380befa8b098391aull);
}

TEST(ZRBattleFinalStateTest, EveryFieldOfTheStateChangesTheHash)
{
    const uint64_t unchanged = smallState().hash();
    const std::vector<std::pair<std::string, std::function<void(ZRBattleFinalState&)>>> changes = {
        {"building hit points", [](ZRBattleFinalState& s) { s.buildings[0].hitPoints -= 1; }},
        {"building tile", [](ZRBattleFinalState& s) { s.buildings[0].x += 1; }},
        {"building fallen", [](ZRBattleFinalState& s) { s.buildings[0].active = false; }},
        {"troop hit points", [](ZRBattleFinalState& s) { s.troops[0].hitPoints = 1; }},
        {"troop tile", [](ZRBattleFinalState& s) { s.troops[0].y += 1; }},
        {"one troop more", [](ZRBattleFinalState& s) { s.troops.push_back(s.troops[0]); }},
        {"a troop read as a building", [](ZRBattleFinalState& s) {
             // The copy must come before the clear, which would destroy its source. The pieces and
             // their order stay the same, one building and then one troop; only the border between
             // the lists moves, so a hash over the bare run of pieces would miss it.
             s.buildings.push_back(s.troops[0]);
             s.troops.clear();
         }},
        {"gold lost", [](ZRBattleFinalState& s) { s.goldLost += 1; }},
        {"water lost", [](ZRBattleFinalState& s) { s.elixirLost += 1; }},
        {"percentage", [](ZRBattleFinalState& s) { s.percent += 1; }},
        {"stars", [](ZRBattleFinalState& s) { s.stars += 1; }},
        {"end step", [](ZRBattleFinalState& s) { s.endStep += 1; }},
    };
    // A new state for each change keeps the changes from adding up, so a failure points to the one
    // named.
    for (const auto& [name, change] : changes) {
        ZRBattleFinalState state = smallState();
        change(state);
        EXPECT_NE(state.hash(), unchanged) << name;
    }
}

}  // namespace
