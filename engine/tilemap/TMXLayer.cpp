/*
 * Turns a grid of tile ids into textured quads. create checks the grid against the layer size and
 * copies the tileset in; after that, drawing walks the grid, places each tile with positionAt and
 * cuts its picture with rectForGid. A layer without a texture still answers questions about its
 * tiles but draws nothing.
 */
#include "engine/tilemap/TMXLayer.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSink.h"

namespace eng {

Rect TMXTileset::rectForGid(std::uint32_t gid) const
{
    // The last column has no spacing after it, so one spacing is added back before dividing. With
    // 32-pixel tiles, spacing 2, margin 1 and a 136-pixel image, the stride is 34 and (136 - 2 +
    // 2) / 34 gives 4 columns. Gid 7 with firstGid 1 is index 6: column 2, row 1, at x 69 and y
    // 35.
    const float stride = tileSize.width + spacing;
    const int columns = stride > 0 ? static_cast<int>((imageSize.width - 2 * margin + spacing) / stride) : 0;
    if (columns <= 0 || gid < firstGid)
        return Rect();
    const std::uint32_t index = gid - firstGid;
    const float x = margin + stride * static_cast<float>(index % static_cast<std::uint32_t>(columns));
    const float y = margin + (tileSize.height + spacing) * static_cast<float>(index / static_cast<std::uint32_t>(columns));
    return Rect(x, y, tileSize.width, tileSize.height);
}

TMXLayer* TMXLayer::create(const std::string& name, const Size& layerSize, const Size& mapTileSize,
                           Orientation orientation, std::vector<std::uint32_t> gids, const TMXTileset* tileset)
{
    const auto expected = static_cast<std::size_t>(layerSize.width) * static_cast<std::size_t>(layerSize.height);
    // tileGIDAt checks coordinates against the layer size only, so the vector must hold exactly
    // that many ids.
    if (gids.size() != expected) {
        logError("tile layer %s: %zu tiles for a %gx%g layer", name.c_str(), gids.size(), layerSize.width,
                 layerSize.height);
        return nullptr;
    }
    auto* layer = new TMXLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->name_ = name;
    layer->layerSize_ = layerSize;
    layer->mapTileSize_ = mapTileSize;
    layer->orientation_ = orientation;
    layer->gids_ = std::move(gids);
    // The tileset is copied, so the caller's may go away once create returns; null is allowed and
    // leaves the layer without a texture.
    layer->hasTileset_ = tileset != nullptr;
    if (tileset)
        layer->tileset_ = *tileset;
    layer->properties_.reset(Dictionary::create());
    layer->setContentSize(Size(layerSize.width * mapTileSize.width, layerSize.height * mapTileSize.height));
    layer->autorelease();
    return layer;
}

std::uint32_t TMXLayer::tileGIDAt(const Point& tileCoordinate) const
{
    const int x = static_cast<int>(tileCoordinate.x);
    const int y = static_cast<int>(tileCoordinate.y);
    const int width = static_cast<int>(layerSize_.width);
    const int height = static_cast<int>(layerSize_.height);
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    // Ids are stored row by row: in a layer 10 wide, tile (3, 2) is entry 23.
    return gids_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
}

Point TMXLayer::positionAt(const Point& tile) const
{
    const float tileWidth = mapTileSize_.width;
    const float tileHeight = mapTileSize_.height;
    // Columns step right and down, rows step left and down. In a 10x10 layer of 64x32 tiles, (0,
    // 0) lands at (288, 288) and (9, 9) at (288, 0).
    if (orientation_ == Orientation::Isometric) {
        return Point(tileWidth / 2 * (layerSize_.width + tile.x - tile.y - 1),
                     tileHeight / 2 * (layerSize_.height * 2 - tile.x - tile.y - 2));
    }
    // Rows count down from the top while y grows upward, hence the flip: the last row has y 0.
    return Point(tile.x * tileWidth, (layerSize_.height - tile.y - 1) * tileHeight);
}

Texture2D* TMXLayer::getTexture() const
{
    return hasTileset_ ? tileset_.texture.get() : nullptr;
}

void TMXLayer::setAntiAliasTexParameters()
{
    if (Texture2D* texture = getTexture())
        texture->setAntiAliasTexParameters();
}

void TMXLayer::setAliasTexParameters()
{
    if (Texture2D* texture = getTexture())
        texture->setAliasTexParameters();
}

void TMXLayer::draw(NodeVisitor& visitor, const AffineTransform& nodeToWorld)
{
    // appendRenderCommands dereferences the texture unchecked, so a layer without one must stop
    // here.
    if (getTexture())
        visitor.drawNode(*this, nodeToWorld);
}

void TMXLayer::appendRenderCommands(RenderSink& sink, const AffineTransform& nodeToWorld) const
{
    const int width = static_cast<int>(layerSize_.width);
    const int height = static_cast<int>(layerSize_.height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::uint32_t gid = tileGIDAt(Point(static_cast<float>(x), static_cast<float>(y)));
            if (gid == 0)
                continue;
            const Point origin = positionAt(Point(static_cast<float>(x), static_cast<float>(y)));
            // The quad takes the tileset's tile size, not the map's, so a picture larger than its
            // cell extends up and right from the cell's bottom-left corner.
            const Size& size = tileset_.tileSize;
            RenderCommand command;
            command.kind = RenderCommand::Kind::Quad;
            command.node = this;
            // Each corner is transformed separately, counter-clockwise from the bottom left, so
            // rotation and skew carry over.
            command.quad = {nodeToWorld.apply(origin), nodeToWorld.apply(origin + Point(size.width, 0)),
                            nodeToWorld.apply(origin + Point(size.width, size.height)),
                            nodeToWorld.apply(origin + Point(0, size.height))};
            command.texturePath = tileset_.texture->getKey();
            command.textureRect = tileset_.rectForGid(gid);
            command.color = getDisplayedColor();
            command.opacity = getDisplayedOpacity();
            sink.addCommand(std::move(command));
        }
    }
}

} // namespace eng
