#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/LocalGameServer.h"

namespace {

// Keeps a copy of every reply it is handed and counts the clan notices posted.
class ClanLog : public eng::Object {
public:
    ClanLog()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        for (const char* tag : {"NOTIFICATION_TAG_CLAN_JOINED", "NOTIFICATION_TAG_CLAN_KICK",
                                "NOTIFICATION_TAG_CLAN_DESTORY", "NOTIFICATION_TAG_CHAT_CONTENT"})
            centre.addObserver(this, eng::selector(&ClanLog::onNotice), tag);
    }
    ~ClanLog() override
    {
        eng::NotificationCenter::getInstance().removeAllObservers(this);
        for (json_t* reply : replies)
            json_decref(reply);
    }
    void onReply(json_t& reply) { replies.push_back(json_deep_copy(&reply)); }
    void onNotice(eng::Object*) { ++notices; }
    std::vector<json_t*> replies;
    int notices = 0;
};

int codeOf(const json_t* reply)
{
    return static_cast<int>(json_integer_value(json_object_get(reply, "code")));
}

// The member ids of a detail reply.
std::vector<int> membersOf(const json_t* reply)
{
    std::vector<int> ids;
    size_t index;
    json_t* member;
    json_array_foreach(json_object_get(json_object_get(reply, "ret"), "member_list"), index, member)
        ids.push_back(static_cast<int>(json_integer_value(json_object_get(member, "id"))));
    return ids;
}

// The local game server's clan world with the road's player 7001 as a member of the open
// clan 1: what the routes answer and how they change the world, and the pushes of its input.
class ClanWorldServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        log_.reset(new ClanLog());
        log_->release();
        eng::Director* director = eng::Director::getInstance();
        if (!director->getRunningScene()) {
            director->runWithScene(eng::Scene::create());
            director->stepFrame(1.0f / 60);
        }
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/clan/game_member.json",
                                  {"--base", ZR_SOURCE_DIR "/tests/servers/home_base.json"}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    void TearDown() override
    {
        link_->disconnectServer();
        eng::AutoreleasePool::current().drain();
    }

    json_t* ask(const char* route, int id)
    {
        auto* request = new ZRRequest(route);
        if (id)
            request->putInt("id", id);
        return send(request);
    }

    json_t* askByName(const char* route, const char* name)
    {
        auto* request = new ZRRequest(route);
        request->putString("name", name);
        return send(request);
    }

    json_t* send(ZRRequest* request)
    {
        const std::size_t before = log_->replies.size();
        request->setResponse(new ZRResponse(log_.get(), responseSelector(&ClanLog::onReply)));
        link_->send(request);
        if (!pumpUntil([this, before] { return log_->replies.size() > before; }))
            return nullptr;
        return log_->replies.back();
    }

    LocalGameServer server_;
    ZRNetworkService* link_ = ZRNetworkService::getInstance();
    eng::RetainPtr<ClanLog> log_;
};

TEST_F(ClanWorldServerTest, AMemberLeavesJoinsAgainAndIsToldOfAKick)
{
    json_t* own = ask("clan.clanHandler.detail", 1);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(codeOf(own), 200);
    std::vector<int> members = membersOf(own);
    ASSERT_EQ(members.size(), 13u);
    EXPECT_EQ(members[0], 7001);

    EXPECT_EQ(codeOf(ask("clan.clanHandler.join", 2)), 210) << "a member joins no other clan";
    EXPECT_EQ(codeOf(ask("clan.clanHandler.exit", 1)), 200);
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 1)).size(), 12u);
    EXPECT_EQ(codeOf(ask("clan.clanHandler.join", 3)), 209) << "the full clan";
    json_t* applied = ask("clan.clanHandler.join", 2);
    ASSERT_NE(applied, nullptr);
    EXPECT_GE(json_integer_value(json_object_get(json_object_get(applied, "ret"), "applyId")), 1);
    EXPECT_EQ(codeOf(ask("clan.clanHandler.join", 2)), 300) << "applied before";
    EXPECT_EQ(codeOf(ask("clan.clanHandler.detail", 99)), 208);

    json_t* joined = ask("clan.clanHandler.join", 1);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(codeOf(joined), 200);
    EXPECT_EQ(json_object_get(json_object_get(joined, "ret"), "applyId"), nullptr);
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 1)).size(), 13u);

    EXPECT_FALSE(server_.command(R"({"cmd":"handler","name":"clan","push":"kick"})").empty());
    EXPECT_TRUE(pumpUntil([this] { return log_->notices == 1; }));
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 1)).size(), 12u);
}

TEST_F(ClanWorldServerTest, SearchesFindPartsOfNamesAndACreationShowsInTheNextList)
{
    json_t* latest = ask("clan.clanHandler.latest", 0);
    ASSERT_NE(latest, nullptr);
    EXPECT_EQ(json_array_size(json_object_get(latest, "ret")), 4u);
    json_t* found = askByName("clan.clanHandler.search", "公会");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(json_array_size(json_object_get(found, "ret")), 1u);
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(json_object_get(found, "ret"), 0), "id")), 1);
    EXPECT_EQ(codeOf(askByName("clan.clanHandler.create", "W")), 205) << "a member founds no clan";

    EXPECT_EQ(codeOf(ask("clan.clanHandler.exit", 1)), 200);
    EXPECT_EQ(codeOf(askByName("clan.clanHandler.create", "W")), 240) << "one Latin letter is half a character";
    json_t* created = askByName("clan.clanHandler.create", "狼群");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(codeOf(created), 200);
    const json_int_t id = json_integer_value(json_object_get(json_object_get(created, "ret"), "id"));
    EXPECT_GT(id, 4);
    json_t* listed = askByName("clan.clanHandler.search", "狼");
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(json_array_size(json_object_get(listed, "ret")), 1u);
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(json_object_get(listed, "ret"), 0), "id")), id);
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", static_cast<int>(id))), std::vector<int>{7001});
}

}  // namespace
