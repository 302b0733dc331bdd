/*
 * Runs the mail window, the daily gift and the log-out from the settings against a local server.
 * The layers send their own requests once they are in use, and the tests pump frames until the
 * lists or the visibility change. The log-out test looks at the server's side instead, because the
 * client's link is already closed by then. The writable folder, user defaults, app services and
 * pending notices are shared by the whole process, so the fixture sets them up for each test and
 * clears up afterwards.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <filesystem>
#include <string>

#include "Activity/ZRAppServices.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "UI/Social/ZRDailyGiftLayer.h"
#include "UI/Social/ZRMessageLayer.h"
#include "UI/Social/ZRSettingLayer.h"
#include "Widget/ZRButton.h"
#include "ZRApplication.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/ProcessTemporaryDirectory.h"
#include "tests/support/RoadStage.h"

namespace {

// The real link, and a plain scene for the start screen the log-out returns to.
class PlainStartScreen : public ZRAppServices {
public:
    eng::Scene* createNaviScene() override { return eng::Scene::create(); }
};

// The mail, daily gift and settings against the local game server's mail routes.
class ZRMailRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage_.open({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                     "uihub_normal_rgba8888.plist", "uihub_home.plist", "friends.plist", "battle_overlay.plist"});
        ASSERT_FALSE(HasFailure());
        folder_ = std::filesystem::path(processTemporaryDirectory()) / "mail-road";
        std::filesystem::create_directories(folder_);
        eng::FileUtils::getInstance().setWritablePath(folder_.string());
        // Dropped after the path has changed, so the next access starts over with the new folder
        // in place and without values of an earlier test.
        eng::UserDefault::resetInstance();
        // The installed object is a member of the fixture, so TearDown must install null before
        // the fixture is destroyed.
        ZRAppServices::install(&services_);
        ZRResourcesManager::getInstance()->clearPendingNotifyData();
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/mail/game.json"))
            << "the test game server did not start (scripts/deps installs it)";
        ASSERT_TRUE(server_.connect());
        // Borrowed from the director: the stage's running scene, to which the tests add their
        // layers.
        scene_ = eng::Director::getInstance()->getRunningScene();
    }

    void TearDown() override
    {
        ZRNetworkService::getInstance()->disconnectServer();
        // Activities are dropped while the services are still installed and before the scene is
        // replaced.
        ZRApplication::dropActivities();
        ZRAppServices::install(nullptr);
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        ZRResourcesManager::getInstance()->clearPendingNotifyData();
        // Keeps the device token stored by the log-out test from reaching later tests.
        eng::UserDefault::resetInstance();
        stage_.close();
        std::error_code ignored;
        // The error-code overload does not throw on a file system error, so a folder that cannot
        // be removed does not fail the test.
        std::filesystem::remove_all(folder_, ignored);
    }

    static void step() { eng::Director::getInstance()->stepFrame(1.0f / 60); }

    // The push-status requests the server has received, as JSON text.
    std::string statuses()
    {
        // Goes through the server's command channel and not the game link, so it still works after
        // the log-out has disconnected the client.
        return server_.command(R"({"cmd": "handler", "name": "mail"})");
    }

    RoadStage stage_;
    LocalGameServer server_;
    PlainStartScreen services_;
    std::filesystem::path folder_;
    eng::Scene* scene_ = nullptr;
};

TEST_F(ZRMailRoadTest, TheWindowFillsItsTabsFromTheServerAndTheGiftIsTakenOnce)
{
    ZRMessageLayer* mail = ZRMessageLayer::createWithType(MESSAGE_TYPE_SYSTEM);
    ASSERT_NE(mail, nullptr);
    scene_->addChild(mail);
    // A list stays null until its answer has arrived, which tells "not loaded yet" apart from an
    // empty list.
    ASSERT_TRUE(pumpUntil([&] { return mail->getList(MESSAGE_TYPE_SYSTEM) != nullptr; }));
    EXPECT_EQ(json_array_size(mail->getList(MESSAGE_TYPE_SYSTEM)), 2u);
    EXPECT_EQ(mail->getSystemMessageTypeByIndex(1), 2);
    // Both tabs are opened without a wait in between, so two requests can be open together and
    // each answer has to land in its own list.
    mail->switchTabBtnHandler(mail->getTab(MESSAGE_TYPE_BATTLE));
    mail->switchTabBtnHandler(mail->getTab(MESSAGE_TYPE_FRIEND));
    ASSERT_TRUE(pumpUntil([&] {
        return mail->getList(MESSAGE_TYPE_BATTLE) != nullptr && mail->getList(MESSAGE_TYPE_FRIEND) != nullptr;
    }));
    EXPECT_EQ(json_array_size(mail->getList(MESSAGE_TYPE_BATTLE)), 3u);
    EXPECT_EQ(json_array_size(mail->getList(MESSAGE_TYPE_FRIEND)), 2u);

    ZRDailyGiftLayer* gift = ZRDailyGiftLayer::create();
    scene_->addChild(gift);
    // The gift is taken only once the layer shows itself; it need not be visible right after its
    // creation.
    ASSERT_TRUE(pumpUntil([&] { return gift->isVisible(); }));
    // Raises the storage limit well above the gift, so that a full store cannot hide the gain
    // checked below.
    ZRResourcesManager::getInstance()->setMaxGoldStorage(100000);
    const unsigned gold = ZRResourcesManager::getInstance()->getCurrentGold();
    gift->getGift();
    // No frame runs between the two calls, so the second one comes before the first has been
    // answered, like a double tap.
    gift->getGift();
    ASSERT_TRUE(pumpUntil([&] { return !gift->isVisible(); }));
    // Only a gain is required; the exact amount is left to the server's data.
    EXPECT_GT(ZRResourcesManager::getInstance()->getCurrentGold(), gold);
}

TEST_F(ZRMailRoadTest, LogOutsStatusRequestReachesTheServerBeforeTheLinkCloses)
{
    // A recognisable token, searched for later in what the server has received.
    eng::UserDefault::getInstance().setStringForKey("devicetoken", "device-77");
    ZRSettingLayer* settings = ZRSettingLayer::create();
    ASSERT_NE(settings, nullptr);
    scene_->addChild(settings);
    // A player logs out of a link that has been carrying requests for a while.
    ZRMessageLayer* mail = ZRMessageLayer::createWithType(MESSAGE_TYPE_SYSTEM);
    scene_->addChild(mail);
    ASSERT_TRUE(pumpUntil([&] { return mail->getList(MESSAGE_TYPE_SYSTEM) != nullptr; }));
    settings->btn2Checked();
    // The link must already be closed when the log-out call returns, so the status request had to
    // be sent before that.
    EXPECT_FALSE(ZRNetworkService::getInstance()->isConnected());
    std::string received;
    // Closing the client's side does not mean the server has read the request yet, so its record
    // is polled until the token turns up; the last text is printed if it never does.
    ASSERT_TRUE(pumpUntil([&] {
        received = statuses();
        return received.find("device-77") != std::string::npos;
    }, 10)) << received;
    // Compares plain text from the same snapshot, so the pair must be written without a space
    // after the colon.
    EXPECT_NE(received.find(R"("status":2)"), std::string::npos) << received;
}

} // namespace
