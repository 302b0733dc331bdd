/*
 * Tests the ranking row by itself and then the ranking window with its four boards. Row tests call
 * one setter after another on the same cell, so they also show that each setter undoes what the
 * previous one left visible. Window tests open a board, answer the queued requests with a canned
 * reply and read the rows from that board's table. Taps and tab switches go through the window's
 * handlers, and the ids of requested visits end up in notices_.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UI/Home/ZRVisitSwitchLayer.h"
#include "UI/Social/ZRRankLayer.h"
#include "UI/Social/ZRRankTableViewCell.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRCarving.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRTableView.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/MissionsFixture.h"

namespace {

// Indexed by RANK_TYPE, so the order here has to follow the values of that enum.
constexpr const char* Routes[4] = {"player.rankHandler.rank", "player.rankHandler.rankup", "player.rankHandler.friend",
                                   "clan.clanHandler.getRankList"};

// Compares the frame objects and not their names: the sprite must be showing the very frame that
// the cache returns for this name.
bool showsFrame(const eng::Sprite* sprite, const char* frame)
{
    return sprite->displayFrame() == eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
}

// Gives each test a fresh row of its own, with no table or window around it.
class ZRRankTableViewCellTest : public MissionsFixture {
protected:
    void SetUp() override
    {
        MissionsFixture::SetUp();
        cell_ = ZRRankTableViewCell::create();
        ASSERT_NE(cell_, nullptr);
    }
    ZRRankTableViewCell* cell_ = nullptr;
};

// Boards without an extra, such as the friends board, count on the caption, arrow and figure being
// hidden until a setter shows them.
TEST_F(ZRRankTableViewCellTest, ANewRowShowsNoExtra)
{
    EXPECT_FALSE(cell_->getCaptionLabel()->isVisible());
    EXPECT_FALSE(cell_->getChangeArrow()->isVisible());
    EXPECT_FALSE(cell_->getFigureLabel()->isVisible());
}

// Places 1 to 3 have a medal and no digits, 4 to 999 have a plain badge with digits on it, and
// 1000 has digits but no badge. Place 0 shows the same medal as 3.
TEST_F(ZRRankTableViewCellTest, PlacesShowMedalsBadgesOrNothing)
{
    const struct {
        int place;
        bool badge;
        const char* frame;
        bool digits;
    } cases[] = {
        {1000, false, nullptr, true},  {1, true, "icon_ranking_first.png", false},
        {2, true, "icon_ranking_second.png", false}, {3, true, "icon_ranking_third.png", false},
        {4, true, "icon_ranking_bg.png", true},       {999, true, "icon_ranking_bg.png", true},
        {0, true, "icon_ranking_third.png", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        cell_->setPlace(c.place);
        EXPECT_EQ(cell_->getPlaceBadge()->isVisible(), c.badge);
        // Place 1000 has no badge and so names no picture to compare.
        if (c.frame) {
            EXPECT_TRUE(showsFrame(cell_->getPlaceBadge(), c.frame));
        }
        EXPECT_EQ(cell_->getPlaceDigits()->isVisible(), c.digits);
        // The text is compared only where digits stand on the badge. At a medal place the digits
        // are hidden, so whatever they hold doesn't matter.
        if (c.place > 3 && c.place <= 999) {
            EXPECT_EQ(cell_->getPlaceDigits()->getString(), std::to_string(c.place));
        }
    }
}

// The figure is always the plain amount, 5 for both 5 and -5; the direction shows only in the
// arrow and the colour, red for a rise and green for a fall. At 0 the arrow and the figure both
// disappear, even on a row that showed them before.
TEST_F(ZRRankTableViewCellTest, TheHonourChangeShowsItsArrowAndColour)
{
    cell_->setRankUp(5);
    EXPECT_TRUE(showsFrame(cell_->getChangeArrow(), "icon_update.png"));
    EXPECT_EQ(cell_->getFigureLabel()->getString(), "5");
    EXPECT_EQ(cell_->getFigureLabel()->getLabel()->getColor(), eng::Color3B(228, 0, 0));
    EXPECT_FALSE(cell_->getCaptionLabel()->isVisible());
    cell_->setRankUp(-5);
    EXPECT_TRUE(showsFrame(cell_->getChangeArrow(), "icon_down.png"));
    EXPECT_EQ(cell_->getFigureLabel()->getString(), "5");
    EXPECT_EQ(cell_->getFigureLabel()->getLabel()->getColor(), eng::Color3B(46, 114, 0));
    cell_->setRankUp(0);
    EXPECT_FALSE(cell_->getChangeArrow()->isVisible());
    EXPECT_FALSE(cell_->getFigureLabel()->isVisible());
}

// The two captions treat zero differently. A weekly rise of 0 hides everything, while a clan with
// 0 members still shows its caption and the figure 0. A rise of -3 reads 3, with no arrow to mark
// the direction.
TEST_F(ZRRankTableViewCellTest, TheWeeklyRiseAndTheMemberCountShowTheirCaption)
{
    cell_->setRankScorekUp(0);
    EXPECT_FALSE(cell_->getCaptionLabel()->isVisible());
    EXPECT_FALSE(cell_->getFigureLabel()->isVisible());
    cell_->setRankScorekUp(-3);
    EXPECT_TRUE(cell_->getCaptionLabel()->isVisible());
    EXPECT_EQ(cell_->getCaptionLabel()->getString(), "本周提升:");
    EXPECT_EQ(cell_->getFigureLabel()->getString(), "3");
    EXPECT_FALSE(cell_->getChangeArrow()->isVisible());
    cell_->setMemberTotal(0);
    EXPECT_TRUE(cell_->getCaptionLabel()->isVisible());
    EXPECT_EQ(cell_->getCaptionLabel()->getString(), "成员数量:");
    EXPECT_TRUE(cell_->getFigureLabel()->isVisible());
    EXPECT_EQ(cell_->getFigureLabel()->getString(), "0");
}

TEST_F(ZRRankTableViewCellTest, TheVipMarkShowsForAnyLevelAfterTheName)
{
    // The name must be set before the VIP mark, because the mark is placed by the width the name
    // has at that moment.
    cell_->setName("铁壁将军");
    cell_->setIsVip(0, 1.0f);
    EXPECT_FALSE(cell_->getVipMark()->isVisible());
    cell_->setIsVip(3, 1.0f);
    EXPECT_TRUE(cell_->getVipMark()->isVisible());
    const ZRShadowLabel* name = cell_->getNameLabel();
    const float nameX = name->getLabel()->getPositionX();
    // The mark stands 10 past the name. The second argument of setIsVip scales the name's width;
    // at 1.0 it leaves the width as it is.
    EXPECT_FLOAT_EQ(cell_->getVipMark()->getPositionX(), nameX + name->getContentSize().width + 10);
}

class ZRRankLayerTest : public MissionsFixture {
protected:
    void SetUp() override
    {
        MissionsFixture::SetUp();
        // Makes 7001 the player's own id, so the second entry of Players is the player's own row.
        json_t* player = parseJson(R"({"id": 7001})");
        ZRResourcesManager::getInstance()->verify(*player);
        json_decref(player);
    }

    ZRRankLayer* open(RANK_TYPE type)
    {
        ZRRankLayer* window = ZRRankLayer::createWithType(type);
        // An ASSERT would not compile here, as it returns without a value and this method returns
        // the window.
        EXPECT_NE(window, nullptr);
        scene_->addChild(window);
        // Runs one frame without letting time pass, after the window has joined the scene and
        // before a test looks at its requests.
        step(0);
        return window;
    }

    // The routes of the requests sent since the last look; all are answered with the reply.
    std::vector<std::string> answerAll(const std::string& reply)
    {
        std::vector<std::string> routes;
        // Taking the requests also empties the queue, so the next call sees only what was sent in
        // between. All of them get the same reply, so there should be just one board waiting when
        // it is used.
        for (auto& request : takeQueuedRequests()) {
            routes.emplace_back(request->getRoute());
            answer(*request, reply);
        }
        return routes;
    }

    static ZRRankTableViewCell* row(ZRRankLayer* window, RANK_TYPE type, unsigned index)
    {
        // Gives null when the table has no such cell or the cell is of another kind.
        return dynamic_cast<ZRRankTableViewCell*>(window->getTable(type)->cellAtIndex(index));
    }

    // The picture and the text form one panel and must be switched together; a mismatch fails the
    // test here, and the picture's state is what the caller gets.
    static bool noRecordsShown(ZRRankLayer* window)
    {
        eng::Node* area = window->getContentArea();
        const bool image = area->getChildByTag(ZRRankLayer::kNoRecordsImageTag)->isVisible();
        EXPECT_EQ(area->getChildByTag(ZRRankLayer::kNoRecordsTextTag)->isVisible(), image);
        return image;
    }

    FriendNoticeRecorder notices_;
};

// One reply that serves the three player boards. The rows cover a clan member with VIP and rises,
// the player's own entry with falls, and a player with no clan, no VIP and no change. The place
// comes from num, so the rows read 1, 4 and 999 whatever their order.
constexpr const char* Players = R"({"code": 200, "list": [
    {"pid": 8002, "name": "铁壁将军", "rank": 1460, "vip": 3, "num": 1, "clan_id": 40, "add_rank": 12, "up": 5},
    {"pid": 7001, "name": "RoadRunner", "rank": 320, "vip": 3, "num": 4, "clan_id": 0, "add_rank": -3, "up": -5},
    {"pid": 8003, "name": "晨风", "rank": 100, "vip": 0, "num": 999, "clan_id": 0, "add_rank": 0, "up": 0}]})";

// Clan replies carry their entries under ret, where player replies use list. They have no num, so
// a clan's place comes from its position: the first row gets the first medal and the second row
// the second. The last row has no separator under it.
TEST_F(ZRRankLayerTest, FromHomeTheClanBoardOpensAndOnlyItsRouteIsSent)
{
    ZRRankLayer* window = open(RANK_TYPE_CLAN);
    EXPECT_FALSE(window->getTabButton(RANK_TYPE_CLAN)->isEnabled());
    EXPECT_TRUE(window->getTabButton(RANK_TYPE_HONOUR)->isEnabled());
    EXPECT_TRUE(window->getTable(RANK_TYPE_CLAN)->isVisible());
    EXPECT_FALSE(window->getTable(RANK_TYPE_HONOUR)->isVisible());
    EXPECT_EQ(answerAll(R"({"code": 200, "ret": [{"id": 40, "name": "北境", "score": 880, "members": 12},
                                                {"id": 0, "name": "散人", "score": 10, "members": 0}]})"),
              std::vector<std::string>{Routes[RANK_TYPE_CLAN]});
    ASSERT_EQ(window->numberOfCellsInTableView(window->getTable(RANK_TYPE_CLAN)), 2u);
    ZRRankTableViewCell* first = row(window, RANK_TYPE_CLAN, 0);
    EXPECT_TRUE(showsFrame(first->getPlaceBadge(), "icon_ranking_first.png"));
    EXPECT_TRUE(showsFrame(first->getScoreIcon(), "icon_score_b.png"));
    EXPECT_EQ(first->getScoreDigits()->getString(), "880");
    EXPECT_FALSE(first->getVipMark()->isVisible());
    EXPECT_EQ(first->getCaptionLabel()->getString(), "成员数量:");
    EXPECT_TRUE(first->getSeparator()->isVisible());
    ZRRankTableViewCell* last = row(window, RANK_TYPE_CLAN, 1);
    EXPECT_TRUE(showsFrame(last->getPlaceBadge(), "icon_ranking_second.png"));
    EXPECT_FALSE(last->getSeparator()->isVisible());
    // A clan row with a clan asks for it; one with id 0 does nothing.
    window->tableCellTouched(window->getTable(RANK_TYPE_CLAN), first);
    window->tableCellTouched(window->getTable(RANK_TYPE_CLAN), last);
    // Two rows were tapped but only clan 40 is recorded, as id 0 means there is no clan to visit.
    EXPECT_EQ(notices_.ids, std::vector<int>{40});
    EXPECT_FALSE(noRecordsShown(window));
}

// An empty list still counts as fetched, so coming back to the clan board sends nothing. This is
// the difference from a failed fetch, which leaves the board to be asked for again.
TEST_F(ZRRankLayerTest, ABoardIsFetchedOnceAndAFetchedTabSendsNothing)
{
    ZRRankLayer* window = open(RANK_TYPE_CLAN);
    answerAll(R"({"code": 200, "ret": []})");
    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_HONOUR), 0);
    EXPECT_EQ(answerAll(Players), std::vector<std::string>{Routes[RANK_TYPE_HONOUR]});
    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_CLAN), 0);
    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_HONOUR), 0);
    EXPECT_TRUE(takeQueuedRequests().empty());
    // The clan board is empty, but the panel follows the board on show, and the honour board has
    // rows.
    EXPECT_FALSE(noRecordsShown(window));
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable(RANK_TYPE_CLAN)), 0u);
}

// The honour board adds an arrow and the change, the weekly board a caption with add_rank, and the
// friends board nothing. All three are fed the same reply, so the differences come from the board
// and not from the data.
TEST_F(ZRRankLayerTest, PlayerBoardsShowPlaceScoreVipAndTheirExtra)
{
    ZRRankLayer* window = open(RANK_TYPE_HONOUR);
    answerAll(Players);
    ZRRankTableViewCell* first = row(window, RANK_TYPE_HONOUR, 0);
    ZRRankTableViewCell* second = row(window, RANK_TYPE_HONOUR, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getPlaceDigits()->getString(), "4");
    EXPECT_EQ(second->getScoreDigits()->getString(), "320");
    EXPECT_TRUE(showsFrame(second->getChangeArrow(), "icon_down.png"));
    EXPECT_TRUE(showsFrame(first->getChangeArrow(), "icon_update.png"));
    // The first row's mark counts its name 1.2 times.
    auto markOffset = [](ZRRankTableViewCell* cell) {
        // Measured from the name's own x, so that only the name's width and the gap are left. For
        // a name 100 wide the first row gives 100 * 1.2 + 10 = 130 and any of the same width below
        // it 110.
        return cell->getVipMark()->getPositionX() - cell->getNameLabel()->getLabel()->getPositionX();
    };
    EXPECT_FLOAT_EQ(markOffset(first), first->getNameLabel()->getContentSize().width * 1.2f + 10);
    EXPECT_FLOAT_EQ(markOffset(second), second->getNameLabel()->getContentSize().width + 10);

    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_RISE), 0);
    answerAll(Players);
    ZRRankTableViewCell* rise = row(window, RANK_TYPE_RISE, 1);
    EXPECT_EQ(rise->getCaptionLabel()->getString(), "本周提升:");
    EXPECT_EQ(rise->getFigureLabel()->getString(), "3");
    EXPECT_FALSE(rise->getChangeArrow()->isVisible());
    // The third player has an add_rank of 0, so the row shows no caption at all.
    EXPECT_FALSE(row(window, RANK_TYPE_RISE, 2)->getCaptionLabel()->isVisible());

    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_FRIENDS), 0);
    answerAll(Players);
    ZRRankTableViewCell* friendRow = row(window, RANK_TYPE_FRIENDS, 0);
    EXPECT_FALSE(friendRow->getCaptionLabel()->isVisible());
    EXPECT_FALSE(friendRow->getChangeArrow()->isVisible());
    EXPECT_FALSE(friendRow->getFigureLabel()->isVisible());
}

// The chooser is shared by all rows and filled again on each tap. The order matters: the row with
// a clan comes first, so the one without has to hide a clan button that was already on show.
TEST_F(ZRRankLayerTest, APlayerRowOffersTheVisitsItCan)
{
    ZRRankLayer* window = open(RANK_TYPE_HONOUR);
    answerAll(Players);
    ZRVisitSwitchLayer* chooser = window->getVisitSwitch();
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->isVisible());
    // One's own row does nothing.
    window->tableCellTouched(window->getTable(RANK_TYPE_HONOUR), row(window, RANK_TYPE_HONOUR, 1));
    EXPECT_FALSE(chooser->isVisible());
    window->tableCellTouched(window->getTable(RANK_TYPE_HONOUR), row(window, RANK_TYPE_HONOUR, 0));
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(chooser->getBaseButton()->getTag(), 8002);
    EXPECT_TRUE(chooser->getClanButton()->isVisible());
    EXPECT_EQ(chooser->getClanButton()->getTag(), 40);
    // Without a clan only the base can be visited.
    window->tableCellTouched(window->getTable(RANK_TYPE_HONOUR), row(window, RANK_TYPE_HONOUR, 2));
    EXPECT_EQ(chooser->getBaseButton()->getTag(), 8003);
    EXPECT_FALSE(chooser->getClanButton()->isVisible());
    chooser->btnClicked(chooser->getBaseButton(), 0);
    // Pressing the base button asks for the id it carries as its tag, which is now 8003 from the
    // last tap and no longer 8002.
    EXPECT_EQ(notices_.ids, std::vector<int>{8003});
    // A touch on the window itself or a tab switch hides it.
    tap(eng::Point(5, 5));
    EXPECT_FALSE(chooser->isVisible());
    window->tableCellTouched(window->getTable(RANK_TYPE_HONOUR), row(window, RANK_TYPE_HONOUR, 0));
    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_CLAN), 0);
    EXPECT_FALSE(chooser->isVisible());
}

// After a failure the list stays null, and that is what makes the board ask again the next time
// its tab is chosen.
TEST_F(ZRRankLayerTest, AFailedFetchShowsNoRecordsAndIsAskedAgain)
{
    ZRRankLayer* window = open(RANK_TYPE_FRIENDS);
    EXPECT_NE(window->getBackground()->getChildByTag(ZRRankLayer::kLoadingTag), nullptr);
    answerAll(R"({"code": 500})");
    EXPECT_TRUE(noRecordsShown(window));
    // The loading sign is removed and not just hidden, and this happens after a failed reply as
    // well, so the search by tag finds nothing.
    EXPECT_EQ(window->getBackground()->getChildByTag(ZRRankLayer::kLoadingTag), nullptr);
    EXPECT_EQ(window->getList(RANK_TYPE_FRIENDS), nullptr);
    // Goes to another board first, because the friends tab is already selected. The good reply
    // there must also take the no-records panel away.
    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_HONOUR), 0);
    answerAll(Players);
    EXPECT_FALSE(noRecordsShown(window));
    window->switchTabBtnHandler(window->getTabButton(RANK_TYPE_FRIENDS), 0);
    // The same route is sent a second time, and this time the rows arrive.
    EXPECT_EQ(answerAll(Players), std::vector<std::string>{Routes[RANK_TYPE_FRIENDS]});
    EXPECT_EQ(window->numberOfCellsInTableView(window->getTable(RANK_TYPE_FRIENDS)), 3u);
}

} // namespace
