#include <gtest/gtest.h>

#include <jansson.h>

#include <functional>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Clan/ZRGroupLayer.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScreenshotStage.h"

namespace {

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;

// The clan world's fixture, as the local game server answers from it.
json_t* clanWorld()
{
    json_error_t error;
    return json_load_file(ZR_TEST_FIXTURES "/clan/clan_world.json", 0, &error);
}

// The world's clans as a list reply, and one clan with its members as a detail reply.
std::string listReply()
{
    json_t* world = clanWorld();
    json_t* list = json_array();
    size_t index;
    json_t* clan;
    json_array_foreach(json_object_get(world, "clans"), index, clan)
    {
        json_t* summary = json_deep_copy(clan);
        json_object_set_new(summary, "members", json_integer(json_array_size(json_object_get(clan, "members"))));
        json_array_append_new(list, summary);
    }
    json_t* reply = json_pack("{s:i, s:o}", "code", 200, "ret", list);
    char* text = json_dumps(reply, JSON_COMPACT);
    std::string dumped = text;
    free(text);
    json_decref(reply);
    json_decref(world);
    return dumped;
}

std::string detailReply(int clanIndex)
{
    json_t* world = clanWorld();
    json_t* clan = json_deep_copy(json_array_get(json_object_get(world, "clans"), clanIndex));
    json_t* members = json_array();
    size_t index;
    json_t* id;
    json_array_foreach(json_object_get(clan, "members"), index, id)
    {
        json_t* member = json_deep_copy(json_object_get(json_object_get(world, "players"),
                                                        std::to_string(json_integer_value(id)).c_str()));
        json_object_set(member, "id", id);
        json_array_append_new(members, member);
    }
    json_object_set_new(clan, "members", json_integer(json_array_size(members)));
    json_object_set_new(clan, "member_list", members);
    json_t* reply = json_pack("{s:i, s:o}", "code", 200, "ret", clan);
    char* text = json_dumps(reply, JSON_COMPACT);
    std::string dumped = text;
    free(text);
    json_decref(reply);
    json_decref(world);
    return dumped;
}

// The clan window of a player without a clan drawn off-screen at the phone's most common size
// with the shipped asset pack: the join page waiting for its list, the join list of the clan
// world, the info page of its open clan, and the create page.
class ClanWindowScreenshotTest : public ::testing::Test {
protected:
    enum class Shot { Waiting, JoinList, InfoPage, CreatePage };

    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-clan-shot", {"uihub_normal_1.plist", "uihub_normal_3.plist", "uihub_normal_rgba8888.plist",
                                                 "uihub_home.plist", "friends.plist", "battle_end.plist", "clan.plist"}));
    }

    void TearDown() override { stage_.close(); }

    bool capture(Shot shot, ScreenshotPicture& picture)
    {
        ZRResourcesManager::getInstance()->setGroupId(0);
        const char* names[] = {"clan_waiting.png", "clan_join.png", "clan_info.png", "clan_create.png"};
        return draw(shot == Shot::CreatePage ? GROUP_TYPE_CREATE : GROUP_TYPE_JOIN, names[static_cast<int>(shot)], picture,
                    [shot](ZRGroupLayer* window) {
                        if (shot != Shot::Waiting)
                            ScreenshotStage::answerRoute("clan.clanHandler.latest", listReply());
                        if (shot == Shot::InfoPage) {
                            window->viewGroupDetail(1);
                            ScreenshotStage::answerRoute("clan.clanHandler.detail", detailReply(0));
                        }
                    });
    }

    // The leader of the clan world's last clan, on the chat page with three messages or on the
    // manage page.
    bool captureLeader(int page, ScreenshotPicture& picture)
    {
        json_t* leader = json_pack("{s:i}", "id", 8400);
        ZRResourcesManager::getInstance()->verify(*leader);
        json_decref(leader);
        ZRResourcesManager::getInstance()->setGroupId(4);
        const std::string history = chatReply();
        const bool drawn = draw(page, page == GROUP_TYPE_CHAT ? "clan_chat.png" : "clan_manage.png", picture,
                                [page, &history](ZRGroupLayer*) {
                                    ScreenshotStage::answerRoute("clan.clanHandler.detail", detailReply(3));
                                    if (page == GROUP_TYPE_CHAT)
                                        ScreenshotStage::answerRoute("clan.chatHandler.history", history);
                                });
        ZRResourcesManager::getInstance()->setGroupId(0);
        return drawn;
    }

    // A window on the page drawn under the name, after the replies given once it is on stage.
    bool draw(int page, const char* name, ScreenshotPicture& picture, const std::function<void(ZRGroupLayer*)>& replies)
    {
        eng::Scene* scene = stage_.beginScene();
        if (!scene)
            return false;
        ZRGroupLayer* window = ZRGroupLayer::createWithType(page);
        if (!window)
            return false;
        scene->addChild(window);
        stage_.runFrames(2);
        replies(window);
        stage_.runFrames(10);
        return stage_.endScene(name, picture.rgba);
    }

    // The system's greeting just now, a member's line of a minute ago and one of two days ago.
    std::string chatReply()
    {
        const long long now = static_cast<long long>(stage_.clock().wallSeconds());
        const auto line = [now](int pid, const char* nickname, const char* content, long long age) {
            return R"({"pid":)" + std::to_string(pid) + R"(,"nickname":")" + nickname + R"(","content":")" + content +
                   R"(","add_time":)" + std::to_string(now - age) + "}";
        };
        return R"({"code":200,"ret":[)" + line(0, "", "欢迎加入公会！", 2) + "," + line(8401, "Birch1", "今晚一起打城", 60) +
               "," + line(8402, "Cedar2", "大家好", 2 * 86400) + "]}";
    }

    ScreenshotStage stage_;
};

// The list fills the lower half with rows of flags, names and buttons; the info page puts the
// clan's header panel and member rows there instead, under the same frame and tabs; the create
// page shows its name and description boxes and the priced button where the list stood.
TEST_F(ClanWindowScreenshotTest, TheJoinListTheInfoPageAndTheCreatePageAreDrawn)
{
    ScreenshotPicture waiting;
    ScreenshotPicture list;
    ScreenshotPicture info;
    ScreenshotPicture create;
    ASSERT_TRUE(capture(Shot::Waiting, waiting));
    ASSERT_TRUE(capture(Shot::JoinList, list));
    ASSERT_TRUE(capture(Shot::InfoPage, info));
    ASSERT_TRUE(capture(Shot::CreatePage, create));

    // The frame: title at the top centre and the close button at the top right, the same in all.
    EXPECT_LT(differingShare(waiting, list, 360, 10, 300, 60), 0.02);
    EXPECT_LT(differingShare(list, info, FrameWidth - 80, 5, 70, 70), 0.02);

    // Rows of the four clans from y 365 down; the flags at the left and the buttons at the right.
    EXPECT_GT(differingShare(list, waiting, 80, 370, 60, 270), 0.3) << "no flags in the list";
    EXPECT_GT(differingShare(list, waiting, 650, 370, 200, 270), 0.2) << "no row buttons";

    // The info page's header panel and its join button where the search bar and list stood.
    EXPECT_GT(differingShare(info, list, 85, 260, 860, 135), 0.3) << "no clan header";
    EXPECT_GT(differingShare(info, list, 80, 480, 60, 190), 0.2) << "no member place badges";

    // The create page's two boxes and the create button.
    EXPECT_GT(differingShare(create, list, 420, 280, 310, 40), 0.5) << "no name box";
    EXPECT_GT(differingShare(create, list, 420, 380, 310, 40), 0.5) << "no description box";
    EXPECT_GT(differingShare(create, waiting, 420, 570, 150, 50), 0.5) << "no create button";
}

// The leader's five tabs over the chat page's messages, with the pen, the message box and
// the send button along the bottom; the manage page shows the clan's name, the description
// box, the ten flags and the approval choices in the middle instead.
TEST_F(ClanWindowScreenshotTest, TheChatPageAndTheManagePageAreDrawn)
{
    ScreenshotPicture chat;
    ScreenshotPicture manage;
    ScreenshotPicture waiting;
    ASSERT_TRUE(captureLeader(GROUP_TYPE_CHAT, chat));
    ASSERT_TRUE(captureLeader(GROUP_TYPE_MANAGE, manage));
    ASSERT_TRUE(capture(Shot::Waiting, waiting));

    // The same frame and tab row on both pages, the current page's tab on its background.
    EXPECT_LT(differingShare(chat, manage, 360, 10, 300, 60), 0.02);
    EXPECT_LT(differingShare(chat, manage, 325, 172, 100, 32), 0.02) << "the tab row moved";
    EXPECT_GT(differingShare(chat, waiting, 740, 172, 105, 32), 0.1) << "no approvals tab";
    EXPECT_GT(differingShare(chat, manage, 155, 162, 160, 50), 0.3) << "no chosen chat tab";

    // Three message rows from the top of the chat table down, each with its icon at the left.
    EXPECT_GT(differingShare(chat, waiting, 80, 250, 40, 210), 0.1) << "no speaker icons";
    EXPECT_GT(differingShare(chat, waiting, 130, 250, 500, 210), 0.05) << "no message texts";
    // The message box and the send button along the bottom.
    EXPECT_GT(differingShare(chat, manage, 140, 670, 640, 36), 0.3) << "no message box";
    EXPECT_GT(differingShare(chat, manage, 800, 660, 150, 56), 0.3) << "no send button";

    // The manage page's description box and its row of flags.
    EXPECT_GT(differingShare(manage, chat, 420, 360, 310, 40), 0.3) << "no description box";
    EXPECT_GT(differingShare(manage, waiting, 415, 450, 490, 38), 0.3) << "no flags";
}

}  // namespace
