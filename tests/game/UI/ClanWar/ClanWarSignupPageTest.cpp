// The clan-war sign-up page in its two hosts, the attack menu's clan-war tab and the clan
// window's tournament page: the state table, the hall-level rule, sign-up, cancel, entering
// the war, choosing a position, the prize row and failed replies.
#include <string>
#include <vector>

#include "Activity/ZRBaseActivity.h"
#include "Building/TechnologyConfigCache.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ClanWarPlacementReturn.h"
#include "UI/ClanWar/ClanWarSignupPage.h"
#include "UI/ClanWar/ZRGroupAttackLayer.h"
#include "UI/ClanWar/ZRGroupCheckBattleHistoryLayer.h"
#include "Widget/ZRRuneSprite.h"
#include "Widget/ZRShadowLabel.h"
#include "Widget/ZRSoldierStar.h"
#include "ZRApplication.h"
#include "engine/base/Dictionary.h"
#include "engine/label/LabelAtlas.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "tests/support/ClanWindowFixture.h"
#include "tests/support/TroopLevels.h"

namespace {

// Runs the same sign-up page tests in both hosts by a test parameter of this type, then tests the
// way back to the placement map. open builds the page in the parameter's host and takes its index
// request; openWith answers that request, mostly with a reply from indexReply, and the tests then
// click and compare labels, buttons, requests and the map now on. The members attackPage_, window_
// and page_ point to the host in use, so a test that opens several hosts removes each one and
// clears the pointers in between.
enum class Host { AttackMenu, ClanWindow };

// GoogleTest appends this name to each test, so a failure reads for example
// "BothHosts/ClanWarSignupPageTest.<test>/AttackMenu".
std::string hostName(const ::testing::TestParamInfo<Host>& info)
{
    return info.param == Host::AttackMenu ? "AttackMenu" : "ClanWindow";
}

// The model of the world map now on, or -1 without one.
MAP_MODEL currentMapModel()
{
    ZRBaseActivity* activity = ZRApplication::getCurrentActivity();
    // The cast gives null for a scene that is no world map, so that case ends in -1 just like
    // having no activity.
    auto* map = activity ? dynamic_cast<ZRTerrainScene*>(activity->getScene()) : nullptr;
    return map ? map->getMapModel() : static_cast<MAP_MODEL>(-1);
}

// An index reply of the own clan 55 in war 31, with the own player placed on node 3.
std::string indexReply(int state, int isIn, const std::string& prizes = "[]", int prizeScore = 0, int prizeRank = 0)
{
    // The prizes go in as raw JSON and must be a valid array text. The fixed values 31, 3, 20 and
    // 1234 are the ones the tests look for in the requests and labels.
    return R"({"code":200,"sence_id":31,"reach_max":0,"signup":[{"pid":1001,"site":1,"name":"me","nodeId":3}],)"
           R"("cwar":{"clan_score":1234,"state":)" +
           std::to_string(state) + R"(,"signuped":3,"max":20,"is_in":)" + std::to_string(isIn) + R"(,"prize":)" +
           prizes + R"(,"prize_score":)" + std::to_string(prizeScore) + R"(,"prize_rank":)" +
           std::to_string(prizeRank) + "}}";
}

// Fixture for both hosts; GetParam() tells which one open() builds, and host() gives it back as a
// plain node.
class ClanWarSignupPageTest : public ClanWindowFixture, public ::testing::WithParamInterface<Host> {
protected:
    static constexpr int kClan = 55;

    void SetUp() override
    {
        ClanWindowFixture::SetUp();
        // Hall level 4 lets a member sign up and level 3 does not, so tests that set no level of
        // their own start from an open sign-up.
        ZRResourcesManager::getInstance()->setHallLevel(4);
    }

    void TearDown() override
    {
        // Several tests leave a map scene as the current activity. It is dropped here before the
        // base fixture takes the rest down.
        ZRApplication::dropActivities();
        ClanWindowFixture::TearDown();
    }

    // The page of the host on the stage, its index request taken.
    const ClanWarSignupPage* open()
    {
        if (GetParam() == Host::AttackMenu) {
            // The attack menu's page reads the player's clan, so it is set before the layer is
            // created; for the clan window, clan and player go through openAsMember.
            setPlayer(kPlayer, kClan);
            ZRGroupAttackLayer* layer = ZRGroupAttackLayer::create(eng::Size(1024, 668));
            EXPECT_NE(layer, nullptr);
            if (!layer)
                return nullptr;
            scene_->addChild(layer, 10);
            step(0);
            attackPage_ = layer;
            // The page is a part of the layer, so this pointer is good only as long as the layer
            // lives.
            page_ = &layer->getPage();
        } else {
            window_ = openAsMember(GROUP_TYPE_TOURNAMENT, kClan, kPlayer, {kPlayer});
            page_ = window_ ? window_->getSignupPage() : nullptr;
            EXPECT_NE(page_, nullptr);
        }
        // The index request is held here unanswered, which lets each test choose the reply. If
        // none was sent, index_ is empty and openWith returns null.
        index_ = takeOne("war.cwarHandler.index");
        if (index_) {
            EXPECT_EQ(bodyOf(*index_), R"({"id":55})");
        }
        return page_;
    }

    // The page with its index answered.
    const ClanWarSignupPage* openWith(const std::string& reply)
    {
        if (!open() || !index_)
            return nullptr;
        answer(*index_, reply);
        return page_;
    }

    eng::Node* host() const
    {
        // Both casts give the two branches the common type the conditional needs. attackPage_ is
        // looked at first, so it must be null when the clan window is the host.
        return attackPage_ ? static_cast<eng::Node*>(attackPage_) : static_cast<eng::Node*>(window_);
    }

    static std::string labelOf(const ClanWarSignupPage& page)
    {
        // The two labels share the button and the cancel text wins. Only a label's own visible
        // flag counts: in the "Matching" case the button is hidden, yet the result is "报名参战".
        if (page.getCancelLabel()->isVisible())
            return page.getCancelLabel()->getString();
        return page.getSignUpLabel()->isVisible() ? page.getSignUpLabel()->getString() : "";
    }

    ZRGroupAttackLayer* attackPage_ = nullptr;
    ZRGroupLayer* window_ = nullptr;
    const ClanWarSignupPage* page_ = nullptr;
    // Owned by the fixture, since takeOne hands the request over; the next open() replaces it.
    std::unique_ptr<ZRRequest> index_;
};

// One row of the state table: the state, is_in and hall level going in, and what the page must
// show for them.
struct StateCase {
    const char* name;
    int state;
    int isIn;
    int hallLevel;
    const char* status;
    bool signUpShown;
    bool signUpEnabled;
    const char* label;
    bool reChooseShown;
    // Checked apart from reChooseShown, because a hidden button still has an enabled flag: in the
    // "Unknown" case it is hidden and enabled.
    bool reChooseEnabled;
    bool noticeShown;
};

// In state 1 is_in 0 offers the sign-up and is_in 1 the cancelling, and hall level 3 turns the
// first into "无法报名" with the notice. In state 3 the text stays "进入战斗" and is_in only decides
// whether the button works.
const StateCase kStates[] = {
    {"OpenAtHallFour", 1, 0, 4, "报名中,请立即参战", true, true, "报名参战", false, false, false},
    {"OpenAtHallThree", 1, 0, 3, "报名中,请立即参战", true, false, "无法报名", false, false, true},
    {"SignedUp", 1, 1, 4, "已报名,等待公会其他成员参战", true, true, "取消报名", true, true, false},
    {"Matching", 2, 1, 4, "正在匹配对手中", false, false, "报名参战", false, false, false},
    {"FightingWithAPosition", 3, 1, 4, "战斗进行中", true, true, "进入战斗", false, false, false},
    {"FightingWithoutAPosition", 3, 0, 4, "战斗进行中", true, false, "进入战斗", false, false, false},
    {"Ended", 4, 1, 4, "已结束", false, false, "报名参战", false, false, false},
    // An unknown state leaves the page as it was built.
    {"Unknown", 7, 0, 4, "尚未报名,可报名参战。", false, true, "报名参战", false, true, false},
};
TEST_P(ClanWarSignupPageTest, TheStateDecidesTheStatusAndTheButtons)
{
    for (const StateCase& c : kStates) {
        SCOPED_TRACE(c.name);
        // Set before the page opens, so the level of SetUp does not count for this case.
        ZRResourcesManager::getInstance()->setHallLevel(c.hallLevel);
        const ClanWarSignupPage* page = openWith(indexReply(c.state, c.isIn));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->getStatusLine()->getString(), c.status);
        EXPECT_EQ(page->getSignUpButton()->isVisible(), c.signUpShown);
        EXPECT_EQ(page->getSignUpButton()->isEnabled(), c.signUpEnabled);
        EXPECT_EQ(labelOf(*page), c.label);
        EXPECT_EQ(page->getReChooseButton()->isVisible(), c.reChooseShown);
        EXPECT_EQ(page->getReChooseButton()->isEnabled(), c.reChooseEnabled);
        EXPECT_EQ(page->getHallNotice()->isVisible(), c.noticeShown);
        // The count, the maximum and the score come from the reply whatever the state is, so they
        // are the same for every row, the unknown state included.
        EXPECT_EQ(page->getCountLabel()->getString(), "3");
        EXPECT_EQ(page->getMaxLabel()->getString(), "20");
        EXPECT_EQ(page->getScoreDigits()->getString(), "1234");
        host()->removeFromParent();
        attackPage_ = nullptr;
        window_ = nullptr;
        // Empties the pool inside the loop, so objects of this case waiting there are released
        // before the next one is built.
        eng::AutoreleasePool::current().drain();
    }
}

TEST_P(ClanWarSignupPageTest, ANewMemberChoosesAPositionOnThePlacementMap)
{
    const ClanWarSignupPage* page = openWith(indexReply(1, 0));
    ASSERT_NE(page, nullptr);
    click(page->getSignUpButton());
    EXPECT_TRUE(dialogSays("您可以先选定您的据点位置"));
    EXPECT_TRUE(dialogSays("取消报名"));
    EXPECT_TRUE(dialogSays("选择位置"));
    // "取消报名" only closes the dialog.
    answerDialog(1);
    // Neither a map nor a request has come of the first answer, and the page is unchanged, so the
    // same click below opens the dialog a second time.
    EXPECT_EQ(ZRApplication::getCurrentActivity(), nullptr);
    EXPECT_TRUE(takeQueuedRequests().empty());

    click(page->getSignUpButton());
    answerDialog(2);
    // The position is chosen on the map itself, so the dialog's second answer leads straight
    // there.
    EXPECT_EQ(currentMapModel(), MAP_MODEL_CHOOSE_POSITION);
    auto* map = dynamic_cast<ZRTerrainScene*>(ZRApplication::getCurrentActivity()->getScene());
    ASSERT_NE(map, nullptr);
    // The map must already have the player's own stronghold, as that is what gets placed.
    ASSERT_NE(map->getSelfStronghold(), nullptr);
}

TEST_P(ClanWarSignupPageTest, ASignedUpMemberCancelsAndIsOfferedAPositionAgain)
{
    const ClanWarSignupPage* page = openWith(indexReply(1, 1));
    ASSERT_NE(page, nullptr);
    click(page->getSignUpButton());
    // The button is off while the request is under way, so a second click cannot send another
    // cancel.
    EXPECT_FALSE(page->getSignUpButton()->isEnabled());
    std::unique_ptr<ZRRequest> cancel = takeOne("war.cwarHandler.delSignup");
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(bodyOf(*cancel), "{}");
    std::string reply = indexReply(1, 0);
    // Position 1 is just behind the opening brace, so the reply begins {"num":7,"code":200 and
    // remains valid JSON. Its "signuped" is still 3, which shows that the count after a cancel is
    // taken from "num".
    reply.insert(1, R"("num":7,)");
    answer(*cancel, reply);
    EXPECT_EQ(page->getCountLabel()->getString(), "7");
    // This text has a full-width comma, while the same words in the state table have a plain one;
    // the two are different strings.
    EXPECT_EQ(page->getStatusLine()->getString(), "报名中，请立即参战");
    EXPECT_EQ(labelOf(*page), "报名参战");
    EXPECT_FALSE(page->getReChooseButton()->isVisible());
    EXPECT_FALSE(page->getReChooseButton()->isEnabled());
    EXPECT_TRUE(page->getSignUpButton()->isEnabled());

    // After the cancel the button has changed its meaning: the click no longer sends delSignup but
    // offers a position as for a new member.
    click(page->getSignUpButton());
    EXPECT_TRUE(dialogSays("您可以先选定您的据点位置"));
}

TEST_P(ClanWarSignupPageTest, AFightingMemberEntersTheWarMapOfTheStoredWar)
{
    const ClanWarSignupPage* page = openWith(indexReply(3, 1));
    ASSERT_NE(page, nullptr);
    click(page->getSignUpButton());
    EXPECT_FALSE(page->getSignUpButton()->isEnabled());
    // The "sence_id" of the index reply has been stored as the war's id, and the entry request
    // sends the same 31.
    EXPECT_EQ(ZRResourcesManager::getInstance()->getclanWarId(), 31);
    std::unique_ptr<ZRRequest> entry = takeOne("war.cwarHandler.entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(bodyOf(*entry), R"({"sence_id":31})");
    // An empty clan, no players and no nodes are enough for the war map to open.
    answer(*entry, R"({"code":200,"tick_time":30,"data":{"clan":{},"player":[],"nodes":[]}})");
    EXPECT_EQ(currentMapModel(), MAP_MODEL_WAR);
    // The page outlives the change to the map and keeps the entry's reply.
    EXPECT_NE(page_->getEntryReply(), nullptr);
}

TEST_P(ClanWarSignupPageTest, ChoosingAgainOpensThePlacementMapOnce)
{
    const ClanWarSignupPage* page = openWith(indexReply(1, 1));
    ASSERT_NE(page, nullptr);
    click(page->getReChooseButton());
    // The map opens without a dialog in between, and the button is off after the first click, so
    // it cannot be opened twice.
    EXPECT_FALSE(page->getReChooseButton()->isEnabled());
    EXPECT_EQ(currentMapModel(), MAP_MODEL_CHOOSE_POSITION);
}

TEST_P(ClanWarSignupPageTest, RefusedRepliesLeaveThePageAsItWas)
{
    // The hosts differ in how they report a refusal: the clan window shows the server's text in a
    // dialog, the attack menu's page says nothing.
    const bool clanWindow = GetParam() == Host::ClanWindow;
    // A refused index keeps the first texts; the attack menu's page keeps turning its wheel.
    ASSERT_NE(openWith(R"({"code":500,"err":"稍后再试"})"), nullptr);
    EXPECT_EQ(page_->getStatusLine()->getString(), "尚未报名,可报名参战。");
    EXPECT_FALSE(page_->getSignUpButton()->isVisible());
    // Without an accepted index the page stays as it was built, with the sign-up button hidden.
    EXPECT_FALSE(page_->hasIndex());
    if (clanWindow) {
        EXPECT_TRUE(dialogSays("稍后再试"));
    } else {
        EXPECT_NE(attackPage_->getChildByTag(ZRGroupAttackLayer::kLoadingTag), nullptr);
    }
    // The refused page is cleared away first, because the loop below opens a new host for each
    // route.
    host()->removeFromParent();
    attackPage_ = nullptr;
    window_ = nullptr;

    // The first pair fixes the list's type, so the second may be written with braces alone. With
    // is_in 1, a click in state 1 cancels and a click in state 3 enters the war.
    for (const auto& [state, route] : {std::pair{1, "war.cwarHandler.delSignup"}, {3, "war.cwarHandler.entry"}}) {
        SCOPED_TRACE(route);
        const ClanWarSignupPage* page = openWith(indexReply(state, 1));
        ASSERT_NE(page, nullptr);
        if (!clanWindow) {
            // An accepted index takes the attack menu's loading wheel away, unlike the refused one
            // above.
            EXPECT_EQ(attackPage_->getChildByTag(ZRGroupAttackLayer::kLoadingTag), nullptr);
        }
        click(page->getSignUpButton());
        std::unique_ptr<ZRRequest> request = takeOne(route);
        ASSERT_NE(request, nullptr);
        answer(*request, R"({"code":500,"err":"拒绝"})");
        // The click has turned the button off, and the refusal does not turn it on again.
        EXPECT_FALSE(page->getSignUpButton()->isEnabled());
        EXPECT_EQ(ZRApplication::getCurrentActivity(), nullptr);
        // Comparing the two flags covers both hosts: the dialog has to appear in the clan window
        // and must not appear in the attack menu.
        EXPECT_EQ(dialogSays("拒绝"), clanWindow);
        host()->removeFromParent();
        attackPage_ = nullptr;
        window_ = nullptr;
    }
}

TEST_P(ClanWarSignupPageTest, PrizeBoxesStandInStepsRightOfTheRowIcon)
{
    const std::string three = R"([{"id":"p101","cnt":500},{"id":"p102","cnt":600},{"id":"p103","cnt":7}])";
    struct {
        int prizeScore;
        // Boxes stand in steps of 145. Three prizes take 145 to 435, a clan score takes 4 x 145 =
        // 580, and the rank takes 5 x 145 = 725. With score 0 the fourth place stays empty and the
        // rank does not move up.
        std::vector<float> steps;
    } cases[] = {{100, {145, 290, 435, 580, 725}}, {0, {145, 290, 435, 725}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prizeScore);
        const ClanWarSignupPage* page = openWith(indexReply(1, 0, three, c.prizeScore, 5));
        ASSERT_NE(page, nullptr);
        // The hosts put the row at different places, so the boxes are measured from its icon.
        const eng::Point icon = page->getPrizeIcon()->getPosition();
        ASSERT_EQ(page->getPrizeBoxes().size(), c.steps.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            EXPECT_FLOAT_EQ(page->getPrizeBoxes()[i]->getPositionX() - icon.x, c.steps[i]) << i;
            EXPECT_FLOAT_EQ(page->getPrizeBoxes()[i]->getPositionY() - icon.y, 10) << i;
        }
        const std::vector<ZRShadowLabel*>& labels = page->getPrizeLabels();
        ASSERT_EQ(labels.size(), c.steps.size());
        EXPECT_EQ(labels[0]->getString(), "金币 x 500");
        EXPECT_EQ(labels.back()->getString(), "荣誉 + 5");
        if (c.prizeScore) {
            // Index 3 is the clan score only if there is one; with score 0 the rank's label is at
            // that index.
            EXPECT_EQ(labels[3]->getString(), "公会积分 + 100");
        }
        host()->removeFromParent();
        attackPage_ = nullptr;
        window_ = nullptr;
    }
}

TEST_P(ClanWarSignupPageTest, EachPrizeShowsWhatItsItemHas)
{
    // A troop card of an unknown kind 11, for the prize whose troop has no level.
    eng::Dictionary* bag = TechnologyConfigCache::getInstance()->getBagConfigDict();
    ASSERT_NE(bag, nullptr);
    eng::Dictionary* strange = eng::Dictionary::create();
    for (const auto& [key, value] : {std::pair{"type", "soldier"}, {"name", "怪兵卡"}, {"picture", "soldier_s1.png"},
                                     {"subType", "11"}})
        strange->setObject(eng::String::create(value), key);
    bag->setObject(strange, "p1011");
    // The first troop gets level 3, which its card shows as three stars further down.
    setTroopLevels({3, 2, 1, 1, 1, 1, 1, 1, 1, 1});

    // Six prizes with six different outcomes: the fourth has an id without a name in the result,
    // and the last has no id at all.
    const std::string prizes = R"([{"id":"p402","cnt":1},{"id":"p1001","cnt":5},{"id":"p2011","cnt":1},)"
                               R"({"id":"p999","cnt":2},{"id":"p1011","cnt":4},{"cnt":9}])";
    const ClanWarSignupPage* page = openWith(indexReply(1, 0, prizes));
    // Removed before the assertion, which may leave the test early and would otherwise let the
    // card stay for later tests.
    bag->removeObjectForKey("p1011");
    ASSERT_NE(page, nullptr);
    std::vector<std::string> texts;
    for (const ZRShadowLabel* label : page->getPrizeLabels())
        texts.push_back(label->getString());
    // The medal is shown without a number, and that depends on the item, not on the count: the
    // rune also has count 1 and shows " x 1". Items without a name keep just the number, as in " x
    // 2".
    EXPECT_EQ(texts, (std::vector<std::string>{"荣誉勋章", "步兵卡 x 5", "统帅符文1级 x 1", " x 2", "怪兵卡 x 4", " x 9"}));
    // Score and rank are 0 in this reply and add no boxes, so the six are the prizes alone.
    ASSERT_EQ(page->getPrizeBoxes().size(), 6u);
    // The row goes on past five places in the same steps, so the sixth box stands at 870.
    EXPECT_FLOAT_EQ(page->getPrizeBoxes()[5]->getPositionX() - page->getPrizeIcon()->getPositionX(), 6 * 145);

    std::vector<int> stars;
    int runes = 0;
    for (eng::Node* child : page->getMainPage()->getChildren()) {
        // Stars and runes are children of the main page rather than of the boxes, so they are
        // found by type and matched to a box by position.
        if (auto* row = dynamic_cast<ZRSoldierStar*>(child))
            stars.push_back(static_cast<int>(row->getBatch()->getChildrenCount()));
        if (auto* rune = dynamic_cast<ZRRuneSprite*>(child)) {
            ++runes;
            EXPECT_FLOAT_EQ(rune->getScale(), 0.8f);
            const eng::Sprite* box = page->getPrizeBoxes()[2];
            // The rune stands over the middle of the third box, the one of prize p2011.
            EXPECT_FLOAT_EQ(rune->getPositionX(), box->getPositionX() + box->getContentSize().width / 2);
        }
    }
    // Only the known troop shows its level: three stars for the player's level 3.
    EXPECT_EQ(stars, std::vector<int>{3});
    EXPECT_EQ(runes, 1);
}

TEST_P(ClanWarSignupPageTest, TheHostsPlaceTheTopRowsAndTakeTouchesAsTheyLook)
{
    const ClanWarSignupPage* page = openWith(indexReply(1, 1));
    ASSERT_NE(page, nullptr);
    const bool attack = GetParam() == Host::AttackMenu;
    const float top = VisibleArea::leftTop().y;
    EXPECT_FLOAT_EQ(top - page->getSignUpButton()->getPositionY(), attack ? 200 : 280);
    // The label's position is its middle, so half its height leads to the upper edge, from which
    // the choose-again button is measured.
    const float captionTop = page->getStatusLine()->getLabel()->getPositionY() +
                             page->getStatusLine()->getContentSize().height / 2;
    EXPECT_NEAR(page->getReChooseButton()->getPositionY() - captionTop, attack ? 0 : 10, 0.5);
    // All five buttons take the priority of their host, the attack menu's being one lower than the
    // clan window's.
    for (ZRButton* button : {page->getHistoryButton(), page->getSignUpButton(), page->getReChooseButton(),
                             page->getMoreRulesButton(), page->getBackButton()})
        EXPECT_EQ(button->getTouchPriority(), attack ? -131 : -130);
    // Only the attack menu's page has the top band; in the clan window the lookup must give null.
    EXPECT_EQ(page->getMainPage()->getChildByTag(ClanWarSignupPage::kTopBandTag) != nullptr, attack);
}

// The attack menu's page opens the list beside itself at depth 2, the clan window on itself
// above its pages, tab rows and close button, so none of them draws over the list.
TEST_P(ClanWarSignupPageTest, TheHistoryButtonOpensTheBattleHistory)
{
    const ClanWarSignupPage* page = openWith(indexReply(1, 1));
    ASSERT_NE(page, nullptr);
    page->getHistoryButton()->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);
    const bool attack = GetParam() == Host::AttackMenu;
    // The attack menu's page puts the history next to itself, so it is looked for among the
    // children of the page's parent.
    eng::Node* holder = attack ? host()->getParent() : host();
    ZRGroupCheckBattleHistoryLayer* history = nullptr;
    for (eng::Node* child : holder->getChildren()) {
        if (auto* list = dynamic_cast<ZRGroupCheckBattleHistoryLayer*>(child))
            history = list;
    }
    ASSERT_NE(history, nullptr);
    if (attack) {
        EXPECT_EQ(history->getZOrder(), 2);
    } else {
        for (eng::Node* child : holder->getChildren()) {
            // The loading wheel is left out of the comparison, as it need not lie below the
            // history.
            if (child != history && child->getTag() != ZRGroupLayer::kLoadingTag) {
                EXPECT_LT(child->getZOrder(), history->getZOrder()) << "child tagged " << child->getTag();
            }
        }
    }
    // Opening the history asks for its data at once.
    EXPECT_NE(takeOne("war.cwarHandler.history"), nullptr);
}

// Each TEST_P above runs twice, once for each host.
INSTANTIATE_TEST_SUITE_P(BothHosts, ClanWarSignupPageTest, ::testing::Values(Host::AttackMenu, Host::ClanWindow),
                         hostName);

}  // namespace

namespace {

// Tests the receiver without a sign-up page: a refused entry is handed to it, and the index it
// then asks for decides whether the map opens.
class ClanWarPlacementReturnTest : public ClanWindowFixture {
protected:
    void TearDown() override
    {
        ZRApplication::dropActivities();
        ClanWindowFixture::TearDown();
    }
};

TEST_F(ClanWarPlacementReturnTest, WhateverTheEntrySaysTheClansIndexOpensThePlacementMap)
{
    setPlayer(kPlayer, 55);
    // The refused index comes first on purpose of the check: no map is on yet, so -1 proves that
    // none was opened. After the second round one is.
    for (const bool indexGiven : {false, true}) {
        SCOPED_TRACE(indexGiven);
        json_t* refusedEntry = parseJson(R"({"code":500})");
        ClanWarPlacementReturn::create()->resultOfEntrySelectBattle(*refusedEntry);
        // The parsed reply belongs to the test, as the receiver gets it only by reference, so it
        // is released here.
        json_decref(refusedEntry);
        // The request alone holds its receiver from here on.
        eng::AutoreleasePool::current().drain();
        std::unique_ptr<ZRRequest> index = takeOne("war.cwarHandler.index");
        // That the request is still there and can be answered after the pool was emptied shows
        // that the receiver is kept alive by it.
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(bodyOf(*index), R"({"id":55})");
        answer(*index, indexGiven ? indexReply(1, 1) : R"({"code":500})");
        // The entry was refused in both rounds, so only the index decides: code 500 leaves no map,
        // code 200 opens the placement map.
        EXPECT_EQ(currentMapModel(), indexGiven ? MAP_MODEL_CHOOSE_POSITION : static_cast<MAP_MODEL>(-1));
    }
}

}  // namespace
