/*
 * Checks that an event log of fixed capacity keeps its newest events and yields them oldest first.
 * Events are written through the reference that next() returns, and iteration, indexing, front()
 * and back() must then agree on the ids. A cleared log must hand out events without traces of
 * earlier ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioLog.h"

namespace {

std::vector<unsigned> idsOf(const eng::AudioLog& log)
{
    std::vector<unsigned> ids;
    for (const eng::AudioEvent& event : log)
        ids.push_back(event.effectId);
    return ids;
}

TEST(AudioLogTest, KeepsTheLatestEventsOldestFirst)
{
    // With room for 3, a fourth event pushes out id 1, and 8 events leave 6, 7 and 8.
    const struct {
        unsigned written;
        std::vector<unsigned> kept;
    } cases[] = {
        {0, {}},
        {2, {1, 2}},
        {3, {1, 2, 3}},
        {4, {2, 3, 4}},
        {6, {4, 5, 6}},
        {8, {6, 7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        eng::AudioLog log(3);
        for (unsigned id = 1; id <= c.written; ++id)
            log.next().effectId = id;
        EXPECT_EQ(idsOf(log), c.kept);
        // Stops on a mismatch, since the loop below indexes the log up to the expected size.
        ASSERT_EQ(log.size(), c.kept.size());
        EXPECT_EQ(log.empty(), c.kept.empty());
        for (std::size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_EQ(log[i].effectId, c.kept[i]);
        if (!c.kept.empty()) {
            EXPECT_EQ(log.front().effectId, c.kept.front());
            EXPECT_EQ(log.back().effectId, c.kept.back());
        }
    }
}

TEST(AudioLogTest, ClearingStartsAfreshFromEmptyEvents)
{
    eng::AudioLog log(2);
    for (unsigned id = 1; id <= 3; ++id) {
        eng::AudioEvent& event = log.next();
        event.effectId = id;
        event.path = "music/shot.wav";
    }
    log.clear();
    EXPECT_TRUE(log.empty());
    const eng::AudioEvent& fresh = log.next();
    EXPECT_EQ(fresh.effectId, 0u);
    EXPECT_TRUE(fresh.path.empty());
    log.next().effectId = 9;
    log.next().effectId = 10;
    EXPECT_EQ(idsOf(log), (std::vector<unsigned>{9, 10}));
}

} // namespace
