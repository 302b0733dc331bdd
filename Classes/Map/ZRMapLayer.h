#pragma once

#include <array>
#include <utility>
#include <vector>

#include "Map/ZRBackgroundLayer.h"
#include "Map/ZRBorderLayer.h"
#include "Map/ZRMapArea.h"
#include "Map/ZRMapAreaSize.h"
#include "Map/ZRMapCoordinate.h"
#include "Map/ZRScrollLayer.h"
#include "engine/base/Geometry.h"
#include "engine/base/RetainPtr.h"

namespace eng {
class Layer;
class LayerColor;
class Node;
class Touch;
}

class ZRMapObject;

// The view of one base map: the pan-and-zoom scroll layer, a coloured container (map space
// below) and in it the ground, the border layer and seven object layers, drawn in that order.
// It places map objects' display nodes into those layers and converts between tiles and
// map-space points of the isometric projection.
//
// Tile (x, y) has its centre at (ox + (x - y) W / 2, oy - (x + y) H / 2): x runs to the lower
// right, y to the lower left, tile (0, 0) is the top of the diamond.
class ZRMapLayer {
public:
    static constexpr float kMinZoom = 0.384284f;
    static constexpr float kMaxZoom = 2.0f;

    // The geometry of a standard map for the current design resolution.
    static float mapScale();
    static eng::Point defaultOrigin();
    static eng::Size defaultContentSize();
    static ZRMapAreaSize defaultTileSize();

    ZRMapLayer(const eng::Point& origin, const eng::Size& contentSize, const ZRMapAreaSize& gridSize,
               const ZRMapAreaSize& tileSize);
    virtual ~ZRMapLayer();
    ZRMapLayer(const ZRMapLayer&) = delete;
    ZRMapLayer& operator=(const ZRMapLayer&) = delete;

    // Builds the node tree; the scene then adds getScrollLayer() to itself.
    virtual bool init();
    // Centres the map in the window.
    void viewInit();

    eng::Point coordinateToPosition(const ZRMapCoordinate& tile) const;
    // The grid corner (x, y): the top vertex of tile (x, y).
    eng::Point pointToPosition(const ZRMapCoordinate& corner) const;
    // The tile under a map-space point; points off the diamond give tiles outside the grid.
    // Inline: every walking unit asks for its tile each frame.
    ZRMapCoordinate positionToCoordinate(const eng::Point& position) const
    {
        if (!hasTiles_)
            return ZR_MAP_COORDINATE_INVALID;
        const float u = (origin_.y - (position.y - halfTileHeight_)) / tileHeight_;
        const float v = (position.x - origin_.x) / tileWidth_;
        float x = u + v;
        float y = u - v;
        if (x < 0)
            x -= 1;
        if (y < 0)
            y -= 1;
        return ZRMapCoordinate(static_cast<int32_t>(x), static_cast<int32_t>(y));
    }
    ZRMapCoordinate coordinateDisplacementWithVector(const ZRMapCoordinate& tile, const eng::Point& vector) const;
    eng::Point areaCenter(const ZRMapArea& area) const;
    eng::Point convertTouchToPosition(const eng::Touch* touch) const;
    // The map-space point under the middle of the window.
    eng::Point getScreenCenter() const;
    // Whether a map-space point lies in the window when the map-space centre point is shown
    // in its middle at the current zoom; the window's edges count as inside.
    bool pointInsideScreen(const eng::Point& point, const eng::Point& centre) const;
    // Z order for a node at that height: lower nodes draw in front.
    float positionYToLayerZ(float y) const { return contentSize_.height - y; }

    void addMapObject(ZRMapObject* object);
    void removeMapObject(ZRMapObject* object);

    // Flashes the no-deploy border: shown at opacity 100, faded out after the delay, then
    // hidden with its grid marks.
    void showBorderLayer(float delay, bool red);
    // Replaces the grid marks with one mark per map-space point.
    void showGridsLayer(const std::vector<eng::Point>& points);

    const eng::Point& getOrigin() const { return origin_; }
    const eng::Size& getContentSize() const { return contentSize_; }
    const ZRMapAreaSize& getGridSize() const { return gridSize_; }
    const ZRMapAreaSize& getTileSize() const { return tileSize_; }

    ZRScrollLayer* getScrollLayer() const { return scrollLayer_.get(); }
    eng::LayerColor* getContainer() const { return container_.get(); }
    ZRBackgroundLayer* getGroundLayer() const { return groundLayer_.get(); }
    ZRBorderLayer* getBorderLayer() const { return borderLayer_.get(); }
    eng::Layer* getObjectGroundLayer() const { return objectGroundLayer_.get(); }
    eng::Layer* getObjectShadowLayer() const { return objectShadowLayer_.get(); }
    eng::Layer* getObjectBodyLayer() const { return objectBodyLayer_.get(); }
    eng::Layer* getAirShadowLayer() const { return airShadowLayer_.get(); }
    eng::Layer* getAirBodyLayer() const { return airBodyLayer_.get(); }
    eng::Layer* getBulletLayer() const { return bulletLayer_.get(); }
    eng::Layer* getObjectTopLayer() const { return objectTopLayer_.get(); }

private:
    struct ObjectLayers;
    ObjectLayers layersFor(const ZRMapObject& object) const;
    // Each node of the object with the layer it stands on (either may be null).
    using Placement = std::pair<eng::Node*, eng::Layer*>;
    std::array<Placement, 4> placementsOf(const ZRMapObject& object) const;

    eng::Point origin_;
    eng::Size contentSize_;
    ZRMapAreaSize gridSize_;
    ZRMapAreaSize tileSize_;
    // The tile size as floats, converted once: every walking unit asks for its tile each frame.
    float tileWidth_;
    float tileHeight_;
    float halfTileHeight_;
    // False when a side of the tile is zero: then no point lies in any tile.
    bool hasTiles_;
    eng::RetainPtr<ZRScrollLayer> scrollLayer_;
    eng::RetainPtr<eng::LayerColor> container_;
    eng::RetainPtr<ZRBackgroundLayer> groundLayer_;
    eng::RetainPtr<ZRBorderLayer> borderLayer_;
    eng::RetainPtr<eng::Layer> objectGroundLayer_;
    eng::RetainPtr<eng::Layer> objectShadowLayer_;
    eng::RetainPtr<eng::Layer> objectBodyLayer_;
    eng::RetainPtr<eng::Layer> airShadowLayer_;
    eng::RetainPtr<eng::Layer> airBodyLayer_;
    eng::RetainPtr<eng::Layer> bulletLayer_;
    eng::RetainPtr<eng::Layer> objectTopLayer_;
};
