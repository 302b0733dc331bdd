/*
 * Builds the world-map scene in the constructor, before startActivity is called.
 */
#include "Activity/ZRTerrainActivity.h"

#include "Scene/ZRTerrainScene.h"

ZRTerrainActivity::ZRTerrainActivity(MAP_MODEL mapModel, json_t* json)
{
    setScene(ZRTerrainScene::create(mapModel, json));
}
