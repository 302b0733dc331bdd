#pragma once

class ZRMapLayer;
class ZRMapScene;

// The kind of base map on show.
enum ZR_MAP_SCENE_STATE : int {
    ZR_MAP_SCENE_STATE_HOME = 0,
    ZR_MAP_SCENE_STATE_VISIT = 1,
    ZR_MAP_SCENE_STATE_RAID = 2,
    ZR_MAP_SCENE_STATE_REPLAY = 3,
    ZR_MAP_SCENE_STATE_CAMPAIGN = 4,
    ZR_MAP_SCENE_STATE_CLAN_WAR = 5,
    ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT = 6,
};

// What map objects, the object manager and the damage-number pool need of the scene that
// shows a base map. The base map scene implements it. The pool tries the director's running
// scene as the game's map scene first, a cheaper cast, and then as this interface.
class ZRMapSceneInterface {
public:
    virtual ~ZRMapSceneInterface() = default;

    virtual ZR_MAP_SCENE_STATE getSceneState() const = 0;
    // Null while the scene has no map layer.
    virtual ZRMapLayer* getMapLayer() const = 0;
    // The game's map scene behind the interface, or null. Every shot and every landing asks,
    // and a virtual call costs far less than a cast down the scene classes.
    virtual ZRMapScene* asMapScene() { return nullptr; }
};
