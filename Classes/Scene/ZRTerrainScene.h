#pragma once

#include <jansson.h>

#include "Data/ZRTypes.h"
#include "engine/scene/Scene.h"

// The clan-war world map of strongholds. For now it keeps what it was made from, the map
// model and the war-map or sign-up data; the strongholds, pieces and overlay arrive with the
// clan war's own module.
class ZRTerrainScene : public eng::Scene {
public:
    // Null when the data is missing or the initialisation fails; the scene keeps its own
    // reference to the data.
    static ZRTerrainScene* create(MAP_MODEL mapModel, json_t* json);
    ~ZRTerrainScene() override;

    MAP_MODEL getMapModel() const { return mapModel_; }
    json_t* getMapData() const { return mapData_; }

private:
    ZRTerrainScene() = default;
    bool initWithData(MAP_MODEL mapModel, json_t* json);

    MAP_MODEL mapModel_ = MAP_MODEL_CHOOSE_POSITION;
    json_t* mapData_ = nullptr;
};
