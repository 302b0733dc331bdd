#pragma once

#include <string>
#include <vector>

#include "engine/base/Dictionary.h"
#include "engine/base/RetainPtr.h"
#include "engine/scene/Node.h"
#include "engine/tilemap/TMXLayer.h"
#include "engine/tilemap/TMXObjectGroup.h"

namespace eng {

// A map saved by the Tiled editor (TMX): orthogonal or isometric, its tile layers as
// children in file order, its object groups and properties. Layer data may be XML tiles,
// CSV, or base64 plain or compressed with zlib or gzip; data that does not decode to the
// layer's tiles is refused with an error. Content size is the map size times the tile size.
class TMXTiledMap : public Node {
public:
    // Null (logged) when the file is missing or not a usable map.
    static TMXTiledMap* create(const std::string& file);

    const Size& getMapSize() const { return mapSize_; }
    const Size& getTileSize() const { return tileSize_; }
    TMXLayer::Orientation getOrientation() const { return orientation_; }
    Dictionary* getProperties() const { return properties_.get(); }

    // Null when absent.
    TMXLayer* layerNamed(const std::string& name) const;
    TMXObjectGroup* objectGroupNamed(const std::string& name) const;
    const std::vector<RetainPtr<TMXObjectGroup>>& getObjectGroups() const { return objectGroups_; }

private:
    TMXTiledMap() = default;
    bool initWithFile(const std::string& file);

    Size mapSize_;
    Size tileSize_;
    TMXLayer::Orientation orientation_ = TMXLayer::Orientation::Orthogonal;
    RetainPtr<Dictionary> properties_;
    std::vector<RetainPtr<TMXObjectGroup>> objectGroups_;
};

} // namespace eng
