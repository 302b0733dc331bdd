/*
 * Draws clan-war panels off-screen and checks them by comparing rectangles of pixels between two
 * captures of the same panel. Each test hands capture() a factory; it resets the shared resource
 * store, puts the new panel on a fresh scene, answers the requests the panel queued with canned
 * JSON, runs an optional step and saves the frame. The expected differences are then measured with
 * thresholds, so a test proves that a region changed with the data, not what it says.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <functional>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRClanDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/ClanWar/ZRClanWarGuidePanel.h"
#include "UI/ClanWar/ZRClanWarResultPanel.h"
#include "UI/ClanWar/ZRGroupCheckBattleHistoryLayer.h"
#include "UI/ClanWar/ZRWarMessagePanel.h"
#include "UI/ClanWar/ZRWarReportPanel.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/controls/ControlButton.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScreenshotStage.h"

namespace {

// The panels' background (880 by 654) stands in the middle of the frame: its own point (x, y)
// is the frame pixel (72 + x, 711 - y), y from the top.
constexpr int Left = 72;
// The background's bottom edge, (768 + 654) / 2, as Left is (1024 - 880) / 2. Panel y grows
// upwards, so it is subtracted: the panel point (340, 620) is the frame pixel (412, 91).
constexpr int Top = 711;

// Gives the filled reply for the two list routes and null for any other route, which
// answerQueuedRequests() takes as "do not answer".
const char* replyFor(const std::string& route)
{
    if (route == "war.cwarHandler.message")
        return R"({"code": 200, "data": [
            {"type": 1, "pass_time": 0, "data": {"name": "Harrow", "pid": 8101}},
            {"type": 2, "pass_time": 3725, "data": {"name": "远山", "pid": 8102}},
            {"type": 3, "pass_time": 90061, "data": {"name": "铁壁将军", "pid": 7002}}]})";
    if (route == "war.cwarHandler.history")
        return R"({"code": 200, "data": [
            {"id": 31, "vs_clanName": "暮月", "vs_clanFlag": 6, "pass_time": 93600, "result": 1},
            {"id": 30, "vs_clanName": "北境守望", "vs_clanFlag": 2, "pass_time": 190800, "result": 0},
            {"id": 29, "vs_clanName": "无旗之师", "vs_clanFlag": 0, "pass_time": 604800, "result": 1}]})";
    return nullptr;
}

// Sent to whatever route is asked when a capture wants empty lists, so it has the same code and
// the same array under "data" as the filled replies.
const char* EmptyReply = R"({"code": 200, "data": []})";

// Takes the queue once and owns what it took: a request queued after this call stays unanswered.
void answerQueuedRequests(bool empty)
{
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
        const char* text = empty ? EmptyReply : replyFor(request->getRoute());
        if (text && request->getResponse()) {
            json_t* reply = json_loads(text, 0, nullptr);
            // The response gets the tree before deliver() runs. The reference from json_loads is
            // released in between, so the handlers work with what the response kept.
            request->getResponse()->setData(reply);
            json_decref(reply);
            request->getResponse()->deliver();
        }
        // Runs for unanswered requests too, so nothing may use a request after this pass.
        delete request;
    }
}

// Builds players with pids from 7001 up, the first three on site 1 and the rest on site 2. A count
// of 6 gives three a side with scores 0, 40 up to 200; a count of 0 gives an empty array. Names
// repeat from the seventh player on.
eng::Array* warPlayers(int count)
{
    const char* names[] = {"RoadRunner", "铁壁将军", "晨风", "Harrow", "远山", "北境守望"};
    eng::Array* players = eng::Array::create();
    for (int index = 0; index < count; ++index) {
        // The format must match the arguments pair by pair, since the compiler does not check
        // these variadic values: eight keys, with only "name" taking a string.
        json_t* entry = json_pack("{s:i,s:i,s:s,s:i,s:i,s:i,s:i,s:i}", "pid", 7001 + index, "site", index < 3 ? 1 : 2,
                                  "name", names[index % 6], "G", index, "S", 1, "Z", 2, "score", 40 * index, "vip",
                                  index == 0 ? 1 : 0);
        players->addObject(ZRPlayerStrongholdDataSource::createWithJson(entry));
        json_decref(entry);
    }
    return players;
}

// The keys "1" and "2" are the site numbers used in warPlayers(), as text. Clan one has result 1
// and clan two has 0, which the win picture check depends on.
eng::Dictionary* warClans()
{
    eng::Dictionary* clans = eng::Dictionary::create();
    json_t* red = json_pack("{s:s,s:i,s:i}", "clan_name", "晨星", "clan_flag", 3, "result", 1);
    json_t* blue = json_pack("{s:s,s:i,s:i}", "clan_name", "暮月", "clan_flag", 6, "result", 0);
    clans->setObject(ZRClanDataSource::createWithJson(red), "1");
    clans->setObject(ZRClanDataSource::createWithJson(blue), "2");
    json_decref(red);
    json_decref(blue);
    return clans;
}

ZRClanWarResultPanel* resultOf(const char* payload)
{
    json_t* end = json_loads(payload, 0, nullptr);
    ZRClanWarResultPanel* panel = ZRClanWarResultPanel::createWithEndData(end);
    json_decref(end);
    return panel;
}

// The five clan-war panels drawn off-screen with the shipped asset pack, each on an empty
// scene, against the same panel with less to show.
class ClanWarPanelsScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no capture runs on a stage that
        // did not open; TearDown() still runs.
        ASSERT_TRUE(stage_.open("zr-clan-war-panels-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist",
                                                            "uihub_normal_3.plist", "uihub_normal_rgba8888.plist"}));
    }

    void TearDown() override { stage_.close(); }

    // The screen made by `make` over an empty scene, its requests answered (with empty lists
    // when asked), then `after` run and the frame drawn.
    bool capture(const char* name, const std::function<eng::Node*()>& make, ScreenshotPicture& picture,
                 bool emptyReplies = false, const std::function<void(eng::Node*)>& after = nullptr)
    {
        // Both captures of a test share stage_, so each begins its own scene. A null scene or
        // panel returns false, and the caller's ASSERT_TRUE ends the test.
        eng::Scene* scene = stage_.beginScene();
        if (!scene)
            return false;
        // Comes before make(), so that the panel is not built from data an earlier capture left in
        // the singleton.
        ZRResourcesManager::getInstance()->reset();
        eng::Node* screen = make();
        if (!screen)
            return false;
        scene->addChild(screen);
        // Gives the panel frames on stage in which to queue its requests; they are answered only
        // once, right after.
        stage_.runFrames(2);
        answerQueuedRequests(emptyReplies);
        // Runs after the replies, so the step acts on a panel that already has its data.
        if (after)
            after(screen);
        stage_.runFrames(30);
        return stage_.endScene(name, picture.rgba);
    }

    ScreenshotStage stage_;
};

TEST_F(ClanWarPanelsScreenshotTest, TheWarReportShowsBothClansHeadersAndTheirPlayers)
{
    ScreenshotPicture empty;
    ScreenshotPicture full;
    ASSERT_TRUE(capture("report_empty.png", [] {
        return ZRWarReportPanel::createWithData(warPlayers(0), warClans(), WAR_REPORT_MODE_FINISHED_WAR);
    }, empty));
    ASSERT_TRUE(capture("report.png", [] {
        return ZRWarReportPanel::createWithData(warPlayers(6), warClans(), WAR_REPORT_MODE_FINISHED_WAR);
    }, full));
    // The table (800 by 500 at (20, 20)): clan one's header (clan two's alone when no player
    // is on site one), then its players' rows with their counters and scores.
    EXPECT_GT(differingShare(full, empty, 420, 215, 140, 35), 0.05) << "no first clan's name";
    // With no players on site one, clan two's header stands here with result 0, so the difference
    // comes from clan one's result 1.
    EXPECT_GT(differingShare(full, empty, 805, 215, 75, 35), 0.3) << "no win picture";
    EXPECT_GT(differingShare(full, empty, 100, 335, 790, 175), 0.05) << "no player rows";
}

TEST_F(ClanWarPanelsScreenshotTest, TheBattleHistoryListsThePastWars)
{
    ScreenshotPicture empty;
    ScreenshotPicture listed;
    // The last argument, true, has the list request answered with EmptyReply; the second capture
    // leaves it false and gets three wars.
    ASSERT_TRUE(capture("history_empty.png", [] { return ZRGroupCheckBattleHistoryLayer::create(); }, empty, true));
    ASSERT_TRUE(capture("history.png", [] { return ZRGroupCheckBattleHistoryLayer::create(); }, listed));
    // The empty state's picture and text in the middle are gone; rows with their buttons fill the list.
    EXPECT_GT(differingShare(listed, empty, Left + 360, 384 + 30, 160, 100), 0.2) << "the empty state stays";
    EXPECT_GT(differingShare(listed, empty, Left + 600, 150, 240, 400), 0.1) << "no rows with results and buttons";
}

TEST_F(ClanWarPanelsScreenshotTest, TheBattlefieldMessagesShowTheirRows)
{
    ScreenshotPicture empty;
    ScreenshotPicture listed;
    ASSERT_TRUE(capture("messages_empty.png", [] { return ZRWarMessagePanel::create(); }, empty, true));
    ASSERT_TRUE(capture("messages.png", [] { return ZRWarMessagePanel::create(); }, listed));
    EXPECT_GT(differingShare(listed, empty, 60, 150, 300, 120), 0.05) << "no first message's text";
    // The jump buttons along the right of the rows.
    EXPECT_GT(differingShare(listed, empty, 560, 150, 180, 400), 0.1) << "no jump buttons";
}

TEST_F(ClanWarPanelsScreenshotTest, TheHelpTurnsToItsPages)
{
    ScreenshotPicture first;
    ScreenshotPicture third;
    ASSERT_TRUE(capture("help_1.png", [] { return ZRClanWarGuidePanel::create(); }, first));
    ASSERT_TRUE(capture("help_3.png", [] { return ZRClanWarGuidePanel::create(); }, third, false, [](eng::Node* screen) {
        auto* panel = static_cast<ZRClanWarGuidePanel*>(screen);
        for (eng::Node* tab : panel->getTabArea()->getChildren()) {
            // The tab is found by its tag, not by its place among the children, and pressed
            // through its control event so that the panel's own handler turns the page. The cast
            // is unchecked: the child with tag 2 must be a ControlButton.
            if (tab->getTag() == 2)
                static_cast<eng::ControlButton*>(tab)->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
        }
    }));
    // The help picture (780 by 330 around (440, 276)) and the chosen tab differ; the title does not.
    EXPECT_GT(differingShare(third, first, Left + 100, Top - 420, 680, 260), 0.5) << "the picture did not change";
    // Exactly zero is required: one differing pixel in the 200 by 40 box from (412, 91) fails the
    // test, so nothing animated may reach into it.
    EXPECT_EQ(differingShare(third, first, Left + 340, Top - 620, 200, 40), 0.0) << "the title changed";
}

TEST_F(ClanWarPanelsScreenshotTest, TheResultShowsItsRewardsAndPlayers)
{
    ScreenshotPicture bare;
    ScreenshotPicture won;
    // The smallest payload: no players, no prizes and no result, only a rank of -1.
    ASSERT_TRUE(capture("result_bare.png", [] { return resultOf(R"({"data": {"prize_rank": -1}})"); }, bare));
    ASSERT_TRUE(capture("result.png", [] {
        return resultOf(R"({"data": {"info": [{"pid": 1, "site": 1, "name": "RoadRunner", "G": 3, "score": 120}],
            "prize": [{"id": "p1002", "cnt": 5}, {"id": "p2021", "cnt": 1}, {"id": "p501", "cnt": 1}],
            "prize_score": 12, "prize_rank": 30, "result": 1}})");
    }, won));
    // The scroll view (800 by 500 at (20, 20)) opens on the title bar and the reward row.
    EXPECT_GT(differingShare(won, bare, Left + 45, Top - 520 + 80, 700, 120), 0.2) << "no reward slots";
    // Samples the single pixel (512, 113), the background's middle column at panel height 598. Any
    // colour change there passes, but the headline must cover that very point in at least one
    // capture.
    EXPECT_GT(channelDistance(won, bare, 512, 711 - 598), 0) << "the headline did not change";
}

} // namespace
