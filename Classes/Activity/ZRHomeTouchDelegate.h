#pragma once

namespace eng {
class Array;
}

class ZRMapBuilding;
struct ZRMapCoordinate;

// What the scene changed on the spot for a request the server has yet to accept, so that a
// refusal can be taken back: the resource kind taken from the store (gold 0, elixir 1, gems
// 100, crystal 101), the amount taken, and the building's level before the change (0 for a
// new building).
struct ZRBuildingChange {
    int resourceType = 0;
    int amount = 0;
    int levelBefore = 0;
};

// What the home scene asks of its controller once a building change is made on the map: each
// operation sends the change to the game server and applies the reply. "fammer" is the id of
// the builder hut given the job, 0 when none. A change the server refuses is taken back.
class ZRHomeTouchDelegate {
public:
    virtual ~ZRHomeTouchDelegate() = default;

    virtual void createNewBuilding(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change) = 0;
    virtual void buildingQuickFinish(ZRMapBuilding* building) = 0;
    virtual void moveBuilding(ZRMapBuilding* building, const ZRMapCoordinate& tile) = 0;
    // Only with send set does the line's batch go out.
    virtual void moveLineWall(eng::Array* walls, bool send) = 0;
    virtual void upgradeBuilding(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change) = 0;
    virtual void convertBuilding(ZRMapBuilding* building, int fammer, int targetType, const ZRBuildingChange& change) = 0;
    virtual void removeObstocal(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change) = 0;
    virtual void cancelCreate(ZRMapBuilding* building) = 0;
    virtual void cancelUpgrade(ZRMapBuilding* building) = 0;
    // Fetches the record of the player's latest war.
    virtual void testButtonClicked() = 0;
};
