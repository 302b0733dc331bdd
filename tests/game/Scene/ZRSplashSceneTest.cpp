/*
 * Steps the splash screen through its frames and checks its layout, the changing tip, the progress
 * bar, the wait after an attack and the new-version prompt. LoginActivity stands in as the scene's
 * delegate and records what it is told, RecordedRequests catches server requests by route, and
 * Completion counts how often the bar reports its end. Game time moves through step(), which feeds
 * the director whole frames, so waits and bar runs do not depend on the clock. The tip index is
 * kept in the user settings and so carries over from one scene to the next.
 */
#include "tests/game/Scene/ScreensFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Activity/ZRAppServices.h"
#include "Activity/ZRSplashActivity.h"
#include "Network/ZRRequest.h"
#include "Scene/ZRSplashScene.h"
#include "Scene/ZRSplashSceneDelegate.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRSmallBasePanel.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRLabelBMTimer.h"
#include "Widget/ZRProgress.h"
#include "engine/base/Value.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/Taps.h"

namespace {

constexpr float Frame = 1.0f / 60;
// Must match the entries of the fixtures' tip file, text and order alike, because the tests
// compare what the scene shows with this list by index.
const char* const Tips[] = {"升级主城可以解锁新的建筑。", "城墙能拖住敌人的进攻。", "加入公会可以和朋友并肩作战。"};

// The login activity as the scene sees it.
class LoginActivity : public ZRSplashSceneDelegate {
public:
    void reLoadUserData() override { ++reloads; }
    // Keeps bare pointers, so a recorded sender may be used only while the panel that holds it is
    // alive.
    void toDownloadNewVersion(eng::Object* sender) override { senders.push_back(sender); }

    int reloads = 0;
    std::vector<eng::Object*> senders;
};

// The game-server requests handed over, by route.
class RecordedRequests : public ZRAppServices {
public:
    // Takes over the request: the route is read first, then the request is deleted, and the sender
    // must not touch it again.
    void sendRequest(ZRRequest* request) override
    {
        routes.push_back(request->getRoute());
        delete request;
    }
    std::vector<std::string> routes;
};

// Derives from eng::Object because the progress callback takes such a target together with a
// member function as selector.
class Completion : public eng::Object {
public:
    void completed() { ++calls; }
    int calls = 0;
};

// The nodes of a subtree, depth first, that are of type T.
template <typename T>
void collect(eng::Node* node, std::vector<T*>& found)
{
    // A match is stored before its children, and its own subtree is still searched. The results
    // therefore follow drawing order among siblings, which the wait test relies on when it takes
    // names[0] for the light copy.
    if (auto* match = dynamic_cast<T*>(node))
        found.push_back(match);
    for (eng::Node* child : node->getChildren())
        collect(child, found);
}

template <typename T>
std::vector<T*> all(eng::Node* node)
{
    std::vector<T*> found;
    collect(node, found);
    return found;
}

class ZRSplashSceneTest : public ScreensFixture {
protected:
    void TearDown() override
    {
        // Runs before the base class closes the screens: a RecordedRequests installed by a test is
        // a local of that test and no longer exists here, so nothing may send through it.
        ZRAppServices::install(nullptr);
        ScreensFixture::TearDown();
    }

    ZRSplashScene* runSplash()
    {
        ZRSplashScene* scene = ZRSplashScene::create();
        EXPECT_NE(scene, nullptr);
        eng::Director::getInstance()->runWithScene(scene);
        return scene;
    }

    // Steps whole frames until the time has passed. Half a frame is taken off the limit so that
    // rounding in the float sum cannot add or lose one: step(Frame) gives exactly one frame, and
    // step(0.5f) gives 30.
    static void step(float seconds)
    {
        for (float elapsed = 0; elapsed < seconds - Frame / 2; elapsed += Frame)
            eng::Director::getInstance()->stepFrame(Frame);
    }

    LoginActivity activity_;
};

TEST_F(ZRSplashSceneTest, LaysOutPictureBarAndTipOnTheVisibleArea)
{
    ZRSplashScene* scene = runSplash();
    eng::Node* content = scene->getChildByTag(ZRSplashScene::ContentLayerTag);
    ASSERT_NE(content, nullptr);
    // Only 576 of the 768 design units of height show, so the bar and the tip are measured from
    // the visible lower edge and not from 0.
    const float visibleBottom = VisibleArea::bottom().y;
    ASSERT_FLOAT_EQ(VisibleArea::getVisibleRect().size.height, 576);

    // splash_bg.jpg is 1200 x 800: scaled to the visible height, centred.
    std::vector<eng::Sprite*> sprites;
    // Looks at direct children only, since a search of the whole subtree would also return sprites
    // that belong to the bar.
    for (eng::Node* child : content->getChildren())
        if (auto* sprite = dynamic_cast<eng::Sprite*>(child))
            sprites.push_back(sprite);
    ASSERT_EQ(sprites.size(), 1u);
    EXPECT_FLOAT_EQ(sprites[0]->getScale(), 576.0f / 800);
    EXPECT_EQ(sprites[0]->getPosition(), VisibleArea::center());

    ZRProgress* bar = scene->getProgress();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), content);
    EXPECT_EQ(bar->getAnchorPoint(), eng::Point(0.5f, 0));
    EXPECT_EQ(bar->getPosition(), eng::Point(512, visibleBottom + 50));
    // Its pictures are centred on its origin, which is that position: the bar is drawn centred.
    EXPECT_EQ(bar->convertToWorldSpace(eng::Point(0, 0)), eng::Point(512, visibleBottom + 50));

    std::vector<eng::LabelTTF*> labels = all<eng::LabelTTF>(content);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), Tips[0]);
    EXPECT_EQ(labels[0]->getPosition(), eng::Point(512, visibleBottom + 90));

    // The big troop pictures stay for the home screen's attack report.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    // Gives the splash scene a frame in which to leave; its going must not take the troop pictures
    // out of the cache.
    step(Frame);
    EXPECT_NE(eng::SpriteFrameCache::getInstance().spriteFrameByName("soldier_b8.png"), nullptr);
}

// With three tips, an index from 0 to 2 is shown as it is and anything else falls back to 0. The
// stored value is the shown index plus one, without wrapping: index 2 shows the third tip and
// stores 3, which the next scene then treats as past the end.
TEST_F(ZRSplashSceneTest, EachSceneShowsTheNextTipAndStoresWhereItIs)
{
    struct Case {
        bool stored;
        int index;
        int shown;
        int next;
    } cases[] = {
        {false, 0, 0, 1}, {true, 1, 1, 2}, {true, 2, 2, 3},
        // At or past the end (a shorter list was downloaded), and a corrupt negative index.
        {true, 3, 0, 1}, {true, 7, 0, 1}, {true, -4, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        std::filesystem::remove(writable_ + "/UserDefault.xml");
        eng::UserDefault::resetInstance();
        if (c.stored)
            eng::UserDefault::getInstance().setIntegerForKey(ZRSplashScene::TipIndexKey, c.index);

        ZRSplashScene* scene = ZRSplashScene::create();
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getTip(), Tips[c.shown]);
        // Flushed: a fresh read of the file has it.
        eng::UserDefault::resetInstance();
        // The default of -100 equals none of the expected values, so a key that was never written
        // cannot pass.
        EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey(ZRSplashScene::TipIndexKey, -100), c.next);
    }
}

// The login's version check digests the tip file right after the start screen: it takes the
// bytes the scene read, not the disk's.
TEST_F(ZRSplashSceneTest, TheTipFileIsReadOnceWithTheDigestThatFollows)
{
    // filesRead() is a running total, so differences are compared. Making the scene has to read at
    // least one file, and fetching the tip file's bytes afterwards must leave the total unchanged.
    const std::size_t before = eng::FileUtils::filesRead();
    ASSERT_NE(ZRSplashScene::create(), nullptr);
    const std::size_t readByTheScene = eng::FileUtils::filesRead() - before;
    EXPECT_GE(readByTheScene, 1u);
    const std::vector<unsigned char> digested = eng::FileUtils::getInstance().getFileData("TipsConfig.plist");
    EXPECT_FALSE(digested.empty());
    EXPECT_EQ(eng::FileUtils::filesRead() - before, readByTheScene);
}

TEST_F(ZRSplashSceneTest, AnEmptyTipListShowsNoTipAndKeepsTheIndex)
{
    // The no_tips directory comes first, so its tip file is found before the usual one, while
    // screens still supplies the other files.
    eng::FileUtils::getInstance().setSearchPaths({ZR_TEST_FIXTURES "/screens/no_tips", ZR_TEST_FIXTURES "/screens"});
    eng::UserDefault::getInstance().setIntegerForKey(ZRSplashScene::TipIndexKey, 2);

    ZRSplashScene* scene = runSplash();

    EXPECT_EQ(scene->getTip(), "");
    EXPECT_TRUE(all<eng::LabelTTF>(scene->getChildByTag(ZRSplashScene::ContentLayerTag)).empty());
    // Still 2: with nothing to show, the index is neither moved on to 3 nor set back to 0.
    EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey(ZRSplashScene::TipIndexKey), 2);
}

TEST_F(ZRSplashSceneTest, BarRunsOneSecondPerStepAndCompletesOnlyAtOneHundred)
{
    ZRSplashScene* scene = runSplash();
    Completion completion;
    scene->progressCompleteCallback(&completion, eng::selector(&Completion::completed));
    ZRProgress* bar = scene->getProgress();

    // A run takes one second whatever the distance, so half a second towards 50 brings the bar to
    // 25; the tolerance of 1 allows for the frame steps.
    scene->setProgress(50);
    step(0.5f);
    const float halfway = bar->getPercentage();
    EXPECT_NEAR(halfway, 25, 1);

    // A new target while a run is going: the bar moves on from where it is, never back.
    scene->setProgress(70);
    float previous = halfway;
    // 90 frames are 1.5 seconds, longer than one run, so the bar has reached 70 and come to rest
    // by the end. Arriving at a target below 100 must not report completion.
    for (int frame = 0; frame < 90; ++frame) {
        step(Frame);
        EXPECT_GE(bar->getPercentage(), previous);
        previous = bar->getPercentage();
    }
    EXPECT_FLOAT_EQ(bar->getPercentage(), 70);
    EXPECT_EQ(completion.calls, 0);

    scene->setProgress(100);
    // The run from 70 to 100 again takes a full second: nothing is reported after 0.9 seconds, and
    // exactly one call has come after 1.1.
    step(0.9f);
    EXPECT_EQ(completion.calls, 0);
    step(0.2f);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);
    EXPECT_EQ(completion.calls, 1);
}

TEST_F(ZRSplashSceneTest, ProgressWithoutTheContentLayerDoesNothing)
{
    ZRSplashScene* scene = runSplash();
    // The bar is a child of the content layer and goes with it, so setProgress has nothing to move
    // and getProgress() must give null rather than a stale pointer.
    scene->removeChildByTag(ZRSplashScene::ContentLayerTag);

    scene->setProgress(100);
    step(1.1f);

    EXPECT_EQ(scene->getProgress(), nullptr);
}

TEST_F(ZRSplashSceneTest, WaitCountsDownThenAsksForTheEntryAgain)
{
    ZRSplashScene* scene = runSplash();

    scene->showAttackedTips(&activity_, 3, "铁拳公会");
    eng::Node* wait = scene->getChildByTag(ZRSplashScene::WaitLayerTag);
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->getPosition(), eng::Point(512, 384));

    // The attacker's name twice: the dark copy one unit left of and above the light one.
    std::vector<eng::LabelTTF*> names;
    for (eng::LabelTTF* label : all<eng::LabelTTF>(wait))
        if (label->getString() == "铁拳公会")
            names.push_back(label);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0]->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(names[1]->getColor(), (eng::Color3B{138, 0, 0}));
    EXPECT_EQ(names[1]->getPosition(), names[0]->getPosition() + eng::Point(-1, 1));
    // bg_box3.jpg is 500 x 300; the box is scaled by the visible share of the design height.
    eng::Node* box = names[0]->getParent();
    // 576 / 768 = 0.75.
    EXPECT_FLOAT_EQ(box->getScale(), 576.0f / 768);
    // Positions inside the box are in its unscaled units: 0.67 x 500 = 335 and 0.66 x 300 = 198.
    EXPECT_EQ(names[0]->getPosition(), eng::Point(0.67f * 500, 0.66f * 300));

    std::vector<ZRLabelBMTimer*> countdowns = all<ZRLabelBMTimer>(wait);
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_EQ(countdowns[0]->getRemainTime(), 3);

    // After 2.5 of the 3 seconds nothing has been asked for. After 3.1 seconds the delegate has
    // been called once and the wait layer is gone.
    step(2.5f);
    EXPECT_EQ(activity_.reloads, 0);
    step(0.6f);
    EXPECT_EQ(activity_.reloads, 1);
    EXPECT_EQ(scene->getChildByTag(ZRSplashScene::WaitLayerTag), nullptr);

    // The server says 550 again: a new wait with the new time.
    scene->showAttackedTips(&activity_, 1, "铁拳公会");
    step(1.1f);
    EXPECT_EQ(activity_.reloads, 2);
    // Two more seconds show that a finished wait does not fire a second time.
    step(2);
    EXPECT_EQ(activity_.reloads, 2);
}

TEST_F(ZRSplashSceneTest, WaitOfANegativeTimeEndsAtTheFirstTick)
{
    ZRSplashScene* scene = runSplash();

    scene->showAttackedTips(&activity_, -30, "x");
    step(1.1f);

    EXPECT_EQ(activity_.reloads, 1);
    EXPECT_EQ(scene->getChildByTag(ZRSplashScene::WaitLayerTag), nullptr);
}

TEST_F(ZRSplashSceneTest, NewVersionPromptSendsItsAddressAndStays)
{
    ZRSplashScene* scene = runSplash();
    // A wait is put up first, so the prompt has to place itself above an existing layer to be the
    // scene's last child.
    scene->showAttackedTips(&activity_, 60, "x");

    scene->showNewVersionTips(&activity_, eng::String::create("http://example.com/zr.apk"));

    auto* panel = dynamic_cast<ZRSmallBasePanel*>(scene->getChildren().back());
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(panel->getPosition(), eng::Point(512, 384));
    std::vector<ZRButton*> buttons = all<ZRButton>(panel);
    ASSERT_EQ(buttons.size(), 1u);
    EXPECT_EQ(buttons[0]->getTouchPriority(), -131);

    // Both taps have to arrive: the prompt neither closes nor disables its button, so the player
    // can ask for the download again.
    tap(buttons[0]);
    tap(buttons[0]);

    ASSERT_EQ(activity_.senders.size(), 2u);
    EXPECT_EQ(activity_.senders[0], buttons[0]);
    // The delegate is given just the button as sender, so the button has to carry the address;
    // user data and user object are the same string.
    auto* address = static_cast<eng::String*>(buttons[0]->getUserData());
    EXPECT_EQ(address->text(), "http://example.com/zr.apk");
    EXPECT_EQ(buttons[0]->getUserObject(), address);
    EXPECT_EQ(scene->getChildren().back(), panel);
}

TEST_F(ZRSplashSceneTest, AWaitThatOutlivesItsLoginActivityEndsWithoutCallingIt)
{
    // An activity that was still called at the end of the wait would send its entry request
    // through these services, so an empty route list shows that it was left alone.
    RecordedRequests requests;
    ZRAppServices::install(&requests);
    auto* activity = new ZRSplashActivity(LOGIN_MODE_TOKEN);
    ZRSplashScene* scene = activity->getSplashScene();
    // The director now holds the scene, which therefore survives the release of the activity that
    // made it.
    eng::Director::getInstance()->runWithScene(scene);
    scene->showAttackedTips(activity, 1, "铁拳公会");

    // A reload during the wait lets go of the activity; its scene stays on the stage while
    // the doors of the next one close.
    activity->release();
    // Runs past the one-second wait with the delegate already gone. The wait layer has to remove
    // itself all the same.
    step(1.5f);

    EXPECT_TRUE(requests.routes.empty());
    EXPECT_EQ(scene->getChildByTag(ZRSplashScene::WaitLayerTag), nullptr);
}

} // namespace
