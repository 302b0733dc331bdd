/*
 * Checks a shared pool of hurt labels that is filled on the first request inside a map scene and
 * then hands its labels out in rotation. The pool finds its layer through the running scene, so
 * the tests put a small scene with the map interface on the director. Destroying a map layer
 * empties the pool, and the next request fills it again for the map then running.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Map/HurtCache.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapSceneInterface.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/BitmapFontConfig.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollView.h"

namespace {

// Implements the map interface so that the running scene can be recognised as a map. The layer
// pointer is borrowed: the test owns the layer and must keep it alive while the scene is asked for
// it.
class TestMapScene : public eng::Scene, public ZRMapSceneInterface {
public:
    static TestMapScene* create(ZRMapLayer* layer)
    {
        auto* scene = new TestMapScene();
        scene->layer_ = layer;
        return eng::autoreleasedOrNull(scene, scene->init());
    }
    ZR_MAP_SCENE_STATE getSceneState() const override { return ZR_MAP_SCENE_STATE_RAID; }
    ZRMapLayer* getMapLayer() const override { return layer_; }

private:
    ZRMapLayer* layer_ = nullptr;
};

// The layer is held by a unique_ptr, so a test decides exactly when its destructor runs.
std::unique_ptr<ZRMapLayer> makeMapLayer()
{
    auto layer = std::make_unique<ZRMapLayer>(ZRMapLayer::defaultOrigin(), ZRMapLayer::defaultContentSize(),
                                              ZRMapAreaSize(44, 44), ZRMapLayer::defaultTileSize());
    layer->init();
    return layer;
}

class HurtCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::FileUtils::resetInstance();
        eng::FileUtils::getInstance().setResourceRoot(ZR_TEST_FIXTURES "/mapobj");
        // The pool outlives a single test, so it is emptied here as well as at the end.
        HurtCache::getInstance()->clear();
    }
    void TearDown() override
    {
        // Labels are let go first, then the scenes and the autoreleased objects, and only then the
        // cached fonts and file paths.
        HurtCache::getInstance()->clear();
        eng::Director::resetInstance();
        eng::AutoreleasePool::current().drain();
        eng::BitmapFontConfig::purgeCache();
        eng::FileUtils::resetInstance();
    }

    void runMap(ZRMapLayer& layer)
    {
        eng::Director& director = *eng::Director::getInstance();
        TestMapScene* scene = TestMapScene::create(&layer);
        scene->addChild(layer.getScrollLayer());
        if (director.getRunningScene()) {
            director.replaceScene(scene);
            // A replaced scene takes over on the next frame, so one frame of zero length makes the
            // switch happen without moving time on.
            director.stepFrame(0);
        } else {
            director.runWithScene(scene);
        }
    }
};

TEST_F(HurtCacheTest, NothingIsHandedOutOutsideAMapScene)
{
    HurtCache& cache = *HurtCache::getInstance();
    EXPECT_EQ(cache.getHurtLabel(), nullptr);

    // A plain scene runs but has no map interface, so the request fails the same way as with no
    // scene, and the count shows that it created no labels.
    eng::Director::getInstance()->runWithScene(eng::Scene::create());
    EXPECT_EQ(cache.getHurtLabel(), nullptr);
    EXPECT_EQ(cache.getLabelCount(), 0u);
}

TEST_F(HurtCacheTest, LabelsComeInTurnFromTheTopObjectLayer)
{
    auto layer = makeMapLayer();
    runMap(*layer);
    HurtCache& cache = *HurtCache::getInstance();

    eng::LabelBMFont* first = cache.getHurtLabel();
    ASSERT_NE(first, nullptr);
    // One request creates the whole pool, and its labels are all children of the top layer. They
    // come out hidden, so the user of a label has to show it.
    EXPECT_EQ(cache.getLabelCount(), HurtCache::kLabelCount);
    EXPECT_EQ(first->getParent(), layer->getObjectTopLayer());
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(layer->getObjectTopLayer()->getChildrenCount(), HurtCache::kLabelCount);

    eng::LabelBMFont* previous = first;
    // Starts at 1 because one label is already taken. After the loop each label has been out once,
    // so the next request wraps round to the first.
    for (unsigned i = 1; i < HurtCache::kLabelCount; ++i) {
        eng::LabelBMFont* next = cache.getHurtLabel();
        EXPECT_NE(next, previous);
        previous = next;
    }
    EXPECT_EQ(cache.getHurtLabel(), first);  // the 101st
}

TEST_F(HurtCacheTest, AfterClearTheNextMapGetsAFreshPool)
{
    auto firstMap = makeMapLayer();
    runMap(*firstMap);
    ASSERT_NE(HurtCache::getInstance()->getHurtLabel(), nullptr);

    // The second map is already running when the first is destroyed. Until then the pool still
    // holds the first map's labels, and without the emptying the next request would hand out a
    // label of a destroyed layer.
    auto secondMap = makeMapLayer();
    runMap(*secondMap);
    firstMap.reset();  // its destructor empties the pool
    EXPECT_EQ(HurtCache::getInstance()->getLabelCount(), 0u);

    eng::LabelBMFont* label = HurtCache::getInstance()->getHurtLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), secondMap->getObjectTopLayer());
    EXPECT_EQ(HurtCache::getInstance()->getLabelCount(), HurtCache::kLabelCount);
}

}  // namespace
