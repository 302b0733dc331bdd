/*
 * Checks the map layer: the projection between tiles and positions, the draw order of objects,
 * which layer each of an object's nodes joins, the screen centre and the flashing border. The
 * fixture holds one layer with the standard geometry of 44 by 44 tiles, each 56 by 42. Projection
 * tests compare with fixed numbers and with an independent inverse, while object tests attach bare
 * nodes and look at their parents and order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Data/ZRTypes.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObject.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

namespace {

class ZRMapLayerTest : public ::testing::Test {
protected:
    ZRMapLayerTest()
        : layer(ZRMapLayer::defaultOrigin(), ZRMapLayer::defaultContentSize(), ZRMapAreaSize(44, 44),
                ZRMapLayer::defaultTileSize())
    {
    }
    // Initialised here rather than in the constructor because a fatal googletest assertion needs a
    // function returning void.
    void SetUp() override { ASSERT_TRUE(layer.init()); }
    // The layer is a member and is destroyed only after this, so pooled objects and the director's
    // scene go while it still exists.
    void TearDown() override
    {
        eng::AutoreleasePool::current().drain();
        eng::Director::resetInstance();
    }

    // Gives the object four separate nodes, so a test can tell from the parents which part went
    // where. The pool owns the object, and the caller's pointer is good until the pool is drained.
    ZRMapObject* makeObject(int type)
    {
        auto* object = new ZRMapObject();
        object->setTypeCode(type);
        object->setGroundNode(eng::Node::create());
        object->setShadowNode(eng::Node::create());
        object->setBodyNode(eng::Node::create());
        object->setTopNode(eng::Node::create());
        object->autorelease();
        return object;
    }

    ZRMapLayer layer;
};

TEST_F(ZRMapLayerTest, GeometryOfTheStandardMap)
{
    EXPECT_FLOAT_EQ(layer.getContentSize().width, 2662.4f);
    EXPECT_FLOAT_EQ(layer.getContentSize().height, 1996.8f);
    EXPECT_EQ(layer.getTileSize(), ZRMapAreaSize(56, 42));

    struct Case {
        eng::Point actual;
        eng::Point expected;
    };
    // One step along x goes half a tile right and half a tile down: 1322.7 + 28 and 1874.6 - 21
    // give tile (1, 0). Tile (43, 43) is 43 full heights below the first, 1874.6 - 1806 = 68.6.
    // pointToPosition() gives a tile's top vertex, 21 above its centre.
    const Case cases[] = {
        {layer.coordinateToPosition(ZRMapCoordinate(0, 0)), eng::Point(1322.7f, 1874.6f)},
        {layer.coordinateToPosition(ZRMapCoordinate(43, 43)), eng::Point(1322.7f, 68.6f)},
        {layer.pointToPosition(ZRMapCoordinate(0, 0)), eng::Point(1322.7f, 1895.6f)},
        {layer.coordinateToPosition(ZRMapCoordinate(1, 0)), eng::Point(1350.7f, 1853.6f)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.actual.x, c.expected.x, 0.01f);
        EXPECT_NEAR(c.actual.y, c.expected.y, 0.01f);
    }
}

TEST_F(ZRMapLayerTest, EveryTileCentreProjectsBackToItsTile)
{
    for (int x = 0; x < 44; ++x) {
        for (int y = 0; y < 44; ++y) {
            const ZRMapCoordinate tile(x, y);
            EXPECT_EQ(layer.positionToCoordinate(layer.coordinateToPosition(tile)), tile) << x << "," << y;
        }
    }
    const eng::Point topVertex = layer.pointToPosition(ZRMapCoordinate(0, 0));
    // Just above the top vertex both axes are slightly negative. Plain truncation would make that
    // tile (0, 0), so this checks that the point falls outside the map instead.
    EXPECT_EQ(layer.positionToCoordinate(topVertex + eng::Point(0, 0.5f)), ZRMapCoordinate(-1, -1));
    // The vector (28, -21) is exactly one step along x.
    EXPECT_EQ(layer.coordinateDisplacementWithVector(ZRMapCoordinate(10, 10), eng::Point(28, -21)),
              ZRMapCoordinate(11, 10));
}

// The inverse of the projection, one float operation at a time; a tile found any other way
// would move units across tile borders a float step earlier or later and change recorded fights.
ZRMapCoordinate tileByInverseProjection(const eng::Point& origin, const ZRMapAreaSize& tileSize, const eng::Point& p)
{
    const float w = static_cast<float>(tileSize.w);
    const float h = static_cast<float>(tileSize.h);
    // The origin is the centre of tile (0, 0), hence the half height. For the standard map the
    // point (1350.7, 1853.6) gives u = 42 / 42 = 1 and v = 28 / 56 = 0.5, so x is 1.5, y is 0.5
    // and the tile is (1, 0).
    const float u = (origin.y - (p.y - h * 0.5f)) / h;
    const float v = (p.x - origin.x) / w;
    const float x = u + v;
    const float y = u - v;
    // The cast cuts toward zero, so negative values are first lowered by one: -0.5 becomes -1.5
    // and then -1. This is not floor(): exactly -1 becomes -2, and the layer has to agree even
    // there.
    return ZRMapCoordinate(static_cast<int32_t>(x < 0 ? x - 1 : x), static_cast<int32_t>(y < 0 ? y - 1 : y));
}

TEST_F(ZRMapLayerTest, TileOfPointsOnAndBesideTileBordersMatchesTheInverseProjection)
{
    struct Geometry {
        eng::Point origin;
        ZRMapAreaSize tileSize;
    };
    // The standard map, the same with all lengths doubled, and one with odd tile extents and a
    // negative origin, where half a tile is not a whole number.
    const Geometry geometries[] = {
        {ZRMapLayer::defaultOrigin(), ZRMapAreaSize(56, 42)},
        {eng::Point(2645.4f, 3749.2f), ZRMapAreaSize(112, 84)},
        {eng::Point(-13.37f, 977.1f), ZRMapAreaSize(57, 43)},
    };
    for (const Geometry& g : geometries) {
        const ZRMapLayer projection(g.origin, eng::Size(4000, 4000), ZRMapAreaSize(44, 44), g.tileSize);
        std::vector<eng::Point> points;
        // Every grid corner and edge middle, each with its neighbours one float step away.
        for (int x = -3; x <= 47; ++x) {
            for (int y = -3; y <= 47; ++y) {
                const eng::Point corner = projection.pointToPosition(ZRMapCoordinate(x, y));
                const eng::Point right = projection.pointToPosition(ZRMapCoordinate(x + 1, y));
                const eng::Point left = projection.pointToPosition(ZRMapCoordinate(x, y + 1));
                for (const eng::Point& p : {corner, (corner + right) * 0.5f, (corner + left) * 0.5f}) {
                    for (const float dx : {-1.0f, 0.0f, 1.0f}) {
                        for (const float dy : {-1.0f, 0.0f, 1.0f}) {
                            // The second argument only gives the direction: the result is the next
                            // float that way, or the value itself when the offset is zero.
                            points.emplace_back(std::nextafter(p.x, p.x + dx), std::nextafter(p.y, p.y + dy));
                        }
                    }
                }
            }
        }
        for (const eng::Point& p : points)
            ASSERT_EQ(projection.positionToCoordinate(p), tileByInverseProjection(g.origin, g.tileSize, p)) << p.x << "," << p.y;
    }
    // A tile without width or without height holds no point.
    for (const ZRMapAreaSize& tileSize : {ZRMapAreaSize(56, 0), ZRMapAreaSize(0, 42), ZRMapAreaSize(0, 0)}) {
        // The projection divides by both extents. A zero would lead to infinity or NaN, which
        // cannot be converted to an integer tile, so the marker is expected as the answer.
        const ZRMapLayer flat(eng::Point(0, 0), eng::Size(10, 10), ZRMapAreaSize(4, 4), tileSize);
        EXPECT_EQ(flat.positionToCoordinate(eng::Point(1, 1)), ZR_MAP_COORDINATE_INVALID) << tileSize.w << "x" << tileSize.h;
    }
}

TEST_F(ZRMapLayerTest, EqualHeightsDrawInTheOrderTheyLastMoved)
{
    // Which object moves to what height, in turn; several share a height on purpose.
    struct Move {
        int object;
        float y;
    };
    // By the rule ObjectNodesGoToTheirLayers checks, z is the content height minus y, cut to an
    // integer: 500 and 500.4 both give 1496, while 500.9 gives 1495. Object 1 moves to 400 twice
    // running, which must leave it behind no other object of that height.
    const Move moves[] = {
        {0, 500}, {1, 500}, {2, 500.4f}, {0, 500.2f}, {3, 400}, {1, 500.9f}, {2, 400}, {3, 400.3f},
        {0, 400.5f}, {4, 500}, {1, 400}, {1, 400}, {4, 400.1f}, {2, 300}, {0, 300.7f}, {3, 300},
    };
    std::vector<ZRMapObject*> objects;
    std::vector<int> lastMove;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(makeObject(ZR_NPC_INFANTRY));
        objects.back()->setPosition(eng::Point(100, 600));
        layer.addMapObject(objects.back());
        // The negative values -5 to -1 sort before any step number, so objects that have not moved
        // keep the order in which they were added.
        lastMove.push_back(i - 5);  // added before any move, in this order
    }
    for (int step = 0; step < static_cast<int>(std::size(moves)); ++step) {
        ZRMapObject* moved = objects[moves[step].object];
        moved->setObjectPosition(eng::Point(100, moves[step].y));
        moved->updateZOrder();
        lastMove[moves[step].object] = step;

        // The z values are read back from the nodes, so this checks how ties are broken and not
        // the z values themselves. Among equals, the object that moved last is drawn last, on top
        // of the others.
        std::vector<int> expected = {0, 1, 2, 3, 4};
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
            const int za = objects[a]->getBodyNode()->getZOrder();
            const int zb = objects[b]->getBodyNode()->getZOrder();
            return za != zb ? za < zb : lastMove[a] < lastMove[b];
        });
        // The order expected from the body nodes must hold in all four layers, so ground, shadow
        // and top nodes have to be reordered together with the body.
        for (eng::Node* layerNode : {layer.getObjectGroundLayer(), layer.getObjectShadowLayer(),
                                     layer.getObjectBodyLayer(), layer.getObjectTopLayer()}) {
            std::vector<int> drawn;
            // Nodes are matched by address to recover which object each child belongs to, in
            // drawing order.
            for (const eng::Node* child : layerNode->getChildren()) {
                for (int i = 0; i < 5; ++i) {
                    const ZRMapObject& o = *objects[i];
                    if (child == o.getGroundNode() || child == o.getShadowNode() || child == o.getBodyNode() ||
                        child == o.getTopNode())
                        drawn.push_back(i);
                }
            }
            EXPECT_EQ(drawn, expected) << "after move " << step;
        }
    }
}

TEST_F(ZRMapLayerTest, AreaCentre)
{
    // An odd extent has a middle tile, (11, 11) for 3x3 at (10, 10). An even one has none, so the
    // centre of 2x2 is the vertex its four tiles share, the top vertex of (11, 11).
    const eng::Point three = layer.areaCenter(ZRMapArea(10, 10, 3, 3));
    EXPECT_EQ(three, layer.coordinateToPosition(ZRMapCoordinate(11, 11)));
    const eng::Point two = layer.areaCenter(ZRMapArea(10, 10, 2, 2));
    const eng::Point sharedVertex = layer.pointToPosition(ZRMapCoordinate(11, 11));
    EXPECT_NEAR(two.x, sharedVertex.x, 0.01f);
    EXPECT_NEAR(two.y, sharedVertex.y, 0.01f);
    EXPECT_EQ(layer.areaCenter(ZRMapArea(5, 7, 1, 1)), layer.coordinateToPosition(ZRMapCoordinate(5, 7)));
}

TEST_F(ZRMapLayerTest, ObjectNodesGoToTheirLayers)
{
    // A null layer means that the node must stay without a parent. The dragon has its shadow and
    // body in the air layers and no ground node attached, yet shares the top layer with ground
    // objects; the bullet attaches its body alone.
    struct Case {
        int type;
        eng::Node* ground;
        eng::Node* shadow;
        eng::Node* body;
        eng::Node* top;
    };
    const Case cases[] = {
        {ZR_BUILDING_HALL, layer.getObjectGroundLayer(), layer.getObjectShadowLayer(), layer.getObjectBodyLayer(),
         layer.getObjectTopLayer()},
        {ZR_NPC_INFANTRY, layer.getObjectGroundLayer(), layer.getObjectShadowLayer(), layer.getObjectBodyLayer(),
         layer.getObjectTopLayer()},
        {ZR_NPC_DRAGON, nullptr, layer.getAirShadowLayer(), layer.getAirBodyLayer(), layer.getObjectTopLayer()},
        {ZR_MAP_OBJECT_BULLET | 1, nullptr, nullptr, layer.getBulletLayer(), nullptr},
    };
    for (const Case& c : cases) {
        ZRMapObject* object = makeObject(c.type);
        object->setPosition(eng::Point(100, 500));
        layer.addMapObject(object);
        EXPECT_EQ(object->getMapLayer(), &layer);
        EXPECT_EQ(object->getGroundNode()->getParent(), c.ground) << std::hex << c.type;
        EXPECT_EQ(object->getShadowNode()->getParent(), c.shadow) << std::hex << c.type;
        EXPECT_EQ(object->getBodyNode()->getParent(), c.body) << std::hex << c.type;
        EXPECT_EQ(object->getTopNode()->getParent(), c.top) << std::hex << c.type;
        // 1996.8 - 500 is cut to 1496. A smaller y gives a larger z, so objects lower on the map
        // are drawn in front.
        EXPECT_EQ(object->getBodyNode()->getZOrder(), static_cast<int>(layer.getContentSize().height - 500));

        // Removal has to clear the link to the layer and detach all four nodes, and must also cope
        // with those that were never attached. The pool still holds the object, so it can be read
        // afterwards.
        layer.removeMapObject(object);
        EXPECT_EQ(object->getMapLayer(), nullptr);
        for (eng::Node* node : {object->getGroundNode(), object->getShadowNode(), object->getBodyNode(),
                                object->getTopNode()})
            EXPECT_EQ(node->getParent(), nullptr);
    }
}

TEST_F(ZRMapLayerTest, ScreenCentreFollowsOffsetAndZoom)
{
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    layer.getScrollLayer()->setZoomScale(2.0f);
    layer.getScrollLayer()->setContentOffset(eng::Point(0, 0), false);
    // The middle of the window is converted to map units. With no offset and a zoom of 2, half the
    // window covers a quarter of its size on the map.
    const eng::Point centre = layer.getScreenCenter();
    EXPECT_FLOAT_EQ(centre.x, window.width / 4);
    EXPECT_FLOAT_EQ(centre.y, window.height / 4);
}

TEST_F(ZRMapLayerTest, BorderFlashRestartsAtFullOpacity)
{
    eng::Director& director = *eng::Director::getInstance();
    ZRBorderLayer* border = layer.getBorderLayer();
    EXPECT_FALSE(border->isVisible());
    // For this border 100 is the full opacity, not 255, and it is the value each flash has to
    // start from.
    EXPECT_EQ(border->getOpacity(), 100);
    ASSERT_EQ(layer.getGroundLayer()->getParent(), layer.getContainer());
    ASSERT_EQ(border->getParent(), layer.getContainer());
    eng::Scene* scene = eng::Scene::create();
    // The border sits in the container of this scroll layer. Its fade advances only while it
    // belongs to the scene the director is running, so the scroll layer is added to one first.
    scene->addChild(layer.getScrollLayer());
    director.runWithScene(scene);

    layer.showBorderLayer(0.5f, true);
    EXPECT_TRUE(border->isVisible());
    EXPECT_EQ(border->getColor(), eng::Color3B(255, 0, 0));
    for (int i = 0; i < 60; ++i)
        director.stepFrame(1.0f / 60);
    EXPECT_NE(border->getOpacity(), 100);  // fading

    // Called while the first fade is still under way: the opacity must jump back to 100 rather
    // than continue from the faded value, and the colour changes from red to white with the flag.
    layer.showBorderLayer(0.5f, false);
    EXPECT_EQ(border->getOpacity(), 100);
    EXPECT_EQ(border->getColor(), eng::Color3B(255, 255, 255));
    // The marks shown with the outline go when the fade ends.
    border->getGridMarkLayer()->addChild(eng::Node::create());
    // Two seconds of frames let the second fade run out; one second, as above, would leave it
    // unfinished.
    for (int i = 0; i < 120; ++i)
        director.stepFrame(1.0f / 60);
    EXPECT_FALSE(border->isVisible());
    EXPECT_EQ(border->getGridMarkLayer()->getChildrenCount(), 0u);
}

}  // namespace
