/*
 * Plays one home-base session over a live link: the fixture starts a local game server, connects,
 * asks for its entry and builds the home activity from the reply. Pushes from the server must then
 * show up as badges, as an attack report, as store values and as toasts. They arrive while frames
 * are being pumped, so the test waits for a visible effect of one push before it sends the next.
 * The link, the director and the resource store are shared singletons, which is why set-up clears
 * old state and tear-down detaches everything again.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Home/ZRAttackedTips.h"
#include "UI/Kit/UILayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/EntryReceiver.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RoadStage.h"
#include "tests/support/ToastRecorder.h"

namespace {

// The road's own game server and the shipped asset pack: the player enters the own base, the
// server's unread push brings the offline-attack report with the server's battle log, and
// the clan and unread pushes that follow reach the overlay through the link.
class ZRHomeNoticesRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage_.open({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                     "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                     "transition.plist", "role_big_img.plist", "friends.plist"});
        // A fatal assertion inside a helper leaves only that helper, so the failure flag is
        // checked here to end the set-up before a server is started on a broken stage.
        ASSERT_FALSE(HasFailure());
        // Must be registered before the activity is built, because enterHome expects the display
        // it finds to be a HomeUILayer.
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, &HomeUILayer::createDisplay);
        ZRResourcesManager::getInstance()->reset();
        // Left-over notices would satisfy the waits too early: enterHome waits for the unread
        // notice and the end of the test for the clan war one, and both must come from this
        // server.
        for (int key : {NOTIFYS_DATA_MESSAGE_UNREAD, NOTIFYS_DATA_CLAN_WAR_END, NOTIFYS_DATA_CLAN_JOINED,
                        NOTIFYS_DATA_CLAN_DESTROYED, NOTIFYS_DATA_CLAN_KICKED})
            ZRResourcesManager::getInstance()->erasePendingNotifyData(key);
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/road/game.json",
                                  {"--base", ZR_SOURCE_DIR "/tests/servers/home_base.json"}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    void TearDown() override
    {
        // The link goes first, so no further push reaches the home objects while they are taken
        // down.
        link_->disconnectServer();
        // Tear-down also runs when the set-up or enterHome failed, and then there is no activity
        // to release.
        if (home_)
            home_->release();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, nullptr);
        stage_.close();
    }

    // Enters the own base with the server's entry reply and the pushes that follow it.
    HomeUILayer* enterHome()
    {
        // The pointer holds its own reference, so the creation reference is given back at once and
        // the receiver lives until this function returns.
        const eng::RetainPtr<EntryReceiver> entry(new EntryReceiver());
        entry->release();
        auto* request = new ZRRequest("connector.entryHandler.entry");
        request->setResponse(new ZRResponse(entry.get(), responseSelector(&EntryReceiver::onReply)));
        link_->send(request);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // Both the reply and the unread push must be in before the activity is built, so the
        // overlay starts with the notice already waiting in the store. A timeout yields null,
        // which the test asserts on.
        if (!pumpUntil([&] { return entry->reply() && store->pendingNotifyDataForKey(NOTIFYS_DATA_MESSAGE_UNREAD); }))
            return nullptr;
        home_ = new ZRHomeActivity(*entry->reply(), ZR_MAP_SCENE_STATE_HOME);
        eng::Director::getInstance()->replaceScene(home_->getScene());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        // Null comes back when the root is no UILayer, when its interface layer is empty, or when
        // the first child is of another class; the overlay is expected to be that first child.
        auto* root = dynamic_cast<UILayer*>(home_->getHomeScene()->getInterfaceRoot());
        if (!root || root->getInterfaceLayer()->getChildren().empty())
            return nullptr;
        return dynamic_cast<HomeUILayer*>(root->getInterfaceLayer()->getChildren()[0]);
    }

    // Reads the number a player would see: -1 stands for a badge that is missing, hidden or
    // without children, which keeps it apart from a displayed 0. A visible badge must have a
    // LabelTTF with a numeric text as its first child.
    static int badgeCount(HomeUILayer* overlay, HomeUILayer::ButtonTag button)
    {
        eng::Node* badge = overlay->getButton(button)->getChildByTag(HomeUILayer::kBadgeTag);
        if (!badge || !badge->isVisible() || badge->getChildren().empty())
            return -1;
        return std::stoi(dynamic_cast<eng::LabelTTF*>(badge->getChildren()[0])->getString());
    }

    ZRNetworkService* link_ = ZRNetworkService::getInstance();
    LocalGameServer server_;
    // Owned reference, null until enterHome has its reply; TearDown releases it.
    ZRHomeActivity* home_ = nullptr;
    RoadStage stage_;
};

TEST_F(ZRHomeNoticesRoadTest, TheServersPushesReachTheOverlay)
{
    HomeUILayer* overlay = enterHome();
    ASSERT_NE(overlay, nullptr);
    ZRAttackedTips* report = nullptr;
    for (eng::Node* child : overlay->getChildren()) {
        if (auto* tips = dynamic_cast<ZRAttackedTips*>(child))
            report = tips;
    }
    ASSERT_NE(report, nullptr);
    // The report is already in the overlay after the first frame, but its score label appears
    // later, so the counts and texts are read only once the label exists.
    ASSERT_TRUE(pumpUntil([report] { return report->getScoreLabel() != nullptr; }));
    EXPECT_EQ(report->getCount(), 3);
    EXPECT_EQ(report->attackerAt(0), "RedFang");
    // The text reads "1 hour 2 minutes ago".
    EXPECT_EQ(report->timeTextAt(0), "1小时2分前");
    EXPECT_EQ(report->getScoreLabel()->getString(), ".17");  // 12 + 8 - 3 taken
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_MESSAGES), 2);
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_MISSIONS), 1);

    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    ToastRecorder toasts;
    // The group id runs through 31, 0, 32 and 0. Each push changes the value left by the one
    // before, so no wait can succeed on a stale id.
    ASSERT_TRUE(server_.push(R"({"route": "clan.joined", "clan_id": 31})"));
    ASSERT_TRUE(pumpUntil([store] { return store->getGroupId() == 31; }));
    ASSERT_TRUE(server_.push(R"({"route": "clan.destroy", "clan_id": 31})"));
    ASSERT_TRUE(pumpUntil([store] { return store->getGroupId() == 0; }));
    ASSERT_TRUE(server_.push(R"({"route": "clan.joined", "clan_id": 32})"));
    ASSERT_TRUE(pumpUntil([store] { return store->getGroupId() == 32; }));
    ASSERT_TRUE(server_.push(R"({"route": "clan.kick"})"));
    ASSERT_TRUE(pumpUntil([store] { return store->getGroupId() == 0; }));
    // Four pushes give three toasts: each join announces an approved application and the kick
    // announces the removal, while the destroyed clan only clears the group id.
    EXPECT_EQ(toasts.toasts(), (std::vector<std::string>{"恭喜你，您申请加入公会已获得批准！", "恭喜你，您申请加入公会已获得批准！",
                                                         "抱歉，您已被公会会长踢出公会!"}));

    // The count of 5 replaces the earlier 2 on the messages button. The missions badge, which
    // showed 1, must disappear and not show a zero, hence the -1 below.
    ASSERT_TRUE(server_.push(R"({"route": "msg.unread", "msg1": 0, "msg2": 5, "msg3": 0, "msg4": 0})"));
    ASSERT_TRUE(pumpUntil([overlay] { return badgeCount(overlay, HomeUILayer::BUTTON_MESSAGES) == 5; }));
    EXPECT_EQ(badgeCount(overlay, HomeUILayer::BUTTON_MISSIONS), -1);

    // This push is followed only as far as the store, where it has to stay as pending data.
    ASSERT_TRUE(server_.push(R"({"route": "cwar.end", "data": {"info": [], "prize": [], "prize_score": 20, "prize_rank": 3, "result": 1}})"));
    ASSERT_TRUE(pumpUntil([store] { return store->pendingNotifyDataForKey(NOTIFYS_DATA_CLAN_WAR_END) != nullptr; }));

    const std::vector<std::string> errors = stage_.errors();
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
