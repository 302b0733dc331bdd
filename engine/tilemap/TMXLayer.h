#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/render/Drawable.h"
#include "engine/scene/ColorNode.h"
#include "engine/textures/Texture2D.h"

namespace eng {

// A picture sheet of tiles: tile `gid` (from `firstGid` on) is cut from the image row by row.
struct TMXTileset {
    std::string name;
    std::uint32_t firstGid = 1;
    Size tileSize;
    float spacing = 0;
    float margin = 0;
    std::string imagePath;  // full path
    Size imageSize;
    RetainPtr<Texture2D> texture;  // null when the image could not be loaded

    // The tile's rect in the image, y down.
    Rect rectForGid(std::uint32_t gid) const;
};

// One tile layer of a map: a grid of tile ids (0 is empty; flip bits are dropped) drawn from
// one tileset. Row 0 is the top row of the map, as in the file.
class TMXLayer : public ColorNode, public Drawable {
public:
    enum class Orientation { Orthogonal, Isometric };

    // Null (logged) when the grid does not match the size.
    static TMXLayer* create(const std::string& name, const Size& layerSize, const Size& mapTileSize,
                            Orientation orientation, std::vector<std::uint32_t> gids, const TMXTileset* tileset);

    const std::string& getLayerName() const { return name_; }
    const Size& getLayerSize() const { return layerSize_; }
    const Size& getMapTileSize() const { return mapTileSize_; }
    // 0 outside the layer.
    std::uint32_t tileGIDAt(const Point& tileCoordinate) const;
    // The bottom-left corner of the tile's picture in the layer's space.
    Point positionAt(const Point& tileCoordinate) const;
    Dictionary* getProperties() const { return properties_.get(); }

    // Null when the layer has no usable tileset.
    Texture2D* getTexture() const;
    // The filtering switch of the layer's texture.
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    void draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld) override;
    void appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const override;

private:
    TMXLayer() = default;

    std::string name_;
    Size layerSize_;
    Size mapTileSize_;
    Orientation orientation_ = Orientation::Orthogonal;
    std::vector<std::uint32_t> gids_;
    bool hasTileset_ = false;
    TMXTileset tileset_;
    RetainPtr<Dictionary> properties_;
};

} // namespace eng
