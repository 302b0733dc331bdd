/*
 * Walks a player through the clan routes of the local game server, first as a member of clan 1 and
 * then as the leader of clan 4. Each request's reply gives a code and often a "ret" with the
 * details, and the tests ask for the detail or list again to see that a change was kept by the
 * server. Kicks and chat messages also come as pushes, which ClanNotices counts through the
 * notification centre while a test pumps. The leader's fixture reuses the whole set-up and swaps
 * only the scenario. Steps within a test build on each other, since the server's world changes
 * with every accepted request.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/ServerReplyFixture.h"

namespace {

// Counts the clan notices posted.
class ClanNotices : public eng::Object {
public:
    ClanNotices()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        // One handler serves all four tags, so count is their sum and does not tell which notice
        // came.
        for (const char* tag : {"NOTIFICATION_TAG_CLAN_JOINED", "NOTIFICATION_TAG_CLAN_KICK",
                                "NOTIFICATION_TAG_CLAN_DESTORY", "NOTIFICATION_TAG_CHAT_CONTENT"})
            centre.addObserver(this, eng::selector(&ClanNotices::onNotice), tag);
    }
    // Takes the object out of the centre, which would otherwise still have a destroyed observer
    // registered.
    ~ClanNotices() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    void onNotice(eng::Object*) { ++count; }
    int count = 0;
};

int codeOf(const json_t* reply)
{
    // A null reply reads as 0, which matches none of the codes expected here.
    return static_cast<int>(json_integer_value(json_object_get(reply, "code")));
}

// The member ids of a detail reply.
std::vector<int> membersOf(const json_t* reply)
{
    // Keeps the reply's order, on which the tests rely for the first and the last member. Without
    // a list the result is empty.
    std::vector<int> ids;
    size_t index;
    json_t* member;
    json_array_foreach(json_object_get(json_object_get(reply, "ret"), "member_list"), index, member)
        ids.push_back(static_cast<int>(json_integer_value(json_object_get(member, "id"))));
    return ids;
}

// The local game server's clan world with the road's player 7001 (520000 gold, a hall whose
// room holds a clan's price) as a member of the open clan 1: what the routes answer and how
// they change the world, and the pushes of its input.
class ClanWorldServerTest : public ServerReplyFixture {
protected:
    void SetUp() override
    {
        ServerReplyFixture::SetUp();
        // The pointer holds the only reference.
        notices_.reset(new ClanNotices());
        // Gives up the reference held since construction. Kept, it would outlive the pointer, and
        // the destructor that unregisters the observer would not run.
        notices_->release();
        // The observer is registered before the server starts, so no notice of this connection can
        // be missed. scenario() is called from SetUp rather than a constructor, so a derived
        // fixture's override takes effect.
        ASSERT_TRUE(server_.start(std::string(ZR_TEST_FIXTURES "/clan/") + scenario(),
                                  {"--base", ZR_SOURCE_DIR "/tests/servers/home_base.json"}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    // The road's player is a member of clan 1 here; the leader's fixture below puts him at
    // the head of clan 4.
    virtual const char* scenario() const { return "game_member.json"; }

    json_t* ask(const char* route, int id)
    {
        auto* request = new ZRRequest(route);
        // An id of 0 leaves the field out, as for the list of the latest clans.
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

    // Made anew for each test, so the count starts from 0.
    eng::RetainPtr<ClanNotices> notices_;
};

TEST_F(ClanWorldServerTest, AMemberLeavesJoinsAgainAndIsToldOfAKick)
{
    json_t* own = ask("clan.clanHandler.detail", 1);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(codeOf(own), 200);
    std::vector<int> members = membersOf(own);
    // Stops the test before members[0] is read from a list that may be empty.
    ASSERT_EQ(members.size(), 13u);
    EXPECT_EQ(members[0], 7001);

    EXPECT_EQ(codeOf(ask("clan.clanHandler.join", 2)), 210) << "a member joins no other clan";
    // Leaving clears the way for the joins below: while he is a member, every other clan is
    // refused with 210. The member list falls from 13 to 12.
    EXPECT_EQ(codeOf(ask("clan.clanHandler.exit", 1)), 200);
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 1)).size(), 12u);
    EXPECT_EQ(codeOf(ask("clan.clanHandler.join", 3)), 209) << "the full clan";
    json_t* applied = ask("clan.clanHandler.join", 2);
    ASSERT_NE(applied, nullptr);
    // Clan 2 takes an application instead of a member, so the reply carries an applyId and a
    // second try gives 300.
    EXPECT_GE(json_integer_value(json_object_get(json_object_get(applied, "ret"), "applyId")), 1);
    EXPECT_EQ(codeOf(ask("clan.clanHandler.join", 2)), 300) << "applied before";
    EXPECT_EQ(codeOf(ask("clan.clanHandler.detail", 99)), 208);

    json_t* joined = ask("clan.clanHandler.join", 1);
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(codeOf(joined), 200);
    // The open clan 1 takes him at once: no application id, and the list is back at 13.
    EXPECT_EQ(json_object_get(json_object_get(joined, "ret"), "applyId"), nullptr);
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 1)).size(), 13u);

    EXPECT_FALSE(server_.command(R"({"cmd":"handler","name":"clan","push":"kick"})").empty());
    // The kick arrives over the link apart from the command's answer; the detail is asked for only
    // once its notice has been counted.
    EXPECT_TRUE(pumpUntil([this] { return notices_->count == 1; }));
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 1)).size(), 12u);
}

TEST_F(ClanWorldServerTest, SearchesFindPartsOfNamesAndACreationShowsInTheNextList)
{
    json_t* latest = ask("clan.clanHandler.latest", 0);
    ASSERT_NE(latest, nullptr);
    // The four clans that exist at the start; the one created below must get an id above 4.
    EXPECT_EQ(json_array_size(json_object_get(latest, "ret")), 4u);
    json_t* found = askByName("clan.clanHandler.search", "公会");
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(json_array_size(json_object_get(found, "ret")), 1u);
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(json_object_get(found, "ret"), 0), "id")), 1);
    // The same name gives 205 now and 240 after leaving, so membership is checked before the
    // name's length.
    EXPECT_EQ(codeOf(askByName("clan.clanHandler.create", "W")), 205) << "a member founds no clan";

    EXPECT_EQ(codeOf(ask("clan.clanHandler.exit", 1)), 200);
    EXPECT_EQ(codeOf(askByName("clan.clanHandler.create", "W")), 240) << "one Latin letter is half a character";
    json_t* created = askByName("clan.clanHandler.create", "狼群");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(codeOf(created), 200);
    const json_int_t id = json_integer_value(json_object_get(json_object_get(created, "ret"), "id"));
    EXPECT_GT(id, 4);
    // One character of the two-character name is enough to find the new clan, and no other
    // matches.
    json_t* listed = askByName("clan.clanHandler.search", "狼");
    ASSERT_NE(listed, nullptr);
    ASSERT_EQ(json_array_size(json_object_get(listed, "ret")), 1u);
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(json_object_get(listed, "ret"), 0), "id")), id);
    // The founder is the new clan's only member.
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", static_cast<int>(id))), std::vector<int>{7001});

    // The founding was paid from the player's 520000 gold: the founder who leaves cannot found
    // another with what is left.
    EXPECT_EQ(codeOf(ask("clan.clanHandler.exit", static_cast<int>(id))), 200);
    // The name is the one accepted before, so the refusal is not about its length.
    EXPECT_EQ(codeOf(askByName("clan.clanHandler.create", "狼群")), 204);
}

// The leader's standing: player 7001 leads clan 4, with two open applications and a member
// at war, and its chat.
class ClanLeaderServerTest : public ClanWorldServerTest {
protected:
    // Everything else of the set-up, the notice counter included, is inherited.
    const char* scenario() const override { return "game_leader.json"; }

    json_t* edit(const std::string& description, int flag, int needApproval)
    {
        auto* request = new ZRRequest("clan.clanHandler.edit");
        request->putInt("id", 4);
        request->putString("desc", description.c_str());
        request->putInt("flag_id", flag);
        // The request spells this key needApproval, while the detail reply spells it
        // need_approval.
        request->putInt("needApproval", needApproval);
        return send(request);
    }

    json_t* kick(int member)
    {
        auto* request = new ZRRequest("clan.clanHandler.kick");
        request->putInt("id", 4);
        request->putInt("pid", member);
        return send(request);
    }

    json_t* approve(int application, int approval)
    {
        auto* request = new ZRRequest("clan.clanHandler.approval");
        // The id here is the application's, as listed by applyList, not the clan's or the
        // player's. An approval of 1 agrees.
        request->putInt("id", application);
        request->putInt("approval", approval);
        return send(request);
    }

    json_t* chat(const char* route, const char* content = nullptr)
    {
        auto* request = new ZRRequest(route);
        request->putInt("clan_id", 4);
        // The history route is asked without content, the say route with it.
        if (content)
            request->putString("content", content);
        return send(request);
    }
};

TEST_F(ClanLeaderServerTest, AnEditChangesTheDetailUnlessTheDescriptionIsTooLong)
{
    // 31 letters are refused, while the four characters of the next edit pass.
    EXPECT_EQ(codeOf(edit(std::string(31, 'a'), 5, 1)), 352);
    EXPECT_EQ(codeOf(edit("守住山头", 5, 1)), 200);
    const json_t* clan = json_object_get(ask("clan.clanHandler.detail", 4), "ret");
    EXPECT_STREQ(json_string_value(json_object_get(clan, "desc")), "守住山头");
    EXPECT_EQ(json_integer_value(json_object_get(clan, "flag_id")), 5);
    EXPECT_EQ(json_integer_value(json_object_get(clan, "need_approval")), 1);
}

TEST_F(ClanLeaderServerTest, AKickTakesTheMemberOffUnlessHeIsAtWar)
{
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 4)), (std::vector<int>{7001, 8400, 8401, 8402}));
    // 8402 is the member at war and stays; 8401 can go, and the others keep their order.
    EXPECT_EQ(codeOf(kick(8402)), 213);
    EXPECT_EQ(codeOf(kick(8401)), 200);
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 4)), (std::vector<int>{7001, 8400, 8402}));
}

TEST_F(ClanLeaderServerTest, TwoApplicantsOneAVipAndAnAgreedOneJoins)
{
    json_t* list = ask("clan.clanHandler.applyList", 4);
    ASSERT_NE(list, nullptr);
    const json_t* open = json_object_get(list, "ret");
    // Both entries are read by index below, so the test stops here if the count is off.
    ASSERT_EQ(json_array_size(open), 2u);
    EXPECT_GT(json_integer_value(json_object_get(json_object_get(json_array_get(open, 0), "player"), "vip")), 0);
    EXPECT_EQ(json_integer_value(json_object_get(json_object_get(json_array_get(open, 1), "player"), "vip")), 0);
    // The ids are copied out as numbers before further requests are sent, so nothing below reads
    // from this reply.
    const int first = static_cast<int>(json_integer_value(json_object_get(json_array_get(open, 0), "id")));
    const int player = static_cast<int>(json_integer_value(json_object_get(json_object_get(json_array_get(open, 0), "player"), "id")));

    EXPECT_EQ(codeOf(approve(first, 1)), 200);
    // The agreed applicant is appended, so he is the last of the members.
    EXPECT_EQ(membersOf(ask("clan.clanHandler.detail", 4)).back(), player);
    EXPECT_EQ(codeOf(approve(first, 1)), 302) << "decided before";
    // A decided application leaves the list: of two, one is still open.
    EXPECT_EQ(json_array_size(json_object_get(ask("clan.clanHandler.applyList", 4), "ret")), 1u);
}

TEST_F(ClanLeaderServerTest, TheChatListsNewestFirstAndASaidMessageIsPushedBack)
{
    json_t* history = chat("clan.chatHandler.history");
    ASSERT_NE(history, nullptr);
    const json_t* messages = json_object_get(history, "ret");
    ASSERT_EQ(json_array_size(messages), 3u);
    EXPECT_EQ(json_integer_value(json_object_get(json_array_get(messages, 0), "pid")), 0);
    const json_int_t newest = json_integer_value(json_object_get(json_array_get(messages, 0), "add_time"));
    // Times are in seconds. The gaps of 10 s and of two days, 172800 s, are taken from the first
    // entry and are positive, which proves the order newest first.
    EXPECT_EQ(newest - json_integer_value(json_object_get(json_array_get(messages, 1), "add_time")), 10);
    EXPECT_EQ(newest - json_integer_value(json_object_get(json_array_get(messages, 2), "add_time")), 2 * 86400);

    EXPECT_EQ(codeOf(chat("clan.chatHandler.say", "今晚集合")), 200);
    // The chat notice is one of the four tags counted; the stored message is read only after it
    // has been posted.
    ASSERT_TRUE(pumpUntil([this] { return notices_->count == 1; }));
    const json_t* pushed = ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_CHAT);
    EXPECT_STREQ(json_string_value(json_object_get(pushed, "content")), "今晚集合");
    EXPECT_EQ(json_integer_value(json_object_get(pushed, "pid")), 7001);
    EXPECT_EQ(codeOf(chat("clan.chatHandler.say", "再来")), 405) << "within 3 s";
    // The newest entry is still the first message, so the refused one was not kept.
    const json_t* listed = json_array_get(json_object_get(chat("clan.chatHandler.history"), "ret"), 0);
    EXPECT_STREQ(json_string_value(json_object_get(listed, "content")), "今晚集合");
}

}  // namespace
