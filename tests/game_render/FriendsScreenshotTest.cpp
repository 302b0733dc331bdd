#include <gtest/gtest.h>

#include <jansson.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Scene/ZRHomeScene.h"
#include "UI/UILayer.h"
#include "UI/VisibleArea.h"
#include "UI/ZRFriendHomeUILayer.h"
#include "UI/ZRFriendsLayer.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/gl/GLDisplay.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Image.h"
#include "engine/textures/TextureCache.h"

namespace {

using eng::Director;

constexpr int FrameWidth = 1024;
constexpr int FrameHeight = 768;
constexpr float FrameSeconds = 1.0f / 60;
constexpr const char* RoadScenario = ZR_TEST_FIXTURES "/road/game.json";

void dropQueuedRequests()
{
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
        delete request;
}

// A reply of the road's game server: the route's reply, or the one it gives for `pick`.
json_t* roadReply(const char* route, const char* pick = nullptr)
{
    json_error_t error;
    json_t* scenario = json_load_file(RoadScenario, 0, &error);
    json_t* entry = json_object_get(json_object_get(scenario, "routes"), route);
    json_t* reply = pick ? json_object_get(json_object_get(entry, "replies"), pick) : json_object_get(entry, "reply");
    reply = json_deep_copy(reply);
    json_decref(scenario);
    return reply;
}

// The friend list request of the panel answered as the road's server answers it.
void answerFriendList()
{
    for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
        if (request->getRoute() == std::string("player.friendHandler.list") && request->getResponse()) {
            json_t* reply = roadReply("player.friendHandler.list");
            request->getResponse()->setData(reply);
            json_decref(reply);
            request->getResponse()->deliver();
        }
        delete request;
    }
}

struct Picture {
    std::vector<unsigned char> rgba;  // rows from the top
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
        eng::Clock::setCurrent(&clock_);
        char pattern[] = "/tmp/zr-friends-shot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        eng::FileUtils::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img", "android-img/home_map"});
        ZRMapBuildingFactory::purgeConfig();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                  "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                                  "role_big_img.plist", "friends.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        display_ = eng::GLDisplay::create(eng::GLDisplay::Surface::Offscreen, FrameWidth, FrameHeight);
    }

    void TearDown() override
    {
        UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME, nullptr);
        display_.reset();
        Director::resetInstance();
        dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        ZRMapBuildingFactory::purgeConfig();
        eng::SpriteFrameCache::resetInstance();
        eng::TextureCache::resetInstance();
        eng::FileUtils::resetInstance();
        if (const char* keep = std::getenv("ZR_SCREENSHOT_DIR")) {
            for (const char* name : {"visit_bare.png", "visit.png", "friends_panel.png"}) {
                if (std::filesystem::exists(directory_ + "/" + name))
                    std::filesystem::copy_file(directory_ + "/" + name, std::string(keep) + "/" + name,
                                               std::filesystem::copy_options::overwrite_existing);
            }
        }
        std::filesystem::remove_all(directory_);
        eng::Clock::setCurrent(nullptr);
    }

    void runFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            clock_.advance(FrameSeconds);
            Director::getInstance()->stepFrame(FrameSeconds);
            display_->present(FrameSeconds);
        }
    }

    eng::Rect inPixels(const eng::Node& node) const
    {
        const eng::Rect box = node.boundingBox();
        const eng::Node* parent = node.getParent();
        const eng::Point low = parent ? parent->convertToWorldSpace(box.origin) : box.origin;
        const eng::Point high =
            parent ? parent->convertToWorldSpace(box.origin + eng::Point(box.size.width, box.size.height)) : low;
        const eng::Point a = display_->renderer().designToPixels(low);
        const eng::Point b = display_->renderer().designToPixels(high);
        return eng::Rect(a.x, static_cast<float>(FrameHeight) - b.y, b.x - a.x, b.y - a.y);
    }

    bool capture(Shot shot, Picture& picture)
    {
        if (!display_)
            return false;
        Director::resetInstance();
        VisibleArea::reset();
        Director* director = Director::getInstance();
        display_->attach(*director);
        director->setDesignResolutionSize(eng::Size(FrameWidth, FrameHeight));
        UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME,
                                   shot == Shot::BareVisit ? nullptr : &ZRFriendHomeUILayer::createDisplay);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        store->setCurrentGold(1500);
        store->setMaxGoldStorage(5000);
        store->setCurrentEnergy(1200);
        store->setMaxEnergyStorage(5000);
        store->setCurrentDiamond(250);
        json_t* reply = roadReply("player.playerHandler.show", "8002");
        if (!reply)
            return false;
        auto* visit = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_VISIT);
        json_decref(reply);
        director->runWithScene(visit->getScene());
        runFrames(2);
        answerFriendList();
        ZRFriendHomeUILayer* overlay = findOverlay(*visit);
        if (overlay && shot == Shot::PanelOpen)
            overlay->getFriendsPanel()->openCloseFriendPanel();
        runFrames(28);
        director->stepFrame(FrameSeconds);
        const char* name = shot == Shot::BareVisit ? "visit_bare.png" : shot == Shot::Overlay ? "visit.png" : "friends_panel.png";
        const std::string path = directory_ + "/" + name;
        bool captured = display_->presentAndCapture(FrameSeconds, path);
        eng::Image image;
        captured = captured && image.initWithData(eng::FileUtils::getInstance().getFileData(path), path) &&
                   image.decodeRgba(picture.rgba) && image.width() == FrameWidth && image.height() == FrameHeight;
        if (overlay) {
            picture.overlayShown = true;
            picture.panel = inPixels(*overlay->getFriendsPanel()->getPanelNode());
        }

        display_->detach(*director);
        Director::resetInstance();
        visit->release();
        dropQueuedRequests();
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

    eng::ManualClock clock_{1'700'000'000};
    std::string directory_;
    std::unique_ptr<eng::GLDisplay> display_;
};

int channelDistance(const Picture& a, const Picture& b, int x, int y)
{
    const std::size_t index = (static_cast<std::size_t>(y) * FrameWidth + static_cast<std::size_t>(x)) * 4;
    int largest = 0;
    for (std::size_t channel = 0; channel < 3; ++channel)
        largest = std::max(largest, std::abs(a.rgba[index + channel] - b.rgba[index + channel]));
    return largest;
}

// Share of pixels in the rectangle (frame pixels, y from the top) that differ between the two.
double differingShare(const Picture& a, const Picture& b, int left, int top, int width, int height)
{
    int differing = 0;
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            if (channelDistance(a, b, x, y) > 24)
                ++differing;
        }
    }
    return static_cast<double>(differing) / (width * height);
}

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
