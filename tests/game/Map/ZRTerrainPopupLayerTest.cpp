/*
 * Checks the panel that opens over a selected node of the war map: the pattern it takes, the texts
 * and buttons it shows, what its buttons ask and send, and where it stands. A test opens a scene
 * in the war or the placement model, adjusts the data of a node, selects that node through the
 * scroll layer and then reads the panel's node tree or taps one of its buttons. What follows from
 * a tap is read from the dialog layer's last box, from the queue of requests, whose replies the
 * tests deliver by hand, or from the navigation notifications. Records and reachability are set
 * before the selection, since a panel is filled from them when it opens. Most behaviours are
 * tables of cases, with the plain tests between them covering longer sequences such as scouting or
 * clearing the cooldown.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRTerrainScene.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/ToastRecorder.h"
#include "tests/support/TouchProbe.h"
#include "tests/support/WarMapFixture.h"

namespace {

// Both tags must match the posted names letter for letter. With a mismatch the recorder would stay
// empty, and the checks that nothing was attacked would pass without meaning anything.
const char* const AttackTag = "NOTIFICATION_TAG_NAVI_GROUP_ATTACK";
const char* const VisitTag = "NOTIFICATION_TAG_NAVI_GROUP_USER_HOME";

// The integer objects posted under the two navigation tags of the map, while it is alive.
class NavigationRecorder : public eng::Object {
public:
    NavigationRecorder()
    {
        eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
        centre.addObserver(this, eng::selector(&NavigationRecorder::onAttack), AttackTag);
        centre.addObserver(this, eng::selector(&NavigationRecorder::onVisit), VisitTag);
    }
    // The recorders live on the test's stack, so the centre must forget this one before it goes;
    // otherwise a later post would call a dead object.
    ~NavigationRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    // The centre knows the address that registered itself, so a copy would receive nothing.
    NavigationRecorder(const NavigationRecorder&) = delete;
    NavigationRecorder& operator=(const NavigationRecorder&) = delete;

    std::vector<int> attacked;
    std::vector<int> visited;

private:
    // A null or an object of another type is recorded as -1, so a post with a wrong argument still
    // shows up as an entry and fails the comparison with the expected id.
    static int valueOf(eng::Object* object)
    {
        auto* value = dynamic_cast<eng::Integer*>(object);
        return value ? value->value() : -1;
    }
    void onAttack(eng::Object* object) { attacked.push_back(valueOf(object)); }
    void onVisit(eng::Object* object) { visited.push_back(valueOf(object)); }
};

// What an open panel shows: its texts in drawing order and its buttons' tags.
struct PanelContents {
    std::vector<std::string> texts;
    std::vector<int> buttons;

    // Compares whole strings: "25" is not found in a text "125", so a number has to stand in a
    // label of its own.
    bool shows(const std::string& text) const { return std::find(texts.begin(), texts.end(), text) != texts.end(); }
    int count(const std::string& text) const
    {
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

// Walks the tree depth first in child order, which gives the drawing order the tests index into. A
// recognised node is not entered: the labels inside a shadow label would otherwise be counted
// again, and a button's caption stays out of the texts. Entries are appended, so a reused
// PanelContents has to be emptied first.
void collect(eng::Node* node, PanelContents& contents)
{
    for (eng::Node* child : node->getChildren()) {
        if (auto* button = dynamic_cast<ZRButton*>(child)) {
            contents.buttons.push_back(button->getTag());
        } else if (auto* shadow = dynamic_cast<ZRShadowLabel*>(child)) {
            contents.texts.push_back(shadow->getString());
        } else if (auto* atlas = dynamic_cast<eng::LabelAtlas*>(child)) {
            contents.texts.push_back(atlas->getString());
        } else if (auto* label = dynamic_cast<eng::LabelTTF*>(child)) {
            contents.texts.push_back(label->getString());
        } else {
            collect(child, contents);
        }
    }
}

// The reference war W with no cooldown running, each player's record adjustable.
class ZRTerrainPopupLayerTest : public WarMapFixture {
protected:
    void SetUp() override
    {
        WarMapFixture::SetUp();
        // Preloaded at start with the other common sheets; the panel's score icon is in it.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("clan.plist"));
        // The queue outlives a scene, so requests left by an earlier test are dropped before this
        // one starts counting its own.
        dropQueuedRequests();
        // Enough for the dearest offer in these tests, the revival at 40, so that a refusal for
        // lack of gems occurs only where a test lowers the amount.
        setGems(100);
        // This number comes back as "sence_id":31 in the expected request bodies.
        ZRResourcesManager::getInstance()->setclanWarId(31);
    }

    void TearDown() override
    {
        // A queued request can hold a reference to a node, as the cooldown reset does, so the
        // queue is emptied before the base fixture's own teardown.
        dropQueuedRequests();
        WarMapFixture::TearDown();
    }

    // The store is changed by a difference and not by a new total, so the current amount is
    // subtracted first: with 100 held, setGems(9) passes -91.
    static void setGems(int gems)
    {
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->updateCurrentDiamond(gems - static_cast<int>(store->getCurrentDiamond()));
    }

    // The first three arguments of an entry are the player's id, side and node, and the last one
    // is the state. The own player stands on node 3 with a team mate on node 2; on the other side
    // BlueId holds node 10 and RecoveringId, already destroyed, node 11.
    static json_t* warWithoutCooldown(int tickTime = 0)
    {
        return warMapOf({playerEntryFor(OwnId, 1, 3, 2, 1), playerEntryFor(AllyId, 1, 2, 1, 1),
                         playerEntryFor(BlueId, 2, 10, 2, 1), playerEntryFor(RecoveringId, 2, 11, 1, 2)},
                        tickTime);
    }

    // A placement reply: the own player on node 3 and a team mate on node 2.
    static json_t* placement()
    {
        // The "o" format takes over the reference of each entry, so the entries are not released
        // here.
        return json_pack("{s:[o,o],s:i}", "signup", playerEntryFor(OwnId, 1, 3, 1, 1),
                         playerEntryFor(AllyId, 1, 2, 1, 1), "reach_max", 0);
    }

    // panel_ is null when the scene could not be opened, so a test asserts on the returned scene
    // before it touches the panel.
    ZRTerrainScene* openPlacement(json_t* reply)
    {
        scene_ = open(MAP_MODEL_CHOOSE_POSITION, reply);
        panel_ = scene_ ? scene_->getPopupLayer() : nullptr;
        return scene_;
    }

    // With the default of 0 attack and move act at once; a positive value opens the map with that
    // much cooldown still to run.
    ZRTerrainScene* openWar(int tickTime = 0)
    {
        scene_ = open(MAP_MODEL_WAR, warWithoutCooldown(tickTime));
        panel_ = scene_ ? scene_->getPopupLayer() : nullptr;
        return scene_;
    }

    // The argument is the number of a node and not a player's id: player(10) is the record of
    // BlueId. For a node without a player the record is not there to be changed.
    ZRPlayerStrongholdDataSource* player(int id) const { return node(scene_, id)->getPlayerDataSource(); }
    ZRPlayerStrongholdDataSource* own() const { return player(3); }

    // The node selected as a tap does it, the panel's opening run to its end.
    PanelContents select(int id)
    {
        // Going through the scroll layer opens the panel the way a tap on the node would. The half
        // second lets the opening animation finish, so positions and scale are at rest when a
        // button is pressed. With no panel open the contents come back empty.
        scene_->getScrollLayer()->selectedStronghold(node(scene_, id));
        eng::Director::getInstance()->stepFrame(0.5f);
        PanelContents contents;
        if (panel_->getPanel())
            collect(panel_->getPanel(), contents);
        return contents;
    }

    // Looks only among the panel's direct children, while collect goes deeper. Null if no panel is
    // open, if the tag is not there or if its node is not a button.
    ZRButton* button(int tag) const
    {
        eng::Node* panel = panel_->getPanel();
        return panel ? dynamic_cast<ZRButton*>(panel->getChildByTag(tag)) : nullptr;
    }

    void tapAt(const eng::Point& at)
    {
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({nextTouch_}, {at});
        touches.touchesEnded({nextTouch_}, {at});
        ++nextTouch_;
        eng::Director::getInstance()->stepFrame(0);
    }

    // Takes the middle from the node's own content size, so the point is right whatever the node's
    // anchor is; a node panel is anchored at its left or right edge.
    static eng::Point centreOf(eng::Node* node)
    {
        const eng::Size& size = node->getContentSize();
        return node->convertToWorldSpace(eng::Point{size.width / 2, size.height / 2});
    }

    // The assertion leaves this helper and not the calling test, so after a missing button the
    // test is marked failed and its later checks still run.
    void press(int tag)
    {
        ZRButton* pressed = button(tag);
        ASSERT_NE(pressed, nullptr) << "no button " << tag;
        tapAt(centreOf(pressed));
    }

    // The buttons of the dialog's last box, OK first.
    std::vector<ZRButton*> dialogButtons() const
    {
        std::vector<ZRButton*> found;
        const std::vector<eng::Node*>& boxes = scene_->getDialogLayer()->getChildren();
        if (boxes.empty())
            return found;
        for (eng::Node* child : boxes.back()->getChildren()) {
            if (auto* pressed = dynamic_cast<ZRButton*>(child))
                found.push_back(pressed);
        }
        return found;
    }

    std::string dialogText() const
    {
        const std::vector<eng::Node*>& boxes = scene_->getDialogLayer()->getChildren();
        if (boxes.empty())
            return "";
        for (eng::Node* child : boxes.back()->getChildren()) {
            if (auto* label = dynamic_cast<eng::LabelTTF*>(child))
                return label->getString();
        }
        return "";
    }

    // OK is the first button and cancel the last. A notice has one button, which is then both, so
    // it is answered by either value.
    void answerDialog(bool ok)
    {
        std::vector<ZRButton*> buttons = dialogButtons();
        ASSERT_FALSE(buttons.empty());
        tapAt(centreOf(ok ? buttons.front() : buttons.back()));
    }

    // Answers the queued requests of the route with the reply; the others are dropped.
    int answer(const char* route, const char* replyText)
    {
        // Takes the whole queue before delivering anything. Requests sent by a reply's handler
        // therefore land in the emptied queue and are left for the next look, which is how a move
        // sent after a reset can be found.
        int answered = 0;
        for (const std::unique_ptr<ZRRequest>& request : takeQueuedRequests()) {
            if (std::string(request->getRoute()) != route || !request->getResponse())
                continue;
            json_t* reply = parseJson(replyText);
            request->getResponse()->setData(reply);
            // The local reference is released before the delivery, so the response works from the
            // one it holds itself.
            json_decref(reply);
            request->getResponse()->deliver();
            ++answered;
        }
        return answered;
    }

    // The map's own requests with their bodies; the battle request a navigation hub left by
    // an earlier suite sends on an attack is not the map's.
    std::vector<std::string> queuedRoutes()
    {
        // Reading empties the queue. A second call lists only what was sent since the first, so a
        // check that nothing was sent also clears the way for the next step.
        std::vector<std::string> routes;
        for (const std::unique_ptr<ZRRequest>& request : takeQueuedRequests()) {
            if (std::string(request->getRoute()) != "war.cwarHandler.attack")
                routes.push_back(request->getRoute() + std::string(" ") + requestBody(*request));
        }
        return routes;
    }

    bool backgroundIs(const char* frame) const
    {
        auto* background = dynamic_cast<eng::Scale9Sprite*>(panel_->getPanel());
        // The frame is compared by identity with the one in the shared cache, so the sheet's own
        // frame object must be in use and not merely an equal picture.
        return background &&
               background->getSpriteFrame() == eng::SpriteFrameCache::getInstance().spriteFrameByName(frame);
    }

    ZRTerrainScene* scene_ = nullptr;
    ZRTerrainPopupLayer* panel_ = nullptr;
    int nextTouch_ = 1;
};

// --- The pattern by map model and occupant ---------------------------------------------

struct PatternCase {
    // Becomes part of the test's name through the generator given at the instantiation, so it may
    // hold only letters, digits and underscores and must be unique in its table.
    const char* name;
    MAP_MODEL model;
    int node;
    PATTERN_OF_PANEL pattern;
};

class PanelPatternTest : public ZRTerrainPopupLayerTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PanelPatternTest, TheOccupantAndTheMapChooseThePattern)
{
    const PatternCase& c = GetParam();
    if (c.model == MAP_MODEL_WAR)
        ASSERT_NE(openWar(), nullptr);
    else
        ASSERT_NE(openPlacement(placement()), nullptr);
    select(c.node);
    EXPECT_EQ(panel_->getPattern(), c.pattern);
    EXPECT_EQ(panel_->getCurrentStronghold(), node(scene_, c.node));
    ASSERT_NE(panel_->getPanel(), nullptr);
    // The free-position panel is as narrow as the placement help, 325 wide; the other patterns use
    // 380. The height is the same for both.
    const float width = c.pattern == PATTERN_OF_PANEL_FREE_POSITION ? 325 : 380;
    EXPECT_EQ(panel_->getPanel()->getContentSize(), (eng::Size{width, 229}));
}

// Nodes 5 and 8 hold guards and node 7 is empty. The same empty node gives a different pattern in
// each model, and the own node shares the pattern of a team mate.
INSTANTIATE_TEST_SUITE_P(
    Patterns, PanelPatternTest,
    ::testing::Values(PatternCase{"WarEmptyNode", MAP_MODEL_WAR, 7, PATTERN_OF_PANEL_EMPTY},
                      PatternCase{"WarEnemyPlayer", MAP_MODEL_WAR, 10, PATTERN_OF_PANEL_ENEMY},
                      PatternCase{"WarAlly", MAP_MODEL_WAR, 2, PATTERN_OF_PANEL_PLAYER},
                      PatternCase{"WarOwnNode", MAP_MODEL_WAR, 3, PATTERN_OF_PANEL_PLAYER},
                      PatternCase{"WarGuardedBase", MAP_MODEL_WAR, 8, PATTERN_OF_PANEL_GUARD},
                      PatternCase{"PlacementFreePosition", MAP_MODEL_CHOOSE_POSITION, 7,
                                  PATTERN_OF_PANEL_FREE_POSITION},
                      PatternCase{"PlacementTeamMate", MAP_MODEL_CHOOSE_POSITION, 2, PATTERN_OF_PANEL_PLAYER},
                      PatternCase{"PlacementGuardedBase", MAP_MODEL_CHOOSE_POSITION, 5, PATTERN_OF_PANEL_GUARD}),
    [](const ::testing::TestParamInfo<PatternCase>& info) { return std::string(info.param.name); });

TEST_F(ZRTerrainPopupLayerTest, ALongNameEndsInAnEllipsisBeforeTheTopButtonOrThePanelsMargin)
{
    ASSERT_NE(openWar(), nullptr);
    const std::string longName = "NorthernWatchtowerGuardian";
    struct Case {
        const char* name;
        int node;
        std::string occupant;
        int topButton;  // the button at the panel's top right, 0 for none
        bool cut;
    };
    const Case cases[] = {
        {"a team mate's long name", 2, longName, TAG_OF_BUTTON_VISIT, true},
        {"a scouted enemy's long name", 10, "北境守望者联盟的黑骑士之王", 0, true},
        {"the own long name", 3, longName, 0, true},
        {"a short name", 2, "Ash", TAG_OF_BUTTON_VISIT, false},
    };
    own()->detected.insert(BlueId);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player(c.node)->name = c.occupant;
        select(c.node);
        ASSERT_NE(panel_->getPanel(), nullptr);
        // The name line is the panel's first label.
        ZRShadowLabel* shown = nullptr;
        for (eng::Node* child : panel_->getPanel()->getChildren()) {
            if (!shown)
                shown = dynamic_cast<ZRShadowLabel*>(child);
        }
        ASSERT_NE(shown, nullptr);
        const std::string text = shown->getString();
        // A cut name differs from the one set and a short name comes through unchanged, so the
        // comparison must come out equal to the case's flag.
        EXPECT_EQ(text != c.occupant, c.cut) << text;
        // The shadow is a label of its own and has to be cut in the same way, or the full name
        // would show behind the shortened one.
        EXPECT_EQ(shown->getShadowLabel()->getString(), text);
        // The right end of the name, reckoned from the label's left edge. At scale 1, a name
        // starting at 40 and 200 wide ends at 240, within the 350 that a panel of 380 leaves after
        // its margin of 30.
        const float nameRight = shown->getLabel()->getPositionX() + shown->getContentSize().width;
        const float panelWidth = panel_->getPanel()->getContentSize().width;
        EXPECT_LE(nameRight, panelWidth - 30 * interfaceScale());
        if (c.topButton) {
            ASSERT_NE(button(c.topButton), nullptr);
            EXPECT_LT(nameRight, button(c.topButton)->boundingBox().minX());
        }
        // Node 2 appears twice in the table; closing the panel here makes the next case open a new
        // one with the new name.
        scene_->getScrollLayer()->disSelectedStronghold();
    }
}

TEST_F(ZRTerrainPopupLayerTest, APlayerOccupantWinsOverAGuardOnTheSameNode)
{
    ASSERT_NE(openWar(), nullptr);
    // Gives the empty node 7 a guard first and then a player of side 2. The enemy pattern shows
    // that the player is looked at before the guard.
    node(scene_, 7)->setFBDataSource(ZRFBStrongholdDataSource::create());
    json_t* entry = playerEntryFor(30, 2, 7, 1, 1);
    node(scene_, 7)->setPlayerDataSource(ZRPlayerStrongholdDataSource::createWithJson(entry));
    json_decref(entry);
    select(7);
    EXPECT_EQ(panel_->getPattern(), PATTERN_OF_PANEL_ENEMY);
}

// --- Pattern 1: an empty node ----------------------------------------------------------

struct EmptyNodeCase {
    const char* name;
    bool reachable;
    // In the tables here 1 is a normal base, 2 a destroyed one and 3 one in battle, as the case
    // names say.
    int ownState;
    bool moveShown;
};

class EmptyNodeTest : public ZRTerrainPopupLayerTest, public ::testing::WithParamInterface<EmptyNodeCase> {};

TEST_P(EmptyNodeTest, MoveIsOfferedOnlyToAReachableNodeFromANormalOwnNode)
{
    const EmptyNodeCase& c = GetParam();
    ASSERT_NE(openWar(), nullptr);
    own()->state = c.ownState;
    node(scene_, 7)->setReachAble(c.reachable);
    const PanelContents contents = select(7);
    // The texts are the same for the four cases; reachability and the own state decide only about
    // the button.
    EXPECT_EQ(contents.texts, (std::vector<std::string>{"空地", "此处无人占领。"}));
    EXPECT_EQ(contents.buttons, c.moveShown ? std::vector<int>{TAG_OF_BUTTON_MOVE} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, EmptyNodeTest,
                         ::testing::Values(EmptyNodeCase{"ReachableAndReady", true, 1, true},
                                           EmptyNodeCase{"Unreachable", false, 1, false},
                                           EmptyNodeCase{"OwnBaseDestroyed", true, 2, false},
                                           EmptyNodeCase{"OwnBaseInBattle", true, 3, false}),
                         [](const ::testing::TestParamInfo<EmptyNodeCase>& info) {
                             return std::string(info.param.name);
                         });

// --- Pattern 2: a player of the other side ---------------------------------------------

TEST_F(ZRTerrainPopupLayerTest, AnUnscoutedEnemyIsHiddenUntilTheScoutingReplyReselectsIt)
{
    ASSERT_NE(openWar(), nullptr);
    // Distinct values, so that the counts and texts seen after the scouting can be told apart from
    // one another and from the placeholders.
    player(10)->name = "蓝方甲";
    player(10)->clevel = 6;
    player(10)->G = 4;
    player(10)->S = 1;
    player(10)->Z = 2;
    player(10)->score = 350;
    node(scene_, 10)->setReachAble(true);
    PanelContents contents = select(10);
    EXPECT_EQ(contents.texts[0], "???");
    EXPECT_TRUE(contents.shows("??"));
    EXPECT_EQ(contents.count("??"), 5);  // level, three counters, score
    // The state is not among the hidden items: an enemy who has not been scouted still shows
    // whether the base is normal.
    EXPECT_TRUE(contents.shows("正常"));
    EXPECT_FALSE(contents.shows("蓝方甲"));
    EXPECT_EQ(contents.buttons, (std::vector<int>{TAG_OF_BUTTON_DETECT, TAG_OF_BUTTON_ATTACK}));

    press(TAG_OF_BUTTON_DETECT);
    EXPECT_EQ(dialogText(), "侦查将消耗您30个宝石，继续侦查？");
    // Under the confirmation the panel stays open with its pressed button disabled.
    ASSERT_NE(button(TAG_OF_BUTTON_DETECT), nullptr);
    EXPECT_FALSE(button(TAG_OF_BUTTON_DETECT)->isEnabled());
    answerDialog(true);
    EXPECT_EQ(panel_->getPanel(), nullptr);
    ASSERT_EQ(answer("war.cwarHandler.detect", R"({"code": 200})"), 1);

    // Collected straight from the panel and not through select, which would open it again by
    // itself. The panel found here was brought back by the scouting reply alone, after the
    // confirmation had closed the first one.
    contents = PanelContents{};
    ASSERT_NE(panel_->getPanel(), nullptr);
    collect(panel_->getPanel(), contents);
    EXPECT_EQ(contents.texts[0], "蓝方甲");
    EXPECT_FALSE(contents.shows("??"));
    EXPECT_TRUE(contents.shows("6 级"));
    EXPECT_TRUE(contents.shows("4 次"));
    EXPECT_TRUE(contents.shows("350"));
    // Once the enemy is scouted the scouting button is gone, and attack stays because both players
    // are normal and the node is reachable.
    EXPECT_EQ(contents.buttons, std::vector<int>{TAG_OF_BUTTON_ATTACK});
}

struct EnemyAttackCase {
    const char* name;
    bool reachable;
    int ownState;
    int enemyState;
    bool attackShown;
};

class EnemyAttackTest : public ZRTerrainPopupLayerTest, public ::testing::WithParamInterface<EnemyAttackCase> {};

TEST_P(EnemyAttackTest, AttackNeedsAReachableNodeAndBothPlayersNormal)
{
    const EnemyAttackCase& c = GetParam();
    ASSERT_NE(openWar(), nullptr);
    // With the enemy already scouted the detect button does not appear, so the expected list holds
    // attack or nothing.
    own()->detected.insert(BlueId);
    own()->state = c.ownState;
    player(10)->state = c.enemyState;
    node(scene_, 10)->setReachAble(c.reachable);
    EXPECT_EQ(select(10).buttons,
              c.attackShown ? std::vector<int>{TAG_OF_BUTTON_ATTACK} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyAttackTest,
                         ::testing::Values(EnemyAttackCase{"AllNormal", true, 1, 1, true},
                                           EnemyAttackCase{"Unreachable", false, 1, 1, false},
                                           EnemyAttackCase{"OwnInBattle", true, 3, 1, false},
                                           EnemyAttackCase{"EnemyInBattle", true, 1, 3, false},
                                           EnemyAttackCase{"EnemyDestroyed", true, 1, 2, false}),
                         [](const ::testing::TestParamInfo<EnemyAttackCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ZRTerrainPopupLayerTest, AScoutedDestroyedEnemyShowsNoFurtherScoreItems)
{
    ASSERT_NE(openWar(), nullptr);
    // Scouted, so that a missing item below is really left out and not just hidden behind a
    // placeholder.
    own()->detected.insert(RecoveringId);
    player(11)->score = 80;
    player(11)->gem = 25;
    const PanelContents contents = select(11);
    EXPECT_TRUE(contents.shows("恢复"));
    // The score is the last text, so none of the items a destroyed team mate has, such as the
    // price, follows it. The gem value set above must not appear.
    EXPECT_EQ(contents.texts.back(), "80");
    EXPECT_FALSE(contents.shows("所需"));
    EXPECT_FALSE(contents.shows("复活时间还有:"));
    EXPECT_FALSE(contents.shows("救援将可以获得一个青铜宝箱!"));
    EXPECT_FALSE(contents.shows("25"));
}

// --- Pattern 3: a player of the own side -----------------------------------------------

TEST_F(ZRTerrainPopupLayerTest, TheOwnDestroyedNodeCountsDownToItsReviveAndOffersIt)
{
    ASSERT_NE(openWar(), nullptr);
    own()->state = STRONGHOLD_STATE_RECOVERING;
    // Still 125 when read below: the half second that select runs does not take a full second off
    // the countdown.
    own()->left_time = 125;
    own()->gem = 40;
    const PanelContents contents = select(3);
    EXPECT_TRUE(contents.shows("复活时间还有:"));
    EXPECT_FALSE(contents.shows("所需"));
    EXPECT_EQ(contents.buttons, std::vector<int>{TAG_OF_BUTTON_REVIVE});
    ZRLabelTTFTimer* countdown = nullptr;
    // Searches the whole tree with a stack of nodes still to visit, since the countdown need not
    // be a direct child of the panel. The loop stops at the first timer or when the stack is
    // empty.
    std::vector<eng::Node*> pending{panel_->getPanel()};
    while (!pending.empty() && !countdown) {
        eng::Node* next = pending.back();
        pending.pop_back();
        countdown = dynamic_cast<ZRLabelTTFTimer*>(next);
        for (eng::Node* child : next->getChildren())
            pending.push_back(child);
    }
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getRemainTime(), 125);

    press(TAG_OF_BUTTON_REVIVE);
    EXPECT_EQ(dialogText(), "复活将消耗您40个宝石，确认复活？");
    answerDialog(true);
    EXPECT_EQ(panel_->getPanel(), nullptr);
    // The revival names the player to be revived: 7 is the own id here, and the rescue of the team
    // mate uses the same route with 8.
    EXPECT_EQ(queuedRoutes(), std::vector<std::string>{"war.cwarHandler.revive {\"pid\":7,\"sence_id\":31}"});
}

struct TeamMateCase {
    const char* name;
    int ownState;
    bool supportShown;
};

class TeamMateTest : public ZRTerrainPopupLayerTest, public ::testing::WithParamInterface<TeamMateCase> {};

TEST_P(TeamMateTest, ADestroyedTeamMateShowsThePriceAndThePrize)
{
    const TeamMateCase& c = GetParam();
    ASSERT_NE(openWar(), nullptr);
    own()->state = c.ownState;
    player(2)->state = STRONGHOLD_STATE_RECOVERING;
    player(2)->gem = 25;
    player(2)->score = 60;
    const PanelContents contents = select(2);
    // The last four texts are compared as a block, which fixes their order as well: the score, the
    // price's caption, the price and the prize.
    const std::vector<std::string> tail(contents.texts.end() - 4, contents.texts.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"60", "所需", "25", "救援将可以获得一个青铜宝箱!"}));
    // Visiting is offered whatever the own state is; support is added only while the own base is
    // normal.
    const std::vector<int> expected = c.supportShown
                                          ? std::vector<int>{TAG_OF_BUTTON_VISIT, TAG_OF_BUTTON_SUPPORT}
                                          : std::vector<int>{TAG_OF_BUTTON_VISIT};
    EXPECT_EQ(contents.buttons, expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, TeamMateTest,
                         ::testing::Values(TeamMateCase{"OwnNormal", 1, true}, TeamMateCase{"OwnDestroyed", 2, false},
                                           TeamMateCase{"OwnInBattle", 3, false}),
                         [](const ::testing::TestParamInfo<TeamMateCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ZRTerrainPopupLayerTest, SupportAsksForTheTeamMatesPriceAndRescuesOnOk)
{
    ASSERT_NE(openWar(), nullptr);
    player(2)->state = STRONGHOLD_STATE_RECOVERING;
    player(2)->gem = 25;
    select(2);
    press(TAG_OF_BUTTON_SUPPORT);
    EXPECT_EQ(dialogText(), "救援将消耗您25个宝石，确认救援？");
    // Cancel closes the panel and sends nothing.
    answerDialog(false);
    EXPECT_EQ(panel_->getPanel(), nullptr);
    EXPECT_TRUE(queuedRoutes().empty());

    // The cancelled attempt leaves nothing behind: selecting the node again gives a new panel
    // whose support button works.
    select(2);
    press(TAG_OF_BUTTON_SUPPORT);
    answerDialog(true);
    EXPECT_EQ(queuedRoutes(), std::vector<std::string>{"war.cwarHandler.revive {\"pid\":8,\"sence_id\":31}"});
}

TEST_F(ZRTerrainPopupLayerTest, VisitLeadsToTheTeamMatesBase)
{
    ASSERT_NE(openWar(), nullptr);
    // Created before the press, since it hears only what is posted during its lifetime.
    NavigationRecorder navigation;
    select(2);
    press(TAG_OF_BUTTON_VISIT);
    // What is posted is the player's id and not the number of the node, which is 2.
    EXPECT_EQ(navigation.visited, std::vector<int>{AllyId});
    EXPECT_EQ(panel_->getPanel(), nullptr);
}

// --- Pattern 4: a non-player occupant --------------------------------------------------

struct GuardCase {
    const char* name;
    int node;
    bool reachable;
    int guardState;
    int ownState;
    // Follows from the node's side and its reachability. Unlike with an enemy player, neither the
    // guard's state nor the own one matters, which the case with states 3 and 2 shows.
    bool attackShown;
};

class GuardTest : public ZRTerrainPopupLayerTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(GuardTest, AReachableGuardOfTheOtherSideCanBeAttackedWhateverTheStates)
{
    const GuardCase& c = GetParam();
    ASSERT_NE(openWar(), nullptr);
    own()->state = c.ownState;
    node(scene_, c.node)->getFBDataSource()->state = c.guardState;
    node(scene_, c.node)->setReachAble(c.reachable);
    const PanelContents contents = select(c.node);
    // Name and level stand open in the four cases, without scouting, on the other side's node 8 as
    // well as on the own side's node 5.
    EXPECT_EQ(contents.texts[0], "守卫军");
    EXPECT_TRUE(contents.shows("5 级"));
    EXPECT_EQ(contents.buttons, c.attackShown ? std::vector<int>{TAG_OF_BUTTON_ATTACK} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(Cases, GuardTest,
                         ::testing::Values(GuardCase{"OtherSideReachable", 8, true, 1, 1, true},
                                           GuardCase{"OtherSideInBattleOwnDestroyed", 8, true, 3, 2, true},
                                           GuardCase{"OtherSideUnreachable", 8, false, 1, 1, false},
                                           GuardCase{"OwnSideReachable", 5, true, 1, 1, false}),
                         [](const ::testing::TestParamInfo<GuardCase>& info) { return std::string(info.param.name); });

// --- Placement -------------------------------------------------------------------------

TEST_F(ZRTerrainPopupLayerTest, InPlacementAnyPlayerIsShownWhole)
{
    json_t* reply = placement();
    // Adds a player of side 2, who on a war map would be hidden until scouted. The array takes
    // over the new entry's reference, so it is not released here.
    json_array_append_new(json_object_get(reply, "signup"), playerEntryFor(BlueId, 2, 10, 1, 1));
    ASSERT_NE(openPlacement(reply), nullptr);
    ASSERT_EQ(scene_->getSelfStronghold(), node(scene_, 3));
    player(10)->name = "蓝方甲";
    player(10)->score = 90;
    for (int id : {2, 10}) {
        const PanelContents contents = select(id);
        EXPECT_EQ(panel_->getPattern(), PATTERN_OF_PANEL_PLAYER) << id;
        EXPECT_FALSE(contents.shows("??")) << id;
        EXPECT_FALSE(contents.shows("???")) << id;
        EXPECT_EQ(contents.buttons, std::vector<int>{TAG_OF_BUTTON_VISIT}) << id;
    }
    EXPECT_EQ(select(10).texts[0], "蓝方甲");
    EXPECT_TRUE(select(10).shows("90"));
    // The own node uses the player pattern too, but there is no visit to oneself.
    EXPECT_TRUE(select(3).buttons.empty());
}

TEST_F(ZRTerrainPopupLayerTest, AFreePositionIsTakenOrTheChoiceCancelled)
{
    // An empty reply means that nobody has a position yet, so there is no own node and node 7 is
    // free.
    ASSERT_NE(openPlacement(json_object()), nullptr);
    PanelContents contents = select(7);
    EXPECT_EQ(contents.texts, (std::vector<std::string>{"空地", "确认驻扎？"}));
    EXPECT_EQ(contents.buttons, (std::vector<int>{TAG_OF_BUTTON_CANCEL, TAG_OF_BUTTON_STATION}));
    // The places are fractions of the panel's width of 325: cancel stands at 97.5 and station at
    // 227.5.
    EXPECT_FLOAT_EQ(button(TAG_OF_BUTTON_CANCEL)->getPosition().x, 0.3f * 325);
    EXPECT_FLOAT_EQ(button(TAG_OF_BUTTON_STATION)->getPosition().x, 0.7f * 325);

    press(TAG_OF_BUTTON_CANCEL);
    EXPECT_EQ(panel_->getPanel(), nullptr);
    EXPECT_TRUE(queuedRoutes().empty());
    select(7);
    press(TAG_OF_BUTTON_STATION);
    EXPECT_EQ(panel_->getPanel(), nullptr);
    // Taking a position sends just the node; unlike the requests on the war map it carries no war
    // id.
    EXPECT_EQ(queuedRoutes(), std::vector<std::string>{"war.cwarHandler.signup {\"nodeId\":7}"});
}

TEST_F(ZRTerrainPopupLayerTest, ThePlacementHelpStandsAtTheMapsCentreUntilANodePanelOpens)
{
    ASSERT_NE(openPlacement(json_object()), nullptr);
    // Held here, so that the help closed below can still be asked for its parent.
    eng::RetainPtr<eng::Node> help(panel_->getGuidePanel());
    ASSERT_NE(help.get(), nullptr);
    EXPECT_EQ(help->getContentSize(), (eng::Size{325, 229}));
    PanelContents contents;
    collect(help.get(), contents);
    EXPECT_EQ(contents.texts, std::vector<std::string>{"请选择您驻军的据点"});
    ZRTerrainScrollLayer* view = scene_->getScrollLayer();
    const eng::Size mapSize = scene_->getTerrainMap()->getContentSize();
    const float zoom = view->getZoomScale();
    // The map's centre in the view: half the size, zoomed, plus the scroll offset. With an offset
    // of (-200, -100), a map of 2000 by 1000 and a zoom of 0.5, that is (300, 150).
    const eng::Point centre =
        view->getContentOffset() + eng::Point{mapSize.width / 2 * zoom, mapSize.height / 2 * zoom};
    EXPECT_NEAR(help->getPosition().x, centre.x, 0.01f);
    EXPECT_NEAR(help->getPosition().y, centre.y, 0.01f);
    // A touch on the help goes on to the map.
    TouchProbe* map = TouchProbe::create(-1);
    scene_->addChild(map);
    eng::Director::getInstance()->stepFrame(0);
    tapAt(centreOf(help.get()));
    EXPECT_EQ(map->began, 1);
    EXPECT_EQ(panel_->getGuidePanel(), help.get());

    select(7);
    EXPECT_EQ(panel_->getGuidePanel(), nullptr);
    EXPECT_EQ(help->getParent(), nullptr);
}

TEST_F(ZRTerrainPopupLayerTest, TheWarMapHasNoPlacementHelp)
{
    ASSERT_NE(openWar(), nullptr);
    EXPECT_EQ(panel_->getGuidePanel(), nullptr);
}

// --- Without an own node ---------------------------------------------------------------

TEST_F(ZRTerrainPopupLayerTest, WithoutAnOwnNodeOccupantsAreShownWithNoActionButton)
{
    // Opened without openWar, as that would place an own player; panel_ is therefore set by hand.
    scene_ = open(MAP_MODEL_WAR, warMapOf({playerEntryFor(AllyId, 1, 2, 1, 2), playerEntryFor(BlueId, 2, 10, 2, 1)}, 0));
    ASSERT_NE(scene_, nullptr);
    panel_ = scene_->getPopupLayer();
    ASSERT_EQ(scene_->getSelfStronghold(), nullptr);
    player(10)->name = "蓝方甲";
    for (int id : {2, 7, 8, 10}) {
        // Reachable on purpose: the nodes meet every other condition for a move or an attack, so a
        // missing button is due to the missing own node.
        node(scene_, id)->setReachAble(true);
        const PanelContents contents = select(id);
        EXPECT_TRUE(contents.buttons.empty()) << id;
        EXPECT_FALSE(contents.shows("???")) << id;
        EXPECT_FALSE(contents.shows("所需")) << id;
    }
    EXPECT_EQ(select(10).texts[0], "蓝方甲");
    // An enemy is shown in the player pattern with name and values open, because scouting is
    // recorded on the own player and there is none.
    EXPECT_EQ(panel_->getPattern(), PATTERN_OF_PANEL_PLAYER);
}

// --- The cooldown ----------------------------------------------------------------------

struct DeferredCase {
    const char* name;
    int node;
    TAG_OF_BUTTON action;
};

class DeferredActionTest : public ZRTerrainPopupLayerTest, public ::testing::WithParamInterface<DeferredCase> {
protected:
    // The node ready for the action while the cooldown of the map still runs.
    void prepare()
    {
        ASSERT_NE(openWar(30), nullptr);
        // isCooldown is true once the cooldown is over and false while it runs, so a false value
        // here means that actions are held back.
        ASSERT_FALSE(scene_->isCooldown());
        own()->detected.insert(BlueId);
        node(scene_, GetParam().node)->setReachAble(true);
        select(GetParam().node);
        // With the cooldown running the press does not act; it leaves a pending action and the
        // offer to clear the cooldown for gems.
        press(GetParam().action);
    }
};

TEST_P(DeferredActionTest, DuringTheCooldownTheResetPerformsTheActionOnTheCapturedNode)
{
    const DeferredCase& c = GetParam();
    NavigationRecorder navigation;
    prepare();
    EXPECT_EQ(panel_->getPanel(), nullptr);
    EXPECT_EQ(panel_->getPendingAction(), c.action);
    EXPECT_EQ(dialogText(), "您的部队正在行动冷却中，是否花费10个宝石消除行动冷却?");
    EXPECT_TRUE(navigation.attacked.empty());
    EXPECT_TRUE(queuedRoutes().empty());
    // Another node selected meanwhile does not change the node the offer was made for.
    select(2);
    // The answer belongs to the first node although node 2 is selected by now. Reading the current
    // selection at this point would send the action to the team mate's node.
    answerDialog(true);
    // Taken by hand and not through answer, so that the route and body can be checked before the
    // reply is delivered.
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_STREQ(sent[0]->getRoute(), "war.cwarHandler.resetTickTime");
    EXPECT_EQ(requestBody(*sent[0]), "{\"sence_id\":31}");
    json_t* reply = parseJson(R"({"code": 200})");
    sent[0]->getResponse()->setData(reply);
    json_decref(reply);
    sent[0]->getResponse()->deliver();
    // The overlay's countdown, refreshed from the cleared cooldown, no longer holds actions back.
    EXPECT_EQ(scene_->getCooldownTime(), 0);
    EXPECT_TRUE(scene_->isCooldown());
    if (c.action == TAG_OF_BUTTON_ATTACK) {
        // The attack is announced with the node's number; for the attack case that is 10. It goes
        // out as a notification, while a move goes out as a request.
        EXPECT_EQ(navigation.attacked, std::vector<int>{c.node});
        EXPECT_TRUE(queuedRoutes().empty());
    } else {
        EXPECT_TRUE(navigation.attacked.empty());
        EXPECT_EQ(queuedRoutes(), std::vector<std::string>{"war.cwarHandler.move {\"nodeId\":" +
                                                           std::to_string(c.node) + ",\"sence_id\":31}"});
    }
    EXPECT_EQ(panel_->getPanel(), nullptr);
}

TEST_P(DeferredActionTest, ARefusedResetDropsTheActionAndKeepsTheCooldown)
{
    NavigationRecorder navigation;
    prepare();
    answerDialog(true);
    ASSERT_EQ(answer("war.cwarHandler.resetTickTime", R"({"code": 500})"), 1);
    // The refusal is told in a new box, which replaces the offer; the cooldown keeps its full 30
    // and the action is not kept for later.
    EXPECT_EQ(dialogText(), "消除冷却时间失败");
    EXPECT_EQ(scene_->getCooldownTime(), 30);
    EXPECT_FALSE(scene_->isCooldown());
    EXPECT_TRUE(navigation.attacked.empty());
    EXPECT_TRUE(queuedRoutes().empty());
}

TEST_P(DeferredActionTest, AResetNeverAnsweredLetsItsNodeGo)
{
    prepare();
    ZRStronghold* offered = node(scene_, GetParam().node);
    answerDialog(true);
    std::vector<std::unique_ptr<ZRRequest>> sent = takeQueuedRequests();
    ASSERT_EQ(sent.size(), 1u);
    // Counted while the request is still alive, so that it includes the reference taken for the
    // pending action.
    const unsigned whileAsked = offered->referenceCount();
    // The link drops a request it gave up on without a reply.
    sent.clear();
    // Exactly one less: destroying the request with its response releases the one reference held
    // for the reply. If it stayed, an unanswered reset would keep the node alive after its map had
    // closed.
    EXPECT_EQ(offered->referenceCount(), whileAsked - 1);
    EXPECT_EQ(scene_->getCooldownTime(), 30);
}

INSTANTIATE_TEST_SUITE_P(Actions, DeferredActionTest,
                         ::testing::Values(DeferredCase{"Attack", 10, TAG_OF_BUTTON_ATTACK},
                                           DeferredCase{"Move", 7, TAG_OF_BUTTON_MOVE}),
                         [](const ::testing::TestParamInfo<DeferredCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ZRTerrainPopupLayerTest, AfterTheCooldownAttackAndMoveActAtOnce)
{
    ASSERT_NE(openWar(), nullptr);
    ASSERT_TRUE(scene_->isCooldown());
    NavigationRecorder navigation;
    own()->detected.insert(BlueId);
    node(scene_, 10)->setReachAble(true);
    node(scene_, 7)->setReachAble(true);
    select(10);
    press(TAG_OF_BUTTON_ATTACK);
    EXPECT_EQ(navigation.attacked, std::vector<int>{10});
    select(7);
    press(TAG_OF_BUTTON_MOVE);
    // The attack above is absent from this list on purpose, as queuedRoutes leaves out the battle
    // request that a navigation hub may have sent.
    EXPECT_EQ(queuedRoutes(), std::vector<std::string>{"war.cwarHandler.move {\"nodeId\":7,\"sence_id\":31}"});
    EXPECT_EQ(panel_->getPanel(), nullptr);
    // No offer was made for either action, since there was no cooldown to clear.
    EXPECT_TRUE(scene_->getDialogLayer()->getChildren().empty());
}

TEST_F(ZRTerrainPopupLayerTest, TooFewGemsForTheResetAreToldBeforeTheOfferAndAtItsOk)
{
    ToastRecorder toasts;
    ASSERT_NE(openWar(30), nullptr);
    node(scene_, 7)->setReachAble(true);
    // One gem short of the price of 10: the press gives a toast and no offer appears.
    setGems(9);
    select(7);
    press(TAG_OF_BUTTON_MOVE);
    EXPECT_EQ(toasts.toasts(), std::vector<std::string>{"宝石不足，无法消除冷却！"});
    EXPECT_TRUE(scene_->getDialogLayer()->getChildren().empty());

    // Exactly the price is enough for the offer. The gems are then lowered while the box is open,
    // which shows that the amount is checked again at OK and that no reset is sent; this time the
    // refusal comes as a dialog.
    setGems(10);
    select(7);
    press(TAG_OF_BUTTON_MOVE);
    setGems(9);
    answerDialog(true);
    EXPECT_EQ(dialogText(), "宝石不足，无法消除冷却！");
    EXPECT_TRUE(queuedRoutes().empty());
}

// --- Placing and touches ---------------------------------------------------------------

struct SideCase {
    const char* name;
    int node;
    const char* frame;
    // With 0 the panel's left edge stands at the node and the panel reaches to the right; with 1
    // it reaches to the left. It thus opens towards the middle of the map.
    float anchorX;
};

class PanelSideTest : public ZRTerrainPopupLayerTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(PanelSideTest, TheNodesHalfOfTheMapChoosesTheBackgroundAndTheSide)
{
    const SideCase& c = GetParam();
    ASSERT_NE(openWar(), nullptr);
    select(c.node);
    EXPECT_TRUE(backgroundIs(c.frame));
    EXPECT_EQ(panel_->getPanel()->getAnchorPoint(), (eng::Point{c.anchorX, 0.5f}));
    ZRTerrainScrollLayer* view = scene_->getScrollLayer();
    const float zoom = view->getZoomScale();
    ZRStronghold* at = node(scene_, c.node);
    const eng::Size map = scene_->getTerrainMap()->getContentSize();
    // The node's place in the view, shifted past its flag in the left and the lower half. With an
    // offset of (-100, -50), a zoom of 0.5, a map of 2000 by 1000, a node at (400, 300) and a flag
    // of 80 by 60, x is -100 + 200 + 40 = 140 and y is -50 + 150 + 15 = 115.
    eng::Point expected = view->getContentOffset() + at->getPosition() * zoom;
    // The middle itself counts as the left half, which is what the case on node 6 checks; with a
    // plain less-than it would flip to the other side.
    if (at->getPosition().x <= map.width / 2)
        expected.x += at->getFlag()->getContentSize().width * zoom;
    if (at->getPosition().y <= map.height / 2)
        expected.y += at->getFlag()->getContentSize().height / 2 * zoom;
    EXPECT_NEAR(panel_->getPanel()->getPosition().x, expected.x, 0.01f);
    EXPECT_NEAR(panel_->getPanel()->getPosition().y, expected.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, PanelSideTest,
    ::testing::Values(SideCase{"LeftHalfLowerHalf", 2, "bg_club_dialog.png", 0},
                      SideCase{"LeftHalfUpperHalf", 5, "bg_club_dialog.png", 0},
                      SideCase{"ExactlyHalfTheWidth", 6, "bg_club_dialog.png", 0},
                      SideCase{"RightHalf", 10, "bg_club_dialog_2.png", 1}),
    [](const ::testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(ZRTerrainPopupLayerTest, TheOpenPanelKeepsItsTouchesFromTheMapButNoOthers)
{
    ASSERT_NE(openWar(), nullptr);
    TouchProbe* map = TouchProbe::create(-1);
    scene_->addChild(map);
    eng::Director::getInstance()->stepFrame(0);
    const eng::Point free = eng::Point{5, 5};
    tapAt(free);
    EXPECT_EQ(map->began, 1);

    select(7);
    eng::Node* panel = panel_->getPanel();
    // A point in the panel's lower left corner, kept in world coordinates so that the same spot
    // can be tapped again after the panel has closed.
    const eng::Point inside = panel->convertToWorldSpace(eng::Point{20, 20});
    tapAt(inside);
    EXPECT_EQ(map->began, 1);
    EXPECT_EQ(panel_->getPanel(), panel);
    // The panel stays open here, yet a touch beside it reaches the map. This is the difference
    // from a dialog box, which holds back touches beside it too.
    tapAt(free);
    EXPECT_EQ(map->began, 2);

    panel_->hideStrongholdPanel();
    tapAt(inside);
    EXPECT_EQ(map->began, 3);
}

TEST_F(ZRTerrainPopupLayerTest, ThePanelOpensWithAShortSwellAndClosesWithItsNode)
{
    ASSERT_NE(openWar(), nullptr);
    // Selected directly, as the helper would run half a second in a single frame and the swell
    // could not be seen.
    scene_->getScrollLayer()->selectedStronghold(node(scene_, 7));
    // Held here, so that the closed panel can still be asked for its parent.
    eng::RetainPtr<eng::Node> panel(panel_->getPanel());
    ASSERT_NE(panel.get(), nullptr);
    EXPECT_EQ(panel->getParent(), panel_);
    float largest = 0;
    // Thirty frames of a sixtieth make the same half second in small steps. The largest scale on
    // the way must exceed 1.02, and the last one must be back at 1.
    for (int frame = 0; frame < 30; ++frame) {
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        largest = std::max(largest, panel->getScale());
    }
    EXPECT_GT(largest, 1.02f);
    EXPECT_FLOAT_EQ(panel->getScale(), 1.0f);

    scene_->getScrollLayer()->disSelectedStronghold();
    EXPECT_EQ(panel_->getPanel(), nullptr);
    EXPECT_EQ(panel_->getCurrentStronghold(), nullptr);
    // Closing takes the panel out of the tree and does not just hide it. The RetainPtr above is
    // what makes this question possible.
    EXPECT_EQ(panel->getParent(), nullptr);
    // Closing a closed panel changes nothing.
    panel_->hideStrongholdPanel();
    EXPECT_EQ(panel_->getPanel(), nullptr);
}

}  // namespace
