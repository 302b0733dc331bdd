#include "Building/ZRMapBuildingFactory.h"

#include <string>

#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRWall.h"
#include "Data/ZRJson.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapLayer.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/data/PropertyList.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

eng::RetainPtr<eng::Dictionary>& loadedConfig()
{
    static eng::RetainPtr<eng::Dictionary> config;
    return config;
}

eng::Dictionary* buildingConfig()
{
    eng::RetainPtr<eng::Dictionary>& config = loadedConfig();
    if (!config) {
        config.reset(eng::PropertyList::dictionaryFromFile("BuildingConfig.plist"));
        if (!config) {
            eng::logError("ZRMapBuildingFactory: BuildingConfig.plist could not be read");
            config.reset(eng::Dictionary::create());
        }
    }
    return config.get();
}

// Decorations and obstacles share one entry per group.
const char* buildingKey(int typeCode)
{
    if (buildingTypeEqualType(typeCode, ZR_BUILDING_GROUP_DECORATION))
        return "decoration";
    if (buildingTypeEqualType(typeCode, ZR_BUILDING_GROUP_OBSTACLE))
        return "obstacle";
    return buildingTypeToBuildingTypeChar(typeCode);
}

ZRMapBuilding* newBuildingOfType(int typeCode, int32_t level, const ZRMapAreaSize& size)
{
    switch (typeCode) {
    case ZR_BUILDING_WALL:
        return ZRWall::create(level);
    case ZR_BUILDING_BARRACK:
        return ZRBarrack::create(level, size);
    default:
        return ZRMapBuilding::create(typeCode, level, size);
    }
}

// The body shows the level's picture; without it (art not loaded) the body is an empty
// sprite the size of the footprint's diamond, so the building can still be touched.
eng::Sprite* makeBody(const eng::Dictionary& entry, int32_t level, const ZRMapAreaSize& size)
{
    const std::string levelKey = std::to_string(level);
    const eng::Dictionary* images = entry.dictionaryForKey("image_path");
    const eng::Dictionary* bodies = images ? images->dictionaryForKey("body") : nullptr;
    const std::string frame = bodies ? bodies->valueForKey(levelKey) : std::string();
    if (!frame.empty() && eng::SpriteFrameCache::getInstance().spriteFrameByName(frame))
        return eng::Sprite::createWithSpriteFrameName(frame);
    eng::Sprite* body = eng::Sprite::create();
    const ZRMapAreaSize tile = ZRMapLayer::defaultTileSize();
    const float span = static_cast<float>(size.w + size.h) * 0.5f;
    body->setContentSize(eng::Size(span * static_cast<float>(tile.w), span * static_cast<float>(tile.h)));
    return body;
}

}  // namespace

eng::Dictionary* ZRMapBuildingFactory::configEntry(int typeCode)
{
    const char* key = buildingKey(typeCode);
    return key ? buildingConfig()->dictionaryForKey(key) : nullptr;
}

ZRMapBuilding* ZRMapBuildingFactory::createMapBuilding(int typeCode, int32_t level)
{
    const eng::Dictionary* entry = configEntry(typeCode);
    if (!entry) {
        eng::logError("ZRMapBuildingFactory: no building of type 0x%x in the configuration", typeCode);
        return nullptr;
    }
    const ZRMapAreaSize size(static_cast<uint32_t>(entry->intForKey("width")),
                             static_cast<uint32_t>(entry->intForKey("height")));
    if (size.w == 0 || size.h == 0) {
        eng::logError("ZRMapBuildingFactory: type 0x%x has no footprint in the configuration", typeCode);
        return nullptr;
    }
    ZRMapBuilding* building = newBuildingOfType(typeCode, level, size);
    building->retain();
    building->setTypeCode(typeCode);
    const eng::Dictionary* properties = entry->dictionaryForKey("property");
    building->setProperty(properties ? properties->dictionaryForKey(std::to_string(level)) : nullptr);
    if (const eng::Dictionary* music = entry->dictionaryForKey("music"))
        building->setSelectionSound(music->valueForKey("on_selected"));
    eng::Sprite* body = makeBody(*entry, level, size);
    body->setAnchorPoint(eng::Point(0.5f, 0.5f));
    building->setGroundNode(eng::Node::create());
    building->setShadowNode(eng::Node::create());
    building->setBodyNode(body);
    building->setTopNode(eng::Node::create());
    return building;
}

ZRMapBuilding* ZRMapBuildingFactory::createMapBuilding(const json_t& record, ZRMapScene* scene)
{
    int kind = 0;
    int level = 0;
    if (record.type != JSON_OBJECT || !jsonReadInt(&record, "kind", kind) || !jsonReadInt(&record, "level", level)) {
        eng::logError("ZRMapBuildingFactory: a building record without kind or level");
        return nullptr;
    }
    ZRMapBuilding* building = createMapBuilding(serverBuildingTypeToClientBuildingType(kind), level);
    if (!building)
        return nullptr;
    building->setScene(scene);
    building->initData(record);
    return building;
}

eng::Dictionary* ZRMapBuildingFactory::getPropertyByTypeAndLevel(int typeCode, int32_t level)
{
    const eng::Dictionary* entry = configEntry(typeCode);
    const eng::Dictionary* properties = entry ? entry->dictionaryForKey("property") : nullptr;
    return properties ? properties->dictionaryForKey(std::to_string(level)) : nullptr;
}

void ZRMapBuildingFactory::purgeConfig()
{
    loadedConfig().reset();
}
