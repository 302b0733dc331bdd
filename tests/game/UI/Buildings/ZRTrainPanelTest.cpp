/*
 * Drives the barracks' training panel inside a real map scene with the shipped config, and checks
 * the queue, the requests, the labels and the tutorial step that result. A typical test sizes the
 * barracks with barracksRoom, opens the panel with openPanel or showPanel, then acts through
 * button handlers or simulated touches and reads the outcome. The resource store, the popup
 * manager, the request queue and the config caches are singletons that outlive a test, so the
 * fixture resets or empties them on both sides. Reading requests with sentCounts also removes
 * them, and frames run only when stepSeconds steps the director.
 */
#include <gtest/gtest.h>

#include <jansson.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "Building/TechnologyConfigCache.h"
#include "Building/TrainingTroop.h"
#include "Building/ZRArmyCamp.h"
#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRResourcesManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Role/ZRRoleConfigCache.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRSoldierPanel.h"
#include "UI/Buildings/ZRTrainPanel.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "Widget/ZRButton.h"
#include "Widget/ZRLabelTTFTimer.h"
#include "Widget/ZRSoldierStar.h"
#include "Widget/ZRTableView.h"
#include "Widget/ZRTrainingTroopItem.h"
#include "Widget/ZRTroopItem.h"
#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelProtocol.h"
#include "engine/label/LabelTTF.h"
#include "engine/platform/FileUtils.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"
#include "engine/touch/TouchDispatcher.h"
#include "tests/support/ToastRecorder.h"

namespace {

// Shipped troop rules at level 1: kind 1 takes 1 place and 30 s for 20 elixir, kind 5 2 places
// and 60 s for 200.
constexpr ZR_ROLE_TYPE kInfantry = ZR_ROLE_INFANTRY;
// The contents of the panel are looked up by kind: a soldier button's tag is its kind, and so is
// the tag of a queue cell's remove button.
constexpr ZR_ROLE_TYPE kRat = ZR_ROLE_DEMOLITION_RAT;

// Holds one level 1 barracks on a home map and the panel opened on it. The helpers reach the parts
// of the panel by tag and return null, zero or an empty string where a part is absent, so a test
// can check for absence as well as for a value.
class ZRTrainPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The resource root and the search paths must be set before the first config or picture is
        // loaded, and the caches are purged after that, so what they read next comes from these
        // folders.
        eng::Director::resetInstance();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.setResourceRoot(ZR_SOURCE_DIR "/assets");
        files.setSearchPaths({"ZRConfig", "android-img"});
        ZRMapBuildingFactory::purgeConfig();
        ZRRoleConfigCache::getInstance()->purge();
        TechnologyConfigCache::getInstance()->purge();
        store()->reset();
        store()->setMainTech(nullptr);
        // Step 100 stands for a finished tutorial. Tests of the tutorial set a lower step
        // themselves, before the action that should react to it.
        store()->setGuideStep(100);
        // This counter is static, shared by all barracks, so units left over from an earlier test
        // would still count here.
        ZRBarrack::troopCountInQunue = 0;
        // The barracks' badge is among the map's pictures.
        for (const char* sheet : {"uihub_normal_1.plist", "uihub_normal_2.plist", "uihub_normal_3.plist", "building1.plist"})
            eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
        scene_.reset(ZRMapScene::create());
        scene_->setSceneState(ZR_MAP_SCENE_STATE_HOME);
        scene_->initial();
        eng::Director::getInstance()->runWithScene(scene_.get());
        // The popup manager outlives the scenes of earlier tests.
        ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
        // Without cleanup the layer is only taken off its old parent. It has to leave that parent
        // before it can be added to the new scene.
        popups->removeFromParentAndCleanup(false);
        scene_->addChild(popups, 100);
        // Room and elixir are ample by default: even 120 infantry cost 120 * 20 = 2400 of the
        // 100000. A test that wants a refusal lowers one of these values itself.
        store()->setArmyCampsCapacity(200);
        store()->setMaxEnergyStorage(100000);
        store()->setCurrentEnergy(100000);
        // The barracks gets its config, then its scene, then its server record, and goes on the
        // map last, as a complete building.
        barrack_.reset(ZRBarrack::create(1, ZRMapAreaSize()));
        barrack_->init(ZRMapBuildingFactory::getBuildingConfigByType(ZR_BUILDING_BARRACK), 1);
        barrack_->setScene(scene_.get());
        // json_loads returns a new reference that belongs to this function, so it is given back
        // with json_decref once initData has read it.
        json_t* record = json_loads(R"({"id": 41, "kind": 500, "level": 1, "x": 20, "y": 20, "state": 0})", 0, nullptr);
        barrack_->initData(*record);
        json_decref(record);
        scene_->addMapObject(barrack_.get());
        // Whatever the set-up queued is thrown away, so a test's first sentCounts lists only its
        // own requests.
        dropRequests();
    }

    void TearDown() override
    {
        // The fixture lets go from the inside out: the panel, then the barracks after it leaves
        // the map, then the scene. The pool is drained once the director is gone, while the sprite
        // frames, the configs and the file paths are still there for any object that is destroyed
        // by the drain.
        panel_.reset();
        scene_->removeMapObject(barrack_.get());
        barrack_.reset();
        scene_.reset();
        dropRequests();
        store()->reset();
        ZRBarrack::troopCountInQunue = 0;
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        ZRMapBuildingFactory::purgeConfig();
        ZRRoleConfigCache::getInstance()->purge();
        TechnologyConfigCache::getInstance()->purge();
        eng::FileUtils::resetInstance();
    }

    static ZRResourcesManager* store() { return ZRResourcesManager::getInstance(); }

    // takeQueuedRequests hands over ownership of the requests, so they must be deleted here or
    // they leak.
    static void dropRequests()
    {
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests())
            delete request;
    }

    // "route cnt" of every request sent since the last call.
    static std::vector<std::string> sentCounts()
    {
        // Each entry is the route, a space and the count, such as "building.buildHandler.train -3"
        // for three units taken out. Jansson gives 0 for a missing or non-integer value, so a
        // request without a count ends in " 0"; the gem finish tests match on that.
        std::vector<std::string> sent;
        for (ZRRequest* request : ZRNetworkService::getInstance()->takeQueuedRequests()) {
            std::unique_ptr<ZRRequest> owned(request);
            const json_t* count = json_object_get(request->getMsg(), "cnt");
            sent.push_back(std::string(request->getRoute()) + " " + std::to_string(json_integer_value(count)));
        }
        return sent;
    }

    // Gives the barracks a room of that many housing places and unlocks every kind.
    void barracksRoom(int places)
    {
        // The edit is made on a deep copy, so the dictionary the barracks held before is left as
        // it was. Both values are written as strings, and the new room takes effect only when
        // loadProperty reads the property again. A failed ASSERT here ends this helper but not the
        // test that called it.
        eng::Dictionary* property = barrack_->getProperty()->deepCopy();
        property->setObject(eng::String::create(std::to_string(places)), "max_training");
        property->setObject(eng::String::create("10"), "unlock_soldier");
        barrack_->setProperty(property);
        barrack_->loadProperty();
        ASSERT_EQ(barrack_->getMaxTraining(), places);
    }

    // Builds a new panel in place of the one held before and returns its rat button, or null if
    // either is missing. The panel is not on show yet, which is enough for tests that call the
    // buttons directly; touches and closing need showPanel. EXPECT is used because ASSERT cannot
    // be used in a function that returns a value.
    ZRTroopItem* openPanel()
    {
        panel_.reset(dynamic_cast<ZRTrainPanel*>(barrack_->onCreateTrainTroopPanel()));
        EXPECT_NE(panel_, nullptr);
        return panel_ ? dynamic_cast<ZRTroopItem*>(panel_->getContentLayer()->getChildByTag(kRat)) : nullptr;
    }

    // The panel opened and put on show by the popup manager, as the building menu does.
    void showPanel()
    {
        openPanel();
        ASSERT_NE(panel_, nullptr);
        popups()->showBuildingPanel(panel_.get());
    }

    static ZRPopupPanelLayer* popups() { return ZRPopupPanelLayer::getInstance(); }

    // Looks at the lowest panel only, so the training panel still counts as on show while a
    // soldier panel lies above it. It is false once the panel has been closed or a dialog has
    // taken its place.
    bool panelOnShow() const
    {
        const eng::Node* panels = popups()->getPanelLayer();
        return panels->getChildrenCount() > 0 && panels->getChildren().front() == panel_.get();
    }

    // A press of that many repeats, the release's own repeat included.
    static void press(ZRLongTouchButton* button, int repeats)
    {
        // Calls the button's handlers directly, with no touch and no frame, so no training time
        // passes. With zero repeats only the commit runs, which queues nothing.
        for (int repeat = 0; repeat < repeats; ++repeat)
            button->apply();
        button->commit();
    }

    // The time given is the length of each frame, not the total: stepSeconds(1.0f, 30) runs thirty
    // frames of one second. A length of 0 runs a frame without adding time, which lets waiting
    // updates happen.
    static void stepSeconds(float seconds, int frames = 1)
    {
        for (int frame = 0; frame < frames; ++frame)
            eng::Director::getInstance()->stepFrame(seconds);
    }

    // Null when the table has no cell at that index at the moment. Fetch the cell again after
    // anything that may reload the table, since a reload can rebuild it.
    ZRTrainingTroopItem* queueCell(unsigned index) const
    {
        return dynamic_cast<ZRTrainingTroopItem*>(panel_->getQueueTable()->cellAtIndex(index));
    }

    // Counts the cells the table has in its container now. In a long queue that can differ from
    // the number of queued kinds, which numberOfCellsInTableView gives.
    unsigned queueCellsShown() const
    {
        return static_cast<unsigned>(panel_->getQueueTable()->getContainer()->getChildrenCount());
    }

    bool hasGuideArrow(ZR_ROLE_TYPE kind) const
    {
        return button(kind)->getChildByTag(ZRTrainPanel::kGuideArrowTag) != nullptr;
    }

    // Every label's text under the node, depth first.
    static void collectTexts(const eng::Node* node, std::vector<std::string>& texts)
    {
        // LabelProtocol is an interface beside Node, so the cast finds every kind of label. A
        // node's own text comes before those of its children, which gives a dialog's question
        // ahead of its button captions when they are added in that order.
        if (const auto* label = dynamic_cast<const eng::LabelProtocol*>(node))
            texts.push_back(label->getString());
        for (const eng::Node* child : node->getChildren())
            collectTexts(child, texts);
    }

    static std::vector<std::string> dialogTexts()
    {
        std::vector<std::string> texts;
        collectTexts(popups()->getDialogLayer(), texts);
        return texts;
    }

    static void answerDialog(int buttonTag)
    {
        // The last child is the dialog on top. The handler is called directly with the button as
        // its sender, so this does not test the button's touch area.
        ASSERT_GT(popups()->getDialogLayer()->getChildrenCount(), 0u);
        eng::Node* dialog = popups()->getDialogLayer()->getChildren().back();
        eng::Node* answer = dialog->getChildByTag(buttonTag);
        ASSERT_NE(answer, nullptr);
        popups()->onDialogBtnClick2(answer, 0);
    }

    std::string stateIconText() const
    {
        // The text is empty in three cases: no icon, an icon without children, or a last child
        // that is not a TTF label. The caption is expected as the icon's last child.
        const eng::Node* icon = barrack_->getTopNode()->getChildByTag(ZR_MAP_BUILDING_UI_TAG_STATE_ICON);
        if (!icon || icon->getChildren().empty())
            return "";
        const auto* label = dynamic_cast<const eng::LabelTTF*>(icon->getChildren().back());
        return label ? label->getString() : "";
    }

    std::string gemPrice() const
    {
        const eng::Node* gemButton = panel_->getTimeArea()->getChildByTag(ZRTrainPanel::kGemButtonTag);
        const auto* price =
            gemButton ? dynamic_cast<const eng::LabelAtlas*>(gemButton->getChildByTag(ZRTrainPanel::kGemPriceTag)) : nullptr;
        return price ? price->getString() : "";
    }

    ZRLabelTTFTimer* countdown() const
    {
        return dynamic_cast<ZRLabelTTFTimer*>(panel_->getTimeArea()->getChildByTag(ZRTrainPanel::kCountdownTag));
    }

    ZRTroopItem* button(ZR_ROLE_TYPE kind) const
    {
        return dynamic_cast<ZRTroopItem*>(panel_->getContentLayer()->getChildByTag(kind));
    }

    // A kind with no units left has no record at all, so null is read as zero.
    static int queuedUnits(const ZRBarrack& barrack, ZR_ROLE_TYPE kind)
    {
        const TrainingTroop* record = barrack.getTrainingTroopOfKind(kind);
        return record ? record->getCount() : 0;
    }

    static eng::TouchDispatcher& touches() { return eng::Director::getInstance()->getTouchDispatcher(); }

    // The middle of the node's own rectangle, where a finger aims at it on the screen.
    static eng::Point middleOf(const eng::Node* node)
    {
        // The conversion to world space takes in the position and scale of the node's parents, and
        // the scroll offset of a table above it.
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Point(0.5f * size.width, 0.5f * size.height));
    }

    // A finger held down at the point for that many repeats of a long-press button, then lifted.
    static void holdFinger(const eng::Point& at, int repeats)
    {
        // The release adds a repeat of its own, so a hold of n repeats acts n + 1 times: 2 gives
        // three units and 0, a plain tap, gives one. Every repeat also runs a frame of 0.15 s, so
        // training time moves on a little during a hold, unlike in press.
        touches().touchesBegan({1}, {at});
        for (int repeat = 0; repeat < repeats; ++repeat)
            stepSeconds(kRepeatInterval);
        touches().touchesEnded({1}, {at});
    }

    // The rows at the foot of a sprite frame that its picture leaves clear (-1: no such frame).
    static int clearRowsAtFoot(const std::string& frameName)
    {
        const eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
        std::vector<unsigned char> pixels;
        if (!frame || !frame->getTexture()->loadPixels(pixels))
            return -1;
        // The picture's rows run from top to bottom, so the foot is the row at maxY - 1. With a
        // frame from y 10 to 14, row 0 reads y 13; if y 13 is clear and y 12 is painted, the
        // result is 1. A frame with no painted pixel gives its full height.
        const eng::Rect& rect = frame->getRect();
        const int wide = frame->getTexture()->getPixelsWide();
        const int height = static_cast<int>(rect.size.height);
        for (int row = 0; row < height; ++row) {
            const int y = static_cast<int>(rect.maxY()) - 1 - row;
            for (int x = static_cast<int>(rect.minX()); x < static_cast<int>(rect.maxX()); ++x) {
                // Four bytes a pixel with alpha last. Pixels less than half opaque, such as soft
                // shadows, count as clear. The index is widened to size_t before the
                // multiplication so a large sheet cannot overflow an int.
                if (pixels[(static_cast<std::size_t>(y) * wide + x) * 4 + 3] >= 128)
                    return row;
            }
        }
        return height;
    }

    // The queue's frame: the one plain picture among the panel's own parts.
    eng::Sprite* queueBox() const
    {
        for (eng::Node* child : panel_->getContentLayer()->getChildren()) {
            // typeid asks for exactly Sprite, where dynamic_cast would also accept classes derived
            // from it. The first match is returned, so a second plain sprite added to the content
            // layer ahead of the frame would be taken for it.
            if (typeid(*child) == typeid(eng::Sprite))
                return static_cast<eng::Sprite*>(child);
        }
        return nullptr;
    }

    // One frame of this length gives one repeat of a held button. holdFinger depends on the two
    // being equal.
    static constexpr float kRepeatInterval = 0.15f;

    // These pointers retain their objects, so the panel and the barracks can still be examined
    // after the popup manager or the map lets them go.
    eng::RetainPtr<ZRMapScene> scene_;
    eng::RetainPtr<ZRBarrack> barrack_;
    eng::RetainPtr<ZRTrainPanel> panel_;
    // Records from the start of the test, so tests that compare the whole list clear it just
    // before the action they check.
    ToastRecorder toasts_;
};

TEST_F(ZRTrainPanelTest, APressSendsAWholeBarracksAtOnceAndTheRestWhenItEnds)
{
    struct Case {
        const char* name;
        int repeats;  // the press's repeats, the release's last one included
        // Units in the queue after the press. It is lower than the repeats once the barracks is
        // full.
        int queued;
        std::vector<std::string> sent;
    };
    const Case cases[] = {
        {"a tap", 1, 1, {"building.buildHandler.train 1"}},
        {"three repeats", 3, 3, {"building.buildHandler.train 3"}},
        // Housing 2 into 20 places: the tenth unit fills the barracks and goes at once; the
        // release's repeat queues nothing and nothing more is sent.
        {"a long press", 11, 10, {"building.buildHandler.train 10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        barracksRoom(20);
        ZRTroopItem* rat = openPanel();
        ASSERT_NE(rat, nullptr);
        for (int repeat = 0; repeat < c.repeats; ++repeat)
            rat->apply();
        rat->commit();
        EXPECT_EQ(queuedUnits(*barrack_, kRat), c.queued);
        EXPECT_EQ(sentCounts(), c.sent);
        // Takes the units out one by one until nothing is left, so the next case starts from an
        // empty queue. The requests are then dropped for the same reason.
        while (barrack_->removeTrainTroop(kRat) > 0) {
        }
        dropRequests();
    }
}

TEST_F(ZRTrainPanelTest, ARefusedAddIsNotReported)
{
    barracksRoom(20);
    ZRTroopItem* rat = openPanel();
    ASSERT_NE(rat, nullptr);
    rat->apply();
    rat->apply();
    // The elixir went elsewhere while the finger stayed down.
    store()->setCurrentEnergy(0);
    // A rat costs 200 and the store is at 0, so this third repeat is refused. The report must
    // count the two units that were accepted, not the three repeats.
    rat->apply();
    rat->commit();
    EXPECT_EQ(queuedUnits(*barrack_, kRat), 2);
    EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train 2"});
}

TEST_F(ZRTrainPanelTest, TheTitleArmyLineAndTimeAreaFollowTheQueue)
{
    barracksRoom(20);
    store()->setCurrTroopCount(3);
    ZRTroopItem* rat = openPanel();
    ASSERT_NE(rat, nullptr);
    EXPECT_FALSE(panel_->getTimeArea()->isVisible()) << "nothing queued: no time to show";
    rat->apply();
    rat->commit();
    EXPECT_TRUE(panel_->getTimeArea()->isVisible());
    const auto* army = dynamic_cast<const eng::LabelTTF*>(panel_->getContentLayer()->getChildByTag(ZRTrainPanel::kArmyLineTag));
    ASSERT_NE(army, nullptr);
    // 3 places already in use plus the 2 of the queued rat make 5, out of the capacity of 200 from
    // the set-up.
    EXPECT_EQ(army->getString(), "训练后总兵力：5/200");
    EXPECT_EQ(panel_->getQueueTable()->getContainer()->getChildrenCount(), 1u);
}

TEST_F(ZRTrainPanelTest, TheGemFinishRefusesAQueueTheCampsCannotTake)
{
    barracksRoom(20);
    // 2 of the 3 places are taken and the rat needs 2, so finishing it would make 4. The refusal
    // must come before the price question: a toast, no dialog, no request and the unit still
    // queued.
    store()->setArmyCampsCapacity(3);
    store()->setCurrTroopCount(2);
    ZRTroopItem* rat = openPanel();
    ASSERT_NE(rat, nullptr);
    rat->apply();
    rat->commit();
    dropRequests();
    toasts_.clear();
    panel_->onQuickFinishBtnClick(nullptr, 0);
    EXPECT_EQ(queuedUnits(*barrack_, kRat), 1);
    EXPECT_TRUE(sentCounts().empty());
    EXPECT_EQ(toasts_.toasts(), std::vector<std::string>{"人口数超出上限，不能快速完成"});
    EXPECT_EQ(popups()->getDialogLayer()->getChildrenCount(), 0u);
}

// The army line's text stands between the second row of soldier buttons, where their pictures
// end, and the queue's frame below it.
TEST_F(ZRTrainPanelTest, TheArmyLineStandsClearOfTheSoldierGridAndTheQueueBox)
{
    openPanel();
    ASSERT_NE(panel_, nullptr);
    const eng::Node* army = panel_->getContentLayer()->getChildByTag(ZRTrainPanel::kArmyLineTag);
    const eng::Sprite* box = queueBox();
    ASSERT_NE(army, nullptr);
    ASSERT_NE(box, nullptr);
    // The line, the soldier buttons and the frame are all children of the content layer, so their
    // bounding boxes share one coordinate space, with y growing upwards.
    const eng::Rect line = army->boundingBox();
    // Kinds from infantry + 5 on form the second row, the one nearest to the army line.
    for (int kind = ZR_ROLE_INFANTRY + 5; kind <= ZR_ROLE_WAR_LORD; ++kind) {
        const ZRTroopItem* soldier = button(static_cast<ZR_ROLE_TYPE>(kind));
        ASSERT_NE(soldier, nullptr);
        const int clear = clearRowsAtFoot(soldier->getPictureName());
        ASSERT_GE(clear, 0) << soldier->getPictureName();
        // The clear rows are counted in picture pixels, so they are scaled before being added to
        // the button's lower edge. With a foot at 100, 10 clear rows and a scale of 0.5, the
        // painted part ends at 105.
        const float paintedFoot = soldier->boundingBox().minY() + clear * soldier->getScaleY();
        EXPECT_LE(line.maxY(), paintedFoot) << "kind " << kind;
    }
    EXPECT_GE(line.minY(), box->boundingBox().maxY());
}

// A kind at its top level shows its whole row of level stars left of the info button.
TEST_F(ZRTrainPanelTest, TheTopLevelsStarsEndLeftOfTheInfoButton)
{
    // One entry per kind, in the order of the kinds. The number of steps in a kind's
    // property_level is used as its top level, so the test follows the config. The levels must be
    // in the store before the panel is opened, since the buttons are built then.
    eng::Array* levels = eng::Array::create();
    for (int kind = ZR_ROLE_INFANTRY; kind <= ZR_ROLE_WAR_LORD; ++kind) {
        const eng::Dictionary* config = ZRRoleConfigCache::getInstance()->getRoleConfigDict(static_cast<ZR_ROLE_TYPE>(kind), 1);
        const eng::Dictionary* steps = config ? config->dictionaryForKey("property_level") : nullptr;
        ASSERT_NE(steps, nullptr) << "kind " << kind;
        levels->addObject(eng::Integer::create(static_cast<int>(steps->count())));
    }
    store()->setTroopsLevel(levels);
    openPanel();
    ASSERT_NE(panel_, nullptr);
    for (int kind = ZR_ROLE_INFANTRY; kind <= ZR_ROLE_WAR_LORD; ++kind) {
        const ZRTroopItem* soldier = button(static_cast<ZR_ROLE_TYPE>(kind));
        ASSERT_NE(soldier, nullptr);
        ASSERT_NE(soldier->getStars(), nullptr);
        ASSERT_NE(soldier->getInfoBtn(), nullptr);
        // An empty star row would pass the next check without showing anything, so the row must
        // have some width first.
        EXPECT_GE(soldier->getStars()->getContentSize().width, 1.0f) << "kind " << kind;
        EXPECT_LE(soldier->getStars()->boundingBox().maxX(), soldier->getInfoBtn()->boundingBox().minX()) << "kind " << kind;
    }
}

TEST_F(ZRTrainPanelTest, TheTutorialArrowPointsAtTheFirstSoldierOnlyAtStepFive)
{
    for (const int step : {4, 5, 6, 100}) {
        SCOPED_TRACE(step);
        // The step is set before the panel is built, so this covers the arrow as placed on
        // opening. Steps 4 and 6 are the neighbours on either side, and 100 is the state after the
        // tutorial.
        store()->setGuideStep(step);
        barracksRoom(20);
        openPanel();
        ASSERT_NE(panel_, nullptr);
        EXPECT_EQ(hasGuideArrow(kInfantry), step == 5);
        EXPECT_FALSE(hasGuideArrow(kRat));
    }
}

TEST_F(ZRTrainPanelTest, QueuingTheTwentiethPlaceAtStepFiveTakesTheArrowAwayAndMovesToStepSix)
{
    store()->setGuideStep(5);
    store()->setCurrTroopCount(5);
    barracksRoom(20);
    showPanel();
    ZRTroopItem* infantry = button(kInfantry);
    // Trained and queued places are added together: 5 + 14 = 19 must leave the step alone, and the
    // fifteenth unit makes 20 and moves it on.
    for (int unit = 0; unit < 14; ++unit)
        infantry->apply();
    EXPECT_EQ(store()->getGuideStep(), 5) << "5 trained and 14 queued make only 19 places";
    EXPECT_TRUE(hasGuideArrow(kInfantry));
    infantry->apply();
    infantry->commit();
    EXPECT_EQ(store()->getGuideStep(), 6);
    EXPECT_FALSE(hasGuideArrow(kInfantry));
    EXPECT_TRUE(panelOnShow()) << "step 6 asks for the gem finish on this very panel";
    EXPECT_EQ(queuedUnits(*barrack_, kInfantry), 15);
}

TEST_F(ZRTrainPanelTest, TheTimeAreaRefreshAtStepFiveFollowsTheArmy)
{
    struct Case {
        const char* name;
        int trained;  // housing places in use once the step is 5
        int queued;   // infantry queued before
        int step;
        bool onShow;
    };
    const Case cases[] = {
        {"below the goal", 5, 14, 5, true},
        {"queued and trained pass 19", 0, 20, 6, true},
        // A player record brought a big army: the training steps are over.
        {"trained alone pass 19", 20, 2, 7, false},
        {"nothing queued: no check", 20, 0, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is opened and the units are queued at step 100 with no army, so the presses
        // cannot move the tutorial. Only then are the trained places and step 5 set, which leaves
        // refreshTimeArea as the one call that can change the step.
        store()->setGuideStep(100);
        store()->setCurrTroopCount(0);
        barracksRoom(20);
        showPanel();
        press(button(kInfantry), c.queued);
        store()->setCurrTroopCount(c.trained);
        store()->setGuideStep(5);
        panel_->refreshTimeArea();
        EXPECT_EQ(store()->getGuideStep(), c.step);
        EXPECT_EQ(panelOnShow(), c.onShow);
        // Clears up for the next case, whether or not the refresh has already closed the panel.
        popups()->closeBuildingPanel();
        while (barrack_->removeTrainTroop(kInfantry) > 0) {
        }
        dropRequests();
    }
}

TEST_F(ZRTrainPanelTest, TrainingThatEndsAtStepSixWithTwentyPlacesClosesThePanel)
{
    struct Case {
        const char* name;
        int trainedBefore;
        int queued;
        int step;
        bool onShow;
    };
    const Case cases[] = {
        {"twenty places trained", 0, 20, 7, false},
        {"fewer places trained", 0, 5, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting at step 6 rather than 5 keeps the queuing itself from moving the step, so a
        // change to 7 can only come from the training that ends.
        store()->setGuideStep(6);
        store()->setCurrTroopCount(c.trainedBefore);
        barracksRoom(20);
        showPanel();
        press(button(kInfantry), c.queued);
        dropRequests();
        // 30 seconds a unit, one tick a second.
        stepSeconds(0.0f);
        // Two seconds more than the training needs: 20 units take 600 s and get 602 ticks, 5 units
        // take 150 s and get 152.
        stepSeconds(1.0f, 30 * c.queued + 2);
        EXPECT_EQ(store()->getCurrTroopCount(), c.trainedBefore + c.queued);
        EXPECT_EQ(barrack_->getCurrTrainingTroopUnit(), nullptr);
        EXPECT_EQ(store()->getGuideStep(), c.step);
        EXPECT_EQ(panelOnShow(), c.onShow);
        popups()->closeBuildingPanel();
    }
}

TEST_F(ZRTrainPanelTest, TheGemFinishAsksWithThePriceAndFinishesOnlyOnYesWithEnoughGems)
{
    struct Case {
        const char* name;
        // Gems held before the question. The three cases are 10 - 4 = 6 after a yes, 10 untouched
        // after a no, and 3, which is one short of the price, where a yes changes nothing but
        // shows a toast.
        unsigned gems;
        int answer;
        int queuedAfter;
        unsigned gemsAfter;
        std::vector<std::string> toasts;
    };
    // 20 infantry of 30 seconds: 600 seconds cost 4 gems.
    const Case cases[] = {
        {"yes", 10, ZRPopupPanelLayer::DIALOG_BUTTON_YES, 0, 6, {}},
        {"no", 10, ZRPopupPanelLayer::DIALOG_BUTTON_NO, 20, 10, {}},
        {"yes without the gems", 3, ZRPopupPanelLayer::DIALOG_BUTTON_YES, 20, 3, {"宝石不足,操作失败"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store()->setCurrentDiamond(c.gems);
        barracksRoom(30);
        showPanel();
        press(button(kInfantry), 20);
        dropRequests();
        toasts_.clear();
        panel_->onQuickFinishBtnClick(nullptr, 0);
        EXPECT_FALSE(panelOnShow()) << "the dialog takes the panel's place";
        const std::vector<std::string> texts = dialogTexts();
        // The whole text of the dialog is compared, so the price shown is checked along with the
        // question and both buttons.
        EXPECT_EQ(texts, (std::vector<std::string>{"快速完成造兵需要消耗4个宝石，是否继续？", "是", "否"}));
        EXPECT_EQ(queuedUnits(*barrack_, kInfantry), 20) << "nothing happens before the answer";

        answerDialog(c.answer);
        EXPECT_EQ(queuedUnits(*barrack_, kInfantry), c.queuedAfter);
        EXPECT_EQ(store()->getCurrentDiamond(), c.gemsAfter);
        EXPECT_EQ(toasts_.toasts(), c.toasts);
        const std::vector<std::string> sent = sentCounts();
        // The finish request is counted within the list rather than compared with the whole list,
        // so other requests sent along with it do not matter.
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "building.buildHandler.finishByGem 0"), c.queuedAfter == 0 ? 1 : 0)
            << "one gem finish request, only when it ran";
        while (barrack_->removeTrainTroop(kInfantry) > 0) {
        }
        // The gem-finished units appear half a second apart.
        stepSeconds(0.5f, 80);
        store()->setCurrTroopCount(0);
    }
}

TEST_F(ZRTrainPanelTest, AtTutorialStepSixTheGemFinishRunsAtOnceAndClosesThePanel)
{
    // Queuing 20 infantry from step 5 brings the tutorial to step 6 by its normal path, and the
    // ASSERT below makes sure the finish is tried at that step.
    store()->setGuideStep(5);
    store()->setCurrentDiamond(50);
    barracksRoom(20);
    showPanel();
    press(button(kInfantry), 20);
    ASSERT_EQ(store()->getGuideStep(), 6);
    dropRequests();
    panel_->onQuickFinishBtnClick(nullptr, 0);
    EXPECT_EQ(popups()->getDialogLayer()->getChildrenCount(), 0u) << "no question during the tutorial";
    EXPECT_EQ(barrack_->getCurrTrainingTroopUnit(), nullptr);
    // 600 seconds left cost 4 gems.
    EXPECT_EQ(store()->getCurrentDiamond(), 46u);
    // No frame has run since the finish, so the army count and the tutorial step must change
    // within the call itself.
    EXPECT_EQ(store()->getCurrTroopCount(), 20);
    EXPECT_EQ(store()->getGuideStep(), 7);
    EXPECT_FALSE(panelOnShow());
    const std::vector<std::string> sent = sentCounts();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "building.buildHandler.finishByGem 0"), 1);
}

TEST_F(ZRTrainPanelTest, TheGemFinishOfAnEmptyQueueDoesNothing)
{
    barracksRoom(20);
    showPanel();
    // An empty queue must be ignored silently. The toast check sets this apart from the refusal
    // for full camps, which also opens no dialog.
    toasts_.clear();
    panel_->onQuickFinishBtnClick(nullptr, 0);
    EXPECT_TRUE(panelOnShow());
    EXPECT_EQ(popups()->getDialogLayer()->getChildrenCount(), 0u);
    EXPECT_TRUE(toasts_.toasts().empty());
    EXPECT_TRUE(sentCounts().empty());
}

TEST_F(ZRTrainPanelTest, HoldingARemoveButtonShowsX0UntilTheFingerLiftsThenTheTableDropsTheCell)
{
    barracksRoom(20);
    showPanel();
    // Two kinds are queued so that one cell is left after the first is emptied, which shows that
    // the table drops the right one.
    press(button(kInfantry), 3);
    press(button(kRat), 1);
    dropRequests();
    ASSERT_EQ(queueCellsShown(), 2u);
    ZRTrainingTroopItem* cell = queueCell(0);
    ASSERT_NE(cell, nullptr);
    ZRLongTouchButton* remove = cell->getRemoveBtn();
    ASSERT_NE(remove, nullptr);
    ASSERT_EQ(remove->getTag(), kInfantry);

    remove->apply();
    EXPECT_EQ(cell->getCountLabel()->getString(), "x2");
    remove->apply();
    remove->apply();
    EXPECT_EQ(cell->getCountLabel()->getString(), "x0");
    // The barracks drops its record with the last unit, while the panel keeps the emptied cell.
    // Until the commit the model and the table differ on purpose, because the held button lives in
    // that cell.
    EXPECT_EQ(barrack_->getTrainingTroopOfKind(kInfantry), nullptr);
    EXPECT_FALSE(remove->getValid());
    // The release's repeat finds nothing more to remove; the emptied cell is still shown.
    remove->apply();
    // A frame gives a pending table reload the chance to run; the same cell must still be there
    // afterwards.
    stepSeconds(0.0f);
    EXPECT_EQ(queueCellsShown(), 2u);
    EXPECT_EQ(queueCell(0), cell);

    remove->commit();
    // Four repeats but three units removed, so the report says -3. After the commit the old cell
    // may be gone, and the checks below fetch cells afresh instead of using the saved pointers.
    EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train -3"});
    EXPECT_EQ(queueCellsShown(), 1u);
    EXPECT_EQ(queueCell(0)->getRemoveBtn()->getTag(), kRat);
    EXPECT_EQ(barrack_->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
}

TEST_F(ZRTrainPanelTest, RemovingTheWholeQueueIdlesTheBarracksAndShowsTheTrainIconWhenThePressEnds)
{
    barracksRoom(20);
    showPanel();
    press(button(kInfantry), 2);
    dropRequests();
    ASSERT_EQ(barrack_->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    ZRLongTouchButton* remove = queueCell(0)->getRemoveBtn();
    // One repeat more than there are units; the last finds nothing, and the report below stays at
    // -2.
    for (int repeat = 0; repeat < 3; ++repeat)
        remove->apply();
    // The barracks' state and the time area change with the last unit, during the press. The icon
    // over the building and the removal of the cell wait for the commit.
    EXPECT_EQ(barrack_->getBuildingState(), ZR_MAP_BUILDING_STATE_IDLE);
    EXPECT_TRUE(barrack_->isIdle()) << "the clock stops with the queue";
    EXPECT_FALSE(panel_->getTimeArea()->isVisible());
    EXPECT_EQ(stateIconText(), "");
    remove->commit();
    EXPECT_EQ(stateIconText(), "造兵");
    EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train -2"});
    EXPECT_EQ(queueCellsShown(), 0u);
}

TEST_F(ZRTrainPanelTest, TheInfoButtonOpensTheSoldierPanelOnlyAfterTheTutorial)
{
    // 99 and 100 are the two sides of the limit, and 5 is a step in the middle of the tutorial.
    for (const int step : {5, 99, 100}) {
        SCOPED_TRACE(step);
        store()->setGuideStep(step);
        barracksRoom(20);
        showPanel();
        ZRButton* info = button(kRat)->getInfoBtn();
        ASSERT_NE(info, nullptr);
        panel_->onInfoBtnClick(info, 0);
        const eng::Node* panels = popups()->getPanelLayer();
        if (step < 100) {
            EXPECT_EQ(panels->getChildrenCount(), 1u);
        } else {
            // The training panel stays underneath and the soldier panel is added as the last
            // child. Its kind must be that of the button whose info was clicked.
            ASSERT_EQ(panels->getChildrenCount(), 2u);
            const auto* soldier = dynamic_cast<const ZRSoldierPanel*>(panels->getChildren().back());
            ASSERT_NE(soldier, nullptr) << "the soldier panel goes above the training panel";
            EXPECT_EQ(soldier->getSoldier(), kRat);
        }
        popups()->closeBuildingPanel();
    }
}

TEST_F(ZRTrainPanelTest, TheGemPriceFollowsTheTotalTime)
{
    struct Case {
        int infantry;  // 30 seconds each
        const char* price;
    };
    // Total times of 30, 600 and 3600 seconds. Even the shortest training costs a gem, not zero.
    const Case cases[] = {{1, "1"}, {20, "4"}, {120, "20"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.infantry);
        // 120 infantry take 120 places, so the room is set well above that and no press is cut
        // short.
        barracksRoom(180);
        showPanel();
        press(button(kInfantry), c.infantry);
        EXPECT_TRUE(panel_->getTimeArea()->isVisible());
        EXPECT_EQ(gemPrice(), c.price);
        ASSERT_NE(countdown(), nullptr);
        // No frame runs between the press and this check, so the countdown still holds the full
        // sum, such as 20 * 30 = 600.
        EXPECT_EQ(countdown()->getRemainTime(), 30 * c.infantry);
        popups()->closeBuildingPanel();
        while (barrack_->removeTrainTroop(kInfantry) > 0) {
        }
        dropRequests();
    }
}

TEST_F(ZRTrainPanelTest, TheCountdownRunsAgainWhenTheCampsMakeRoom)
{
    barracksRoom(20);
    // With no room in the camps the barracks still accepts the unit but does not train it, which
    // is the waiting state this test starts from.
    store()->setArmyCampsCapacity(0);
    ASSERT_TRUE(barrack_->addTrainTroop(kInfantry));
    ASSERT_EQ(barrack_->getBuildingState(), ZR_MAP_BUILDING_STATE_CAMPS_FULL);
    showPanel();
    ASSERT_NE(countdown(), nullptr);
    EXPECT_TRUE(panel_->getTimeArea()->isVisible());
    EXPECT_EQ(countdown()->getRemainTime(), 0) << "a waiting barracks counts nothing down";

    store()->setArmyCampsCapacity(20);
    // The test posts the capacity notification itself after changing the store. The barracks
    // resumes within this call, and the panel's countdown is read after one more frame.
    eng::NotificationCenter::getInstance().postNotification(ZRArmyCamp::kCapacityChangedTag);
    ASSERT_EQ(barrack_->getBuildingState(), ZR_MAP_BUILDING_STATE_TRAINING);
    stepSeconds(0.0f);
    EXPECT_EQ(countdown()->getRemainTime(), 30);
}

TEST_F(ZRTrainPanelTest, TheOpenPanelFollowsTheClock)
{
    barracksRoom(20);
    showPanel();
    // The queue holds 2 * 1 + 2 = 4 places and 2 * 30 + 60 = 120 seconds of work; the numbers
    // below all follow from this.
    press(button(kInfantry), 2);
    press(button(kRat), 1);
    stepSeconds(0.0f);
    stepSeconds(1.0f, 6);
    // The panel looks at the queue on the frame after the clock's tick.
    stepSeconds(0.0f);
    ZRTrainingTroopItem* head = panel_->getHeadCell();
    ASSERT_NE(head, nullptr);
    ASSERT_NE(head->getProgress(), nullptr);
    EXPECT_FLOAT_EQ(head->getProgress()->getPercentage(), 20.0f) << "6 of the infantry's 30 seconds";
    // The countdown covers the whole queue, not only the unit at the head: 120 - 6 = 114.
    EXPECT_EQ(countdown()->getRemainTime(), 2 * 30 + 60 - 6);

    // The first infantry completes: its cell, the title and the army line show it.
    stepSeconds(1.0f, 24);
    stepSeconds(0.0f);
    EXPECT_EQ(queueCell(0)->getCountLabel()->getString(), "x1");
    ASSERT_NE(panel_->getTitleLabel(), nullptr);
    // At 30 s one infantry has left the queue: 1 + 2 = 3 places remain in training. The army line
    // stays at 4, because the trained unit moved from the queue into the army and the sum did not
    // change.
    EXPECT_EQ(panel_->getTitleLabel()->getString(), "训练3/20");
    const auto* army = dynamic_cast<const eng::LabelTTF*>(panel_->getContentLayer()->getChildByTag(ZRTrainPanel::kArmyLineTag));
    EXPECT_EQ(army->getString(), "训练后总兵力：4/200");

    // The infantry are done: the rat's cell is the head now.
    stepSeconds(1.0f, 30);
    stepSeconds(0.0f);
    EXPECT_EQ(queueCellsShown(), 1u);
    // The head cell is fetched again, since the cell read earlier belonged to the infantry and has
    // left the table.
    ASSERT_NE(panel_->getHeadCell(), nullptr);
    EXPECT_EQ(panel_->getHeadCell()->getRemoveBtn()->getTag(), kRat);
    EXPECT_EQ(countdown()->getRemainTime(), 60);
}

TEST_F(ZRTrainPanelTest, AUnitCompletingDuringARemovePressKeepsThePressedButtonUntilItsCommit)
{
    barracksRoom(20);
    showPanel();
    press(button(kInfantry), 3);
    press(button(kRat), 3);
    dropRequests();
    stepSeconds(0.0f);
    // Stops one second before the first infantry is done, so that the next second completes it in
    // the middle of the press.
    stepSeconds(1.0f, 29);
    ZRTrainingTroopItem* cell = queueCell(1);
    ZRLongTouchButton* remove = cell->getRemoveBtn();
    ASSERT_EQ(remove->getTag(), kRat);

    remove->apply();
    // The infantry at the head completes while the finger stays down. A reload would rebuild
    // the cell and take the held button away before it reports.
    stepSeconds(1.0f);
    stepSeconds(0.0f);
    ASSERT_EQ(queuedUnits(*barrack_, kInfantry), 2);
    // The very same button must still hang in the same cell and be running. A rebuilt cell would
    // look right on the screen but would lose the units counted by the press so far.
    EXPECT_EQ(remove->getParent(), cell);
    EXPECT_TRUE(remove->isRunning());
    // 2 infantry and 2 rats are left, which makes 2 * 1 + 2 * 2 = 6 places.
    EXPECT_EQ(panel_->getTitleLabel()->getString(), "训练6/20") << "the rest of the panel follows at once";
    remove->apply();
    remove->commit();

    EXPECT_EQ(queuedUnits(*barrack_, kRat), 1);
    // One repeat before the completion and one after it go out as a single report. Only then does
    // the table reload, and the infantry's cell shows the new count.
    EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train -2"});
    EXPECT_EQ(queueCell(0)->getCountLabel()->getString(), "x2");
    EXPECT_EQ(queueCell(1)->getCountLabel()->getString(), "x1");
}
TEST_F(ZRTrainPanelTest, AFingerHeldOnASoldierButtonQueuesAndSendsItsUnits)
{
    barracksRoom(20);
    showPanel();
    // Two repeats while the finger stays, and the release's own.
    holdFinger(middleOf(button(kRat)), 2);
    EXPECT_EQ(queuedUnits(*barrack_, kRat), 3);
    EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train 3"});
}

TEST_F(ZRTrainPanelTest, AFingerHeldOnAQueueCellsRemoveButtonRemovesItsUnits)
{
    // Cells made before the panel went on show, and cells the table made on show.
    for (const bool queuedBeforeOpening : {true, false}) {
        SCOPED_TRACE(queuedBeforeOpening);
        barracksRoom(20);
        if (queuedBeforeOpening) {
            ASSERT_TRUE(barrack_->addTrainTroop(kInfantry) && barrack_->addTrainTroop(kInfantry) &&
                        barrack_->addTrainTroop(kInfantry) && barrack_->addTrainTroop(kRat));
            showPanel();
        } else {
            showPanel();
            // Holds of 2 and 0 give 3 infantry and 1 rat, the same queue as in the other branch.
            // The holds take less than a second in all, far from the 30 s the first unit needs, so
            // no unit completes on its own.
            holdFinger(middleOf(button(kInfantry)), 2);
            holdFinger(middleOf(button(kRat)), 0);
        }
        dropRequests();
        ZRLongTouchButton* remove = queueCell(0)->getRemoveBtn();
        ASSERT_NE(remove, nullptr);
        // One repeat and the release take 2 of the 3 infantry, so the cell keeps one. The finger
        // aims at the middle of the button's background, the part the player sees.
        holdFinger(middleOf(remove->getBackground()), 1);
        EXPECT_EQ(queuedUnits(*barrack_, kInfantry), 1);
        EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train -2"});
        EXPECT_EQ(queueCell(0)->getCountLabel()->getString(), "x1");
        popups()->closeBuildingPanel();
        while (barrack_->removeTrainTroop(kInfantry) > 0) {
        }
        while (barrack_->removeTrainTroop(kRat) > 0) {
        }
    }
}

TEST_F(ZRTrainPanelTest, AFingerDraggedAlongTheQueueScrollsIt)
{
    barracksRoom(200);
    showPanel();
    // More cells than the table's width shows.
    for (const ZR_ROLE_TYPE kind : {kInfantry, ZR_ROLE_MUSKETEER, ZR_ROLE_THIEF, ZR_ROLE_HEAVY_INFANTRY, kRat})
        press(button(kind), 1);
    ZRTableView* table = panel_->getQueueTable();
    ASSERT_EQ(panel_->numberOfCellsInTableView(table), 5u);
    // If the cells fitted in the view there would be nothing to scroll and the drag below would
    // prove nothing.
    ASSERT_GT(5 * panel_->cellSizeForTable(table).width, table->getViewSize().width);
    // Along the bottom of the first cell, below its remove button.
    const eng::Point from = queueCell(0)->convertToWorldSpace(eng::Point(60, 20));
    touches().touchesBegan({1}, {from});
    // The finger moves left in five steps of 10, 50 in all, while its starting point is kept
    // fixed. The content offset becomes negative as the cells move left; more than 20 is asked
    // for, not the full 50.
    for (int step = 1; step <= 5; ++step)
        touches().touchesMoved({1}, {from - eng::Point(10.0f * static_cast<float>(step), 0)});
    touches().touchesEnded({1}, {from - eng::Point(50, 0)});
    EXPECT_LT(table->getContentOffset().x, -20.0f);
}

TEST_F(ZRTrainPanelTest, ARemoveButtonClippedOutOfTheQueuesViewTakesNoTouch)
{
    barracksRoom(200);
    showPanel();
    for (const ZR_ROLE_TYPE kind : {kInfantry, ZR_ROLE_MUSKETEER, ZR_ROLE_THIEF, ZR_ROLE_HEAVY_INFANTRY,
                                    ZR_ROLE_DEMOLITION_RAT, ZR_ROLE_GRIFFIN_RIDER})
        press(button(kind), 1);
    // The presses that fill the queue have sent requests of their own, which must not show up in
    // the checks after the touches.
    dropRequests();
    ZRTableView* table = panel_->getQueueTable();
    // The first cell whose remove button reaches past the view's right edge stands partly in
    // sight; the finger goes on the part of the button the view clips away.
    const eng::Point viewEdge = table->convertToWorldSpace(eng::Point(table->getViewSize().width, 0));
    unsigned hiddenIndex = 0;
    ZRLongTouchButton* hidden = nullptr;
    eng::Point onHidden;
    for (unsigned index = 0; index < queueCellsShown() && !hidden; ++index) {
        ZRLongTouchButton* remove = queueCell(index)->getRemoveBtn();
        if (!remove)
            continue;
        const eng::Point middle = middleOf(remove->getBackground());
        const float right = middle.x + 0.5f * remove->getContentSize().width;
        // A button has to reach more than 2 points past the edge, so the touch never lands on a
        // sliver beside the border. Only the clipped part is aimed at: with the edge at 400, a
        // middle of 395 and a width of 30, that part runs from 400 to 410 and the finger goes to
        // 405.
        if (right > viewEdge.x + 2) {
            hidden = remove;
            hiddenIndex = index;
            const float left = std::max(viewEdge.x, middle.x - 0.5f * remove->getContentSize().width);
            onHidden = eng::Point((left + right) / 2, middle.y);
        }
    }
    // Without such a button there is no clipped part to touch, so a change of layout fails here
    // instead of passing without a check.
    ASSERT_NE(hidden, nullptr);
    const auto hiddenKind = static_cast<ZR_ROLE_TYPE>(hidden->getTag());

    // What the player sees there, if anything, is a soldier button of the lower row: the press
    // is its own, and the clipped button takes none of it.
    ZRTroopItem* beneath = nullptr;
    for (int kind = kInfantry; kind <= ZR_ROLE_WAR_LORD && !beneath; ++kind) {
        ZRTroopItem* soldier = button(static_cast<ZR_ROLE_TYPE>(kind));
        const eng::Rect area(eng::Point(0, 0), soldier->getContentSize());
        // The point is converted into the button's own space, where its area starts at 0, 0, so
        // the button's position and scale are already accounted for.
        if (area.containsPoint(soldier->convertToNodeSpace(onHidden)))
            beneath = soldier;
    }
    const int hiddenQueued = queuedUnits(*barrack_, hiddenKind);
    if (beneath) {
        const auto beneathKind = static_cast<ZR_ROLE_TYPE>(beneath->getTag());
        const int beneathQueued = queuedUnits(*barrack_, beneathKind);
        holdFinger(onHidden, 1);
        // One repeat and the release queue 2 units of the button below. If that button is of the
        // same kind as the clipped one, the kind's count rises by 2; otherwise it must not change.
        // A unit taken by the clipped button would upset either sum.
        EXPECT_EQ(queuedUnits(*barrack_, beneathKind), beneathQueued + 2);
        EXPECT_EQ(queuedUnits(*barrack_, hiddenKind), hiddenQueued + (beneathKind == hiddenKind ? 2 : 0));
        EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train 2"});
    } else {
        holdFinger(onHidden, 1);
        EXPECT_EQ(queuedUnits(*barrack_, hiddenKind), hiddenQueued);
        EXPECT_TRUE(sentCounts().empty());
    }

    // Scrolled into sight, that cell's button works.
    table->setContentOffset(
        eng::Point(table->getViewSize().width - (hiddenIndex + 1) * panel_->cellSizeForTable(table).width, 0));
    // Counted again because the touch above may have queued units of this kind. The button is also
    // fetched again, as scrolling may have given the index another cell.
    const int queued = queuedUnits(*barrack_, hiddenKind);
    ZRLongTouchButton* shown = queueCell(hiddenIndex)->getRemoveBtn();
    ASSERT_EQ(shown->getTag(), hiddenKind);
    holdFinger(middleOf(shown->getBackground()), 0);
    EXPECT_EQ(queuedUnits(*barrack_, hiddenKind), queued - 1);
    EXPECT_EQ(sentCounts(), std::vector<std::string>{"building.buildHandler.train -1"});
}
} // namespace
