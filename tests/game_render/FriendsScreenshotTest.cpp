#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRRequest.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Home/ZRFriendHomeUILayer.h"
#include "UI/Home/ZRFriendsLayer.h"
#include "UI/Kit/UILayer.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;
constexpr const char* RoadScenario = ZR_TEST_FIXTURES "/road/game.json";

// The road's friend list, as its friends handler starts it.
json_t* friendListReply()
{
    json_t* friends = ScreenshotStage::scenarioHandlerOption(RoadScenario, "friends", "friends");
    return friends ? json_pack("{s:i, s:o}", "code", 200, "list", friends) : nullptr;
}

// The base of a player the road's game server shows on a visit.
json_t* visitReply(const char* pid)
{
    json_t* visits = ScreenshotStage::scenarioHandlerOption(RoadScenario, "home", "visits");
    json_t* reply = json_deep_copy(json_object_get(visits, pid));
    json_decref(visits);
    return reply;
}

// The friend list request of the panel answered as the road's server answers it.
void answerFriendList()
{
    ScreenshotStage::answerQueued([](const ZRRequest& request) {
        const char* route = "player.friendHandler.list";
        return request.getRoute() == std::string(route) ? friendListReply() : nullptr;
    });
}

struct Picture : ScreenshotPicture {
    eng::Rect panel;                  // the friends panel in frame pixels, y from the top
    bool overlayShown = false;
};

// The road's first visited base (a friend's) drawn off-screen at the phone's most common size
// with the shipped asset pack: bare, with its visit overlay, and with the overlay's friends
// panel slid open over the friend list the road's server sends.
class FriendsScreenshotTest : public ::testing::Test {
protected:
    enum class Shot { BareVisit, Overlay, PanelOpen };

    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-friends-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                                    "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                                                    "role_big_img.plist", "friends.plist"}));
    }

    void TearDown() override
    {
        UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME, nullptr);
        stage_.close();
    }

    eng::Rect inPixels(const eng::Node& node) const
    {
        const eng::Rect box = node.boundingBox();
        const eng::Node* parent = node.getParent();
        const eng::Point low = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
        const eng::Point high =
            parent ? parent->convertToWorldSpace(box.origin + eng::Point(box.size.width, box.size.height)) : low;
        const eng::Point a = stage_.display()->renderer().designToPixels(low);
        const eng::Point b = stage_.display()->renderer().designToPixels(high);
        return eng::Rect(a.x, static_cast<float>(FrameHeight) - b.y, b.x - a.x, b.y - a.y);
    }

    bool capture(Shot shot, Picture& picture)
    {
        Director* director = stage_.beginDirector();
        if (!director)
            return false;
        UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME,
                                   shot == Shot::BareVisit ? nullptr : &ZRFriendHomeUILayer::createDisplay);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        // A finished tutorial: its story does not cover the visited base.
        store->setGuideStep(100);
        store->setCurrentGold(1500);
        store->setMaxGoldStorage(5000);
        store->setCurrentEnergy(1200);
        store->setMaxEnergyStorage(5000);
        store->setCurrentDiamond(250);
        json_t* reply = visitReply("8002");
        if (!reply)
            return false;
        auto* visit = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_VISIT);
        json_decref(reply);
        director->runWithScene(visit->getScene());
        stage_.runFrames(2);
        answerFriendList();
        ZRFriendHomeUILayer* overlay = findOverlay(*visit);
        if (overlay && shot == Shot::PanelOpen)
            overlay->getFriendsPanel()->openCloseFriendPanel();
        stage_.runFrames(28);
        const char* name = shot == Shot::BareVisit ? "visit_bare.png" : shot == Shot::Overlay ? "visit.png" : "friends_panel.png";
        bool captured = stage_.captureFrame(name, picture.rgba);
        if (overlay) {
            picture.overlayShown = true;
            picture.panel = inPixels(*overlay->getFriendsPanel()->getPanelNode());
        }

        stage_.display()->detach(*director);
        Director::resetInstance();
        visit->release();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    static ZRFriendHomeUILayer* findOverlay(ZRHomeActivity& visit)
    {
        auto* root = dynamic_cast<UILayer*>(visit.getHomeScene()->getChildByTag(UILayer::Tag));
        if (!root)
            return nullptr;
        for (eng::Node* child : root->getInterfaceLayer()->getChildren())
            if (auto* overlay = dynamic_cast<ZRFriendHomeUILayer*>(child))
                return overlay;
        return nullptr;
    }

    ScreenshotStage stage_;
};

// The visit overlay draws the visited name and honour at the top left, the player's own
// resources at the top right, back and friend buttons at the bottom left, the attack button
// at the bottom right and the panel's handle at the right edge; opened, the panel covers the
// right of the screen with its rows.
TEST_F(FriendsScreenshotTest, AVisitedBaseShowsItsOverlayAndTheFriendsPanelSlidesOpen)
{
    Picture bare;
    Picture visit;
    Picture open;
    ASSERT_TRUE(capture(Shot::BareVisit, bare));
    ASSERT_TRUE(capture(Shot::Overlay, visit));
    ASSERT_TRUE(capture(Shot::PanelOpen, open));
    ASSERT_TRUE(visit.overlayShown);
    ASSERT_TRUE(open.overlayShown);

    EXPECT_GT(differingShare(visit, bare, 14, 0, 200, 120), 0.3) << "no name and honour at the top left";
    EXPECT_GT(differingShare(visit, bare, FrameWidth - 260, 0, 240, 120), 0.3) << "no resources at the top right";
    EXPECT_GT(differingShare(visit, bare, 14, FrameHeight - 230, 100, 220), 0.3) << "no buttons at the bottom left";
    EXPECT_GT(differingShare(visit, bare, FrameWidth - 140, FrameHeight - 110, 120, 100), 0.3)
        << "no attack button at the bottom right";
    EXPECT_GT(differingShare(visit, bare, FrameWidth - 70, FrameHeight / 2 - 60, 60, 120), 0.5) << "no handle";

    // Open, the panel stands fully inside the right edge; closed, only its handle did.
    EXPECT_NEAR(open.panel.origin.x + open.panel.size.width, FrameWidth, 1);
    EXPECT_NEAR(visit.panel.origin.x, FrameWidth - ZRFriendsLayer::kHandleWidth, 1);
    const int left = static_cast<int>(open.panel.origin.x) + 10;
    EXPECT_GT(differingShare(open, visit, left, FrameHeight / 2 - 200, FrameWidth - 90 - left, 400), 0.5)
        << "the open panel does not cover the right of the screen";
}

} // namespace
