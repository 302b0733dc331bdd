/*
 * Drives the navigation hub by posting notifications and checks what it sends, which map
 * controller it starts and what it tells the player. Some tests leave the link unconnected, so
 * requests stay queued and can be read as text; others run a local game server with chosen replies
 * and pump until an effect shows. Two flags of the hub run through the tests: busy, set while
 * certain requests are pending, and transition, held after a switch of map. The hub, the link and
 * the store are singletons, so the fixture puts them back into a known state before each test.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRBattleActivity.h"
#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "UI/Campaign/CampaignLevelConfig.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Social/RevengeWarInfo.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/ProcessTemporaryDirectory.h"

namespace {

// The tests post the tags down to TagPurchase and only listen to the last three. All of them have
// to match the hub's strings exactly, odd spellings included, or a post reaches no one.
constexpr const char* TagHome = "NOTIFICATION_TAG_NAVI_USER_HOME";
constexpr const char* TagVisit = "NOTIFICATION_TAG_UI_SHOW_USER_HOME";
constexpr const char* TagCampaign = "NOTIFICATION_TAG_FB_ATTACK_LAYER";
constexpr const char* TagAttack = "NOTIFICATION_TAG_NAVI_ATTACK_USER";
constexpr const char* TagReplay = "NOTIFICATION_TAG_UI_MESSAGE_REPLAY_WAR";
constexpr const char* TagRevenge = "NOTIFICATION_TAG_UI_MESSAGE_REVENGE_WAR";
constexpr const char* TagGroupAttack = "NOTIFICATION_TAG_NAVI_GROUP_ATTACK";
constexpr const char* TagGroupVisit = "NOTIFICATION_TAG_NAVI_GROUP_USER_HOME";
constexpr const char* TagPurchase = "NOTIFICATION_TAG_STORE_IAP_SUCCESS";
constexpr const char* TagTips = "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT";
constexpr const char* TagHideLoading = "NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER";
constexpr const char* TagHideModal = "NOTIFICATION_TAG_UI_HIDE_ON_SHOW_MODAL";

constexpr const char* UnusableTip = "数据异常，请稍后再试！";
constexpr const char* VisitRefusedTip = "暂时无法访问该玩家的基地，请稍后再试！";
constexpr const char* PurchaseUnconfirmed = "购买结果未能确认，如已付款请联系GM！";
// The last test searches every log line for this text, so it must be distinctive enough not to
// turn up there by chance.
constexpr const char* SecretReceipt = "MIIT-receipt-4f9a2c";

std::string dump(const json_t* value)
{
    // Sorted keys make the text independent of the order in which fields were set, so it can be
    // compared as a string. JSON_ENCODE_ANY also allows a value that is neither object nor array.
    char* text = json_dumps(value, JSON_COMPACT | JSON_SORT_KEYS | JSON_ENCODE_ANY);
    std::string result = text ? text : "(null)";
    // json_dumps returns allocated text that the caller frees; a failed dump gives null, which
    // free accepts.
    free(text);
    return result;
}

// Records each post of one tag, with the text of a String object.
class TagRecorder : public eng::Object {
public:
    // Keeps a reference to events, so the vector must outlive the recorder.
    TagRecorder(std::string tag, std::vector<std::string>& events) : tag_(std::move(tag)), events_(events)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagRecorder::notice), tag_);
    }
    // Unsubscribes before the memory goes, as the notification centre would otherwise call a dead
    // object.
    ~TagRecorder() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }

    void notice(eng::Object* object)
    {
        // The cast gives null both for a post without an object and for an object of another type,
        // and then the tag alone is recorded. With text the entry is the tag, a space and the
        // text.
        const auto* text = dynamic_cast<const eng::String*>(object);
        events_.push_back(text ? tag_ + " " + text->text() : tag_);
    }

private:
    std::string tag_;
    std::vector<std::string>& events_;
};

eng::Object* revengeInfo()
{
    // The three ids differ so that a mix-up shows: a replay must send 9, a revenge raid 33, and
    // message id 5 must end up in the battle record.
    RevengeWarInfo info;
    info.revengeMsgId = 5;
    info.revengeWarId = 9;
    info.targetPlayerId = 33;
    return info.createDictionary();
}

// Builds a level in which every value is a text, the JSON parts and the numbers included.
eng::Dictionary* campaignLevel(const std::map<std::string, std::string>& texts)
{
    eng::Dictionary* level = eng::Dictionary::create();
    for (const auto& [key, text] : texts)
        level->setObject(eng::String::create(text), key);
    return level;
}

// A complete level that starts a battle. Tests copy it and spoil one entry at a time, so a refusal
// can be traced to that entry.
const std::map<std::string, std::string> goodLevel = {
    {"building", R"({"buildings": [{"type": 65793}], "enemy_tech": [3]})"},
    {"army", R"([{"cnt": 20, "type": 1, "level": 1}])"},
    {"player", R"({"name": "Me"})"},
    {"fid", "104"},
    {"gold", "1500 gold"},
    {"elixir", "800"},
    {"elixir_snatch", "60"},
    {"name", "溪边营地"},
};

class ZRActivityNaviManagerTest : public testing::Test {
protected:
    void SetUp() override
    {
        eng::setLogSink([this](eng::LogLevel, const std::string& line) {
            // The sink may be called from another thread, so the lines are collected under a lock.
            std::lock_guard<std::mutex> lock(logMutex_);
            logLines_.push_back(line);
        });
        // Drops settings left by an earlier test before the fixture paths are set.
        eng::FileUtils::resetInstance();
        // The dialogs' art and the toasts' font.
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES);
        eng::FileUtils::getInstance().setSearchPaths({"popups", "overlays"});
        eng::SpriteFrameCache::resetInstance();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("popups.plist"));
        popups_.reset(ZRPopupPanelLayer::getInstance());
        // The overlays outlive a test, so each starts without the toasts of the one before.
        toasts_.reset(ZRMessageScreenOutput::getInstance());
        toasts_->removeAllMessage();

        // The hub outlives each test, so its observers are registered and its busy flag cleared
        // here instead of relying on the test before.
        hub_->initObservers();
        hub_->setOnLoadData(false);
        ZRBattleUnitDataSource::getInstance()->resetData();
        store_->reset();
        // Has to follow the store's reset, which would otherwise wipe the troops, gold and ids it
        // sets.
        readyToNavigate();
        // The recorders come last, so events_ starts without anything posted during the setup.
        for (const char* tag : {TagTips, TagHideLoading, TagHideModal})
            recorders_.push_back(new TagRecorder(tag, events_));
    }

    void TearDown() override
    {
        // Closing the link first drops pending requests, so no reply arrives while the activities
        // and recorders are taken down.
        link_->disconnectServer();
        ZRApplication::dropActivities();
        // Releasing a recorder destroys and unsubscribes it while events_, which it refers to,
        // still exists.
        for (TagRecorder* recorder : recorders_)
            recorder->release();
        popups_.reset();
        toasts_->removeAllMessage();
        toasts_.reset();
        // Objects waiting in the pool are let go before the sprite and file singletons are reset.
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::FileUtils::resetInstance();
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        // Doing it last keeps the lines logged during the teardown.
        eng::setLogSink(nullptr);
    }

    // Out of any transition, with troops and gold for a raid, visiting a friend. A home
    // reply refills the store, so cases that follow one call this again.
    void readyToNavigate()
    {
        // In the game navigation starts from a scene on screen, so the door transition runs
        // and holds the transition flag until the new scene shows.
        eng::Director* director = eng::Director::getInstance();
        // The director keeps its scene between tests, so a scene is needed only when none is
        // running yet.
        if (!director->getRunningScene()) {
            director->runWithScene(eng::Scene::create());
            director->stepFrame(1.0f / 60);
        }
        // A successful switch leaves this flag set, and while it is set home, visit and attack
        // posts are dropped.
        hub_->setOnTransition(false);
        // With shield time left an attack would open a dialog instead of sending its request.
        store_->setShieldTime(0);
        store_->setCurrTroopCount(10);
        store_->setCurrentGold(1000000);
        store_->setOtherUserIsFriend(true);
        // This id is the target_id of a friend raid, and the clan war id below becomes the
        // sence_id of a group attack.
        store_->setOtherUserPid(77);
        store_->setclanWarId(4);
    }

    // Observers run before this returns, so a test can read the hub's flags on the next line.
    static void post(const char* tag, eng::Object* object = nullptr)
    {
        eng::NotificationCenter::getInstance().postNotification(tag, object);
    }

    // While the link is not connected requests wait in its queue: takes them as "route body".
    std::vector<std::string> takeSent()
    {
        std::vector<std::string> sent;
        // The queued requests now belong to the caller and are deleted once their text is taken.
        // Dropping one that had set the busy flag clears it.
        for (ZRRequest* request : link_->takeQueuedRequests()) {
            sent.push_back(std::string(request->getRoute()) + " " + dump(request->getMsg()));
            delete request;
        }
        return sent;
    }

    // Runs the test game server on the fixture scenario, with some routes' replies replaced
    // (an empty text leaves the route unanswered), and connects to it.
    void startServer(const std::map<std::string, std::string>& replies = {})
    {
        json_t* scenario = json_load_file(ZR_TEST_FIXTURES "/navi/game.json", 0, nullptr);
        ASSERT_NE(scenario, nullptr);
        // Borrowed from scenario, so replacing entries here changes the document that is written
        // out below.
        json_t* routes = json_object_get(scenario, "routes");
        for (const auto& [route, reply] : replies) {
            json_t* entry = json_object();
            if (!reply.empty())
                json_object_set_new(entry, "reply", json_loads(reply.c_str(), 0, nullptr));
            // Replaces the whole entry of a route already in the scenario and adds the route if it
            // is not there. The entry's reference passes to routes.
            json_object_set_new(routes, route.c_str(), entry);
        }
        ASSERT_FALSE(processTemporaryDirectory().empty());
        // The directory belongs to this process, so test processes running side by side do not
        // overwrite each other's scenario.
        const std::string path = processTemporaryDirectory() + "/navi_scenario.json";
        ASSERT_EQ(json_dump_file(scenario, path.c_str(), 0), 0);
        json_decref(scenario);
        ASSERT_TRUE(server_.start(path))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    // Compares the pointers only and never reads the old activity, which need not exist any more
    // after the switch.
    bool awaitSwitch(const ZRBaseActivity* before)
    {
        return pumpUntil([before] { return ZRApplication::getCurrentActivity() != before; });
    }

    bool sawEvent(const std::string& event) const
    {
        // Matches the whole entry, so a bare tag does not find a post that carried text.
        return std::find(events_.begin(), events_.end(), event) != events_.end();
    }

    // The parameters of the dialog now shown and its button of that tag, or nulls.
    eng::Node* dialogButton(int tag) const
    {
        // The newest dialog is the last child, so dialogs.back() is the one on top.
        const std::vector<eng::Node*>& dialogs = popups_->getDialogLayer()->getChildren();
        return dialogs.empty() ? nullptr : dialogs.back()->getChildByTag(tag);
    }
    const DialogParam* shownDialog() const
    {
        // The parameters travel as the user object of the Yes button, so a dialog without that
        // button reads as none shown.
        eng::Node* button = dialogButton(ZRPopupPanelLayer::DIALOG_BUTTON_YES);
        return button ? dynamic_cast<const DialogParam*>(button->getUserObject()) : nullptr;
    }
    void press(int tag)
    {
        eng::Node* button = dialogButton(tag);
        ASSERT_NE(button, nullptr);
        // Calls the button's handler directly, without a touch, so its effects are there as soon
        // as this returns.
        popups_->onDialogBtnClick2(button, 0);
    }

    std::vector<std::string> toastTexts() const
    {
        std::vector<std::string> texts;
        for (eng::Node* child : toasts_->getChildren()) {
            // Children that are not labels, such as a toast's background, are passed over.
            if (auto* label = dynamic_cast<eng::LabelBMFont*>(child))
                texts.push_back(label->getString());
        }
        return texts;
    }

    // These three are singletons that the fixture neither creates nor frees.
    ZRActivityNaviManager* hub_ = ZRActivityNaviManager::sharedNaviManager();
    ZRNetworkService* link_ = ZRNetworkService::getInstance();
    ZRResourcesManager* store_ = ZRResourcesManager::getInstance();
    LocalGameServer server_;
    eng::RetainPtr<ZRPopupPanelLayer> popups_;
    eng::RetainPtr<ZRMessageScreenOutput> toasts_;
    // All recorders of the fixture write into this one list, so it also shows the order of posts
    // across different tags.
    std::vector<std::string> events_;
    // Owning pointers: each recorder is created in SetUp and released in TearDown.
    std::vector<TagRecorder*> recorders_;
    std::mutex logMutex_;
    std::vector<std::string> logLines_;
};

TEST_F(ZRActivityNaviManagerTest, EachNavigationSendsItsRouteAndFields)
{
    struct Case {
        const char* tag;
        // A function instead of an object, so that the object is made at the moment of the post.
        std::function<eng::Object*()> object;
        std::string sent;
        // Tells whether the post sets the busy flag. The group navigations and the purchase do
        // not.
        bool busy;
    };
    const Case cases[] = {
        {TagHome, [] { return nullptr; }, "player.playerHandler.show {}", true},
        {TagVisit, [] { return eng::Integer::create(42); }, R"(player.playerHandler.show {"pid":42})", true},
        {TagAttack, [] { return nullptr; }, "player.playerHandler.rand {}", true},
        {TagAttack, [] { return eng::Integer::create(1); }, R"(player.playerHandler.attack {"target_id":77})", true},
        {TagReplay, revengeInfo, R"(war.warHandler.get {"wid":9})", true},
        {TagRevenge, revengeInfo, R"(player.playerHandler.attack {"target_id":33})", true},
        {TagGroupAttack, [] { return eng::Integer::create(12); },
         R"(war.cwarHandler.attack {"nodeId":12,"sence_id":4})", false},
        {TagGroupVisit, [] { return eng::Integer::create(8); }, R"(player.playerHandler.show {"pid":8})", false},
        {TagPurchase, [] { return eng::String::create(SecretReceipt); },
         std::string("player.playerHandler.purchase {\"receipt\":\"") + SecretReceipt + "\"}", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.tag);
        post(testCase.tag, testCase.object());
        EXPECT_EQ(hub_->getOnLoadData(), testCase.busy);
        // No server runs in this test, so the request is still queued. Comparing the whole list
        // also rules out a second request.
        EXPECT_EQ(takeSent(), std::vector<std::string>{testCase.sent});
        // Dropping the unsent request frees navigation again.
        EXPECT_FALSE(hub_->getOnLoadData());
    }
    // The node id is noted when the request is made, so it is there although the request was
    // dropped unanswered.
    EXPECT_EQ(ZRBattleUnitDataSource::getInstance()->getfid(), 12);

    // Declining a repeated raid tells the server, with no reply awaited.
    hub_->onCancelToFriendBattle(nullptr, nullptr);
    EXPECT_EQ(takeSent(), std::vector<std::string>{R"(player.playerHandler.show {"from_war":1})"});
    EXPECT_FALSE(hub_->getOnLoadData());
}

TEST_F(ZRActivityNaviManagerTest, BusyAndTransitionDropTheirNavigations)
{
    struct Case {
        const char* tag;
        std::function<eng::Object*()> object;
        bool sentWhileBusy;
        bool sentInTransition;
    };
    // The rows fall into three groups: home, visit and attack heed both flags, replay and revenge
    // heed only busy, and the group navigations heed neither.
    const Case cases[] = {
        {TagHome, [] { return nullptr; }, false, false},
        {TagVisit, [] { return eng::Integer::create(42); }, false, false},
        {TagAttack, [] { return nullptr; }, false, false},
        {TagAttack, [] { return eng::Integer::create(1); }, false, false},
        {TagReplay, revengeInfo, false, true},
        {TagRevenge, revengeInfo, false, true},
        {TagGroupAttack, [] { return eng::Integer::create(12); }, true, true},
        {TagGroupVisit, [] { return eng::Integer::create(8); }, true, true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.tag);
        hub_->setOnLoadData(true);
        post(testCase.tag, testCase.object());
        EXPECT_EQ(takeSent().size(), testCase.sentWhileBusy ? 1u : 0u);
        // Taking a group request must not clear a busy flag that it did not set.
        EXPECT_TRUE(hub_->getOnLoadData());
        hub_->setOnLoadData(false);

        hub_->setOnTransition(true);
        post(testCase.tag, testCase.object());
        EXPECT_EQ(takeSent().size(), testCase.sentInTransition ? 1u : 0u);
        hub_->setOnTransition(false);
    }

    // Two home requests in a row send one.
    post(TagHome);
    // Transition is off here, so it is the busy flag set by the first post that stops this one.
    post(TagHome);
    EXPECT_EQ(takeSent().size(), 1u);
}

TEST_F(ZRActivityNaviManagerTest, RepliesStartTheControllerOfTheirState)
{
    struct Case {
        const char* name;
        std::function<void()> navigate;
        bool battle;
        ZR_MAP_SCENE_STATE state;
        // Compared with getIsAttackFriend(), which, despite its name, is true for the random raid
        // and false for the friend raid and the other battles.
        bool randomOpponent;
        std::function<void()> checkRecord;
    };
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    const Case cases[] = {
        {"home", [] { post(TagHome); }, false, ZR_MAP_SCENE_STATE_HOME, false, [] {}},
        {"visit", [] { post(TagVisit, eng::Integer::create(77)); }, false, ZR_MAP_SCENE_STATE_VISIT, false,
         [this] { EXPECT_EQ(store_->getOtherUserNickName(), "Ayla"); }},
        {"random raid", [] { post(TagAttack); }, true, ZR_MAP_SCENE_STATE_RAID, true,
         [this] { EXPECT_EQ(store_->getShieldTime(), 0u); }},
        {"friend raid", [] { post(TagAttack, eng::Integer::create(1)); }, true, ZR_MAP_SCENE_STATE_RAID, false,
         [this] { EXPECT_EQ(store_->getShieldTime(), 0u); }},
        {"replay", [] { post(TagReplay, revengeInfo()); }, true, ZR_MAP_SCENE_STATE_REPLAY, false,
         [record] { EXPECT_EQ(record->getRevengeWarID(), 9); }},
        {"revenge", [] { post(TagRevenge, revengeInfo()); }, true, ZR_MAP_SCENE_STATE_RAID, false,
         [record] {
             // These ids come from revengeInfo and must survive from the notification to the start
             // of the battle.
             EXPECT_EQ(record->getRevengeMsgID(), 5);
             EXPECT_EQ(record->getRevengeWarID(), 9);
             EXPECT_TRUE(record->getShouldStealResource());
         }},
        {"clan-war battle", [] { post(TagGroupAttack, eng::Integer::create(12)); }, true,
         ZR_MAP_SCENE_STATE_CLAN_WAR, false,
         [record] {
             EXPECT_TRUE(record->getisGroupFubenBattle());
             EXPECT_EQ(record->getfid(), 12);
         }},
        {"clan-war visit", [] { post(TagGroupVisit, eng::Integer::create(8)); }, false,
         ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT, false, [record] { EXPECT_TRUE(record->getisGroupBattleVisit()); }},
    };
    // One server answers all the cases, so they run in sequence on one connection.
    startServer();
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Needed before each case because the switch before it left the transition flag set.
        readyToNavigate();
        const ZRBaseActivity* before = ZRApplication::getCurrentActivity();
        testCase.navigate();
        ASSERT_TRUE(awaitSwitch(before));
        EXPECT_FALSE(hub_->getOnLoadData());
        // The reply ends the busy state, but the transition lasts until the new scene shows, and
        // no frames are run for that here.
        EXPECT_TRUE(hub_->getOnTransition());
        ZRBaseActivity* current = ZRApplication::getCurrentActivity();
        if (testCase.battle) {
            auto* battle = dynamic_cast<ZRBattleActivity*>(current);
            ASSERT_NE(battle, nullptr);
            EXPECT_EQ(battle->getSceneState(), testCase.state);
            EXPECT_EQ(battle->getIsAttackFriend(), testCase.randomOpponent);
        } else {
            auto* home = dynamic_cast<ZRHomeActivity*>(current);
            ASSERT_NE(home, nullptr);
            EXPECT_EQ(home->getSceneState(), testCase.state);
        }
        testCase.checkRecord();
    }
    // No case may have posted a tip or a hide notice on its way to the new map.
    EXPECT_TRUE(events_.empty());
}

TEST_F(ZRActivityNaviManagerTest, FailedOrUnusableRepliesSwitchNowhere)
{
    struct Case {
        const char* name;
        const char* route;
        const char* reply;
        std::function<void()> navigate;
        const char* tip;  // null: none
    };
    const Case cases[] = {
        {"target online", "player.playerHandler.attack", R"({"code": 2100})",
         [] { post(TagAttack, eng::Integer::create(1)); }, "对方在线哦，不能发起进攻！"},
        {"target shielded", "player.playerHandler.attack", R"({"code": 2101})",
         [] { post(TagRevenge, revengeInfo()); }, "对方正被魔法护盾保护着，不能发起进攻！"},
        {"random raid refused", "player.playerHandler.rand", R"({"code": 500})", [] { post(TagAttack); }, nullptr},
        {"home without its base", "player.playerHandler.show", R"({"code": 200, "player": {"name": "Me"}})",
         [] { post(TagHome); }, UnusableTip},
        {"raid without an enemy", "player.playerHandler.rand", R"({"code": 200, "buildings": [], "army": [],
            "player": {}})",
         [] { post(TagAttack); }, UnusableTip},
        {"replay without the stored battle", "war.warHandler.get", R"({"code": 200, "data": 7})",
         [] { post(TagReplay, revengeInfo()); }, UnusableTip},
        {"clan war without troops", "war.cwarHandler.attack", R"({"code": 200, "is_fb": 0, "army": [],
            "buildings": [], "player": {}, "enemy": {}})",
         [] { post(TagGroupAttack, eng::Integer::create(12)); }, "您还没有任何士兵，先去兵工厂造兵吧！"},
        {"clan-war visit without a player", "player.playerHandler.show", R"({"code": 200, "buildings": []})",
         [] { post(TagGroupVisit, eng::Integer::create(8)); }, UnusableTip},
        {"visit refused", "player.playerHandler.show", R"({"code": 500})",
         [] { post(TagVisit, eng::Integer::create(77)); }, VisitRefusedTip},
        {"clan-war visit refused", "player.playerHandler.show", R"({"code": 500})",
         [] { post(TagGroupVisit, eng::Integer::create(8)); }, VisitRefusedTip},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Only the route under test is replaced; the others keep the scenario's good replies.
        startServer({{testCase.route, testCase.reply}});
        readyToNavigate();
        events_.clear();
        const ZRBaseActivity* before = ZRApplication::getCurrentActivity();
        testCase.navigate();
        // A tip shows that the reply was handled. Without one, the cleared busy flag is the only
        // sign, and that works because the refused random raid sets it.
        if (testCase.tip)
            ASSERT_TRUE(pumpUntil([&] { return !events_.empty(); }));
        else
            ASSERT_TRUE(pumpUntil([this] { return !hub_->getOnLoadData(); }));
        EXPECT_FALSE(hub_->getOnLoadData());
        EXPECT_EQ(ZRApplication::getCurrentActivity(), before);
        const std::vector<std::string> expected =
            testCase.tip ? std::vector<std::string>{std::string(TagTips) + " " + testCase.tip}
                         : std::vector<std::string>{};
        // Comparing the whole list also catches a tip that is shown twice.
        EXPECT_EQ(events_, expected);

        // Navigation goes on: the next home request is sent and answered.
        if (!hub_->getOnLoadData()) {
            // A home request is dropped during a transition, so its being sent also shows that the
            // failed reply did not leave that flag set. Where the case replaced the home route,
            // the bad reply comes again and must still clear busy.
            post(TagHome);
            EXPECT_TRUE(hub_->getOnLoadData());
            ASSERT_TRUE(pumpUntil([this] { return !hub_->getOnLoadData(); }));
        }
        // The link and the server are both closed so that the next case can start its own
        // scenario.
        link_->disconnectServer();
        server_.stop();
    }
}

TEST_F(ZRActivityNaviManagerTest, ARaidWhoseArmyCannotBeFieldedIsRefusedLikeAMissingOne)
{
    // Each row breaks one thing: the container, the sign or type of a number, a type or level out
    // of range, or a missing level. The row ending in 7 shows that one bad entry refuses the whole
    // army, even after a good one.
    const char* const armies[] = {
        R"({"cnt": 3, "type": 1, "level": 1})",
        R"([{"cnt": -3, "type": 1, "level": 1}])",
        R"([{"cnt": "3", "type": 1, "level": 1}])",
        R"([{"cnt": 3.5, "type": 1, "level": 1}])",
        R"([{"cnt": 3, "type": 11, "level": 1}])",
        R"([{"cnt": 3, "type": 0, "level": 1}])",
        R"([{"cnt": 3, "type": "s01", "level": 1}])",
        R"([{"cnt": 3, "type": 1, "level": 0}])",
        R"([{"cnt": 3, "type": 1, "level": 8}])",
        R"([{"cnt": 3, "type": 1}])",
        R"([{"cnt": 3, "type": 1, "level": 1}, 7])",
        R"("[]")",
    };
    const ZRBaseActivity* before = ZRApplication::getCurrentActivity();
    for (const char* army : armies) {
        SCOPED_TRACE(army);
        // Everything but the army is in order, so a refusal can only come from the army.
        const std::string text = std::string(R"({"code": 200, "buildings": [], "player": {}, "enemy": {"id": 5},
            "army": )") + army + "}";
        json_t* reply = json_loads(text.c_str(), 0, nullptr);
        ASSERT_NE(reply, nullptr);
        events_.clear();
        // The handler is called directly, so no server or waiting is needed. The reply remains the
        // test's and is released on the next line.
        hub_->resultOfRandomBattle(*reply);
        json_decref(reply);
        EXPECT_EQ(ZRApplication::getCurrentActivity(), before);
        // The tip is the same as for a reply that lacks a needed part.
        EXPECT_EQ(events_, std::vector<std::string>{std::string(TagTips) + " " + UnusableTip});
    }
}

TEST_F(ZRActivityNaviManagerTest, BusyIsClearedWhenTheConnectionDropsItsRequest)
{
    // The empty text leaves the home route unanswered, so the request stays pending and busy stays
    // set.
    startServer({{"player.playerHandler.show", ""}});
    post(TagHome);
    ASSERT_TRUE(hub_->getOnLoadData());
    // Waits until the server has counted the request; dropping the connection earlier could catch
    // it before it was sent.
    ASSERT_TRUE(pumpUntil([this] { return server_.command(R"({"cmd":"stats"})").find("\"requests\":1") != std::string::npos; }));
    std::vector<std::string> disconnects;
    // Writes into a local vector, so it is released below before that vector goes out of scope.
    auto* recorder = new TagRecorder("NOTIFICATION_TAG_DISCONNECT", disconnects);
    ASSERT_FALSE(server_.command(R"({"cmd":"drop"})").empty());
    EXPECT_TRUE(pumpUntil([&] { return !disconnects.empty(); }));
    // The flag is awaited separately, because the disconnect notice alone does not show that the
    // pending request was dropped.
    EXPECT_TRUE(pumpUntil([this] { return !hub_->getOnLoadData(); }));
    recorder->release();

    // A reload closes the link on purpose: requests still waiting are dropped the same way.
    post(TagVisit, eng::Integer::create(42));
    ASSERT_TRUE(hub_->getOnLoadData());
    // Unlike the lost connection above, this takes effect at once, so the flag is checked without
    // pumping.
    link_->disconnectServer();
    EXPECT_FALSE(hub_->getOnLoadData());
    post(TagHome);
    // Only the new request is queued: neither the unanswered home request nor the visit is left to
    // be sent later.
    EXPECT_EQ(takeSent(), std::vector<std::string>{"player.playerHandler.show {}"});
}

TEST_F(ZRActivityNaviManagerTest, ShieldDialogAsksFirstAndItsYesStillRespectsBusy)
{
    store_->setShieldTime(3600);
    // The dialog opens even while the hub is busy; the flag is looked at again when Yes is
    // pressed, and then nothing is sent.
    hub_->setOnLoadData(true);
    post(TagAttack);
    const DialogParam* dialog = shownDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->type, 1);
    EXPECT_STREQ(dialog->text, "现在发起攻击，您的魔法护盾将会消失！确认攻击对方吗？");
    press(ZRPopupPanelLayer::DIALOG_BUTTON_YES);
    EXPECT_TRUE(takeSent().empty());

    struct Case {
        eng::Object* object;
        int button;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {nullptr, ZRPopupPanelLayer::DIALOG_BUTTON_YES, {"player.playerHandler.rand {}"}},
        {eng::Integer::create(1), ZRPopupPanelLayer::DIALOG_BUTTON_YES, {R"(player.playerHandler.attack {"target_id":77})"}},
        {nullptr, ZRPopupPanelLayer::DIALOG_BUTTON_NO, {}},
    };
    for (const Case& testCase : cases) {
        hub_->setOnLoadData(false);
        post(TagAttack, testCase.object);
        // The dialog must open for each case although raids were already requested, so sending a
        // request does not use up the shield.
        ASSERT_NE(shownDialog(), nullptr);
        press(testCase.button);
        EXPECT_EQ(takeSent(), testCase.sent);
    }

    // A visited player who is no friend cannot be raided: a toast and nothing sent.
    store_->setShieldTime(0);
    // The shield is gone by now, so only the missing friendship can stop this raid.
    store_->setOtherUserIsFriend(false);
    post(TagAttack, eng::Integer::create(1));
    EXPECT_TRUE(takeSent().empty());
    EXPECT_EQ(toastTexts(), std::vector<std::string>{"需要添加对方为好友才能发起攻击哦~！"});
}

TEST_F(ZRActivityNaviManagerTest, RepeatedRaidOnAFriendAsksWithTheCountFirst)
{
    // The attack_cnt of 2 is what makes the hub ask, and it reappears as the number in the
    // dialog's text.
    startServer({{"player.playerHandler.attack",
                  R"({"code": 200, "is_friend": 1, "attack_cnt": 2, "buildings": [], "army": [],
                      "player": {}, "enemy": {"id": 77}})"},
                 {"player.playerHandler.show", R"({"code": 200, "from_war_seen": true})"}});
    struct Case {
        int button;
        bool battle;
    };
    // No has to come first: its check waits for a count of two requests, the attack and the
    // cancellation, which a battle before it would upset.
    for (const Case testCase : {Case{ZRPopupPanelLayer::DIALOG_BUTTON_NO, false},
                                Case{ZRPopupPanelLayer::DIALOG_BUTTON_YES, true}}) {
        SCOPED_TRACE(testCase.button);
        readyToNavigate();
        const ZRBaseActivity* before = ZRApplication::getCurrentActivity();
        post(TagAttack, eng::Integer::create(1));
        ASSERT_TRUE(pumpUntil([this] { return shownDialog() != nullptr; }));
        // The reply has been handled, so the hub is not busy while the question is open.
        EXPECT_FALSE(hub_->getOnLoadData());
        EXPECT_STREQ(shownDialog()->text, "您今天已攻打过2次对方了，重复攻打不能抢夺资源和荣誉哦！是否继续？");
        // Set only now, since a shield before the post would have opened the shield dialog
        // instead. Its value then shows whether a battle really began.
        store_->setShieldTime(50);
        press(testCase.button);
        // No frames are pumped after Yes, so the battle is built from the reply already received
        // and not from a new request.
        auto* battle = dynamic_cast<ZRBattleActivity*>(ZRApplication::getCurrentActivity());
        if (testCase.battle) {
            ASSERT_NE(battle, nullptr);
            EXPECT_EQ(battle->getSceneState(), ZR_MAP_SCENE_STATE_RAID);
            EXPECT_EQ(battle->getTargetId(), 77);
            EXPECT_EQ(store_->getShieldTime(), 0u);
        } else {
            // "No" tells the server the raid is off; the current map stays.
            EXPECT_EQ(ZRApplication::getCurrentActivity(), before);
            EXPECT_EQ(store_->getShieldTime(), 50u);
            EXPECT_TRUE(pumpUntil([this] {
                return server_.command(R"({"cmd":"stats"})").find("\"requests\":2") != std::string::npos;
            }));
        }
    }
}

TEST_F(ZRActivityNaviManagerTest, CampaignBattleIsBuiltFromTheLevelTexts)
{
    const ZRBaseActivity* before = ZRApplication::getCurrentActivity();
    eng::Dictionary* level = campaignLevel(goodLevel);
    eng::Dictionary* offers = eng::Dictionary::create();
    offers->setObject(eng::String::create(R"({"type": 3, "count": 2})"), "m1");
    // The offers form a dictionary of JSON texts inside the level and become the "mercenary"
    // object, keyed by the same names.
    level->setObject(offers, "lansquenet");
    // A campaign battle starts even during a transition, which the home, visit and attack posts do
    // not.
    hub_->setOnTransition(true);
    post(TagCampaign, level);

    auto* battle = dynamic_cast<ZRBattleActivity*>(ZRApplication::getCurrentActivity());
    ASSERT_NE(battle, nullptr);
    EXPECT_NE(battle, before);
    EXPECT_EQ(battle->getSceneState(), ZR_MAP_SCENE_STATE_CAMPAIGN);
    EXPECT_EQ(battle->getTargetId(), 104);
    // Assembles the same level a second time to look at its JSON. The result belongs to the
    // caller.
    json_t* assembled = CampaignLevelConfig::createBattleJson(level);
    // Shows the conversions: fid "104" becomes the number 104, "1500 gold" is read as 1500, and
    // the missing gold_snatch becomes 0.
    EXPECT_EQ(dump(assembled),
              R"({"army":[{"cnt":20,"level":1,"type":1}],"buildings":[{"type":65793}],"enemy":{"elixir":800,)"
              R"("elixir_snatch":60,"gold":1500,"gold_snatch":0,"id":104,"name":"溪边营地"},"enemy_tech":[3],)"
              R"("mercenary":{"m1":{"count":2,"type":3}},"player":{"name":"Me"}})");
    json_decref(assembled);
    ZRBattleUnitDataSource* record = ZRBattleUnitDataSource::getInstance();
    EXPECT_TRUE(record->getIsFuben());
    EXPECT_EQ(record->getfid(), 104);
    // The level holds all the data, so nothing is asked of the server.
    EXPECT_TRUE(takeSent().empty());

    // Without offers there is no "mercenary"; a text that is no JSON starts nothing.
    struct Case {
        const char* key;
        const char* text;
        bool starts;
    };
    // The text [1, 2] is valid JSON but not an object with buildings, so parsing alone is not
    // enough to start a battle.
    const Case cases[] = {
        {"name", "无雇佣兵", true},
        {"building", "{\"buildings\": [", false},
        {"building", "[1, 2]", false},
        {"army", "", false},
        {"player", "not json", false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        events_.clear();
        std::map<std::string, std::string> texts = goodLevel;
        // Overwrites a single entry of the copy; goodLevel itself stays intact for the next case.
        texts[testCase.key] = testCase.text;
        const ZRBaseActivity* previous = ZRApplication::getCurrentActivity();
        post(TagCampaign, campaignLevel(texts));
        if (testCase.starts) {
            auto* started = dynamic_cast<ZRBattleActivity*>(ZRApplication::getCurrentActivity());
            // A new controller must replace the previous one, which was a battle as well, so the
            // type alone would prove nothing.
            ASSERT_NE(started, previous);
            ASSERT_NE(started, nullptr);
            json_t* startedJson = CampaignLevelConfig::createBattleJson(campaignLevel(texts));
            // Without offers the key is left out entirely, not set to an empty object.
            EXPECT_EQ(json_object_get(startedJson, "mercenary"), nullptr);
            json_decref(startedJson);
            EXPECT_TRUE(events_.empty());
        } else {
            EXPECT_EQ(ZRApplication::getCurrentActivity(), previous);
            EXPECT_EQ(events_, std::vector<std::string>{std::string(TagTips) + " " + UnusableTip});
        }
    }
    // A notification without a level dictionary is refused the same way.
    events_.clear();
    post(TagCampaign, eng::Integer::create(3));
    EXPECT_EQ(events_.size(), 1u);
}

TEST_F(ZRActivityNaviManagerTest, PurchaseReceiptGetsItsAnswerAndNeverReachesTheLog)
{
    struct Case {
        const char* reply;
        std::vector<eng::MessageBoxRecorder::Message> boxes;
        std::vector<std::string> posts;
        unsigned gems;
    };
    // The loading notice is posted only when code is the number 200; the text "200" counts as a
    // failure. Gems change only if the reply also has a player object with the new amount, so each
    // other row keeps the 40.
    const Case cases[] = {
        {R"({"code": 3050})", {{"支付凭证已过期。", "购买失败"}}, {TagHideModal}, 40},
        {R"({"code": 3051})", {{"服务器繁忙，请稍后再试。", "购买失败"}}, {TagHideModal}, 40},
        {R"({"code": 200, "player": {"gem": 500}})",
         {{"首领调拨的军费，将在这次战斗中起到关键的作用。", "购买成功"}},
         {TagHideLoading, TagHideModal},
         500},
        {R"({"code": 200})", {{PurchaseUnconfirmed, "购买失败"}}, {TagHideLoading, TagHideModal}, 40},
        {R"({"code": 200, "player": [500]})", {{PurchaseUnconfirmed, "购买失败"}}, {TagHideLoading, TagHideModal}, 40},
        {R"({"code": 500})", {{PurchaseUnconfirmed, "购买失败"}}, {TagHideModal}, 40},
        {R"({"code": "200", "player": {"gem": 500}})", {{PurchaseUnconfirmed, "购买失败"}}, {TagHideModal}, 40},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.reply);
        startServer({{"player.playerHandler.purchase", testCase.reply}});
        store_->setCurrentDiamond(40);
        events_.clear();
        // Created before the post and anew for each case, so it holds only the boxes of this
        // purchase.
        eng::MessageBoxRecorder boxes;
        post(TagPurchase, eng::String::create(SecretReceipt));
        // Every row ends with this notice, so waiting for it covers all the posts compared below.
        ASSERT_TRUE(pumpUntil([this] { return sawEvent(TagHideModal); }));
        EXPECT_EQ(boxes.messages(), testCase.boxes);
        EXPECT_EQ(events_, testCase.posts);
        EXPECT_EQ(store_->getCurrentDiamond(), testCase.gems);
        link_->disconnectServer();
        server_.stop();
    }
    std::lock_guard<std::mutex> lock(logMutex_);
    // Without this the search below would also pass if no line had been collected at all.
    EXPECT_FALSE(logLines_.empty());
    for (const std::string& line : logLines_)
        EXPECT_EQ(line.find(SecretReceipt), std::string::npos) << line;
}

} // namespace
