/*
 * Fills a base map from JSON records and brings its objects to rest on leaving. Filling first
 * reads the owner's technology levels into a fixed array, then turns each building record into an
 * object the scene takes over, and gives it the one level that suits its type. Leaving walks the
 * object manager's buildings, units and bullets and unschedules each of them. Both paths reach the
 * map through the scene held by the base activity and touch no map object when that scene is not a
 * map scene.
 */
#include "Activity/ZRBaseMapActivity.h"

#include <array>

#include "Building/ZRBarrack.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRJson.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRRole.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {

constexpr std::size_t kTechnologyLines = 4;

// Collect, train and defend levels; attack plays no part on the map.
std::array<int, kTechnologyLines> technologyLevels(const json_t* mainTech)
{
    // Zeroed at once, so a list of the wrong length or type yields level 0 in every slot.
    std::array<int, kTechnologyLines> levels{};
    if (!json_is_array(mainTech) || json_array_size(mainTech) != kTechnologyLines)
        return levels;
    // The enum values serve as index into both the JSON list and the result, so the two must keep
    // the same order.
    for (std::size_t line = MAIN_TECHNOLOGY_COLLECT; line <= MAIN_TECHNOLOGY_DEFEND; ++line)
        jsonReadInt(json_array_get(mainTech, line), "level", levels[line]);
    return levels;
}

void applyTechnology(ZRMapBuilding& building, const std::array<int, kTechnologyLines>& levels)
{
    struct Rule {
        int typePattern;
        MAIN_TECHNOLOGY technology;
    };
    static constexpr Rule kRules[] = {
        {ZR_BUILDING_GROUP_PRODUCTION, MAIN_TECHNOLOGY_COLLECT},
        {ZR_BUILDING_WALL, MAIN_TECHNOLOGY_DEFEND},
        {ZR_BUILDING_BARRACK, MAIN_TECHNOLOGY_TRAIN},
    };
    // The first matching rule ends the search, so a building gets at most one technology: a wall
    // with defend level 3 gets exactly that. Level 0 sets nothing.
    for (const Rule& rule : kRules) {
        if (!buildingTypeEqualType(building.getTypeCode(), rule.typePattern))
            continue;
        if (levels[rule.technology] > 0)
            building.setTechnology(rule.technology, levels[rule.technology]);
        return;
    }
}

void unscheduleObject(eng::Object* object)
{
    eng::Scheduler& scheduler = eng::Director::getInstance()->getScheduler();
    scheduler.unscheduleAllForTarget(object);
    scheduler.unscheduleUpdate(object);
}

}  // namespace

ZRMapScene* ZRBaseMapActivity::getMapScene() const
{
    // Null both without a scene and with a scene of another class, so callers test the result.
    return dynamic_cast<ZRMapScene*>(getScene());
}

void ZRBaseMapActivity::initMapScene(const json_t* buildings, const json_t* mainTech)
{
    ZRMapScene* scene = getMapScene();
    ENG_ASSERT(json_is_array(buildings), "建筑数据格式不正确");
    const std::array<int, kTechnologyLines> levels = technologyLevels(mainTech);

    // The barracks of this map add their queues again as they read their records.
    ZRBarrack::troopCountInQunue = 0;
    if (!scene || !json_is_array(buildings))
        return;
    std::size_t index = 0;
    const json_t* record = nullptr;
    json_array_foreach(buildings, index, record)
    {
        // The factory takes a reference, so a record that is no object must be sorted out before
        // the call.
        ZRMapBuilding* building =
            json_is_object(record) ? ZRMapBuildingFactory::createMapBuilding(*record, scene) : nullptr;
        if (!building) {
            eng::logWarning("ZRBaseMapActivity: building record %zu makes no building; skipped", index);
            continue;
        }
        scene->addMapObject(building);
        // Gives up the creating reference only after the scene has taken the building;
        // applyTechnology then relies on the scene's hold.
        building->release();
        applyTechnology(*building, levels);
    }
}

void ZRBaseMapActivity::clearUpActivity()
{
    ZRBaseActivity::clearUpActivity();
    ZRMapScene* scene = getMapScene();
    const ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    if (!manager)
        return;
    for (eng::Object* building : *manager->allMapObjectByType(ZR_MAP_OBJECT_BUILDING))
        unscheduleObject(building);
    // Soldiers and civilians alike: a builder still walking would reach the next scene.
    for (eng::Object* unit : *manager->allMapObjectByType(ZR_MAP_OBJECT_NPC)) {
        unscheduleObject(unit);
        if (auto* role = dynamic_cast<ZRRole*>(unit))
            role->stopAndClearup();
    }
    for (eng::Object* bullet : *manager->allMapObjectByType(ZR_MAP_OBJECT_BULLET)) {
        unscheduleObject(bullet);
        // The actions run on the body node, so unscheduling the bullet itself does not end them.
        if (auto* object = dynamic_cast<ZRMapObject*>(bullet); object && object->getBodyNode())
            object->getBodyNode()->stopAllActions();
    }
    // Shots still in flight hold their guns until they land, which they no longer will.
    scene->clearUpBullets();
}
