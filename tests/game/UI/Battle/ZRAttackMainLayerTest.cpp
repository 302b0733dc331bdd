/*
 * Opens the attack menu on a test stage that uses the game's own assets and checks its tabs,
 * pages, price, touches and closing. The tests set clan, hall level, troops and gold in the shared
 * player store, open a menu, and then either call its handlers directly or tap the screen. The
 * store outlives a test, so SetUp saves the values that get changed and TearDown writes them back.
 * TagCounter picks up the notifications the menu sends out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Data/ZRNumberAtlas.h"
#include "Data/ZRResourcesManager.h"
#include "UI/Battle/ZRAttackMainLayer.h"
#include "UI/Battle/ZRRandomAttackLayer.h"
#include "UI/Kit/VisibleArea.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRTabContol.h"
#include "engine/base/NotificationCenter.h"
#include "engine/label/LabelAtlas.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/QueuedRequests.h"
#include "tests/support/Taps.h"
#include "tests/support/TestStage.h"
#include "tests/support/ToastRecorder.h"
#include "tests/support/TouchProbe.h"

namespace {

// Counts one tag's posts and keeps the last object.
class TagCounter : public eng::Object {
public:
    explicit TagCounter(const char* tag)
    {
        eng::NotificationCenter::getInstance().addObserver(this, eng::selector(&TagCounter::onTag), tag);
    }
    // Counters live on the stack of a test, so they must unregister before they go, or a later
    // post would call a destroyed object.
    ~TagCounter() override { eng::NotificationCenter::getInstance().removeAllObservers(this); }
    void onTag(eng::Object* object)
    {
        ++posts;
        last = object;
    }
    int posts = 0;
    // Held without a reference, so use it for comparing addresses only. It is null both before the
    // first post and after a post without an object; check it together with posts.
    eng::Object* last = nullptr;
};

class ZRAttackMainLayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TestStage::open(ZR_SOURCE_DIR "/assets", {"ZRConfig", "android-img"});
        VisibleArea::reset();
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_3.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        scene_ = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene_);
        eng::Director::getInstance()->stepFrame(0);
        ZRResourcesManager* store = store_();
        // The order has to match the fields of Saved. Several are plain ints, so a swapped pair
        // would compile and restore the wrong values.
        saved_ = {store->getGroupId(), store->getHallLevel(), store->getCurrTroopCount(), store->getCurrentGold(),
                  store->getGuideStep()};
        // The common starting point: no clan and hall level 3. Tests that need something else set
        // it before opening the menu.
        store->setGroupId(0);
        store->setHallLevel(3);
        dropQueuedRequests();
    }

    void TearDown() override
    {
        ZRResourcesManager* store = store_();
        store->setGroupId(saved_.groupId);
        store->setHallLevel(saved_.hallLevel);
        store->setCurrTroopCount(saved_.troops);
        store->setCurrentGold(saved_.gold);
        store->setGuideStep(saved_.guideStep);
        dropQueuedRequests();
        TestStage::close();
        VisibleArea::reset();
    }

    static ZRResourcesManager* store_() { return ZRResourcesManager::getInstance(); }

    ZRAttackMainLayer* openMenu()
    {
        ZRAttackMainLayer* menu = ZRAttackMainLayer::create();
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a pointer. The check below keeps a null menu from being added.
        EXPECT_NE(menu, nullptr);
        if (menu)
            scene_->addChild(menu);
        return menu;
    }

    static std::size_t tabCount(const ZRAttackMainLayer* menu)
    {
        std::size_t tabs = 0;
        // Counts by asking for tags 0, 1, 2 and so on until one is missing, which relies on the
        // tabs being tagged from 0 without gaps.
        while (menu->getTabControl()->getChildByTag(static_cast<int>(tabs)))
            ++tabs;
        return tabs;
    }

    struct Saved {
        unsigned groupId;
        int hallLevel;
        int troops;
        unsigned gold;
        int guideStep;
    };

    eng::Scene* scene_ = nullptr;
    Saved saved_{};
};

// Membership counts at the moment a menu is built. The first menu keeps its two tabs even after a
// tab switch, while one opened after joining has three.
TEST_F(ZRAttackMainLayerTest, OnlyClanMembersSeeTheClanWarTab)
{
    ZRAttackMainLayer* outsider = openMenu();
    EXPECT_EQ(tabCount(outsider), 2u);
    // Joining while the menu is open adds no tab.
    store_()->setGroupId(12);
    outsider->switchTabBtnHandler(0);
    EXPECT_EQ(tabCount(outsider), 2u);

    ZRAttackMainLayer* member = openMenu();
    EXPECT_TRUE(ZRAttackMainLayer::isGroupMembers());
    EXPECT_EQ(tabCount(member), 3u);
    member->select(2);
    EXPECT_NE(member->getChildByTag(ZRAttackMainLayer::TAG_CLAN_WAR_PAGE), nullptr);
    EXPECT_EQ(member->getChildByTag(ZRAttackMainLayer::TAG_RANDOM_PAGE), nullptr);
}

TEST_F(ZRAttackMainLayerTest, ThePriceIsTheSearchCostOfTheHallLevelWhenThePageWasBuilt)
{
    const struct {
        int hallLevel;
        const char* price;
    } cases[] = {{1, "10"}, {5, "170"}, {9, "750"}, {0, "1000"}, {10, "1000"}, {12, "1000"}, {-1, "1000"}};
    // Levels 0, -1, 10 and 12 lie outside the priced ones and cost 1000. The label holds atlas
    // characters, so the expected price goes through the same conversion.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hallLevel);
        store_()->setHallLevel(c.hallLevel);
        ZRAttackMainLayer* menu = openMenu();
        ASSERT_NE(menu->getRandomPage(), nullptr);
        ASSERT_NE(menu->getRandomPage()->getPriceLabel(), nullptr);
        EXPECT_EQ(menu->getRandomPage()->getPriceLabel()->getString(), converToZRNumberAtlas(c.price));
        // Changes the level under an open page; the price shown must stay the one it was built
        // with.
        store_()->setHallLevel(2);
        EXPECT_EQ(menu->getRandomPage()->getPriceLabel()->getString(), converToZRNumberAtlas(c.price));
        menu->removeFromParent();
    }
}

TEST_F(ZRAttackMainLayerTest, TheTutorialOpensOnTheCampaignPage)
{
    ZRAttackMainLayer* menu = openMenu();
    ASSERT_NE(menu->getChildByTag(ZRAttackMainLayer::TAG_RANDOM_PAGE), nullptr);
    // One page is attached at a time: choosing tab 1 takes the random page out, puts the campaign
    // page in and moves the tab control's index along.
    menu->select(1);
    EXPECT_EQ(menu->getChildByTag(ZRAttackMainLayer::TAG_RANDOM_PAGE), nullptr);
    EXPECT_NE(menu->getChildByTag(ZRAttackMainLayer::TAG_CAMPAIGN_PAGE), nullptr);
    EXPECT_EQ(menu->getTabControl()->getSelectedIndex(), 1);
}

TEST_F(ZRAttackMainLayerTest, ChoosingTheRaidTabAgainRebuildsItsPageUnderTheBars)
{
    ZRAttackMainLayer* menu = openMenu();
    // Leaving and coming back forces a rebuild while the bars already exist. A page simply
    // appended to the children would then end up drawn over them.
    menu->select(1);
    menu->select(0);
    eng::Node* page = menu->getChildByTag(ZRAttackMainLayer::TAG_RANDOM_PAGE);
    ASSERT_NE(page, nullptr);
    // The bars were added after the page at the same z-order, so they draw over it.
    const auto& children = menu->getChildren();
    // Gives a node's place in the child list, or -1 if it is absent, so a missing bar fails the
    // comparisons below.
    auto indexOf = [&](const eng::Node* node) {
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (children[i] == node)
                return static_cast<int>(i);
        }
        return -1;
    };
    EXPECT_GT(indexOf(menu->getChildByTag(ZRAttackMainLayer::TAG_TOP_BAR)), indexOf(page));
    EXPECT_GT(indexOf(menu->getChildByTag(ZRAttackMainLayer::TAG_BOTTOM_BAR)), indexOf(page));
    // The page hangs from the top bar's lower edge.
    const eng::Node* topBar = menu->getChildByTag(ZRAttackMainLayer::TAG_TOP_BAR);
    EXPECT_FLOAT_EQ(page->boundingBox().maxY(), topBar->boundingBox().minY());
}

TEST_F(ZRAttackMainLayerTest, TouchesAreSwallowedAndTheAttackButtonIsAskedFirst)
{
    // Under the menu, registered before it.
    TouchProbe* probe = TouchProbe::create(-129);
    scene_->addChild(probe);
    ZRAttackMainLayer* menu = openMenu();
    TagCounter searches("NOTIFICATION_TAG_NAVI_ATTACK_USER");
    ToastRecorder toasts;

    // The probe would hear this tap if the menu let it through.
    tap(eng::Point(20, 300));
    EXPECT_EQ(probe->began, 0);

    ZRButton* attack = menu->getRandomPage()->getAttackButton();
    // The button's position is relative to its parent, while a tap needs world coordinates.
    const eng::Point button = attack->getParent()->convertToWorldSpace(attack->getPosition());
    store_()->setGuideStep(1000);
    // Without troops the tap still reaches the button, but the search is refused: no notification
    // goes out and one toast appears.
    store_()->setCurrTroopCount(0);
    tap(button);
    EXPECT_EQ(searches.posts, 0);
    EXPECT_EQ(toasts.toasts().size(), 1u) << "the store tells the refusal";

    store_()->setCurrTroopCount(20);
    store_()->setCurrentGold(100000);
    tap(button);
    // With troops and gold the same tap posts a single search, with no object attached.
    EXPECT_EQ(searches.posts, 1);
    EXPECT_EQ(searches.last, nullptr);
    EXPECT_EQ(probe->began, 0);
    dropQueuedRequests();
}

TEST_F(ZRAttackMainLayerTest, TheCloseButtonAsksTheRootToCloseTheMenu)
{
    ZRAttackMainLayer* menu = openMenu();
    TagCounter closes("NOTIFICATION_TAG_UI_CLOSE_MODAL_LAYER");
    menu->closeBtnHandler();
    EXPECT_EQ(closes.posts, 1);
    // The menu passes itself along, which tells the listener which layer to close.
    EXPECT_EQ(closes.last, menu);
}

} // namespace
