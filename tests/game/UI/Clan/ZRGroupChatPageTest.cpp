// The clan window's chat page: the history at every visit, what the send box sends, the
// pushed messages put on top, and what a row shows.
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Data/ZRTypes.h"
#include "UI/Clan/ZRGroupChatTableViewCell.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/editbox/EditBox.h"
#include "engine/platform/Clock.h"
#include "tests/support/ClanWindowFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// The clock stands still at this second, so the age a row shows follows exactly from the message's
// add_time.
constexpr long long kNow = 1'700'000'000;

// The fixture adds a fixed clock and the push path to the clan window. Messages reach the list in
// two ways: openChat answers the history request with a whole list, and pushMessage stores one
// message and posts the notification. contents reads the rows back from top to bottom, so tests
// can compare order and text at once.
class ZRGroupChatPageTest : public ClanWindowFixture {
protected:
    void SetUp() override
    {
        ClanWindowFixture::SetUp();
        eng::Clock::setCurrent(&clock_);
    }

    void TearDown() override
    {
        // The clock is a member of this fixture, so the global pointer to it must be cleared
        // before the fixture is destroyed.
        eng::Clock::setCurrent(nullptr);
        // The store is a singleton and keeps the last pushed payload; without this the next test
        // would start with it.
        ZRResourcesManager::getInstance()->erasePendingNotifyData(NOTIFYS_DATA_CLAN_CHAT);
        ClanWindowFixture::TearDown();
    }

    static std::string message(int pid, const std::string& content, long long sent, const std::string& nickname = "Ash")
    {
        // The sent time becomes add_time, in seconds. Nickname and content go in unescaped, so
        // test texts must hold no quotes or backslashes.
        return R"({"pid":)" + std::to_string(pid) + R"(,"nickname":")" + nickname + R"(","content":")" + content +
               R"(","add_time":)" + std::to_string(sent) + "}";
    }

    static std::string historyReply(const std::vector<std::string>& messages)
    {
        std::string list;
        for (const std::string& each : messages)
            list += (list.empty() ? "" : ",") + each;
        return R"({"code":200,"ret":[)" + list + "]}";
    }

    // A member's window on the chat page with the history answered.
    ZRGroupLayer* openChat(const std::vector<std::string>& history)
    {
        ZRGroupLayer* window = openAsMember(GROUP_TYPE_CHAT, 7, 2002, {2002, kPlayer});
        // The count of one also checks that opening the page asks for the history exactly once.
        EXPECT_EQ(answerAll("clan.chatHandler.history", historyReply(history)), 1);
        return window;
    }

    // The server's push of a message, as the link stores and posts it.
    static void pushMessage(const std::string& text)
    {
        json_t* payload = parseJson(text);
        // Storing comes before posting, because the notification carries just a name and whoever
        // hears it has to find the payload in the store.
        ZRResourcesManager::getInstance()->storePendingNotifyData(NOTIFYS_DATA_CLAN_CHAT, payload);
        json_decref(payload);
        eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_CHAT_CONTENT");
    }

    // There is no caption row here, so idx is the message's place in the list, with the top one at
    // 0.
    static ZRGroupChatTableViewCell* row(ZRGroupLayer* window, unsigned idx)
    {
        return cellAt<ZRGroupChatTableViewCell>(window->getChatTable(), idx);
    }

    static std::vector<std::string> contents(ZRGroupLayer* window)
    {
        std::vector<std::string> texts;
        const unsigned rows = window->numberOfCellsInTableView(window->getChatTable());
        // A missing cell shows as "?" in the compared list instead of crashing the test on a null
        // pointer.
        for (unsigned idx = 0; idx < rows; ++idx)
            texts.push_back(row(window, idx) ? row(window, idx)->getContentLabel()->getString() : "?");
        return texts;
    }

    static std::string saidText(const ZRRequest& request)
    {
        // Jansson gives null for a missing key as well as for a value that is no string, and a
        // std::string must not be built from null.
        const char* text = json_string_value(json_object_get(request.getMsg(), "content"));
        return text ? text : "(none)";
    }

    eng::ManualClock clock_{static_cast<double>(kNow)};
};

TEST_F(ZRGroupChatPageTest, EveryVisitOfTheChatPageAsksForTheHistory)
{
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_CHAT, 7, 2002, {2002, kPlayer});
    // Taking the first request out here leaves the later checks to see just what the page changes
    // cause.
    auto first = takeOne("clan.chatHandler.history");
    ASSERT_NE(first, nullptr);
    // The history names the clan as clan_id, while the list of applications sends it as id.
    EXPECT_EQ(bodyOf(*first), R"({"clan_id":7})");
    click(window->getTab(GROUP_TYPE_MY_CLAN));
    EXPECT_TRUE(sentOn("clan.chatHandler.history").empty());
    click(window->getTab(GROUP_TYPE_CHAT));
    EXPECT_NE(takeOne("clan.chatHandler.history"), nullptr);
}

TEST_F(ZRGroupChatPageTest, TheSendBoxSendsTheTrimmedTextOnly)
{
    const std::string longText(5000, 'x');
    struct Case {
        const char* name;
        std::string typed;
        std::string sent;  // empty: nothing is sent
    };
    // Spaces are cut at both ends and the rest goes out unchanged: "  hello  " becomes "hello",
    // while "\thi \t" keeps even its inner space, because a tab ends it. The 5000 characters must
    // arrive whole, with no cut for length.
    const Case cases[] = {
        {"empty", "", ""},
        {"spaces only", "     ", ""},
        {"a word in spaces", "  hello  ", "hello"},
        // Only the space counts as a blank (the one-line box holds no line breaks).
        {"tabs stay", "\thi \t", "\thi \t"},
        {"a long text", "  " + longText + " ", longText},
    };
    ZRGroupLayer* window = openChat({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the box, so text left from the case before has no effect.
        window->getChatBox()->setText(c.typed);
        click(window->getSendButton());
        auto said = sentOn("clan.chatHandler.say");
        if (c.sent.empty()) {
            // Nothing is left after trimming, so no request may go out, not even one with an empty
            // content.
            EXPECT_TRUE(said.empty());
            continue;
        }
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(saidText(*said.back()), c.sent);
        EXPECT_EQ(json_integer_value(json_object_get(said.back()->getMsg(), "clan_id")), 7);
    }
}

TEST_F(ZRGroupChatPageTest, TheChatBoxsReturnKeySends)
{
    ZRGroupLayer* window = openChat({});
    window->getChatBox()->setText("go");
    // The handler is called directly, in place of a real press of the return key.
    window->editBoxReturn(window->getChatBox());
    auto said = takeOne("clan.chatHandler.say");
    ASSERT_NE(said, nullptr);
    EXPECT_EQ(saidText(*said), "go");
    EXPECT_EQ(window->getChatBox()->getReturnType(), eng::EditBox::ReturnType::Send);
    EXPECT_EQ(window->getChatBox()->getPlaceHolder(), "请输入你要发送的内容");
}

TEST_F(ZRGroupChatPageTest, ASentMessageEmptiesTheBoxAndShowsOnlyWhenPushedBack)
{
    ZRGroupLayer* window = openChat({message(2002, "first", kNow - 100)});
    window->getChatBox()->setText("hi all");
    click(window->getSendButton());
    answerAll("clan.chatHandler.say", R"({"code":200})");
    EXPECT_EQ(window->getChatBox()->getText(), "");
    // The accepted message is not added by the sender's own window. It comes with the push below,
    // and adding it here too would show it twice.
    EXPECT_EQ(contents(window), (std::vector<std::string>{"first"}));

    pushMessage(message(kPlayer, "hi all", kNow, "me"));
    EXPECT_EQ(contents(window), (std::vector<std::string>{"hi all", "first"}));
    // The payload stays in the store, for the home overlay and until the next push.
    EXPECT_NE(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_CHAT), nullptr);
}

TEST_F(ZRGroupChatPageTest, ARefusedMessageStaysInTheBoxWithTheReason)
{
    struct Case {
        const char* reply;
        const char* notice;
    };
    // Code 405 has a fixed notice, whereas for 500 the dialog shows the reply's own err text.
    const Case cases[] = {
        {R"({"code":405})", "你的说话速度太快啦，请稍后再发！"},
        {R"({"code":500,"err":"聊天暂停"})", "聊天暂停"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        popups_->hideDialog();
        ZRGroupLayer* window = openChat({});
        window->getChatBox()->setText("again");
        click(window->getSendButton());
        answerAll("clan.chatHandler.say", c.reply);
        EXPECT_TRUE(dialogSays(c.notice));
        // The text stays, so the player can send it again without typing it anew.
        EXPECT_EQ(window->getChatBox()->getText(), "again");
        window->removeFromParent();
    }
}

TEST_F(ZRGroupChatPageTest, TwoPushesGoOnTopLaterFirstAndTheNextVisitShowsTheServersList)
{
    ZRGroupLayer* window = openChat({message(2002, "old", kNow - 500)});
    // Each push goes in at row 0: "old" becomes "second, old" and then "third, second, old".
    pushMessage(message(2002, "second", kNow - 5));
    pushMessage(message(2002, "third", kNow - 1));
    EXPECT_EQ(contents(window), (std::vector<std::string>{"third", "second", "old"}));

    // Pushed while another page shows, the message is in the list before the chat page is back.
    click(window->getTab(GROUP_TYPE_MY_CLAN));
    pushMessage(message(2002, "fourth", kNow));
    // The chat page is hidden at this point, so the fourth row proves that the push was taken
    // without a visit.
    EXPECT_EQ(contents(window).size(), 4u);
    click(window->getTab(GROUP_TYPE_CHAT));
    answerAll("clan.chatHandler.history", historyReply({message(2002, "old", kNow - 500)}));
    // The reply replaces the list and is not merged into it: the three pushed messages are gone,
    // as the server's list doesn't hold them.
    EXPECT_EQ(contents(window), (std::vector<std::string>{"old"}));
}

TEST_F(ZRGroupChatPageTest, APushedMessageWithoutAUsableSpeakerTimeOrTextIsSkipped)
{
    ZRGroupLayer* window = openChat({message(2002, "old", kNow - 500)});
    // Each entry breaks the message in one way: no fields of a message, no content, no add_time, a
    // pid as text, no nickname, a number as nickname, an array as content, an add_time as text,
    // and a payload that is no object.
    const char* const pushes[] = {
        R"({"route":"chat.clan"})",
        R"({"pid":2002,"nickname":"Ash","add_time":1})",
        R"({"pid":2002,"nickname":"Ash","content":"hi"})",
        R"({"pid":"2002","nickname":"Ash","content":"hi","add_time":1})",
        R"({"pid":2002,"content":"hi","add_time":1})",
        R"({"pid":2002,"nickname":7,"content":"hi","add_time":1})",
        R"({"pid":2002,"nickname":"Ash","content":["hi"],"add_time":1})",
        R"({"pid":2002,"nickname":"Ash","content":"hi","add_time":"1"})",
        R"(["hi"])",
    };
    for (const char* push : pushes) {
        SCOPED_TRACE(push);
        // A fresh capture for each push makes sure that the "skipped" line belongs to this one and
        // not to an earlier one.
        LogCapture log;
        pushMessage(push);
        EXPECT_EQ(contents(window), std::vector<std::string>{"old"});
        EXPECT_TRUE(log.contains("skipped")) << log.all();
    }
    // A system message needs no name.
    pushMessage(R"({"pid":0,"content":"公会升级了","add_time":1})");
    // The pid 0 marks the system. The same lack of a nickname made the push with pid 2002 unusable
    // above.
    EXPECT_EQ(contents(window), (std::vector<std::string>{"公会升级了", "old"}));
}

TEST_F(ZRGroupChatPageTest, APushBeforeTheFirstHistoryIsLeftOut)
{
    // openChat would answer the history at once, so the window is opened directly and the request
    // held back.
    ZRGroupLayer* window = openAsMember(GROUP_TYPE_CHAT, 7, 2002, {2002, kPlayer});
    auto history = takeOne("clan.chatHandler.history");
    ASSERT_NE(history, nullptr);
    pushMessage(message(2002, "early", kNow));
    // The push must not start a list of its own: until the first history is in, there is no list
    // to put it on.
    EXPECT_EQ(window->getKeptChat(), nullptr);
    EXPECT_EQ(window->numberOfCellsInTableView(window->getChatTable()), 0u);
    answer(*history, historyReply({message(2002, "listed", kNow - 3)}));
    // The early message doesn't turn up later either; the list is what the reply holds.
    EXPECT_EQ(contents(window), (std::vector<std::string>{"listed"}));
}

TEST_F(ZRGroupChatPageTest, AFailedHistoryKeepsTheListAndSaysWhy)
{
    ZRGroupLayer* window = openChat({message(2002, "kept", kNow - 3)});
    click(window->getTab(GROUP_TYPE_MY_CLAN));
    click(window->getTab(GROUP_TYPE_CHAT));
    // The visit is a second one, so a list is already there for the failed reply to leave alone.
    answerAll("clan.chatHandler.history", R"({"code":201})");
    EXPECT_TRUE(dialogSays("操作超时，请重试！"));
    EXPECT_EQ(contents(window), (std::vector<std::string>{"kept"}));
}

TEST_F(ZRGroupChatPageTest, ARowNamesTheSpeakerOrTheSystemAndTellsTheAge)
{
    struct Case {
        const char* name;
        int pid;
        long long sent;
        const char* speaker;
        const char* icon;
        const char* age;
    };
    // The first two cases sit on either side of the limit: 29 seconds is still "just now", 30 is
    // the first age that is counted. A time 600 seconds ahead gives a negative age, which also
    // reads as "just now". In the last case pid 0 wins over the nickname "Ash" that message fills
    // in.
    const Case cases[] = {
        {"29 seconds ago", 2002, kNow - 29, "Ash说:", "icon_club_chat.png", "刚刚"},
        {"30 seconds ago", 2002, kNow - 30, "Ash说:", "icon_club_chat.png", "30秒前"},
        {"from a clock ahead", 2002, kNow + 600, "Ash说:", "icon_club_chat.png", "刚刚"},
        {"two days ago", 2002, kNow - 2 * 86400, "Ash说:", "icon_club_chat.png", "2天前"},
        {"the system, with a nickname", 0, kNow - 3, "系统消息:", "icon_club_chat_info.png", "刚刚"},
    };
    std::vector<std::string> history;
    for (const Case& c : cases)
        history.push_back(message(c.pid, c.name, c.sent));
    ZRGroupLayer* window = openChat(history);
    for (unsigned idx = 0; idx < std::size(cases); ++idx) {
        const Case& c = cases[idx];
        SCOPED_TRACE(c.name);
        ZRGroupChatTableViewCell* cell = row(window, idx);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->getSpeakerLabel()->getString(), c.speaker);
        EXPECT_EQ(cell->getContentLabel()->getString(), c.name);
        EXPECT_EQ(cell->getAgeLabel()->getString(), c.age);
        EXPECT_TRUE(cell->getSpeakerIcon()->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(c.icon)));
    }
}

TEST_F(ZRGroupChatPageTest, ARowLaysItsTextOutAfterTheSpeakerAndTheAgeAtTheRightWhateverItsLength)
{
    ZRGroupLayer* window = openChat({message(2002, std::string(300, 'w'), kNow - 40, "Birch")});
    ZRGroupChatTableViewCell* cell = row(window, 0);
    ASSERT_NE(cell, nullptr);
    const float s = interfaceScale();
    // The speaker's name starts 10 scaled units after the icon, whose height, not width, is used
    // as the space it takes.
    const float speakerX = cell->getSpeakerIcon()->getContentSize().height + 10 * s;
    EXPECT_NEAR(cell->getSpeakerLabel()->getLabel()->getPositionX(), speakerX, 0.01);
    EXPECT_NEAR(cell->getContentLabel()->getLabel()->getPositionX(),
                speakerX + cell->getSpeakerLabel()->getContentSize().width + 5 * s, 0.01);
    // The age is placed at 95 percent of a width of 880, so at 836 scaled units, whatever the
    // other labels hold.
    EXPECT_NEAR(cell->getAgeLabel()->getLabel()->getPositionX(), 880 * s * 0.95f, 0.01);
    // The 300 letters don't widen the label: its box stays at 600 and the row at 73 scaled units.
    EXPECT_EQ(cell->getContentLabel()->getContentSize().width, 600 * s);
    EXPECT_EQ(window->tableCellSizeForIndex(window->getChatTable(), 0).height, 73 * s);
}

// Where a row's drawn text ends, and where its age begins.
float textRightOf(const ZRShadowLabel* label)
{
    // The label's content size won't do here, since the content label keeps its fixed width
    // however short the text is. The drawn lines are measured instead, and the widest one counts
    // from the label's x as its left edge.
    const eng::LabelTTF* text = label->getLabel();
    float widest = 0;
    for (const eng::TextLine& line : text->getLines())
        widest = std::max(widest, line.width);
    return text->getPositionX() + widest;
}

float ageLeftOf(const ZRGroupChatTableViewCell* cell)
{
    // The age's x is taken as its right edge, so its width is subtracted to get the left one.
    return cell->getAgeLabel()->getLabel()->getPositionX() - cell->getAgeLabel()->getContentSize().width;
}

TEST_F(ZRGroupChatPageTest, ALongTextOrNameEndsInAnEllipsisOnOneLineBeforeTheAge)
{
    struct Case {
        const char* name;
        std::string nickname;
        std::string content;
        bool contentCut;
        bool speakerCut;
    };
    std::string longText;
    // Twelve times eight characters and a space make 108 characters, with blanks where a line
    // could wrap.
    for (int word = 0; word < 12; ++word)
        longText += "守住山头直到天亮 ";
    // Content and name are cut separately: the long name in the last case loses its end while the
    // one-character text beside it stays whole.
    const Case cases[] = {
        {"a short text", "Ash", "今晚八点一起打城", false, false},
        {"a long text of words", "Ash", std::string(40, 'w') + " " + std::string(40, 'v'), true, false},
        {"a long Chinese text", "铁壁将军", longText, true, false},
        {"a long name", std::string(60, 'N'), "好", false, true},
    };
    std::vector<std::string> history;
    for (const Case& c : cases)
        history.push_back(message(2002, c.content, kNow - 7200, c.nickname));
    ZRGroupLayer* window = openChat(history);
    for (unsigned idx = 0; idx < std::size(cases); ++idx) {
        const Case& c = cases[idx];
        SCOPED_TRACE(c.name);
        ZRGroupChatTableViewCell* cell = row(window, idx);
        ASSERT_NE(cell, nullptr);
        const std::string shown = cell->getContentLabel()->getString();
        const std::string speaker = cell->getSpeakerLabel()->getString();
        EXPECT_EQ(shown != c.content, c.contentCut) << shown;
        // An uncut speaker is the nickname with "说:" after it, so any difference means that the
        // name was shortened.
        EXPECT_EQ(speaker != c.nickname + "说:", c.speakerCut) << speaker;
        if (c.speakerCut) {
            // The ellipsis replaces the end of the name and the suffix stays. In UTF-8 "…" and "说"
            // take three bytes each and the colon one, which makes seven.
            EXPECT_EQ(speaker.substr(speaker.size() - 7), "…说:");
        }
        if (c.contentCut) {
            // These are bytes too: the ellipsis alone is three.
            EXPECT_EQ(shown.substr(shown.size() - 3), "…");
        }
        // A text that wrapped would pass the width checks below, so the single line is checked by
        // itself.
        EXPECT_EQ(cell->getContentLabel()->getLabel()->getLines().size(), 1u);
        // The shadow is a second label under the text and has to be cut at the same place, or the
        // uncut end would show behind it.
        EXPECT_EQ(cell->getContentLabel()->getShadowLabel()->getString(), shown);
        EXPECT_LT(textRightOf(cell->getSpeakerLabel()), cell->getContentLabel()->getLabel()->getPositionX());
        // Both gaps are measured on the drawn text: the speaker ends before the content starts,
        // and the content ends before the age.
        EXPECT_LT(textRightOf(cell->getContentLabel()), ageLeftOf(cell));
    }
}

}  // namespace
