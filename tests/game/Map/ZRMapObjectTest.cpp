/*
 * Checks a map object against a running scene with a real map layer: how hit point changes spread
 * over three parts and show a label, how z order follows the y position, and how progress bars and
 * positions reach the body and top nodes. The fixture registers blank bar frames first, then
 * builds the layer, the scene around it and finally runs that scene. Teardown goes the other way,
 * because the scene refers to the layer and the director, frame cache, font cache and file
 * utilities are shared between tests. Labels are read back through the shared HurtCache pool.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Data/ZRTypes.h"
#include "Map/HurtCache.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObject.h"
#include "Map/ZRMapSceneInterface.h"
#include "Widget/ZRProgress.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollView.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/textures/Texture2D.h"

namespace {

// Being both a scene and a ZRMapSceneInterface, it can be run by the director and also tell map
// objects which state and layer they are in.
class TestMapScene : public eng::Scene, public ZRMapSceneInterface {
public:
    static TestMapScene* create(ZRMapLayer* layer, ZR_MAP_SCENE_STATE state)
    {
        auto* scene = new TestMapScene();
        scene->layer_ = layer;
        scene->state_ = state;
        return eng::autoreleasedOrNull(scene, scene->init());
    }
    ZR_MAP_SCENE_STATE getSceneState() const override { return state_; }
    ZRMapLayer* getMapLayer() const override { return layer_; }

private:
    // Not owned: the fixture's unique_ptr holds the layer, so the layer has to outlive the running
    // scene.
    ZRMapLayer* layer_ = nullptr;
    ZR_MAP_SCENE_STATE state_ = ZR_MAP_SCENE_STATE_HOME;
};

// Puts a blank 60x8 frame into the shared cache under the given name, so that a lookup by that
// name succeeds without an image file.
void addFrame(const std::string& name)
{
    eng::Texture2D* texture = eng::Texture2D::createBlank(name, 60, 8);
    eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::createWithTexture(texture, eng::Rect(0, 0, 60, 8)),
                                                        name);
}

// The total hit points are the sum of these three parts. Damage empties them from rune to tech to
// base, and healing fills them the other way round.
struct HpParts {
    int base;
    int tech;
    int rune;
};

class ZRMapObjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first so that no resource root set by an earlier test is carried over.
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/mapobj");
        for (const char* frame : {"loading_building_black.png", "loading_building_yellow.png",
                                  "loading_building_green.png", "loading_xue_black.png", "loading_xue_red.png"})
            addFrame(frame);
        layer = std::make_unique<ZRMapLayer>(ZRMapLayer::defaultOrigin(), ZRMapLayer::defaultContentSize(),
                                             ZRMapAreaSize(44, 44), ZRMapLayer::defaultTileSize());
        layer->init();
        scene = TestMapScene::create(layer.get(), ZR_MAP_SCENE_STATE_RAID);
        scene->addChild(layer->getScrollLayer());
        eng::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override
    {
        // The order matters: the director lets go of the scene before the layer it points to is
        // destroyed, and the drain then releases the remaining autoreleased objects before the
        // caches are cleared.
        eng::Director::resetInstance();
        layer.reset();
        eng::AutoreleasePool::current().drain();
        eng::SpriteFrameCache::resetInstance();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    ZRMapObject* makeObject(int type, HpParts maximum, HpParts current)
    {
        auto* object = new ZRMapObject();
        object->setTypeCode(type);
        object->setmaxHP(maximum.base);
        object->setMaxTechHp(maximum.tech);
        object->setMaxPlusHpByRune(maximum.rune);
        // The current parts are set one by one and not through setHP, which would spread the
        // amount itself and show a label before the test begins.
        object->setBaseHp(current.base);
        object->setTechHp(current.tech);
        object->setPlusHpByRune(current.rune);
        object->setPosition(eng::Point(500, 400));
        object->setScene(scene);
        object->autorelease();
        return object;
    }

    // The label shown last: going once round the pool lands on it again.
    eng::LabelBMFont* lastShownLabel()
    {
        HurtCache& cache = *HurtCache::getInstance();
        eng::LabelBMFont* label = nullptr;
        // Each call steps one label on round the ring, so kLabelCount calls end on the label
        // handed out last before the loop, and the ring is left where it was.
        for (unsigned i = 0; i < HurtCache::kLabelCount; ++i)
            label = cache.getHurtLabel();
        return label;
    }

    std::unique_ptr<ZRMapLayer> layer;
    TestMapScene* scene = nullptr;
};

TEST_F(ZRMapObjectTest, HitPointChangesDrainAndFillThePartsInOrder)
{
    struct Case {
        const char* name;
        HpParts start;
        int target;
        HpParts end;
        std::string label;
        eng::Color3B colour;
    };
    const HpParts maximum{100, 20, 30};
    const eng::Color3B damage(255, 199, 0);
    const eng::Color3B heal(0, 255, 0);
    // Worked through: 150 to 100 takes 30 from rune and 20 from tech. A target of 500 is capped at
    // 150, so a start of 140 shows a gain of 10. Damage is not capped in the label: 75 to -40
    // shows 115 although only 75 points were there to lose.
    const Case cases[] = {
        {"damage takes rune then technology", {100, 20, 30}, 100, {100, 0, 0}, "50", damage},
        {"healing fills base, technology, rune", {40, 0, 0}, 150, {100, 20, 30}, "110", heal},
        {"overheal shows the gain made", {90, 20, 30}, 500, {100, 20, 30}, "10", heal},
        {"overkill empties every part", {60, 10, 5}, -40, {0, 0, 0}, "115", damage},
        {"partial rune damage", {100, 20, 30}, 140, {100, 20, 20}, "10", damage},
    };
    for (const Case& c : cases) {
        ZRMapObject* object = makeObject(ZR_BUILDING_CANNON, maximum, c.start);
        object->setHP(c.target);
        EXPECT_EQ(object->getBaseHp(), c.end.base) << c.name;
        EXPECT_EQ(object->getTechHp(), c.end.tech) << c.name;
        EXPECT_EQ(object->getPlusHpByRune(), c.end.rune) << c.name;
        EXPECT_EQ(object->getHP(), c.end.base + c.end.tech + c.end.rune) << c.name;
        EXPECT_EQ(object->getmaxHP(), 150) << c.name;

        eng::LabelBMFont* label = lastShownLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible()) << c.name;
        EXPECT_EQ(label->getString(), c.label) << c.name;
        EXPECT_EQ(label->getColor(), c.colour) << c.name;
        // The object stands at (500, 400) without a body node, and the label appears 100 above it.
        EXPECT_EQ(label->getPosition(), eng::Point(500, 500)) << c.name;
        // If the next setHP showed nothing, lastShownLabel would land on this same label. Hiding
        // it makes the visibility check fail in that case.
        label->setVisible(false);
    }
}

TEST_F(ZRMapObjectTest, UnchangedHitPointsShowNothingAndUnitsGetTheirColour)
{
    ZRMapObject* unit = makeObject(ZR_NPC_INFANTRY, {50, 0, 0}, {50, 0, 0});
    unit->setHP(50);
    // The test above fills the pool, so when both run in one process this count also needs the
    // cache to be empty again after teardown.
    EXPECT_EQ(HurtCache::getInstance()->getLabelCount(), 0u);  // not even filled

    unit->setHP(20);
    eng::LabelBMFont* label = lastShownLabel();
    EXPECT_EQ(label->getString(), "30");
    // Damage to a unit has its own colour, unlike the (255, 199, 0) shown for a building.
    EXPECT_EQ(label->getColor(), eng::Color3B(0, 199, 255));
}

TEST_F(ZRMapObjectTest, ZOrderFollowsTheMapLayer)
{
    ZRMapObject* object = makeObject(ZR_BUILDING_HALL, {1, 0, 0}, {1, 0, 0});
    object->setBodyNode(eng::Node::create());
    object->setTopNode(eng::Node::create());
    object->setPosition(eng::Point(10, 700.5f));
    object->updateZOrder();  // not on a map layer: nothing
    EXPECT_EQ(object->getBodyNode()->getZOrder(), 0);

    // Joining the layer gives the nodes their z order from the current y of 700.5, and the last
    // check still expects that value on the top node.
    layer->addMapObject(object);
    object->getTopNode()->removeFromParent();
    object->setPosition(eng::Point(10, 300.25f));
    object->updateZOrder();
    // A larger y gives a lower z, so objects higher up are drawn behind. The cast drops the
    // fraction: 1996.8 - 300.25 gives 1696, and the top node, detached before the update, keeps
    // 1296 from y 700.5.
    EXPECT_EQ(object->getBodyNode()->getZOrder(), static_cast<int>(1996.8f - 300.25f));
    EXPECT_EQ(object->getTopNode()->getZOrder(), static_cast<int>(1996.8f - 700.5f));  // skipped: no parent
}

TEST_F(ZRMapObjectTest, ProgressBarsOnTheTopNode)
{
    ZRMapObject* object = makeObject(ZR_BUILDING_HALL, {1, 0, 0}, {1, 0, 0});
    eng::Node* body = eng::Node::create();
    body->setContentSize(eng::Size(80, 120));
    body->setAnchorPoint(eng::Point(0.5f, 0.25f));
    object->setBodyNode(body);
    eng::Node* top = eng::Node::create();
    top->setContentSize(eng::Size(40, 0));
    object->setTopNode(top);
    // The height counts just the part above the anchor: 120 * (1 - 0.25) = 90.
    EXPECT_FLOAT_EQ(object->getBodyHeight(), 90);

    object->showProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    ASSERT_TRUE(object->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
    auto* bar = dynamic_cast<ZRProgress*>(top->getChildByTag(ZR_MAP_BUILDING_UI_TAG_PROGRESS));
    ASSERT_NE(bar, nullptr);
    // The bar is centred on the top node, at half its width of 40, and sits 10 above the body
    // height of 90.
    EXPECT_EQ(bar->getPosition(), eng::Point(20, 100));
    object->updateProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS, 40);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 40);

    object->showProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);  // replaces, never stacks
    EXPECT_EQ(top->getChildrenCount(), 1u);

    eng::Node* label = eng::Node::create();
    top->addChild(label, 0, ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL);
    // This tag belongs to a label and not to a bar, so no bar is made for it. The plain node added
    // under the tag is gone as well by the time the child count is checked for 0 below.
    object->showProgressBar(ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL);
    EXPECT_FALSE(object->hasProgressBar(ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL));

    object->hideProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    EXPECT_EQ(top->getChildrenCount(), 0u);
    object->updateProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS, 10);  // no bar: nothing happens
    // There is no bar to run, so the call just has to return without harm; nothing is checked
    // after it.
    object->startProgress(ZR_MAP_BUILDING_UI_TAG_PROGRESS, 1, 0, 100);
}

TEST_F(ZRMapObjectTest, SceneStateAndPositions)
{
    ZRMapObject* object = makeObject(ZR_BUILDING_HALL, {1, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(object->isInScene(ZR_MAP_SCENE_STATE_RAID));
    EXPECT_FALSE(object->isInScene(ZR_MAP_SCENE_STATE_HOME));
    object->setScene(nullptr);
    // Without a scene the object is in no state at all, so the answer is false, not an access
    // through null.
    EXPECT_FALSE(object->isInScene(ZR_MAP_SCENE_STATE_RAID));

    object->setBodyNode(eng::Node::create());
    object->setTopNode(eng::Node::create());
    // setObjectPosition moves the object and its top node but leaves the body node where it is;
    // setPosition below does move the body.
    object->setObjectPosition(eng::Point(7, 8));
    EXPECT_EQ(object->getPosition(), eng::Point(7, 8));
    EXPECT_EQ(object->getTopNode()->getPosition(), eng::Point(7, 8));
    EXPECT_EQ(object->getBodyNode()->getPosition(), eng::Point(0, 0));
    object->setPosition(eng::Point(1, 2));
    EXPECT_EQ(object->getBodyNode()->getPosition(), eng::Point(1, 2));
}

}  // namespace
