/*
 * Builds the two tile maps under the base and stacks them, choosing the file pair by the battle
 * data's campaign flag. The flag is read once in init, so it must be set before the layer is
 * created. The ground is centred on the landscape, whose size therefore has to be known first.
 */
#include "Map/ZRBackgroundLayer.h"

#include "Role/ZRBattleUnitDataSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/tilemap/TMXTiledMap.h"

namespace {

constexpr int kLandscapeZ = 0;
constexpr int kGroundZ = 1;

// The ground art sits a little left of and below the landscape's centre, by device pixels.
const eng::Point kGroundShift(-5.0f, -23.0f);

eng::TMXTiledMap* loadMap(const char* file)
{
    eng::TMXTiledMap* map = eng::TMXTiledMap::create(file);
    if (!map)
        eng::logError("ZRBackgroundLayer: tile map %s could not be loaded; the map is drawn without it", file);
    return map;
}

}  // namespace

ZRBackgroundLayer* ZRBackgroundLayer::create()
{
    auto* layer = new ZRBackgroundLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

bool ZRBackgroundLayer::init()
{
    if (!eng::Layer::init())
        return false;

    const bool campaign = ZRBattleUnitDataSource::getInstance()->getIsFuben();
    eng::TMXTiledMap* landscape = loadMap(campaign ? "home_map/fb_map.tmx" : "home_map/home_map.tmx");
    eng::TMXTiledMap* ground = loadMap(campaign ? "home_map/fb_ground.tmx" : "home_map/ground.tmx");

    // Without a landscape this keeps its default value, and the ground is placed from that.
    eng::Size landscapeSize;
    if (landscape) {
        addChild(landscape, kLandscapeZ);
        landscapeSize = landscape->getContentSize();
    }
    if (ground) {
        // The shift grows with the frame width: at 2048 pixels s is 2 and the ground moves by
        // (-10, -46).
        const float s = eng::Director::getInstance()->getFrameSize().width / 1024.0f;
        ground->setAnchorPoint(eng::Point(0.5f, 0.5f));
        ground->setPosition(eng::Point(landscapeSize.width * 0.5f, landscapeSize.height * 0.5f) + kGroundShift * s);
        addChild(ground, kGroundZ);
    }
    return true;
}
