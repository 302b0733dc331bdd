/*
 * Renders the same home base three times and compares the frames by pixel regions, so each check
 * rests on what one shot adds to another. Every capture sets up a director, the shared resource
 * store and an activity, answers the queued battle-log request between two runs of frames, saves
 * the frame and then takes everything down again. The display creator and the unread counts, both
 * set before the activity is built, are what make the three shots differ.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <string>
#include <vector>

#include "Activity/ZRHomeActivity.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Network/ZRRequest.h"
#include "Scene/ZRHomeScene.h"
#include "UI/Home/HomeUILayer.h"
#include "UI/Home/ZRAttackedTips.h"
#include "UI/Kit/UILayer.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "tests/support/ScreenshotStage.h"

namespace {

using eng::Director;

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;
constexpr const char* BaseFile = ZR_SOURCE_DIR "/tests/servers/home_base.json";
constexpr const char* RoadScenario = ZR_TEST_FIXTURES "/road/game.json";

constexpr const char* RoadAccount = ZR_TEST_FIXTURES "/road/account.json";

// The road's battle-log reply: the battles its mail handler starts from.
json_t* battleLogReply()
{
    json_t* lists = ScreenshotStage::scenarioHandlerOption(RoadScenario, "mail", "lists");
    // The "O" format takes its own reference to the borrowed list, so the reply outlives the
    // release of lists below. With no entry "1" json_pack fails and the result is null.
    json_t* reply = json_is_object(lists) ? json_pack("{s:i, s:O}", "code", 200, "list", json_object_get(lists, "1")) : nullptr;
    json_decref(lists);
    return reply;
}

// The entry reply of the road's account (its player, army and research) over the desktop
// road's base, as the game server answers it.
json_t* entryReply()
{
    json_error_t error;
    json_t* base = json_load_file(BaseFile, 0, &error);
    json_t* account = json_load_file(RoadAccount, 0, &error);
    // json_decref accepts null, so both can be released whichever of the two files failed to load.
    if (!base || !account) {
        json_decref(base);
        json_decref(account);
        return nullptr;
    }
    // Each member is borrowed from its file's root and gets an extra reference through "O", which
    // is why both roots can be released afterwards. A missing member makes json_pack return null,
    // and capture then reports failure.
    json_t* reply = json_pack("{s:i, s:O, s:O, s:O, s:O}", "code", 200, "player", json_object_get(account, "player"),
                              "army", json_object_get(account, "army"), "tech", json_object_get(account, "tech"),
                              "buildings", json_object_get(base, "buildings"));
    json_decref(base);
    json_decref(account);
    return reply;
}

// The road's battle log answers the report's request.
void answerBattleLog()
{
    ScreenshotStage::answerQueued([](const ZRRequest& request) {
        const char* route = "player.msgHandler.list";
        return request.getRoute() == std::string(route) ? battleLogReply() : nullptr;
    });
}

struct Picture : ScreenshotPicture {
    eng::Point attackButton;          // in frame pixels, y from the top
    eng::Point reportCentre;
    bool reportShown = false;
};

// The own base after the road, drawn off-screen at the phone's most common size with the
// shipped asset pack: bare, with its overlay, and with the overlay's offline-attack report.
class HomeOverlayScreenshotTest : public ::testing::Test {
protected:
    enum class Shot { BareMap, Overlay, Report };

    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-overlay-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                                                    "uihub_normal_rgba8888.plist", "building1.plist", "building2.plist",
                                                    "role_big_img.plist", "friends.plist"}));
        // The writable path is set before the old UserDefault instance is dropped, so the instance
        // created next starts with the stage's directory in place.
        eng::FileUtils::getInstance().setWritablePath(stage_.directory() + "/");
        eng::UserDefault::resetInstance();
        // An account, so the picture carries no account tip.
        eng::UserDefault::getInstance().setIntegerForKey("CCUSERDEFAULT_LOGIN_MODE", 1);
    }

    void TearDown() override
    {
        // The creator is static and would otherwise carry over into later tests.
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, nullptr);
        stage_.close();
        eng::UserDefault::resetInstance();
    }

    // Takes the centre of the node's content, not its origin. The renderer counts y from the
    // bottom while captured rows count from the top, so a centre 70 pixels above the bottom edge
    // becomes FrameHeight - 70.
    eng::Point inPixels(const eng::Node& node) const
    {
        const eng::Size size = node.getContentSize();
        const eng::Point world = node.convertToWorldSpace(eng::Point(size.width / 2, size.height / 2));
        const eng::Point pixels = stage_.display()->renderer().designToPixels(world);
        return eng::Point(pixels.x, static_cast<float>(FrameHeight) - pixels.y);
    }

    bool capture(Shot shot, Picture& picture)
    {
        Director* director = stage_.beginDirector();
        if (!director)
            return false;
        // Set for every shot, because the creator of the previous shot would otherwise stay
        // registered.
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, shot == Shot::BareMap ? nullptr : &HomeUILayer::createDisplay);
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        store->reset();
        // Only msg1 varies: 3 for the report shot and 0 for the other two. The counts are stored
        // after the reset and before the activity is built.
        json_t* unread = json_pack("{s:s, s:i, s:i, s:i, s:i}", "route", "msg.unread", "msg1",
                                   shot == Shot::Report ? 3 : 0, "msg2", 0, "msg3", 1, "msg4", 2);
        store->storePendingNotifyData(NOTIFYS_DATA_MESSAGE_UNREAD, unread);
        json_decref(unread);
        json_t* reply = entryReply();
        if (!reply)
            return false;
        auto* home = new ZRHomeActivity(*reply, ZR_MAP_SCENE_STATE_HOME);
        json_decref(reply);
        director->runWithScene(home->getScene());
        // Two frames give the scene a chance to queue its battle-log request before it is
        // answered. With the 28 that follow, every shot is captured after the same 30 frames.
        stage_.runFrames(2);
        answerBattleLog();
        stage_.runFrames(28);
        const char* name = shot == Shot::BareMap ? "bare.png" : shot == Shot::Overlay ? "overlay.png" : "report.png";
        bool captured = stage_.captureFrame(name, picture.rgba);
        // Has to run before the teardown below, while the scene's nodes still exist.
        findOverlay(home, picture);

        // The display lets go of the director before the director is destroyed. The release gives
        // up the reference from new, and draining the pool frees autoreleased objects now instead
        // of during the next capture.
        stage_.display()->detach(*director);
        Director::resetInstance();
        home->release();
        ScreenshotStage::dropQueuedRequests();
        eng::AutoreleasePool::current().drain();
        return captured;
    }

    void findOverlay(ZRHomeActivity* home, Picture& picture) const
    {
        auto* root = dynamic_cast<UILayer*>(home->getHomeScene()->getChildByTag(UILayer::Tag));
        // The bare shot registers no creator, so an empty interface layer is a normal case that
        // leaves the picture's defaults untouched. The check also guards the index 0 below.
        if (!root || root->getInterfaceLayer()->getChildren().empty())
            return;
        auto* overlay = dynamic_cast<HomeUILayer*>(root->getInterfaceLayer()->getChildren()[0]);
        if (!overlay)
            return;
        if (ZRButton* attack = overlay->getButton(HomeUILayer::BUTTON_ATTACK))
            picture.attackButton = inPixels(*attack);
        for (eng::Node* child : overlay->getChildren()) {
            auto* report = dynamic_cast<ZRAttackedTips*>(child);
            // A report node without a score label does not count as shown.
            if (report && report->getScoreLabel()) {
                picture.reportShown = true;
                picture.reportCentre = inPixels(*report->getScoreLabel()->getParent());
            }
        }
    }

    ScreenshotStage stage_;
};

// The overlay draws its status bars along the top and its buttons in the bottom corners over
// the base; the report darkens the middle of the screen with its list.
TEST_F(HomeOverlayScreenshotTest, TheBaseAfterTheRoadShowsItsOverlayAndTheOfflineAttackReport)
{
    Picture bare;
    Picture overlay;
    Picture report;
    ASSERT_TRUE(capture(Shot::BareMap, bare));
    ASSERT_TRUE(capture(Shot::Overlay, overlay));
    ASSERT_TRUE(capture(Shot::Report, report));

    // The battle log is answered in this shot too, so the zero unread count is what must keep the
    // report away.
    EXPECT_FALSE(overlay.reportShown);
    EXPECT_GT(channelDistance(overlay, bare, overlay.attackButton), 24) << "no attack button drawn";
    EXPECT_GT(differingShare(overlay, bare, 0, 0, FrameWidth, 70), 0.2) << "no status bars along the top";
    // The region is 250 by 120 pixels in the bottom left corner, 30000 in all, so more than 9000
    // of them must differ.
    EXPECT_GT(differingShare(overlay, bare, 0, FrameHeight - 120, 250, 120), 0.3) << "no buttons bottom left";

    ASSERT_TRUE(report.reportShown);
    // Compared with the overlay shot, not the bare one, so that the status bars and buttons common
    // to both do not count as the report. The region is the central half of each axis, a quarter
    // of the frame.
    EXPECT_GT(differingShare(report, overlay, FrameWidth / 4, FrameHeight / 4, FrameWidth / 2, FrameHeight / 2), 0.5)
        << "no report over the middle of the screen";
}

} // namespace
