/*
 * Swaps log sinks to check that the discarding one drops lines and that each replaced sink is
 * handed back usable.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace {

TEST(LogTest, TheDiscardingSinkKeepsNothingAndGivesWayToTheNextSink)
{
    std::vector<std::string> lines;
    const eng::LogSink original = eng::setLogSink([&](eng::LogLevel, const std::string& line) { lines.push_back(line); });
    eng::LogSink capturing = eng::setLogSink(eng::discardingLogSink());
    eng::logError("dropped %d", 1);
    eng::LogSink discarding = eng::setLogSink(std::move(capturing));
    eng::logInfo("kept %d", 2);
    // The sink handed back discards again once it is put back.
    eng::setLogSink(std::move(discarding));
    eng::logWarning("dropped %d", 3);
    // Puts back the sink from before the test, as the capturing lambda refers to the local lines.
    eng::setLogSink(original);
    EXPECT_EQ(lines, std::vector<std::string>{"kept 2"});
}

} // namespace
