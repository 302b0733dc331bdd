/*
 * Checks the manager that keeps dialogs, building panels and the building menu in layers of their
 * own and decides which of them shows and what closes with what. Each test starts with a fresh
 * director, map scene and manager, and drives them by direct calls and by taps. Callbacks,
 * buildings, the installed services and the touch catchers write to one event list, so the order
 * of steps across objects can be compared. Objects are reference counted and may wait in the
 * autorelease pool, so tests drain it before they count what was freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Activity/ZRAppServices.h"
#include "Building/ZRMapBuilding.h"
#include "Map/ZRMapSceneInterface.h"
#include "UI/Kit/DialogParam.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRBuildingUIServices.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Kit/ZROverLayer.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "UI/Kit/ZRSmallBasePanel.h"
#include "UI/Kit/ZRTabBasePanel.h"
#include "Widget/ZRButton.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Value.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelProtocol.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/Taps.h"

namespace {

// Shared by the helpers below and cleared in SetUp; tests that loop over cases clear it again for
// each case.
std::vector<std::string> events;

// Counts the records that are freed, so a test can tell a leak or an early free.
class CountedParam : public DialogParam {
public:
    ~CountedParam() override { ++freed; }
    // Static because the record itself is gone by the time the count is read.
    static int freed;
};
int CountedParam::freed = 0;

class Answers : public eng::Object {
public:
    void onYes(eng::Object*, void* data) { answer("yes", data); }
    void onNo(eng::Object*, void* data) { answer("no", data); }
    // Joins the button's word and its data: "yes" with the string "stay" gives "yes:stay", and
    // null data gives just "yes". The pointer must be an eng::String, as the cast from void*
    // checks nothing.
    void answer(const std::string& which, void* data)
    {
        auto* text = static_cast<eng::String*>(data);
        events.push_back(which + (text ? ":" + text->text() : std::string()));
    }
};

// A map scene of a given state, as the home, visit and battle scenes are.
class MapScene : public eng::Scene, public ZRMapSceneInterface {
public:
    static MapScene* create(ZR_MAP_SCENE_STATE state)
    {
        auto* scene = new MapScene();
        scene->init();
        scene->state_ = state;
        scene->autorelease();
        return scene;
    }
    ZR_MAP_SCENE_STATE getSceneState() const override { return state_; }
    // These scenes have no map, so the popup code runs here with a null map layer.
    ZRMapLayer* getMapLayer() const override { return nullptr; }

private:
    ZR_MAP_SCENE_STATE state_ = ZR_MAP_SCENE_STATE_HOME;
};

// A building that notes when its panels close.
class TellingBuilding : public ZRMapBuilding {
public:
    // Autoreleased, and the scenes in these tests drain the pool, so a test holds its building in
    // a RetainPtr.
    static TellingBuilding* make(int32_t typeCode, int32_t level)
    {
        auto* building = new TellingBuilding();
        building->setTypeCode(typeCode);
        building->setLevel(level);
        building->autorelease();
        return building;
    }
    void onCloseBuildingPanel() override { events.push_back("building told"); }
};

// Takes the place of the service that selects a building on the map. The "select" event is how a
// test sees that the manager picked the menu's building again.
class RecordingServices : public ZRBuildingUIServices {
public:
    void selectTouchBuilding(ZRMapSceneInterface*, ZRMapBuilding* building) override
    {
        events.push_back("select");
        selected = building;
    }
    ZRMapBuilding* selected = nullptr;
};

// A full-screen layer at a fixed priority that claims every touch: the map, a plain button.
class Catcher : public eng::Layer {
public:
    // Only the pointer to the name is stored, so the name must outlive the layer; the callers pass
    // literals.
    static Catcher* create(int priority, const char* name)
    {
        auto* layer = new Catcher();
        layer->init();
        layer->setTouchEnabled(true);
        layer->setTouchPriority(priority);
        layer->name_ = name;
        layer->autorelease();
        return layer;
    }
    // Returning true claims the touch and ends its way to lower priorities, so one tap adds at
    // most one name.
    bool touchBegan(eng::Touch*) override
    {
        events.push_back(name_);
        return true;
    }

private:
    const char* name_ = "";
};

class ZRPopupPanelLayerTest : public ::testing::Test {
protected:
    // Files, fonts and sprite frames have to be ready before runScene builds a manager, and the
    // services are installed before it for the same reason. They are a member of the fixture, so
    // TearDown must uninstall them before the fixture is gone.
    void SetUp() override
    {
        events.clear();
        CountedParam::freed = 0;
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/popups");
        eng::BitmapFontConfig::purgeCache();
        eng::SpriteFrameCache::resetInstance();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("popups.plist"));
        eng::Director::resetInstance();
        ZRBuildingUIServices::install(&services_);
        runScene(ZR_MAP_SCENE_STATE_HOME);
    }

    void TearDown() override
    {
        // The scene goes first and the drain frees what it held, while the services and sprite
        // frames are still there for destructors to use.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        ZRBuildingUIServices::install(nullptr);
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    // Both scene_ and popups_ are plain pointers: the director keeps the scene and the scene keeps
    // the manager. Calling this again replaces both, so no pointer to the old ones may be used
    // afterwards.
    void runScene(ZR_MAP_SCENE_STATE state)
    {
        // The old scene goes, and with it the old manager.
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        scene_ = MapScene::create(state);
        eng::Director::getInstance()->runWithScene(scene_);
        // Must come after the drain, since getInstance would hand back the old manager as long as
        // it lives.
        popups_ = ZRPopupPanelLayer::getInstance();
        scene_->addChild(popups_, 100);
    }

    // The record is returned with its first reference and is not autoreleased. Passing it to
    // showDialog hands that reference over; a record that is never shown would leak.
    CountedParam* dialog(int type, const char* yesText = "yes", const char* noText = "no")
    {
        auto* param = new CountedParam();
        param->type = type;
        param->text = "确定吗？";
        param->yesLabel = "是";
        param->noLabel = "否";
        param->target = &answers_;
        param->yesCallback = dialogCallback(&Answers::onYes);
        param->noCallback = dialogCallback(&Answers::onNo);
        param->setYesData(eng::String::create(yesText));
        param->setNoData(eng::String::create(noText));
        return param;
    }

    // Gives the screen position of the node's anchor, which is its middle when the anchor is in
    // the middle, as the taps on buttons need.
    static eng::Point centreOf(const eng::Node* node) { return node->convertToWorldSpaceAR(eng::Point(0, 0)); }

    // The newest dialog is the last child. At least one dialog must be open, as back() on an empty
    // list is undefined.
    eng::Node* topDialog() const { return popups_->getDialogLayer()->getChildren().back(); }

    // Tag 1 is the yes button and tag 2 the no button. The result is null when the dialog has no
    // such button.
    static ZRButton* buttonOf(eng::Node* dialog, int tag) { return dynamic_cast<ZRButton*>(dialog->getChildByTag(tag)); }

    // A medium frame opened for the building, as the home scene opens them.
    ZRMediumBasePanel* panelFor(ZRMapBuilding* building)
    {
        ZRMediumBasePanel* panel = ZRMediumBasePanel::create();
        panel->setBuilding(building);
        // The close button calls the manager directly, so a tap on it takes the same way as a call
        // of closeBuildingPanel. The building may be null.
        panel->addCloseBtn(popups_, eng::controlSelector(&ZRPopupPanelLayer::closeBuildingPanel));
        return panel;
    }

    RecordingServices services_;
    Answers answers_;
    MapScene* scene_ = nullptr;
    ZRPopupPanelLayer* popups_ = nullptr;
};

// Shares of the frame's width such as 0.3 x 200 are not exact in floats.
void expectNear(const eng::Point& actual, const eng::Point& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// The title is read through the label interface, so it works for whichever label class the button
// uses; without one the result is empty.
std::string titleOf(ZRButton* button)
{
    auto* label = dynamic_cast<eng::LabelProtocol*>(button->getTitleLabel());
    return label ? label->getString() : std::string();
}

// The button positions are shares of the width 200: 0.3 gives 60, 0.5 gives 100 and 0.7 gives 140.
// Kind 1 has yes on the right, kinds 3 and 4 have it on the left, and kind 2 has a single button
// in the middle.
TEST_F(ZRPopupPanelLayerTest, EachKindPlacesItsButtonsOnTheSmallFrame)
{
    struct Case {
        int type;
        float yesX;
        float noX;  // negative: no second button
    };
    // The small frame is 200 x 100; a button stands its own height plus 15 above its bottom.
    const Case cases[] = {{1, 140, 60}, {2, 100, -1}, {3, 60, 140}, {4, 60, 140}};
    for (const Case& c : cases) {
        popups_->showDialog(dialog(c.type));
        eng::Node* shown = topDialog();
        SCOPED_TRACE(c.type);
        // The frame's lower left corner when centred in 1024 x 768: (1024 - 200) / 2 = 412 and
        // (768 - 100) / 2 = 334.
        EXPECT_EQ(shown->getPosition(), eng::Point(412, 334));
        ZRButton* yes = buttonOf(shown, 1);
        ASSERT_NE(yes, nullptr);
        expectNear(yes->getPosition(), eng::Point(c.yesX, yes->getContentSize().height + 15));
        EXPECT_EQ(titleOf(yes), "是");
        EXPECT_EQ(yes->getTouchPriority(), -131);
        ZRButton* no = buttonOf(shown, 2);
        if (c.noX < 0) {
            EXPECT_EQ(no, nullptr);
        } else {
            ASSERT_NE(no, nullptr);
            expectNear(no->getPosition(), eng::Point(c.noX, no->getContentSize().height + 15));
            EXPECT_EQ(titleOf(no), "否");
        }
        EXPECT_EQ(popups_->getState(), ZRPopupPanelLayer::STATE_DIALOG);
        // Takes the dialog away before the next kind is shown, so topDialog and the state speak
        // for one dialog at a time.
        popups_->hideDialog();
    }
}

TEST_F(ZRPopupPanelLayerTest, ATapAnswersWithThatButtonsDataKeptAliveAndFreesTheRecord)
{
    struct Case {
        int tag;
        const char* expected;
    };
    const Case cases[] = {{1, "yes:stay"}, {2, "no:leave"}};
    for (const Case& c : cases) {
        events.clear();
        CountedParam::freed = 0;
        popups_->showDialog(dialog(3, "stay", "leave"));
        // The data strings are autoreleased: only the record keeps them past this drain.
        eng::AutoreleasePool::current().drain();
        tap(centreOf(buttonOf(topDialog(), c.tag)));
        EXPECT_EQ(events, std::vector<std::string>{c.expected});
        EXPECT_EQ(popups_->getDialogLayer()->getChildrenCount(), 0u);
        EXPECT_FALSE(popups_->getDialogLayer()->isVisible());
        EXPECT_EQ(popups_->getState(), ZRPopupPanelLayer::STATE_NONE);
        // The dialog was removed from inside its own button's callback, and the record's end is
        // counted only after the pool has drained. A count of 0 would be a leak.
        eng::AutoreleasePool::current().drain();
        EXPECT_EQ(CountedParam::freed, 1);
    }
}

TEST_F(ZRPopupPanelLayerTest, AnUnsetTargetOrCallbackOnlyCloses)
{
    CountedParam* noTarget = dialog(2);
    noTarget->target = nullptr;
    popups_->showDialog(noTarget);
    tap(centreOf(buttonOf(topDialog(), 1)));

    // Kind 2 has no second button, so the missing no callback is tried on kind 1.
    CountedParam* noCallback = dialog(1);
    noCallback->noCallback = nullptr;
    popups_->showDialog(noCallback);
    tap(centreOf(buttonOf(topDialog(), 2)));

    EXPECT_TRUE(events.empty());
    EXPECT_EQ(popups_->getDialogLayer()->getChildrenCount(), 0u);
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(CountedParam::freed, 2);
}

TEST_F(ZRPopupPanelLayerTest, AnsweringEitherOfTwoStackedDialogsRemovesBothAndRunsOnlyItsOwn)
{
    popups_->showDialog(dialog(1, "first"));
    eng::Node* first = topDialog();
    popups_->showDialog(dialog(1, "second"));
    ASSERT_EQ(popups_->getDialogLayer()->getChildrenCount(), 2u);
    // The first dialog lies below; only the call of its button reaches it.
    ZRButton* firstYes = buttonOf(first, 1);
    firstYes->sendActionsForControlEvents(eng::ControlEvent::TouchUpInside);

    // The second dialog closes as well, but its callback must not run: "yes:second" would show up
    // here.
    EXPECT_EQ(events, std::vector<std::string>{"yes:first"});
    EXPECT_EQ(popups_->getDialogLayer()->getChildrenCount(), 0u);
    eng::AutoreleasePool::current().drain();
    // The unanswered record goes with its dialog instead of leaking.
    EXPECT_EQ(CountedParam::freed, 2);
}

// The panel is hidden while the dialog is up but stays in its layer. The answer then runs the
// callback first and closes the panel second, which the order of the two events shows. The no
// button closes it just as well.
TEST_F(ZRPopupPanelLayerTest, ADialogOverAPanelHidesItAndItsAnswerClosesItAfterTheCallback)
{
    eng::RetainPtr<ZRMapBuilding> barrack(TellingBuilding::make(0x10301, 1));
    popups_->showBuildingPanel(panelFor(barrack.get()));
    EXPECT_TRUE(popups_->getPanelLayer()->isVisible());
    popups_->showDialog(dialog(4));
    EXPECT_FALSE(popups_->getPanelLayer()->isVisible());
    EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 1u);

    tap(centreOf(buttonOf(topDialog(), 2)));
    EXPECT_EQ(events, (std::vector<std::string>{"no:no", "building told"}));
    EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 0u);
    EXPECT_FALSE(popups_->getPanelLayer()->isVisible());
}

TEST_F(ZRPopupPanelLayerTest, ClosingATabbedPanelTellsTheBuildingItWasOpenedFor)
{
    // The tabbed frame's pictures live in the widget fixtures.
    ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(ZR_TEST_FIXTURES "/widgets2/widgets2.plist"));
    eng::RetainPtr<ZRMapBuilding> hall(TellingBuilding::make(0x10101, 2));
    ZRTabBasePanel* technology = ZRTabBasePanel::create();
    ASSERT_NE(technology, nullptr);
    technology->setBuilding(hall.get());
    popups_->showBuildingPanel(technology);
    // The call names no building. The one to tell is found through the panel, from setBuilding
    // above.
    popups_->closeBuildingPanel();
    EXPECT_EQ(events, std::vector<std::string>{"building told"});
    EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 0u);
}

// Opens a panel while the dialog's answer is still being handled.
class PanelOpener : public eng::Object {
public:
    void openPanel(eng::Object*, void*)
    {
        ZRPopupPanelLayer::getInstance()->showBuildingPanel(ZRMediumBasePanel::create());
        events.push_back("opened");
    }
};

// The answer closes building panels after the callback has run, so a panel opened inside the
// callback does not survive it. The one event is the callback's own, as this panel was given no
// building to tell.
TEST_F(ZRPopupPanelLayerTest, APanelOpenedByTheCallbackIsClosedByTheAnswer)
{
    PanelOpener opener;
    CountedParam* param = dialog(2);
    param->target = &opener;
    param->yesCallback = dialogCallback(&PanelOpener::openPanel);
    popups_->showDialog(param);
    tap(centreOf(buttonOf(topDialog(), 1)));
    EXPECT_EQ(events, std::vector<std::string>{"opened"});
    EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 0u);
}

TEST_F(ZRPopupPanelLayerTest, TwoStackedPanelsCloseOneAtATimeThenResumeTheMenu)
{
    eng::RetainPtr<ZRMapBuilding> hall(TellingBuilding::make(0x10101, 2));
    popups_->showBuildingMenu(ZRBuildingMenu::createWithMenuTypes(hall.get()));
    ZRMediumBasePanel* info = panelFor(hall.get());
    popups_->showBuildingPanel(info);
    popups_->showBuildingPanel(panelFor(nullptr));
    EXPECT_FALSE(popups_->getMenuLayer()->isVisible());
    EXPECT_EQ(popups_->getState(), ZRPopupPanelLayer::STATE_PANEL);

    // Removes the top panel only. It has no building to tell, and the menu is not resumed while
    // another panel is left, so no event is written.
    popups_->hideBuildingPanel();
    ASSERT_EQ(popups_->getPanelLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(popups_->getPanelLayer()->getChildren().front(), info);
    EXPECT_TRUE(events.empty());

    popups_->hideBuildingPanel();
    EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 0u);
    // Closing the last panel tells its building first and then selects the menu's building again.
    EXPECT_EQ(events, (std::vector<std::string>{"building told", "select"}));
    EXPECT_EQ(services_.selected, hall.get());
    EXPECT_TRUE(popups_->getMenuLayer()->isVisible());
    // The state still reads STATE_PANEL although the panel layer is empty, so the layer's child
    // count is what tells whether a panel is left.
    EXPECT_EQ(popups_->getState(), ZRPopupPanelLayer::STATE_PANEL);
}

// The tapped button belongs to the panel that its own callback removes, so the panel has to stay
// alive until the touch has been handled.
TEST_F(ZRPopupPanelLayerTest, APanelsCloseButtonRemovesItsOwnPanelFromItsCallback)
{
    ZRMediumBasePanel* panel = panelFor(nullptr);
    popups_->showBuildingPanel(panel);
    tap(centreOf(panel->getCloseBtn()));
    EXPECT_EQ(popups_->getPanelLayer()->getChildrenCount(), 0u);
    eng::AutoreleasePool::current().drain();
    // Nothing is left to claim a later touch where the button was.
    tap(eng::Point(10, 10));
}

// Resuming removes the old menu in each of the six scene states, but asks the service to select
// the building again only in the home and visit states. With a dialog open it does nothing at all,
// and the menu stays as it was.
TEST_F(ZRPopupPanelLayerTest, TheMenuIsSelectedAgainOnlyOutsideADialogInTheHomeOrAVisit)
{
    struct Case {
        ZR_MAP_SCENE_STATE state;
        bool selectedAgain;
    };
    const Case cases[] = {
        {ZR_MAP_SCENE_STATE_HOME, true},       {ZR_MAP_SCENE_STATE_VISIT, true},
        {ZR_MAP_SCENE_STATE_RAID, false},      {ZR_MAP_SCENE_STATE_REPLAY, false},
        {ZR_MAP_SCENE_STATE_CAMPAIGN, false},  {ZR_MAP_SCENE_STATE_CLAN_WAR, false},
    };
    // Held for the whole test, because runScene drains the pool for each case.
    eng::RetainPtr<ZRMapBuilding> mine(TellingBuilding::make(0x10201, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        events.clear();
        // Brings a new manager too, so no menu is left over from the case before.
        runScene(c.state);
        popups_->showBuildingMenu(ZRBuildingMenu::createWithMenuTypes(mine.get()));
        popups_->resumeBuildingMenu();
        EXPECT_EQ(events.size(), c.selectedAgain ? 1u : 0u);
        EXPECT_EQ(popups_->getMenuLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(popups_->getBuildingMenu(), nullptr);
    }

    events.clear();
    ZRBuildingMenu* menu = ZRBuildingMenu::createWithMenuTypes(mine.get());
    popups_->showBuildingMenu(menu);
    popups_->showDialog(dialog(2));
    popups_->resumeBuildingMenu();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(popups_->getBuildingMenu(), menu);
    EXPECT_EQ(popups_->getMenuLayer()->getChildrenCount(), 1u);
}

TEST_F(ZRPopupPanelLayerTest, ShowingTheSameMenuAgainKeepsIt)
{
    eng::RetainPtr<ZRMapBuilding> mine(TellingBuilding::make(0x10201, 1));
    ZRBuildingMenu* menu = ZRBuildingMenu::createWithMenuTypes(mine.get());
    popups_->showBuildingMenu(menu);
    // The menu is already the one shown. Replacing it with itself must neither free it nor add it
    // twice.
    popups_->showBuildingMenu(menu);
    ASSERT_EQ(popups_->getMenuLayer()->getChildrenCount(), 1u);
    EXPECT_EQ(popups_->getMenuLayer()->getChildren().front(), menu);
    popups_->hideBuildingMenu(menu);
    EXPECT_EQ(popups_->getMenuLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(popups_->getState(), ZRPopupPanelLayer::STATE_NONE);
}

// Four receivers cover the same point: the blocker, the dialog, a catcher at -130 and one at -129.
// The same tap is repeated after each removal, and the claim must move down one step each time.
TEST_F(ZRPopupPanelLayerTest, OneFingerGoesToTheHighestOfBlockerDialogButtonAndMap)
{
    // Each row takes away the one that claimed the row before.
    scene_->addChild(Catcher::create(-129, "map"));
    // Added after the map catcher although it is served before it, so the order of adding and the
    // order of touches differ.
    scene_->addChild(Catcher::create(-130, "button"));
    popups_->showDialog(dialog(2));
    ZROverLayer* blocker = ZROverLayer::create();
    scene_->addChild(blocker);
    eng::TouchDispatcher& touches = eng::Director::getInstance()->getTouchDispatcher();
    touches.setTraceEnabled(true);
    const eng::Point away(5, 5);  // outside the dialog and its buttons

    tap(away);
    // The last claim in the trace is the latest tap's. It is matched by object id, as the blocker
    // and the dialog write no events.
    EXPECT_EQ(touches.claimTrace().back().delegateId, blocker->objectId());
    blocker->removeFromParent();

    // Clearing the trace keeps the blocker's claim from being read as this tap's, and the ASSERT
    // guards back() against an empty trace.
    touches.clearClaimTrace();
    tap(away);
    ASSERT_FALSE(touches.claimTrace().empty());
    EXPECT_EQ(touches.claimTrace().back().delegateId, topDialog()->objectId());
    EXPECT_TRUE(events.empty());

    popups_->hideDialog();
    tap(away);
    EXPECT_EQ(events, std::vector<std::string>{"button"});
    // The children stand in z order: the map catcher, the button catcher, then the manager at 100.
    // Index 1 is therefore the button, and another child added at a low z order could shift it.
    scene_->getChildren()[1]->removeFromParent();
    tap(away);
    EXPECT_EQ(events, (std::vector<std::string>{"button", "map"}));
}

// With the scene's reference gone, the drain frees the manager, its dialog and the record, and
// neither callback runs. Comparing the old and new pointers would prove nothing, since the
// allocator may use the same address again, so the new manager is known by its empty state.
TEST_F(ZRPopupPanelLayerTest, AnUnansweredDialogIsFreedWithItsSceneAndTheNextSceneGetsAFreshManager)
{
    popups_->showDialog(dialog(3));
    ZRPopupPanelLayer* old = popups_;
    popups_->removeFromParent();
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(CountedParam::freed, 1);
    EXPECT_TRUE(events.empty());
    ZRPopupPanelLayer* fresh = ZRPopupPanelLayer::getInstance();
    EXPECT_EQ(fresh->getState(), ZRPopupPanelLayer::STATE_NONE);
    (void)old;
}

// The values lie just outside the range 1 to 4, plus a negative one. The record is taken over even
// when nothing is shown, so the caller must not release it after showDialog.
TEST_F(ZRPopupPanelLayerTest, AKindOutsideTheFourShowsNothingAndFreesTheRecord)
{
    for (int type : {0, 5, -1}) {
        popups_->showDialog(dialog(type));
        EXPECT_EQ(popups_->getDialogLayer()->getChildrenCount(), 0u);
        EXPECT_EQ(popups_->getState(), ZRPopupPanelLayer::STATE_NONE);
    }
    eng::AutoreleasePool::current().drain();
    EXPECT_EQ(CountedParam::freed, 3);
}

// The request carries no data for its buttons, so the event is "no" without a suffix. The dialog
// appears in the manager already in the scene, which is where topDialog looks.
TEST_F(ZRPopupPanelLayerTest, ApplicationDialogsShowWithTheirTextsAndAnswerTheirTarget)
{
    ZRDialogRequest request;
    request.type = 3;
    request.text = "与服务器的连接已断开";
    request.yesLabel = "重新登录";
    request.noLabel = "退出游戏";
    request.target = &answers_;
    request.yesCallback = static_cast<ZRDialogCallback>(&Answers::onYes);
    request.noCallback = static_cast<ZRDialogCallback>(&Answers::onNo);
    showStandardDialog(request);

    eng::Node* shown = topDialog();
    EXPECT_EQ(titleOf(buttonOf(shown, 1)), "重新登录");
    EXPECT_EQ(titleOf(buttonOf(shown, 2)), "退出游戏");
    tap(centreOf(buttonOf(shown, 2)));
    EXPECT_EQ(events, std::vector<std::string>{"no"});
}

// The drain frees the manager, so popups_ and topDialog cannot be used from here on, and the test
// asks getInstance instead. The request sets no type and must still give a dialog with button 1.
TEST_F(ZRPopupPanelLayerTest, AnApplicationDialogOutsideAMapSceneGoesOverTheRunningScene)
{
    popups_->removeFromParent();
    eng::AutoreleasePool::current().drain();
    ZRDialogRequest request;
    request.text = "首领，您还在吗？";
    request.yesLabel = "我还在";
    request.target = &answers_;
    request.yesCallback = static_cast<ZRDialogCallback>(&Answers::onYes);
    showStandardDialog(request);
    // Only the running scene can keep the new manager through this drain, so finding the dialog
    // afterwards shows that it was really added there.
    eng::AutoreleasePool::current().drain();

    ZRPopupPanelLayer* shown = ZRPopupPanelLayer::getInstance();
    EXPECT_EQ(shown->getParent(), scene_);
    ASSERT_EQ(shown->getDialogLayer()->getChildrenCount(), 1u);
    tap(centreOf(buttonOf(shown->getDialogLayer()->getChildren().front(), 1)));
    EXPECT_EQ(events, std::vector<std::string>{"yes"});
}

// Adding a view hides the one below, back() removes the top and shows the one below again, and
// close() takes away what is left. The pool is not drained in between, so both nodes can still be
// asked for their parent after removal.
TEST_F(ZRPopupPanelLayerTest, TheViewStackShowsOnlyItsTop)
{
    eng::Node* first = eng::Node::create();
    eng::Node* second = eng::Node::create();
    popups_->addView(first);
    popups_->addView(second);
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(second->getParent(), popups_);
    popups_->back();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(second->getParent(), nullptr);
    popups_->close();
    EXPECT_EQ(first->getParent(), nullptr);
}

} // namespace
