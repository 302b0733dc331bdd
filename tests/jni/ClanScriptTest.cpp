#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// scripts/run on the shell built here with the clan world's scenarios and the clan scripts
// after the road: a player without a clan finds, joins and leaves a clan; another founds one
// through the gem offer.
namespace {

// `options` go to the shell, each with a leading space.
std::string runClanScript(const std::string& scenario, const std::string& script, const std::string& options = "")
{
    // The bound only ends a run that hangs; a sound one takes seconds.
    const std::string command = "ZR_HOST=" ZR_HOST_PROGRAM " timeout 240 " ZR_SOURCE_DIR "/scripts/run --until-home"
                                " --scenario=" ZR_SOURCE_DIR "/tests/fixtures/clan/" + scenario +
                                " --after=" ZR_SOURCE_DIR "/host/scripts/" + script + options + " 2>&1 </dev/null";
    std::string output;
    if (FILE* run = popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, run)) > 0;)
            output.append(buffer, read);
        const int status = pclose(run);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
    }
    return output;
}

// The clan and exchange routes the game sent, in order.
std::vector<std::string> clanRequests(const std::string& output)
{
    const std::string marker = "sendRequest:route=";
    std::vector<std::string> routes;
    std::istringstream stream(output);
    for (std::string line; std::getline(stream, line);) {
        const std::size_t at = line.find(marker);
        if (at == std::string::npos)
            continue;
        std::string route = line.substr(at + marker.size());
        route = route.substr(0, route.find(' '));
        if (route.rfind("clan.", 0) == 0 || route == "player.playerHandler.reachTo")
            routes.push_back(route);
    }
    return routes;
}

bool hasErrorLine(const std::string& output)
{
    return output.find("\n[error]") != std::string::npos || output.rfind("[error]", 0) == 0;
}

// The join made a member: the new window asks for the own clan and its chat, and the exit
// is sent.
const std::vector<std::string> GuestsClanRequests = {
    "clan.clanHandler.latest", "clan.clanHandler.search",   "clan.clanHandler.detail", "clan.clanHandler.join",
    "clan.clanHandler.detail", "clan.chatHandler.history", "clan.clanHandler.exit"};

TEST(ClanScriptTest, AGuestSearchesViewsJoinsTheOpenClanAndLeavesIt)
{
    const std::string output = runClanScript("game_guest.json", "clan_join.txt");
    EXPECT_EQ(clanRequests(output), GuestsClanRequests) << output;
    EXPECT_FALSE(hasErrorLine(output)) << output;
}

// The fast clock steps a script's waits in no time, while the server's replies take the wall
// clock's: the game's time stands still for each reply, so a server that answers every clan
// request 0.4 s late still meets each tap with the screen the script expects.
TEST(ClanScriptTest, OnTheFastClockTheGuestsTapsWaitForASlowServersReplies)
{
    const std::string output = runClanScript("game_guest_slow.json", "clan_join.txt", " --fast");
    EXPECT_EQ(clanRequests(output), GuestsClanRequests) << output;
    EXPECT_FALSE(hasErrorLine(output)) << output;
}

TEST(ClanScriptTest, AFounderBuysTheMissingGoldAndTheClanIsFoundedWithoutAnotherPress)
{
    const std::string output = runClanScript("game_founder.json", "clan_found.txt");
    EXPECT_EQ(clanRequests(output),
              (std::vector<std::string>{"clan.clanHandler.latest", "player.playerHandler.reachTo",
                                        "clan.clanHandler.create", "clan.clanHandler.detail",
                                        "clan.chatHandler.history"}))
        << output;
    EXPECT_FALSE(hasErrorLine(output)) << output;
}

}  // namespace
