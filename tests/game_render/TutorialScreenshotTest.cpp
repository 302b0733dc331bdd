#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Data/ZRResourcesManager.h"
#include "UI/Tutorial/ZRGuideP1.h"
#include "UI/Tutorial/ZRGuideP100.h"
#include "engine/scene/Scene.h"
#include "tests/support/ScreenshotStage.h"

namespace {

constexpr int FrameWidth = ScreenshotStage::Width;
constexpr int FrameHeight = ScreenshotStage::Height;
constexpr float kStep = 0.1f;

// The tutorial's own screens drawn off-screen with the shipped asset pack, each on an empty
// scene, against the same scene bare.
class TutorialScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(stage_.open("zr-tutorial-shot", {"uihub_normal_1.plist", "uihub_normal_2.plist",
                                                     "uihub_normal_3.plist", "uihub_normal_rgba8888.plist"}));
    }

    void TearDown() override { stage_.close(); }

    // The screen made by `make` over an empty scene, drawn after `seconds` of its clock.
    bool capture(const char* name, const std::function<eng::Node*()>& make, float seconds, ScreenshotPicture& picture)
    {
        eng::Scene* scene = stage_.beginScene();
        if (!scene)
            return false;
        ZRResourcesManager::getInstance()->reset();
        ZRResourcesManager::getInstance()->setGuideStep(0);
        if (eng::Node* screen = make ? make() : nullptr)
            scene->addChild(screen);
        stage_.runFrames(2);
        ScreenshotStage::answerRoute("player.playerHandler.randName", R"({"code":200,"data":{"username":"北风骑士"}})");
        // The story's seconds pass in tenths, undrawn: only the last frame is looked at.
        for (float passed = 0; passed < seconds; passed += kStep) {
            stage_.clock().advance(kStep);
            eng::Director::getInstance()->stepFrame(kStep);
        }
        return stage_.endScene(name, picture.rgba);
    }

    ScreenshotStage stage_;
};

TEST_F(TutorialScreenshotTest, TheStoryFillsTheScreenAndEndsWithItsPicturesAndHint)
{
    ScreenshotPicture bare;
    ScreenshotPicture opening;
    ScreenshotPicture ending;
    ASSERT_TRUE(capture("bare.png", nullptr, 0, bare));
    ASSERT_TRUE(capture("story_page1.png", [] { return ZRGuideP1::create(); }, 1, opening));
    ASSERT_TRUE(capture("story_end.png", [] { return ZRGuideP1::create(); }, 11.5f, ending));
    EXPECT_GT(differingShare(opening, bare, 0, 0, FrameWidth, FrameHeight), 0.9) << "no paper over the screen";
    // Page 1: the background under the top edge with its caption, the two side pictures met
    // at the bottom.
    EXPECT_GT(differingShare(opening, ending, 150, 0, 724, 300), 0.3) << "page 1 and the end look alike at the top";
    EXPECT_GT(differingShare(opening, bare, 0, 560, FrameWidth, 200), 0.9) << "no side pictures at the bottom";
    // The end: the two pictures at the sides and the hint at the bottom right.
    EXPECT_GT(differingShare(ending, opening, 30, 250, 200, 260), 0.5) << "no leader at the left";
    EXPECT_GT(differingShare(ending, opening, 780, 250, 200, 260), 0.5) << "no enemy at the right";
    EXPECT_GT(differingShare(ending, opening, 720, 690, 280, 30), 0.05) << "no hint at the bottom right";
}

TEST_F(TutorialScreenshotTest, TheNamingDialogShowsTheDrawnNameItsDiceAndOk)
{
    ScreenshotPicture bare;
    ScreenshotPicture dialog;
    ASSERT_TRUE(capture("bare.png", nullptr, 0, bare));
    ASSERT_TRUE(capture("naming.png", [] { return ZRGuideP100::create(); }, 0.5f, dialog));
    // The panel (480 by 300) in the middle; the name field left of the dice, the OK button low
    // in the panel.
    EXPECT_GT(differingShare(dialog, bare, 272, 234, 480, 300), 0.9) << "no panel";
    EXPECT_GT(differingShare(dialog, bare, 345, 350, 270, 40), 0.5) << "no name field";
    EXPECT_GT(differingShare(dialog, bare, 640, 345, 60, 50), 0.5) << "no dice";
    EXPECT_GT(differingShare(dialog, bare, 440, 450, 140, 50), 0.5) << "no OK button";
}

} // namespace
