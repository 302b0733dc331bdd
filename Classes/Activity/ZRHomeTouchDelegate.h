#pragma once

namespace eng {
class Array;
}

class ZRMapBuilding;
struct ZRMapCoordinate;

// What the home scene asks of its controller once a building change is made on the map: each
// operation sends the change to the game server and applies the reply. "fammer" is the id of
// the builder hut given the job, 0 when none.
class ZRHomeTouchDelegate {
public:
    virtual ~ZRHomeTouchDelegate() = default;

    virtual void createNewBuilding(ZRMapBuilding* building, int fammer) = 0;
    virtual void buildingQuickFinish(ZRMapBuilding* building) = 0;
    virtual void moveBuilding(ZRMapBuilding* building, const ZRMapCoordinate& tile) = 0;
    // Only with send set does the line's batch go out.
    virtual void moveLineWall(eng::Array* walls, bool send) = 0;
    virtual void upgradeBuilding(ZRMapBuilding* building, int fammer) = 0;
    virtual void convertBuilding(ZRMapBuilding* building, int fammer, int targetType) = 0;
    virtual void removeObstocal(ZRMapBuilding* building, int fammer) = 0;
    virtual void cancelCreate(ZRMapBuilding* building) = 0;
    virtual void cancelUpgrade(ZRMapBuilding* building) = 0;
    // Fetches the record of the player's latest war.
    virtual void testButtonClicked() = 0;
};
