#include "Scene/ZRTerrainScene.h"

#include "engine/base/Log.h"

ZRTerrainScene* ZRTerrainScene::create(MAP_MODEL mapModel, json_t* json)
{
    auto* scene = new ZRTerrainScene();
    return eng::autoreleasedOrNull(scene, scene->initWithData(mapModel, json));
}

ZRTerrainScene::~ZRTerrainScene()
{
    json_decref(mapData_);
}

bool ZRTerrainScene::initWithData(MAP_MODEL mapModel, json_t* json)
{
    if (!json) {
        eng::logError("ZRTerrainScene: no map data");
        return false;
    }
    if (!Scene::init())
        return false;
    mapModel_ = mapModel;
    mapData_ = json_incref(json);
    return true;
}
