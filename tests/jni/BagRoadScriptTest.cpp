#include <gtest/gtest.h>

#include <sys/wait.h>

#include <string>
#include <vector>

#include "jni/RoadRun.h"

// scripts/run --bag --fast: from the home base the bag, a troop card used, the four boxes
// opened at once, a rune sent to the laboratory, and five runes of one kind fused on its
// fusion page, against the local game server.
namespace {

using RoadRun::linesStartingWith;

TEST(BagRoadScriptTest, UsesACardOpensTheBoxesAndFusesFiveRunesInTheLaboratory)
{
    const RoadRun::Run bag = RoadRun::run(" --bag --fast");
    const std::string& output = bag.output;
    EXPECT_TRUE(WIFEXITED(bag.status) && WEXITSTATUS(bag.status) == 0) << output;
    EXPECT_TRUE(linesStartingWith(output, "[error]").empty()) << output;
    const std::vector<std::string> reached = {
        "reached: node ZRPackageViewCell", "reached: node ZROpenBoxLayer",   "reached: gone ZRPackageLayer",
        "reached: node ZRPackageViewCell", "reached: node ZRRuneQuickMenu",  "reached: gone ZRPackageLayer",
        "reached: node ZRTechnologyPanel", "reached: node ZRPackageViewCell", "reached: gone ZRMaskLayer",
    };
    EXPECT_EQ(RoadRun::stamped(output, {"reached"}), reached) << output;

    std::vector<std::string> requests;
    for (const RoadRun::Request& request : RoadRun::serverRequests(output)) {
        if (request.route.rfind("player.bagHandler.", 0) == 0 || request.route.rfind("player.runeHandler.", 0) == 0)
            requests.push_back(request.route + " " + request.body);
    }
    // The bag is opened twice; the inlay tab asks for the rune lists again at the end.
    const std::vector<std::string> expected = {
        "player.bagHandler.show {}",
        "player.bagHandler.use {\"item_id\":\"p1001\",\"cnt\":1}",
        "player.bagHandler.openBox {\"item_id\":\"p300\",\"cnt\":4}",
        "player.bagHandler.show {}",
        "player.bagHandler.show {}",
        "player.runeHandler.list {}",
        "player.runeHandler.mix {\"list\":[\"p2041\",\"p2041\",\"p2041\",\"p2041\",\"p2041\"],\"target\":\"p2041\"}",
        "player.runeHandler.list {}",
    };
    EXPECT_EQ(requests, expected) << output;
}

} // namespace
