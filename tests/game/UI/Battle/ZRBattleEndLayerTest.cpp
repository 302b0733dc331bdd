/*
 * Runs the battle end screen against a shared battle record and checks what it shows and where its
 * back button leads. A test first puts the battle kind and stars into the record through the
 * fixture, adds loot, prize or friend data, and only then builds the screen, which takes its
 * starting state from that record. Time is driven by hand in frames of 0.05 seconds, so star,
 * title and loot timings can be checked exactly. Server replies are fed straight into the screen's
 * handlers, outgoing calls are read from the request queue, and navigation is observed by counting
 * notification posts. The last test covers two plain lookup functions without the fixture.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <tuple>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Data/ZRNumberAtlas.h"
#include "Data/ZRRank.h"
#include "Data/ZRResourcesManager.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Role/ZRBattleUnitItem.h"
#include "UI/Battle/ZRBattleEndLayer.h"
#include "UI/Battle/ZRLotteryLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/TestStage.h"

namespace {

// A post of this tag is how the tests recognise that the screen asked to go home.
constexpr const char* HomeTag = "NOTIFICATION_TAG_NAVI_USER_HOME";
// The tests post this tag themselves, standing in for the reply to the battle's end; whether a
// prize came with it is read from the record.
constexpr const char* PrizeTag = "NOTIFICATION_TAG_POP_PRIZE_LAYER";

// Counts one tag's posts.
class TagCounter : public eng::Object {
public:
    // Counting starts here, so a counter made after the screen opens ignores whatever was posted
    // while it was built.
    explicit TagCounter(const char* tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagCounter::onTag), tag);
    }
    // The counters are locals of a test, so each must leave the notification centre before its
    // memory goes, or a later post would reach a dead object.
    ~TagCounter() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    void onTag(eng::Object*) { ++posts; }
    int posts = 0;
};

// prepare() turns the kind into two flags of the record: Campaign sets the first, ClanWar the
// second, and Raid leaves both off.
enum class Kind { Raid, Campaign, ClanWar };

// The store, the battle record and the navigation hub are singletons that outlive a test, so the
// fixture saves the store values it changes and brings the record back to a plain raid on both
// sides of each test.
class ZRBattleEndLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stage comes first because the sprite sheets, the scene and the store below are used
        // on top of it.
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        VisibleArea::reset();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        // A frame of zero length lets the director take up the new scene without moving any clock.
        eng::Director::getInstance()->stepFrame(0);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // Both values are kept so that TearDown can put them back; the fixed 1000 trophies also
        // give the honour test a known input for its calculation.
        savedTrophies_ = store->getCurrentTrophies();
        savedGuideStep_ = store->getGuideStep();
        store->setCurrentTrophies(1000);
        store->setGuideStep(1000);
        prepare(Kind::Raid, 0);
        // Requests queued during set-up are thrown away, since several tests expect exactly one
        // request after a tap.
        dropQueuedRequests();
    }

    void TearDown() override
    {
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->setCurrentTrophies(savedTrophies_);
        store->setGuideStep(savedGuideStep_);
        prepare(Kind::Raid, 0);
        record()->setEnemyRank(0);
        // The way home the screen asked for leaves the hub waiting for a reply no server sends.
        ZRActivityNaviManager::sharedNaviManager()->setOnLoadData(false);
        dropQueuedRequests();
        // The stage closes only after the store, record, hub and queue have been put in order.
        TestStage::close();
        VisibleArea::reset();
    }

    static ZRBattleUnitDataSource* record() { return ZRBattleUnitDataSource::getInstance(); }

    // Every flag is written after resetData(), including those that are off, so a case in a loop
    // inherits nothing from the case before it. Anything a test adds, such as loot, a prize or a
    // friend flag, must therefore come after this call and before openScreen().
    static void prepare(Kind kind, unsigned stars)
    {
        ZRBattleUnitDataSource* battle = record();
        battle->resetData();
        battle->setIsFuben(kind == Kind::Campaign);
        battle->setisGroupBattle(kind == Kind::ClanWar);
        battle->setisGroupFubenBattle(false);
        battle->setisGroupBattleEnd(false);
        battle->setisFriend(false);
        battle->setIsComfirmEndFromFuben(false);
        battle->setShouldStealResource(true);
        battle->setDestroyStar(stars);
        // Equal to the 1000 trophies given to the player in SetUp, so by default neither side
        // outranks the other.
        battle->setEnemyRank(1000);
        battle->setfid(105);
    }

    static void setPrize()
    {
        // Five entries: ids 1001 to 1004 with counts 1 to 4, then id 3001 with count 5. json_pack
        // returns a new reference, which this helper gives up once the record has been handed the
        // array.
        json_t* prize = json_pack("[{s:s,s:i},{s:s,s:i},{s:s,s:i},{s:s,s:i},{s:s,s:i}]", "id", "1001", "cnt", 1, "id",
                                  "1002", "cnt", 2, "id", "1003", "cnt", 3, "id", "1004", "cnt", 4, "id", "3001", "cnt", 5);
        record()->setJiang(prize);
        json_decref(prize);
    }

    // Builds the screen from the record as it stands now and puts it into the running scene, which
    // starts its animations. The check is EXPECT because gtest's fatal ASSERT macros work only in
    // functions returning void; a failed creation is reported and null is returned.
    ZRBattleEndLayer* openScreen()
    {
        ZRBattleEndLayer* screen = ZRBattleEndLayer::create(eng::Dictionary::create());
        EXPECT_NE(screen, nullptr);
        if (screen)
            scene_->addChild(screen);
        return screen;
    }

    static void stepSeconds(float seconds)
    {
        // The 0.001 margin absorbs float rounding. For 0.2 seconds the frames start at 0, 0.05,
        // 0.1 and 0.15; without the margin a sum slightly below 0.2 would add a fifth frame and
        // shift the exact timings.
        for (float elapsed = 0; elapsed < seconds - 0.001f; elapsed += 0.05f)
            eng::Director::getInstance()->stepFrame(0.05f);
    }

    static bool isLit(eng::Sprite* star)
    {
        return star->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName("icon_star.png"));
    }

    // Recognises the grey look by the text 0.299 in the sprite's fragment shader, so it depends on
    // how that shader is written. A sprite without a program counts as not grey.
    static bool isGrey(eng::Sprite* sprite)
    {
        eng::ShaderProgram* program = sprite->getShaderProgram();
        return program && program->fragmentSource().find("0.299") != std::string::npos;
    }

    eng::Scene* scene_ = nullptr;
    unsigned savedTrophies_ = 0;
    int savedGuideStep_ = 0;
};

// One star wins a raid or a campaign, while a clan war needs two: the same single star is a
// victory in the second row and a defeat in the fifth. A defeat also turns the light grey and
// swaps the title picture.
TEST_F(ZRBattleEndLayerTest, VictoryNeedsTwoStarsInAClanWarAndOneElsewhere)
{
    const struct {
        Kind kind;
        unsigned stars;
        bool victory;
    } cases[] = {
        {Kind::Raid, 0, false},    {Kind::Raid, 1, true},    {Kind::Campaign, 0, false}, {Kind::Campaign, 1, true},
        {Kind::ClanWar, 1, false}, {Kind::ClanWar, 2, true}, {Kind::ClanWar, 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " stars " << c.stars);
        prepare(c.kind, c.stars);
        ZRBattleEndLayer* screen = openScreen();
        EXPECT_EQ(ZRBattleEndLayer::isVictory(), c.victory);
        EXPECT_EQ(isGrey(screen->getLight()), !c.victory);
        const char* title = c.victory ? "battlewin_title.png" : "battlelose_title.png";
        EXPECT_TRUE(screen->getTitle()->isFrameDisplayed(eng::SpriteFrameCache::getInstance().spriteFrameByName(title)));
        // Each case takes its screen away so that the next one opens in an otherwise empty scene.
        screen->removeFromParent();
    }
}

// The steps add up to 0.2, 0.3, 0.5, 0.8 and 0.95 seconds since opening. The first star and the
// ribbon appear between 0.2 and 0.3, the second star by 0.5, the caption by 0.8, and the title
// with the percentage only after 0.8 and by 0.95.
TEST_F(ZRBattleEndLayerTest, StarsLightOneByOneAndTheTitleComesAtItsTime)
{
    prepare(Kind::Raid, 2);
    ZRBattleEndLayer* screen = openScreen();
    stepSeconds(0.2f);
    EXPECT_FALSE(isLit(screen->getStar(0)));
    EXPECT_FALSE(screen->getLeftRibbon()->isVisible());
    stepSeconds(0.1f);
    EXPECT_TRUE(isLit(screen->getStar(0)));
    EXPECT_TRUE(screen->getLeftRibbon()->isVisible());
    stepSeconds(0.2f);
    EXPECT_TRUE(isLit(screen->getStar(1)));
    stepSeconds(0.3f);
    // With two stars earned the third stays dark, even though the time for the first two has long
    // passed.
    EXPECT_FALSE(isLit(screen->getStar(2)));
    EXPECT_TRUE(screen->getDestroyCaption()->isVisible());
    EXPECT_FALSE(screen->getTitle()->isVisible());
    stepSeconds(0.15f);
    EXPECT_TRUE(screen->getTitle()->isVisible());
    EXPECT_TRUE(screen->getDestroyPercent()->isVisible());
}

TEST_F(ZRBattleEndLayerTest, ZeroStarsLightNothingAndARaidGoesHomeAtOnce)
{
    prepare(Kind::Raid, 0);
    ZRBattleEndLayer* screen = openScreen();
    // One second is longer than the whole star sequence above, so a star still dark now will not
    // light later in it.
    stepSeconds(1);
    for (int star = 0; star < 3; ++star)
        EXPECT_FALSE(isLit(screen->getStar(star))) << star;
    TagCounter home(HomeTag);
    screen->backHomeButtonClicked(nullptr, 0);
    EXPECT_EQ(home.posts, 1);
    // Once the way home has been asked for, the button takes no more touches, so a second tap
    // cannot ask again.
    EXPECT_FALSE(screen->getBackButton()->isTouchEnabled());
}

// Each frame adds a fifth of what is still missing, rounded down, until 200 or less is missing,
// which is then added in one go. For 900: 900/5 gives 180, 720/5 adds 144 for 324, 576/5 adds 115
// for 439, and so on to 710, where the missing 190 lands at once on 900.
TEST_F(ZRBattleEndLayerTest, LootCountsUpInFifthsAndTheLast200AtOnce)
{
    // 200 and 201 sit on either side of the limit: 200 appears in a single step, while 201 first
    // adds 40 and then the missing 161. Zero loot has no steps and stays at "0".
    const struct {
        unsigned loot;
        std::vector<std::string> shown;
    } cases[] = {
        {200, {"200"}},
        {201, {"40", "201"}},
        {900, {"180", "324", "439", "531", "604", "663", "710", "900"}},
        {0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loot);
        prepare(Kind::Raid, 1);
        record()->setRobGold(c.loot);
        record()->setRobElixir(c.loot);
        ZRBattleEndLayer* screen = openScreen();
        // After 19 frames the counter has not begun; the next frame, at one second, shows the
        // first number of the list.
        stepSeconds(0.95f);
        EXPECT_EQ(screen->getGoldCount()->getString(), "0");
        for (const std::string& step : c.shown) {
            stepSeconds(0.05f);
            EXPECT_EQ(screen->getGoldCount()->getString(), step);
            EXPECT_EQ(screen->getElixirCount()->getString(), step);
        }
        // Four more frames show that the counter rests on the exact loot and does not run past it.
        stepSeconds(0.2f);
        EXPECT_EQ(screen->getGoldCount()->getString(), std::to_string(c.loot));
        screen->removeFromParent();
    }
}

// A loss of honour is drawn from number_8.png and a gain or zero from number_6.png. The text
// differs too: a negative number brings its own minus, while the plus has to be written in front.
TEST_F(ZRBattleEndLayerTest, HonourIsWrittenWithThePlusOrTheMinusAtlas)
{
    const struct {
        int enemyRank;
        unsigned stars;
        const char* atlas;
    } cases[] = {
        {1000, 0, "number/number_8.png"},
        {1000, 3, "number/number_6.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        prepare(Kind::Raid, c.stars);
        record()->setEnemyRank(c.enemyRank);
        // The expected change comes from the game's own formula, with the 1000 trophies set in
        // SetUp as the player's side, so this test checks how the value is written and not the
        // formula.
        const int change = calculateRank(1000, c.enemyRank, static_cast<int>(c.stars));
        ZRBattleEndLayer* screen = openScreen();
        EXPECT_EQ(screen->getHonourCount()->getCharMapFile(), c.atlas);
        const std::string text = (change < 0 ? "" : "+") + std::to_string(change);
        EXPECT_EQ(screen->getHonourCount()->getString(), converToZRNumberAtlas(text));
        screen->removeFromParent();
    }
    // A won raid on a far weaker defender brings no honour: "+0" on the plus atlas.
    prepare(Kind::Raid, 1);
    record()->setEnemyRank(0);
    ZRBattleEndLayer* screen = openScreen();
    EXPECT_EQ(screen->getHonourCount()->getCharMapFile(), "number/number_6.png");
    EXPECT_EQ(screen->getHonourCount()->getString(), converToZRNumberAtlas("+0"));
}

// The row and the items are checked separately because their visibility differs: a raid without
// loot hides the row while the gold and honour icons keep their own visible flag. The campaign
// case shows its row although stealing is off, so that flag decides only for raids.
TEST_F(ZRBattleEndLayerTest, TheLootRowShowsWhatCountsInTheBattleKind)
{
    const struct {
        const char* name;
        Kind kind;
        bool steal;
        bool campaignStronghold;
        bool row, gold, honour;
    } cases[] = {
        {"raid", Kind::Raid, true, false, true, true, true},
        {"raid without loot", Kind::Raid, false, false, false, true, true},
        {"campaign", Kind::Campaign, false, false, true, true, false},
        {"clan war", Kind::ClanWar, false, false, false, false, false},
        {"clan war on a campaign stronghold", Kind::ClanWar, false, true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.kind, 1);
        record()->setShouldStealResource(c.steal);
        record()->setisGroupFubenBattle(c.campaignStronghold);
        ZRBattleEndLayer* screen = openScreen();
        EXPECT_EQ(screen->getLootRow()->isVisible(), c.row);
        EXPECT_EQ(screen->getGoldIcon()->isVisible(), c.gold);
        EXPECT_EQ(screen->getElixirCount()->isVisible(), c.gold);
        EXPECT_EQ(screen->getHonourIcon()->isVisible(), c.honour);
        EXPECT_EQ(screen->getHonourCount()->isVisible(), c.honour);
        screen->removeFromParent();
    }
}

// The friend offer exists in every case but is visible and touchable only in a raid on somebody
// who is not yet a friend. Without it the back button moves to the middle.
TEST_F(ZRBattleEndLayerTest, AgainstAFriendTheBackButtonStandsAloneInTheMiddle)
{
    const struct {
        const char* name;
        Kind kind;
        bool isFriend;
        bool offered;
    } cases[] = {
        {"raid", Kind::Raid, false, true},
        {"friend", Kind::Raid, true, false},
        {"campaign", Kind::Campaign, false, false},
        {"clan war", Kind::ClanWar, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        prepare(c.kind, 1);
        record()->setisFriend(c.isFriend);
        ZRBattleEndLayer* screen = openScreen();
        ZRButton* addFriend = screen->getAddFriendButton();
        ASSERT_NE(addFriend, nullptr);
        EXPECT_EQ(addFriend->isVisible(), c.offered);
        EXPECT_EQ(addFriend->isTouchEnabled(), c.offered);
        // Beside the offer the back button is anchored at its left edge, x 0; alone it is anchored
        // at its centre, x 0.5, and its position is the middle of the visible area.
        const eng::Point anchor = screen->getBackButton()->getAnchorPoint();
        EXPECT_EQ(anchor, c.offered ? eng::Point(0, 0.5f) : eng::Point(0.5f, 0.5f));
        if (!c.offered) {
            EXPECT_FLOAT_EQ(screen->getBackButton()->getPositionX(), VisibleArea::bottom().x);
        }
        screen->removeFromParent();
    }
}

// A three-star campaign may bring a prize, so the first tap on back must not leave while the
// answer is outstanding. The same tap goes home once the prize tag has been posted.
TEST_F(ZRBattleEndLayerTest, AThreeStarCampaignWaitsForTheEndReplyBeforeGoingHome)
{
    prepare(Kind::Campaign, 3);
    ZRBattleEndLayer* screen = openScreen();
    TagCounter home(HomeTag);
    screen->backHomeButtonClicked(nullptr, 0);
    EXPECT_EQ(home.posts, 0);
    EXPECT_FALSE(screen->isPrizeReady());
    // The reply came without a prize: back leaves at once.
    eng::NotificationCenter::getInstance().postNotification(PrizeTag);
    EXPECT_TRUE(screen->isPrizeReady());
    EXPECT_EQ(screen->getChildByTag(ZRBattleEndLayer::PrizeDrawTag), nullptr);
    screen->backHomeButtonClicked(nullptr, 0);
    EXPECT_EQ(home.posts, 1);
    // Leaving clears the ready flag again.
    EXPECT_FALSE(screen->isPrizeReady());
}

TEST_F(ZRBattleEndLayerTest, AnEndAnsweredWithoutAPrizeBeforeTheScreenOpenedLetsBackLeaveAtOnce)
{
    prepare(Kind::Campaign, 3);
    // Set after prepare(), which resets the record, and before the screen is built, because no
    // notification follows in this test: the screen has to pick the answer up from the record.
    record()->setPrizeAnswered(true);
    ZRBattleEndLayer* screen = openScreen();
    TagCounter home(HomeTag);
    EXPECT_TRUE(screen->isPrizeReady());
    screen->backHomeButtonClicked(nullptr, 0);
    EXPECT_EQ(home.posts, 1);
}

// Here the prize reaches the record only after the screen is open, so the notification and not the
// construction must bring up the draw.
TEST_F(ZRBattleEndLayerTest, APrizeAnnouncedLaterBringsTheDrawOverTheScreen)
{
    prepare(Kind::Campaign, 3);
    ZRBattleEndLayer* screen = openScreen();
    setPrize();
    eng::NotificationCenter::getInstance().postNotification(PrizeTag);
    eng::Node* draw = screen->getChildByTag(ZRBattleEndLayer::PrizeDrawTag);
    ASSERT_NE(dynamic_cast<ZRLotteryLayer*>(draw), nullptr);
    // One constant serves both as the child's tag and as its z-order.
    EXPECT_EQ(draw->getZOrder(), ZRBattleEndLayer::PrizeDrawTag);
    // A second announcement adds no second draw.
    const unsigned children = screen->getChildrenCount();
    eng::NotificationCenter::getInstance().postNotification(PrizeTag);
    EXPECT_EQ(screen->getChildrenCount(), children);
    TagCounter home(HomeTag);
    // Back works while the draw is still up: the draw is removed and the home tag is posted once.
    screen->backHomeButtonClicked(nullptr, 0);
    EXPECT_EQ(home.posts, 1);
    EXPECT_EQ(screen->getChildByTag(ZRBattleEndLayer::PrizeDrawTag), nullptr);
}

// A prize in the record is not enough by itself. Only three stars in a campaign or a clan war open
// the draw; a two-star campaign and a three-star raid leave the prize alone and are not marked
// ready.
TEST_F(ZRBattleEndLayerTest, APrizeKnownWhenTheScreenIsBuiltShowsTheDrawAtOnce)
{
    const struct {
        Kind kind;
        unsigned stars;
        bool draw;
    } cases[] = {{Kind::Campaign, 3, true}, {Kind::ClanWar, 3, true}, {Kind::Campaign, 2, false}, {Kind::Raid, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(c.kind) << " stars " << c.stars);
        prepare(c.kind, c.stars);
        setPrize();
        ZRBattleEndLayer* screen = openScreen();
        EXPECT_EQ(screen->getChildByTag(ZRBattleEndLayer::PrizeDrawTag) != nullptr, c.draw);
        EXPECT_EQ(screen->isPrizeReady(), c.draw);
        screen->removeFromParent();
    }
}

// Back from a clan war depends on whether the war is over. While it runs, the screen asks the
// server for the war map and goes home only if that is refused; once it has ended, it goes home
// directly.
TEST_F(ZRBattleEndLayerTest, AnUnfinishedClanWarGoesBackToItsMap)
{
    // This id must come back in the request body below.
    ZRResourcesManager::getInstance()->setclanWarId(31);
    prepare(Kind::ClanWar, 2);
    ZRBattleEndLayer* screen = openScreen();
    TagCounter home(HomeTag);
    screen->backHomeButtonClicked(nullptr, 0);
    auto sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    // The route is a C string, so wrapping the expected text in std::string makes gtest compare
    // characters and not pointers.
    EXPECT_EQ(sent[0]->getRoute(), std::string("war.cwarHandler.entry"));
    EXPECT_EQ(requestBody(*sent[0]), "{\"sence_id\":31}");
    EXPECT_FALSE(record()->getisGroupBattle()) << "the record is reset";
    // No answer leaves the screen; a refusal sends the player home.
    json_t* empty = json_object();
    screen->resultOfEntryBattle(*empty);
    json_decref(empty);
    EXPECT_EQ(home.posts, 0);
    json_t* refused = json_pack("{s:i}", "code", 500);
    screen->resultOfEntryBattle(*refused);
    json_decref(refused);
    EXPECT_EQ(home.posts, 1);

    prepare(Kind::ClanWar, 2);
    record()->setisGroupBattleEnd(true);
    ZRBattleEndLayer* ended = openScreen();
    // Opening the screen may queue requests of its own; dropping them leaves only those caused by
    // the tap.
    dropQueuedRequests();
    ended->backHomeButtonClicked(nullptr, 0);
    for (const auto& request : takeQueuedRequests())
        EXPECT_STRNE(request->getRoute(), "war.cwarHandler.entry");
    // The counter has lived since the first half, so the refusal and this tap make two.
    EXPECT_EQ(home.posts, 2);
}

// The offer survives a refused request and disappears only on code 200, so the player can try
// again after a failure.
TEST_F(ZRBattleEndLayerTest, AddingTheDefenderAsFriendShowsTheFriendMark)
{
    prepare(Kind::Raid, 1);
    record()->setEnemyId(4242);
    ZRBattleEndLayer* screen = openScreen();
    screen->addFriends(nullptr, 0);
    auto sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->getRoute(), std::string("player.friendHandler.add"));
    EXPECT_EQ(requestBody(*sent[0]), "{\"friend_id\":4242}");
    // Kept only to compare the pointer: the refusal must leave the very same button in place.
    ZRButton* offer = screen->getAddFriendButton();
    json_t* refused = json_pack("{s:i}", "code", 500);
    screen->addFirendsResult(*refused);
    json_decref(refused);
    EXPECT_EQ(screen->getAddFriendButton(), offer);
    json_t* done = json_pack("{s:i}", "code", 200);
    screen->addFirendsResult(*done);
    json_decref(done);
    EXPECT_EQ(screen->getAddFriendButton(), nullptr);
}

// The first screen runs to 0.85 seconds, past the moment its caption appears, and is then removed.
// The second must start from zero: caption hidden at 0.75, shown at 0.85, title shown by 1.0. Time
// carried over from the first screen would show it too early.
TEST_F(ZRBattleEndLayerTest, AScreenShownAgainRevealsTheTitleAtTheUsualTime)
{
    prepare(Kind::Raid, 1);
    ZRBattleEndLayer* first = openScreen();
    stepSeconds(0.85f);
    EXPECT_TRUE(first->getDestroyCaption()->isVisible());
    first->removeFromParent();
    ZRBattleEndLayer* second = openScreen();
    stepSeconds(0.75f);
    EXPECT_FALSE(second->getDestroyCaption()->isVisible());
    stepSeconds(0.1f);
    EXPECT_TRUE(second->getDestroyCaption()->isVisible());
    EXPECT_FALSE(second->getTitle()->isVisible());
    stepSeconds(0.15f);
    EXPECT_TRUE(second->getTitle()->isVisible());
}

// An item is created with its full count, and its count field then holds what is left, so the
// number used is the difference: 10 - 0 gives x10, 5 - 5 drops kind 2, and 3 - 1 gives x2.
TEST_F(ZRBattleEndLayerTest, TheTroopsUsedLeaveOutKindsNotPlaced)
{
    prepare(Kind::Raid, 1);
    eng::Array* troops = eng::Array::create();
    // Only the first element names std::tuple; the braces after it take the type deduced from it.
    for (const auto& [kind, count, level] : {std::tuple{1, 10, 2}, {2, 5, 1}, {4, 3, 7}}) {
        ZRBattleUnitItem* item = ZRBattleUnitItem::create(kind, count, level);
        troops->addObject(item);
    }
    static_cast<ZRBattleUnitItem*>(troops->objectAtIndex(0))->count = 0;  // all placed
    static_cast<ZRBattleUnitItem*>(troops->objectAtIndex(2))->count = 1;  // two of three
    record()->setDataSource(troops);
    ZRBattleEndLayer* screen = openScreen();
    std::vector<std::string> icons;
    std::vector<std::string> counts;
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    for (eng::Node* child : screen->getTroopsRow()->getChildren()) {
        if (auto* label = dynamic_cast<eng::LabelBMFont*>(child)) {
            // The row holds other labels as well; the leading x picks out the counts.
            if (!label->getString().empty() && label->getString()[0] == 'x')
                counts.push_back(label->getString());
        }
        if (auto* icon = dynamic_cast<eng::Sprite*>(child)) {
            // Kind 2 is in the search list although it is not expected, so that its icon would be
            // noticed if it were drawn.
            for (const char* name : {"soldier_s1.png", "soldier_s2.png", "soldier_s4.png"}) {
                if (icon->isFrameDisplayed(frames.spriteFrameByName(name)))
                    icons.push_back(name);
            }
        }
    }
    EXPECT_EQ(icons, (std::vector<std::string>{"soldier_s1.png", "soldier_s4.png"}));
    // The count texts are compared only where the font file is present, while icons and row width
    // are checked either way.
    if (eng::FileUtils::getInstance().isFileExist("fonts/fonts_24_cooper.fnt")) {
        EXPECT_EQ(counts, (std::vector<std::string>{"x10", "x2"}));
    }
    EXPECT_FLOAT_EQ(screen->getTroopsRow()->getContentSize().width, 90);
}

// The same number is tried as a troop kind and as a level, whose ranges differ: kinds 1 to 10 have
// an icon, levels 1 to 6 have stars. So 7 gives a real icon but no stars, and 0, 11 and -1 fall
// outside both.
TEST(BattleUnitTexts, IconsAndLevelStars)
{
    const struct {
        int value;
        const char* icon;
        const char* stars;
    } cases[] = {
        {0, "soldier_s_null.png", ""},  {1, "soldier_s1.png", "*"},        {6, "soldier_s6.png", "******"},
        {7, "soldier_s7.png", ""},      {10, "soldier_s10.png", ""},       {11, "soldier_s_null.png", ""},
        {-1, "soldier_s_null.png", ""}, {3, "soldier_s3.png", "***"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_STREQ(battleUnitNormalImgNameByType(c.value), c.icon);
        EXPECT_STREQ(battleUnitLevelStr(c.value), c.stars);
    }
}

} // namespace
