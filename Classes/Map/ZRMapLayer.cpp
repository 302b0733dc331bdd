/*
 * Projects between tiles and map space and files objects' nodes into the layers of one node tree.
 * The constructor creates the layers and caches the tile size as floats; init() must then wire
 * them together before viewInit() and the screen queries use the scroll layer. The projection
 * rests on the shared origin and tile size, so both directions have to change together. Adding and
 * removing objects take their layers from the same lookup.
 */
#include "Map/ZRMapLayer.h"

#include "Data/ZRTypes.h"
#include "Map/HurtCache.h"
#include "Map/ZRBackgroundLayer.h"
#include "Map/ZRBorderLayer.h"
#include "Map/ZRMapObject.h"
#include "Map/ZRScrollLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {

constexpr unsigned char kBorderOpacity = 100;
const eng::Color4B kContainerColor(0, 64, 0, 255);

// Clearing the low 16 bits leaves the kind of object, so the group test is reached only for NPC
// codes.
bool isAirUnit(int typeCode)
{
    return (typeCode & ~0xFFFF) == ZR_MAP_OBJECT_NPC && NPCTypeEqualType(typeCode, ZR_NPC_GROUP_AIR);
}

bool isBullet(int typeCode)
{
    return (typeCode & ~0xFFFF) == ZR_MAP_OBJECT_BULLET;
}

}  // namespace

// Where each of an object's four display nodes goes; null keeps that node out of the tree.
struct ZRMapLayer::ObjectLayers {
    // layersFor() fills these by position, so their order must stay ground, shadow, body, top.
    eng::Layer* ground = nullptr;
    eng::Layer* shadow = nullptr;
    eng::Layer* body = nullptr;
    eng::Layer* top = nullptr;
};

// There are only two results: a design width of exactly 2048 gives 2, while 1024 or 1536 gives 1.
float ZRMapLayer::mapScale()
{
    const float widthScale = eng::Director::getInstance()->getDesignResolutionSize().width / 1024.0f;
    return widthScale == 2.0f ? 2.0f : 1.0f;
}

// At scale 1 this is about (1322.7, 1874.6). The 8.5 and 7 are subtracted after scaling, so they
// do not double at scale 2.
eng::Point ZRMapLayer::defaultOrigin()
{
    const double c = mapScale();
    return eng::Point(static_cast<float>(1024 * c * 1.3 - 8.5), static_cast<float>(768 * c * 2.45 - 7.0));
}

eng::Size ZRMapLayer::defaultContentSize()
{
    const double c = mapScale();
    return eng::Size(static_cast<float>(1024 * c * 2.6), static_cast<float>(768 * c * 2.6));
}

// The cast loses nothing, as the scale is 1 or 2: tiles are 56 by 42 or 112 by 84.
ZRMapAreaSize ZRMapLayer::defaultTileSize()
{
    const unsigned c = static_cast<unsigned>(mapScale());
    return ZRMapAreaSize(56 * c, 42 * c);
}

// Members are initialised in the order the class declares them, so tileHeight_ has to stay
// declared before halfTileHeight_, which is computed from it.
ZRMapLayer::ZRMapLayer(const eng::Point& origin, const eng::Size& contentSize, const ZRMapAreaSize& gridSize,
                       const ZRMapAreaSize& tileSize)
    : origin_(origin),
      contentSize_(contentSize),
      gridSize_(gridSize),
      tileSize_(tileSize),
      tileWidth_(static_cast<float>(tileSize.w)),
      tileHeight_(static_cast<float>(tileSize.h)),
      halfTileHeight_(tileHeight_ * 0.5f),
      hasTiles_(tileSize.w != 0 && tileSize.h != 0),
      scrollLayer_(ZRScrollLayer::create()),
      container_(eng::LayerColor::create()),
      groundLayer_(ZRBackgroundLayer::create()),
      borderLayer_(ZRBorderLayer::create()),
      objectGroundLayer_(eng::Layer::create()),
      objectShadowLayer_(eng::Layer::create()),
      objectBodyLayer_(eng::Layer::create()),
      airShadowLayer_(eng::Layer::create()),
      airBodyLayer_(eng::Layer::create()),
      bulletLayer_(eng::Layer::create()),
      objectTopLayer_(eng::Layer::create())
{
}

ZRMapLayer::~ZRMapLayer()
{
    // The pooled numbers live on this map's top layer; the next map fills a fresh pool.
    HurtCache::getInstance()->clear();
}

bool ZRMapLayer::init()
{
    if (!scrollLayer_ || !container_ || !groundLayer_ || !borderLayer_ || !objectTopLayer_)
        return false;
    container_->initWithColor(kContainerColor);
    scrollLayer_->initWithViewSize(eng::Director::getInstance()->getWinSize(), container_.get());
    scrollLayer_->setContentSize(contentSize_);
    scrollLayer_->setMinZoomScale(kMinZoom);
    scrollLayer_->setMaxZoomScale(kMaxZoom);
    scrollLayer_->setBounceable(false);

    borderLayer_->setColor(eng::Color3B(255, 255, 255));
    borderLayer_->setOpacity(kBorderOpacity);
    for (eng::Layer* layer : {static_cast<eng::Layer*>(groundLayer_.get()), static_cast<eng::Layer*>(borderLayer_.get()),
                              objectGroundLayer_.get(), objectShadowLayer_.get(), objectBodyLayer_.get(),
                              airShadowLayer_.get(), airBodyLayer_.get(), bulletLayer_.get(),
                              objectTopLayer_.get()}) {
        // All share z order 0, so the order of the list decides what covers what: bullets are
        // drawn over air units, and the objects' top nodes over both.
        container_->addChild(layer, 0);
    }
    borderLayer_->hide();
    return true;
}

void ZRMapLayer::viewInit()
{
    // The offset is minus half of what the map exceeds the window by: a map 2662.4 wide in a
    // window of 1024 is shifted by -819.2.
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    scrollLayer_->setContentOffset(eng::Point(-(contentSize_.width - window.width) / 2,
                                              -(contentSize_.height - window.height) / 2),
                                   false);
}

// With tiles of 56 by 42, tile (3, 1) lies 56 to the right of the origin and 84 below it.
eng::Point ZRMapLayer::coordinateToPosition(const ZRMapCoordinate& tile) const
{
    const float x = static_cast<float>(tile.x);
    const float y = static_cast<float>(tile.y);
    return eng::Point(origin_.x + (x - y) * 0.5f * tileWidth_, origin_.y - (x + y) * 0.5f * tileHeight_);
}

eng::Point ZRMapLayer::pointToPosition(const ZRMapCoordinate& corner) const
{
    const float x = static_cast<float>(corner.x);
    const float y = static_cast<float>(corner.y);
    // The -1 lifts the point half a tile height above the tile's centre, so corner (0, 0) lies
    // above the origin.
    return eng::Point(origin_.x + (x - y) * 0.5f * tileWidth_, origin_.y - (x + y - 1) * 0.5f * tileHeight_);
}

// Starts from the tile's centre, so a zero vector gives the same tile back. With tiles of 56 by 42
// the vector (28, -21) turns (5, 5) into (6, 5).
ZRMapCoordinate ZRMapLayer::coordinateDisplacementWithVector(const ZRMapCoordinate& tile,
                                                             const eng::Point& vector) const
{
    return positionToCoordinate(coordinateToPosition(tile) + vector);
}

// The middle between the centres of the first and the last tile. For a 3 by 3 area at (10, 10) the
// last tile is (12, 12), which gives the centre of (11, 11); a 2 by 2 area gives the corner its
// four tiles share.
eng::Point ZRMapLayer::areaCenter(const ZRMapArea& area) const
{
    const eng::Point first = coordinateToPosition(area.coordinate);
    if (area.size.w == 1 && area.size.h == 1)
        return first;
    const ZRMapCoordinate lastTile(area.coordinate.x + static_cast<int32_t>(area.size.w) - 1,
                                   area.coordinate.y + static_cast<int32_t>(area.size.h) - 1);
    const eng::Point last = coordinateToPosition(lastTile);
    return eng::Point((first.x + last.x) * 0.5f, (first.y + last.y) * 0.5f);
}

eng::Point ZRMapLayer::convertTouchToPosition(const eng::Touch* touch) const
{
    return container_->convertTouchToNodeSpace(touch);
}

eng::Point ZRMapLayer::getScreenCenter() const
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    const eng::Point offset = scrollLayer_->getContentOffset();
    const float zoom = scrollLayer_->getZoomScale();
    // Undoes the scroll layer's offset and zoom. A zoom of 0 has no inverse, so the zero point is
    // returned instead of dividing.
    if (zoom == 0)
        return eng::Point();
    return eng::Point((window.width * 0.5f - offset.x) / zoom, (window.height * 0.5f - offset.y) / zoom);
}

bool ZRMapLayer::pointInsideScreen(const eng::Point& point, const eng::Point& centre) const
{
    const eng::Size& window = eng::Director::getInstance()->getWinSize();
    const float zoom = scrollLayer_->getZoomScale();
    if (zoom <= 0)
        return false;
    // The visible half shrinks as the zoom grows: a window 1024 wide shows 256 to either side at
    // zoom 2.
    const float halfWidth = window.width / 2 / zoom;
    const float halfHeight = window.height / 2 / zoom;
    return centre.x - halfWidth <= point.x && point.x <= centre.x + halfWidth && centre.y - halfHeight <= point.y
        && point.y <= centre.y + halfHeight;
}

// Bullets get a layer for their body alone, so their other nodes never enter the tree. Air units
// have their own shadow and body layers above the ground objects' but share the top layer with
// them.
ZRMapLayer::ObjectLayers ZRMapLayer::layersFor(const ZRMapObject& object) const
{
    const int typeCode = object.getTypeCode();
    if (isBullet(typeCode))
        return {nullptr, nullptr, bulletLayer_.get(), nullptr};
    if (isAirUnit(typeCode))
        return {nullptr, airShadowLayer_.get(), airBodyLayer_.get(), objectTopLayer_.get()};
    return {objectGroundLayer_.get(), objectShadowLayer_.get(), objectBodyLayer_.get(), objectTopLayer_.get()};
}

std::array<ZRMapLayer::Placement, 4> ZRMapLayer::placementsOf(const ZRMapObject& object) const
{
    const ObjectLayers layers = layersFor(object);
    return {{
        {object.getGroundNode(), layers.ground},
        {object.getShadowNode(), layers.shadow},
        {object.getBodyNode(), layers.body},
        {object.getTopNode(), layers.top},
    }};
}

void ZRMapLayer::addMapObject(ZRMapObject* object)
{
    if (!object)
        return;
    object->setMapLayer(this);
    for (const auto& [node, layer] : placementsOf(*object)) {
        // A node that already has a parent is left where it is, so adding an object twice does not
        // attach its nodes twice.
        if (node && layer && !node->getParent())
            layer->addChild(node);
    }
    object->updateZOrder();
}

void ZRMapLayer::removeMapObject(ZRMapObject* object)
{
    if (!object)
        return;
    object->setMapLayer(nullptr);
    for (const auto& [node, layer] : placementsOf(*object)) {
        // Only a node standing on the layer this map would give it is detached; one that was put
        // under another parent stays there.
        if (node && layer && node->getParent() == layer)
            layer->removeChild(node, true);
    }
}

void ZRMapLayer::showBorderLayer(float delay, bool red)
{
    ZRBorderLayer* border = borderLayer_.get();
    border->setColor(red ? eng::Color3B(255, 0, 0) : eng::Color3B(255, 255, 255));
    border->setVisible(true);
    // An earlier flash may still be waiting or fading. It has to stop before the opacity is set,
    // or it would fade and hide the new flash too early. With a delay of 2 the border is hidden
    // after 3 seconds.
    border->stopAllActions();
    border->setOpacity(kBorderOpacity);
    border->runAction(eng::Sequence::create({
        eng::DelayTime::create(delay),
        eng::FadeOut::create(1.0f),
        eng::CallFunc::create([border]() { border->hide(); }),
    }));
}

void ZRMapLayer::showGridsLayer(const std::vector<eng::Point>& points)
{
    // The old marks go even when the list is empty, so an empty list clears the grid.
    eng::Layer* marks = borderLayer_->getGridMarkLayer();
    marks->removeAllChildrenWithCleanup(true);
    for (const eng::Point& point : points) {
        eng::Sprite* mark = eng::Sprite::createWithSpriteFrameName("grid_white.png");
        if (!mark)
            continue;
        mark->setOpacity(kBorderOpacity);
        mark->setPosition(point);
        marks->addChild(mark);
    }
}
