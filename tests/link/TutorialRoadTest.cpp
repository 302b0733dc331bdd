#include <gtest/gtest.h>

#include <string>

#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "UI/Tutorial/ZRGuideP1.h"
#include "UI/Tutorial/ZRGuideP100.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRIconLabel.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/RetainPtr.h"
#include "engine/editbox/EditBox.h"
#include "engine/scene/Director.h"
#include "tests/support/LocalGameServer.h"
#include "tests/support/RoadStage.h"

namespace {

// The opening story and the naming dialog against the local game server's fresh account,
// which keeps every step stored and the name taken.
class TutorialRoadTest : public testing::Test {
protected:
    void SetUp() override
    {
        stage_.open({"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist",
                     "uihub_normal_rgba8888.plist"});
        ASSERT_FALSE(HasFailure());
        store()->reset();
        ASSERT_TRUE(server_.start(ZR_TEST_FIXTURES "/tutorial/game.json") && server_.connect())
            << "scripts/deps installs the test game server";
    }

    void TearDown() override
    {
        ZRNetworkService::getInstance()->disconnectServer();
        eng::Director::getInstance()->replaceScene(eng::Scene::create());
        eng::Director::getInstance()->stepFrame(1.0f / 60);
        store()->reset();
        stage_.close();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    static void show(eng::Node* screen) { eng::Director::getInstance()->getRunningScene()->addChild(screen); }

    // Every step the server was told, in order, as JSON.
    std::string storedSteps() { return server_.handlerState("tutorial", "steps"); }

    RoadStage stage_;
    LocalGameServer server_;
};

TEST_F(TutorialRoadTest, TheStoryLeftToItsTimersStoresStepTwoOnTheServer)
{
    ZRGuideP1* story = ZRGuideP1::create();
    ASSERT_NE(story, nullptr);
    show(story);
    // Eleven seconds of the story's clock, a tenth of a second a frame.
    for (int frame = 0; frame < 112; ++frame)
        eng::Director::getInstance()->stepFrame(0.1f);
    ASSERT_TRUE(pumpUntil([&] { return storedSteps() == "[2]"; })) << storedSteps();
    EXPECT_EQ(store()->getGuideStep(), ZRGuideP1::kStoryEndStep);
    story->removeFromParentAndCleanup(true);
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

TEST_F(TutorialRoadTest, ATakenNameIsRefusedAndTheNextOneIsTheAccountsAtStepTwenty)
{
    ZRGuideP100* dialog = ZRGuideP100::create();
    ASSERT_NE(dialog, nullptr);
    // The dialog closes itself on the accepted name; the test still asks it where it went.
    const eng::RetainPtr<ZRGuideP100> held(dialog);
    show(dialog);
    // The server's first draw is a name another player holds.
    ASSERT_TRUE(pumpUntil([&] { return dialog->getEditBox()->getText() == "晨光"; }));
    dialog->commit(dialog->getOkButton(), 0);
    ASSERT_TRUE(pumpUntil([&] { return dialog->getErrorLabel()->isVisible(); }));
    EXPECT_EQ(dialog->getErrorLabel()->getLabel()->getString(), "昵称已存在");

    dialog->randomNameOfCommit(dialog->getDiceButton(), 0);
    ASSERT_TRUE(pumpUntil([&] { return dialog->getEditBox()->getText() == "北风骑士"; }));
    dialog->commit(dialog->getOkButton(), 0);
    ASSERT_TRUE(pumpUntil([&] { return dialog->getParent() == nullptr; }));
    EXPECT_EQ(store()->getNickName(), "北风骑士");
    ASSERT_TRUE(pumpUntil([&] { return storedSteps() == "[20]"; })) << storedSteps();
    EXPECT_EQ(store()->getGuideStep(), ZRGuideP100::kNamedStep);
    EXPECT_NE(server_.handlerState("tutorial", "player").find(R"("name":"北风骑士")"), std::string::npos);
    EXPECT_TRUE(stage_.errors().empty()) << stage_.errors().front();
}

} // namespace
