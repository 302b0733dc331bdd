/*
 * Drives the home screens end to end with simulated touches, against a game server started for the
 * test. The fixture resets singletons shared by the whole process, then starts and connects the
 * server; the test body posts one notification and from there moves on by taps and keyboard input.
 * Server replies and scene changes arrive over later frames, so steps that depend on them wait
 * through pumpUntil before reading state. Overlay and panel pointers belong to one base's scene
 * and are looked up again after each move, while the resources manager is shared by all three
 * bases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Home/ZRFriendHomeUILayer.h"
#include "UI/Home/ZRFriendsAddLayer.h"
#include "UI/Home/ZRFriendsLayer.h"
#include "UI/Home/ZRFriendsTableViewCell.h"
#include "UI/Kit/UILayer.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTableView.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/editbox/EditBox.h"
#include "engine/editbox/Keyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RoadStage.h"

namespace {

// The road's own game server and the shipped asset pack: from a friend's base the player
// opens the friends panel, adds a friend by nickname, visits the new friend's base from the
// list and goes back home, every step answered by the server as the desktop road is.
class ZRVisitRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage_.open({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                     "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                     "transition.plist", "friends.plist", "role_big_img.plist"});
        // A fatal assertion inside a helper only leaves that helper, so failures recorded while
        // the stage opened are checked here. Stopping in SetUp also keeps the test body from
        // running.
        ASSERT_FALSE(HasFailure());
        UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME, &ZRFriendHomeUILayer::createDisplay);
        toasts_.reset(ZRMessageScreenOutput::getInstance());
        toasts_->removeAllMessage();

        // These managers are singletons that outlive a single test. The transition flag matters
        // most, because awaitBase accepts no base while it is set.
        hub_->initObservers();
        hub_->setOnLoadData(false);
        hub_->setOnTransition(false);
        ZRBattleUnitDataSource::getInstance()->resetData();
        ZRResourcesManager::getInstance()->reset();
        ZRResourcesManager::getInstance()->setGuideStep(100);

        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/road/game.json",
                                  {"--base", ZR_SOURCE_DIR "/tests/servers/home_base.json"}))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
    }

    void TearDown() override
    {
        // The stage was opened first in SetUp and is closed last, after the link is down and the
        // activities are dropped.
        link_->disconnectServer();
        ZRApplication::dropActivities();
        UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME, nullptr);
        toasts_->removeAllMessage();
        toasts_.reset();
        eng::Keyboard::resetInstance();
        stage_.close();
    }

    // Waits for a new home controller whose scene is on show, and returns it.
    static ZRHomeActivity* awaitBase(const ZRBaseActivity* before)
    {
        ZRHomeActivity* base = nullptr;
        // The lambda writes base by reference on every pass, so after a timeout it can still hold
        // the old controller or one not yet on show. That is why the result is returned only when
        // shown is true. The argument before is compared by address and never dereferenced;
        // passing null accepts whichever home controller appears first.
        const bool shown = pumpUntil([&base, before] {
            base = dynamic_cast<ZRHomeActivity*>(ZRApplication::getCurrentActivity());
            return base && base != before
                   && eng::Director::getInstance()->getRunningScene() == static_cast<eng::Scene*>(base->getHomeScene())
                   && !ZRActivityNaviManager::sharedNaviManager()->getOnTransition();
        });
        return shown ? base : nullptr;
    }

    // Searches only the direct children of the interface layer and returns the first match. Null
    // means the root is not a UILayer or no visit overlay is attached.
    static ZRFriendHomeUILayer* visitOverlay(ZRHomeActivity& base)
    {
        auto* root = dynamic_cast<UILayer*>(base.getHomeScene()->getInterfaceRoot());
        if (!root)
            return nullptr;
        for (eng::Node* child : root->getInterfaceLayer()->getChildren())
            if (auto* overlay = dynamic_cast<ZRFriendHomeUILayer*>(child))
                return overlay;
        return nullptr;
    }

    // A finger down and up on the middle of the node.
    static void tap(const eng::Node& node)
    {
        // Every tap gets a fresh touch id, counted up across calls. tapAt counts from 900, so the
        // two sequences stay apart for the first 400 taps made here.
        static int finger = 500;
        const eng::Size& size = node.getContentSize();
        // The centre is taken in the node's own coordinates and then converted: a node of 80 by 40
        // is touched at its local point (40, 20), wherever its parents have placed it.
        const eng::Point at = node.convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({finger}, {at});
        touches.touchesEnded({finger}, {at});
        ++finger;
    }

    static void tapAt(const eng::Point& at)
    {
        static int finger = 900;
        eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
        touches.touchesBegan({finger}, {at});
        touches.touchesEnded({finger}, {at});
        ++finger;
    }

    // Plain pointers to singletons, which the fixture does not own.
    ZRActivityNaviManager* hub_ = ZRActivityNaviManager::sharedNaviManager();
    ZRNetworkService* link_ = ZRNetworkService::getInstance();
    LocalGameServer server_;
    eng::RetainPtr<ZRMessageScreenOutput> toasts_;
    RoadStage stage_;
};

TEST_F(ZRVisitRoadTest, AFriendIsAddedVisitedFromTheListAndLeftForHome)
{
    ZRResourcesManager* own = ZRResourcesManager::getInstance();
    eng::NotificationCenter::getInstance().postNotification("NOTIFICATION_TAG_UI_SHOW_USER_HOME",
                                                            eng::Integer::create(8002));
    ZRHomeActivity* first = awaitBase(nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getSceneState(), ZR_MAP_SCENE_STATE_VISIT);
    EXPECT_EQ(own->getOtherUserNickName(), "铁壁将军");
    ZRFriendHomeUILayer* overlay = visitOverlay(*first);
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(overlay->getBuffStrip(), nullptr);
    EXPECT_EQ(overlay->getBuffStrip()->getChildrenCount(), 4u);  // four technology lines
    EXPECT_TRUE(overlay->getVipMark()->isVisible());

    ZRFriendsLayer* panel = overlay->getFriendsPanel();
    // The overlay can be on show before its friend list has arrived, so the row count is read only
    // once the list exists.
    ASSERT_TRUE(pumpUntil([panel] { return panel->getFriends() != nullptr; }));
    EXPECT_EQ(panel->numberOfCellsInTableView(nullptr), 3u);

    // The handle at the right edge slides the panel open.
    tapAt(panel->getHandleArea().origin + eng::Point(10, panel->getHandleArea().size.height / 2));
    // Being marked open is not enough: tap works out the button's position once, so the slide must
    // have finished before the add button is touched.
    ASSERT_TRUE(pumpUntil([panel] {
        return panel->isOpenedFriendPanel() && panel->getPanelNode()->numberOfRunningActions() == 0;
    }));

    // Add by nickname: the dialog's field takes the keyboard's text, the return key sends it.
    tap(*panel->getAddButton());
    ZRFriendsAddLayer* dialog = panel->getAddDialog();
    ASSERT_NE(dialog, nullptr);
    tap(*dialog->getEditBox());
    ASSERT_TRUE(eng::Keyboard::getInstance().isOpen());
    eng::Keyboard::getInstance().typeText("北境守望");
    eng::Keyboard::getInstance().pressReturn();
    // Both conditions are needed: the list grows from 3 rows to 4, and the dialog is gone, before
    // the table is touched again. The new friend is then expected in row 0.
    ASSERT_TRUE(pumpUntil([panel] { return panel->numberOfCellsInTableView(nullptr) == 4 && !panel->getAddDialog(); }));
    auto* newest = dynamic_cast<ZRFriendsTableViewCell*>(panel->getTable()->cellAtIndex(0));
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(newest->getName(), "北境守望");

    // The new friend's row opens their base, with its own overlay.
    const eng::Size row = panel->cellSizeForTable(panel->getTable());
    tapAt(newest->convertToWorldSpace(eng::Point(row.width / 2, row.height / 2)));
    ZRHomeActivity* second = awaitBase(first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getSceneState(), ZR_MAP_SCENE_STATE_VISIT);
    EXPECT_EQ(own->getOtherUserPid(), 8005);
    EXPECT_TRUE(own->getOtherUserIsFriend());
    overlay = visitOverlay(*second);
    ASSERT_NE(overlay, nullptr);
    // The first friend's overlay had this mark visible, so the opposite result here shows that the
    // mark follows the base being visited.
    EXPECT_FALSE(overlay->getVipMark()->isVisible());

    // Back goes to the player's own base, which has no visit overlay.
    tap(*overlay->getBackButton());
    // All three bases use the same controller class, so passing the previous one is what tells the
    // new base from the one being left.
    ZRHomeActivity* home = awaitBase(second);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->getSceneState(), ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(visitOverlay(*home), nullptr);
    EXPECT_EQ(own->getPlayerID(), 7001);

    const std::vector<std::string> errors = stage_.errors();
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
