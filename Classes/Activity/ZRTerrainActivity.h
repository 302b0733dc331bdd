#pragma once

#include <jansson.h>

#include "Activity/ZRBaseActivity.h"
#include "Data/ZRTypes.h"

// The clan-war world map's activity: it only holds the world-map scene, made at once from
// the map model and the war-map or sign-up data.
class ZRTerrainActivity : public ZRBaseActivity {
public:
    ZRTerrainActivity(MAP_MODEL mapModel, json_t* json);
};
