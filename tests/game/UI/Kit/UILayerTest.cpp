/*
 * Drives the interface root of a map scene through posted notifications and checks the node tree
 * that results. The fixture registers display makers that record which of them ran, and shownRoot
 * puts a root on a running scene so that it listens. A test then posts a tag with an optional
 * layer, advances frames with step where an animation matters, and looks at the current modal, the
 * layers and the dimming. Director, caches, resource manager and display makers are process-wide,
 * so the fixture resets them around each test. Layers are created autoreleased, so the order of
 * creation, frames and pool drains matters.
 */
#include <gtest/gtest.h>
#include <jansson.h>

#include <string>
#include <vector>

#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "UI/Kit/UILayer.h"
#include "UI/Kit/ZRLoadingLayer.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Kit/ZROverLayer.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/LogCapture.h"

namespace {

// Names of the displays made so far, in call order; shared by the makeDisplay instantiations, so a
// test that compares it has to clear it first.
std::vector<std::string> displaysMade;

// Stand-ins for the displays of the scene states, which their own modules make.
template <int Kind>
eng::Node* makeDisplay()
{
    // Kind indexes this table, so the valid instantiations are 0 to 3; makeDisplay<2> records
    // "battle".
    static const char* const names[] = {"home", "friend home", "battle", "replay"};
    displaysMade.push_back(names[Kind]);
    return eng::Layer::create();
}

// Registered in place of a maker to let the display fail while the root around it is still built.
eng::Node* failingDisplay()
{
    return nullptr;
}

// Delivery is synchronous: the tests check the effect right after the call, with no frame in
// between.
void post(const char* tag, eng::Object* object = nullptr)
{
    eng::NotificationCenter::getInstance().postNotification(tag, object);
}

class UILayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        displaysMade.clear();
        eng::FileUtils::resetInstance();
        // The root belongs to the instance made after the reset, and it must be set before the
        // sheet below is looked up by its bare name.
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/popups");
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        // A failure here is fatal, so the test body is skipped while TearDown still runs.
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("popups.plist"));
        eng::Director::resetInstance();
        UILayer::setDisplayCreator(UILayer::DISPLAY_HOME, &makeDisplay<0>);
        UILayer::setDisplayCreator(UILayer::DISPLAY_FRIEND_HOME, &makeDisplay<1>);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, &makeDisplay<2>);
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE_REPLAY, &makeDisplay<3>);
        ZRResourcesManager::getInstance()->reset();
    }

    void TearDown() override
    {
        ZRResourcesManager::getInstance()->erasePendingNotifyData(NOTIFYS_DATA_BROADCAST);
        // The director lets go of the running scene first; the drain then releases the
        // autoreleased nodes before the sprite frames and fonts are dropped.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        // The makers live in static state of UILayer and would otherwise stay registered for later
        // tests in the same process.
        for (int display = 0; display < UILayer::DISPLAY_COUNT; ++display)
            UILayer::setDisplayCreator(static_cast<UILayer::Display>(display), nullptr);
        ZRResourcesManager::getInstance()->reset();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    // A running map scene with its interface root.
    UILayer* shownRoot(ZR_MAP_SCENE_STATE state = ZR_MAP_SCENE_STATE_HOME)
    {
        scene_ = eng::Scene::create();
        UILayer* root = UILayer::create(state);
        scene_->addChild(root, 0, UILayer::Tag);
        // The root is already a child here, so it enters the stage with the scene; the tests post
        // right after this returns and count on its observers being registered.
        eng::Director::getInstance()->runWithScene(scene_);
        return root;
    }

    // Runs frames of 0.05 s until their sum reaches the given time. step(0.1f) runs two frames;
    // for other lengths float rounding can add one, so checks should not sit exactly on the end of
    // an animation.
    static void step(float seconds)
    {
        for (float done = 0; done < seconds; done += 0.05f)
            eng::Director::getInstance()->stepFrame(0.05f);
    }

    // Borrowed: the director keeps the scene alive, so this must not be used after a director
    // reset. It stays null in tests that do not call shownRoot.
    eng::Scene* scene_ = nullptr;
};

TEST_F(UILayerTest, EachSceneStateGetsItsDisplay)
{
    struct Case {
        // An int rather than the enum, so that the table can also hold values outside the mapped
        // states.
        int state;
        const char* display;  // null: no root at all
    };
    // Several states share a display: 1 and 6 lead to the friend home, 2, 4 and 5 to the battle. 7
    // and -1 map to nothing, and then create returns null instead of a root without a display.
    const Case cases[] = {{0, "home"},   {1, "friend home"}, {6, "friend home"}, {2, "battle"}, {4, "battle"},
                          {5, "battle"}, {3, "replay"},      {7, nullptr},       {-1, nullptr}};
    for (const Case& c : cases) {
        displaysMade.clear();
        UILayer* root = UILayer::create(static_cast<ZR_MAP_SCENE_STATE>(c.state));
        if (!c.display) {
            EXPECT_EQ(root, nullptr) << c.state;
            continue;
        }
        ASSERT_NE(root, nullptr) << c.state;
        // Comparing the whole record also proves that one maker ran, and ran once.
        EXPECT_EQ(displaysMade, std::vector<std::string>{c.display});
        EXPECT_EQ(root->getInterfaceLayer()->getChildrenCount(), 1u);
        // Interface, popup, dim and modal layers, in drawing order.
        const std::vector<eng::Node*> expected{root->getInterfaceLayer(), root->getPopupLayer(), root->getDimLayer(),
                                               root->getModalLayer()};
        EXPECT_EQ(root->getChildren(), expected);
    }
}

TEST_F(UILayerTest, ADisplayThatCannotBeMadeLeavesTheInterfaceEmpty)
{
    // A maker that fails is an error; a display this build has no maker for is only noted.
    struct Case {
        UILayer::DisplayCreator creator;
        std::size_t errors;
        std::size_t warnings;
    };
    const Case cases[] = {{&failingDisplay, 1, 0}, {nullptr, 0, 1}};
    for (const Case& c : cases) {
        UILayer::setDisplayCreator(UILayer::DISPLAY_BATTLE, c.creator);
        // A new capture for each row, so that the message counts belong to this row alone.
        LogCapture log;
        // The raid state resolves to the battle display, the slot this row has just replaced.
        UILayer* root = UILayer::create(ZR_MAP_SCENE_STATE_RAID);
        // Lacking a display does not stop the root from being built, whereas an unknown state
        // does.
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getInterfaceLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(log.errors().size(), c.errors);
        EXPECT_EQ(log.warnings().size(), c.warnings);
    }
}

TEST_F(UILayerTest, OnStageItHoldsTheFreshPopupManagerAndToastOverlayAbove)
{
    UILayer* root = shownRoot();
    // Fetched after the root has entered; the parent checks below then show that the root holds
    // these same instances.
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance();
    EXPECT_EQ(popups->getParent(), root);
    EXPECT_EQ(popups->getZOrder(), 100);
    EXPECT_EQ(messages->getParent(), root);
    const std::vector<eng::Node*>& children = root->getChildren();
    // Children are kept in drawing order, so the last two places mean that pop-ups draw above the
    // root's own layers and messages draw above the pop-ups.
    EXPECT_EQ(children[children.size() - 2], popups);
    EXPECT_EQ(children.back(), messages);
}

TEST_F(UILayerTest, TwoModalScreensInARowLeaveOnlyTheSecond)
{
    UILayer* root = shownRoot();
    eng::Layer* first = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", first);
    // Gives the first screen two frames of its opening before the second one replaces it.
    step(0.1f);
    // Made after the frames, whose pool drains would free it before it is posted.
    eng::Layer* second = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_SETTING_LAYER", second);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(root->getCurrentModal(), second);
    // A screen opens from a tenth of its size, so this has to be checked before the next frame
    // enlarges it.
    EXPECT_FLOAT_EQ(second->getScale(), 0.1f);
    step(0.3f);
    EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
    // The dimming stays up for the second screen.
    EXPECT_EQ(root->getDimLayer()->getOpacity(), 150);
    // The first screen has been taken out of the layer, not merely hidden behind the second.
    EXPECT_EQ(root->getModalLayer()->getChildren(), std::vector<eng::Node*>{second});
}

TEST_F(UILayerTest, ClosingAScreenThatIsNotCurrentRemovesItAndForgetsTheCurrent)
{
    UILayer* root = shownRoot();
    eng::Layer* shown = eng::Layer::create();
    eng::Layer* other = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", shown);
    // Puts a layer among the modals without making it the current one, so the close request below
    // names a layer other than the recorded one.
    root->addToModalLayer(other);
    // The close request detaches the layer it names but clears the record of the current modal
    // regardless. So shown stays attached while getCurrentModal turns null.
    post("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER", other);
    EXPECT_EQ(other->getParent(), nullptr);
    EXPECT_EQ(shown->getParent(), root->getModalLayer());
    EXPECT_EQ(root->getCurrentModal(), nullptr);
    step(0.3f);
    // The dimming goes by the close request and not by what is left in the layer: it fades out
    // although shown is still there.
    EXPECT_EQ(root->getDimLayer()->getOpacity(), 0);

    // The forgotten screen removes itself; the next modal does not touch it.
    shown->removeFromParent();
    // Without a parent the screen is held by the pool alone, so the drain destroys it; a pointer
    // to it still in use would then be reached by the next post.
    eng::AutoreleasePool::current().drain();
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", eng::Layer::create());
    EXPECT_EQ(root->getModalLayer()->getChildrenCount(), 1u);
}

TEST_F(UILayerTest, AModalThatRemovedItselfIsNotTouchedFreedByTheNext)
{
    UILayer* root = shownRoot();
    eng::Layer* shown = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", shown);
    // The screen leaves without a close notification, and the drain below then destroys it, so the
    // root has to cope with a current modal that no longer exists.
    shown->removeFromParent();
    eng::AutoreleasePool::current().drain();
    // Created after the drain, which would otherwise free it while only the pool holds it.
    eng::Layer* next = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_BAG_LAYER", next);
    EXPECT_EQ(root->getCurrentModal(), next);
}

TEST_F(UILayerTest, ShowingAModalHidesTheBuildingMenuAndShopChoiceClosesIt)
{
    UILayer* root = shownRoot();
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    popups->showBuildingMenu(nullptr);
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", eng::Layer::create());
    EXPECT_EQ(popups->getState(), ZRPopupPanelLayer::STATE_NONE);
    // This tag carries no layer: it closes whichever modal is current.
    post("NOTIFICATION_TAG_SHOP_SELECT_ITEM");
    EXPECT_EQ(root->getCurrentModal(), nullptr);
    EXPECT_EQ(root->getModalLayer()->getChildrenCount(), 0u);
}

TEST_F(UILayerTest, EachLoadingHideRemovesOneLoadingLayer)
{
    UILayer* root = shownRoot();
    // Counts the root's direct children that carry the loading tag; each comparison adds 0 or 1.
    auto loadingLayers = [root] {
        unsigned count = 0;
        for (eng::Node* child : root->getChildren())
            count += child->getTag() == ZRLoadingLayer::LoadingTag;
        return count;
    };
    // Shows are not merged: each adds a layer of its own, so overlapping waits need as many hides
    // as shows.
    post("NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER");
    post("NOTIFICATION_TAG_UI_SHOW_LODADING_LAYER");
    EXPECT_EQ(loadingLayers(), 2u);
    // The newest loading layer is the last child, above the pop-ups and messages too.
    EXPECT_EQ(root->getChildren().back()->getTag(), ZRLoadingLayer::LoadingTag);
    post("NOTIFICATION_TAG_UI_HIDE_LODADING_LAYER");
    EXPECT_EQ(loadingLayers(), 1u);
}

TEST_F(UILayerTest, TheBuyPageSlidesInOverTheModalAndOutAgain)
{
    UILayer* root = shownRoot();
    eng::Layer* shop = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", shop);
    // A hide request that arrives before there is a page must leave the modal as it is.
    post("NOTIFICATION_TAG_UI_HIDE_BUY_LAYER_OTHERMODE");
    EXPECT_EQ(shop->getChildrenCount(), 0u);

    eng::Layer* page = eng::Layer::create();
    // The position given here is where the page comes to rest. Showing it moves it to x = 1024 at
    // the same height, (1024, 40), and from there it slides back to (0, 40).
    page->setPosition(eng::Point(0, 40));
    post("NOTIFICATION_TAG_UI_SHOW_BUY_LAYER_OTHERMODE", page);
    // The page becomes a child of the current modal, not of the modal layer, and gets a tag by
    // which the hide request can find it.
    EXPECT_EQ(page->getParent(), shop);
    EXPECT_EQ(page->getTag(), UILayer::BuyPageTag);
    EXPECT_EQ(page->getPosition(), eng::Point(1024, 40));
    step(0.3f);
    EXPECT_EQ(page->getPosition(), eng::Point(0, 40));

    post("NOTIFICATION_TAG_UI_HIDE_BUY_LAYER_OTHERMODE");
    // Removal waits for the slide to end: after 0.1 s the page is still attached, and 0.2 s later
    // it is gone.
    step(0.1f);
    EXPECT_EQ(page->getParent(), shop);
    step(0.2f);
    // Looked up by tag because the page may already be destroyed, which makes its pointer
    // unusable.
    EXPECT_EQ(shop->getChildByTag(UILayer::BuyPageTag), nullptr);
    EXPECT_EQ(root->getCurrentModal(), shop);
}

TEST_F(UILayerTest, ClosingWithTheBuyPageRemovesBoth)
{
    UILayer* root = shownRoot();
    eng::Layer* shop = eng::Layer::create();
    eng::Layer* page = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER", shop);
    post("NOTIFICATION_TAG_UI_SHOW_BUY_LAYER_OTHERMODE", page);
    // The object names the page, yet the modal beneath it is closed in the same step.
    post("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER_WITHBUYSHOP", page);
    // No frame has run since the layers were created, so the pool still holds both and their
    // pointers can be read after the removal.
    EXPECT_EQ(page->getParent(), nullptr);
    EXPECT_EQ(shop->getParent(), nullptr);
    EXPECT_EQ(root->getCurrentModal(), nullptr);
}

TEST_F(UILayerTest, AModalShownWhileEnteringIsClosedWhenTheTransitionFinishes)
{
    eng::Scene* scene = eng::Scene::create();
    UILayer* root = UILayer::create(ZR_MAP_SCENE_STATE_HOME);
    scene->addChild(root);
    // The enter events are sent by hand instead of through the director, so that the test can post
    // between entering and the end of the transition. The root already listens after onEnter.
    scene->onEnter();
    eng::Layer* early = eng::Layer::create();
    post("NOTIFICATION_TAG_UI_SHOW_TASK_LAYER", early);
    EXPECT_EQ(root->getCurrentModal(), early);
    // The end of the transition clears away a modal that was opened before it.
    scene->onEnterTransitionDidFinish();
    EXPECT_EQ(early->getParent(), nullptr);
    // The director does not run this scene, so the exit events have to be sent by hand as well.
    scene->onExitTransitionDidStart();
    scene->onExit();
}

TEST_F(UILayerTest, LeavingDropsTheOverlaysAndStopsListening)
{
    UILayer* root = shownRoot();
    ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
    root->onExitTransitionDidStart();
    EXPECT_NE(popups->getParent(), root);
    // An absolute zero: nothing else observes this tag, so a remaining count could only come from
    // the root.
    EXPECT_EQ(eng::NotificationCenter::getInstance().observerCount("NOTIFICATION_TAG_UI_SHOW_MODAL_LAYER"), 0u);
    // Lets a released manager be destroyed, so that the call below shows what the next user of
    // getInstance gets: one that does not belong to the root that left.
    eng::AutoreleasePool::current().drain();
    EXPECT_NE(ZRPopupPanelLayer::getInstance()->getParent(), root);
}

TEST_F(UILayerTest, TheBroadcastShowsTheStoredTextOnlyWhenThereIsOne)
{
    struct Case {
        const char* payload;  // null: nothing stored
        bool shown;
    };
    // Just one row shows the banner. Nothing stored, an empty string, a number in place of the
    // text and an object without the key all leave it hidden.
    const Case cases[] = {
        {nullptr, false},
        {R"({"text":"全服公告"})", true},
        {R"({"text":""})", false},
        {R"({"text":7})", false},
        {R"({})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payload ? c.payload : "none");
        // Each row needs a new scene and overlay; otherwise the banner shown by the second row
        // would still be visible in the third.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRResourcesManager::getInstance()->reset();
        shownRoot();
        // Makes sure that the row without a payload really finds nothing under the key.
        ZRResourcesManager::getInstance()->erasePendingNotifyData(NOTIFYS_DATA_BROADCAST);
        if (c.payload) {
            json_t* payload = json_loads(c.payload, 0, nullptr);
            ZRResourcesManager::getInstance()->storePendingNotifyData(NOTIFYS_DATA_BROADCAST, payload);
            // json_loads returned a reference owned here. It is given up before the post, so the
            // manager must hold one of its own.
            json_decref(payload);
        }
        post("NOTIFICATION_TAG_BROADCAST");
        ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance();
        ASSERT_NE(messages->getBanner(), nullptr);
        EXPECT_EQ(messages->getBanner()->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(messages->getBannerText()->getString(), "全服公告");
        }
        // The payload stays for a later push to replace.
        EXPECT_EQ(ZRResourcesManager::getInstance()->pendingNotifyDataForKey(NOTIFYS_DATA_BROADCAST) != nullptr,
                  c.payload != nullptr);
    }
}

TEST_F(UILayerTest, TheNextDisplayRemovesTheRecordedBlocker)
{
    UILayer* old = shownRoot(ZR_MAP_SCENE_STATE_RAID);
    ZROverLayer* blocker = ZROverLayer::create();
    old->addChild(blocker);
    ZRResourcesManager::getInstance()->setOverLayer(blocker);

    // Creating the next root is enough: it is neither kept nor put on a stage, and still the
    // blocker is detached from the old root and its record cleared.
    UILayer::create(ZR_MAP_SCENE_STATE_HOME);
    EXPECT_EQ(blocker->getParent(), nullptr);
    EXPECT_EQ(ZRResourcesManager::getInstance()->getOverLayer(), nullptr);
}

TEST_F(UILayerTest, ABlockerThatGoesFirstClearsItsRecord)
{
    UILayer* old = shownRoot(ZR_MAP_SCENE_STATE_RAID);
    ZROverLayer* blocker = ZROverLayer::create();
    old->addChild(blocker);
    ZRResourcesManager::getInstance()->setOverLayer(blocker);
    // The old scene goes with the blocker before the next display is built.
    eng::Director::resetInstance();
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(ZRResourcesManager::getInstance()->getOverLayer(), nullptr);
    // The record is empty by now, so building the next root does not reach for the destroyed
    // blocker.
    EXPECT_NE(UILayer::create(ZR_MAP_SCENE_STATE_HOME), nullptr);
}

} // namespace
