#pragma once

#include <jansson.h>

#include <memory>
#include <vector>

#include "Activity/ZRActivityNaviManager.h"
#include "Activity/ZRBaseMapActivity.h"
#include "Activity/ZRHomeTouchDelegate.h"

class ZRHomeScene;
class ZRPathFinder;
struct ZRPathTile;

// The controller of a home base, the player's own (state 0) or a visited one (states 1 and
// 6), made from the entry reply or a base-show reply. It fills the store of the base's owner,
// builds the home scene with the reply's buildings, owns the path finder that routes the
// units walking on the base, and turns the scene's building changes into requests of the
// "building.buildHandler." family whose replies it applies.
//
// The scene has already changed the map and the resources when a request goes out. A reply
// other than code 200 is a refusal, told to the player with a toast: a refused construction
// leaves the map, a refused upgrade, conversion or removal returns the building to how it
// stood, and the figures become the refusal's player record, or without one get back what
// the change took. A refused quick finish or cancel takes the player record, and stands the
// building as the refusal's record of it says when it has one.
class ZRHomeActivity : public ZRBaseMapActivity, public ZRHomeTouchDelegate {
public:
    // Extra step cost of a wall tile: walls slow walkers down but never stop them.
    static constexpr int kWallPassCost = 50;

    ZRHomeActivity(json_t& reply, ZR_MAP_SCENE_STATE state);
    ~ZRHomeActivity() override;

    // The most recently made controller still alive; null before the first and after it is
    // destroyed, so a builder of a map that is gone never reaches a freed controller.
    static ZRHomeActivity* sharedActvity();

    ZR_MAP_SCENE_STATE getSceneState() const { return state_; }
    ZRHomeScene* getHomeScene() const;
    ZRPathFinder* getPathFinder() const { return pathFinder_.get(); }

    // The walking path from one tile to the other, the start excluded; empty when the goal
    // cannot be reached or either tile is off the grid.
    std::vector<ZRPathTile*> findPath(int fromX, int fromY, int toX, int toY);
    // Marks the tiles afresh from the buildings on the map: a wall's tile costs extra, the
    // inner tiles of any other building's area are blocked (its border stays walkable), an
    // army camp's whole area stays walkable for its soldiers. A tile no building covers any
    // more is walkable again.
    void SetupTiles();

    // ZRHomeTouchDelegate
    void createNewBuilding(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change) override;
    void buildingQuickFinish(ZRMapBuilding* building) override;
    void moveBuilding(ZRMapBuilding* building, const ZRMapCoordinate& tile) override;
    void moveLineWall(eng::Array* walls, bool send) override;
    // A wall upgraded with others of its level goes as one wall upgrade with their count.
    void upgradeBuilding(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change) override;
    void convertBuilding(ZRMapBuilding* building, int fammer, int targetType, const ZRBuildingChange& change) override;
    void removeObstocal(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change) override;
    void cancelCreate(ZRMapBuilding* building) override;
    void cancelUpgrade(ZRMapBuilding* building) override;
    // Asks for the latest war of the player, then for that war's record; a press while the
    // first answer is awaited sends nothing.
    void testButtonClicked() override;

    // Whether a request to show a friend's base is on its way, so a second tap waits.
    bool getIsSendingFriendHomeRequest() const { return isSendingFriendHomeRequest_; }
    void setIsSendingFriendHomeRequest(bool sending) { isSendingFriendHomeRequest_ = sending; }

    // Reply handlers. The building is the one the request was sent for, held alive until
    // its reply is handled, and the change what the scene did for it; a null building
    // leaves the handler with the player record only where the reply's meaning allows it.
    void resultOfCreateNewBuilding(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change);
    void resultOfUpgradeBuilding(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change);
    void resultOfConvertBuilding(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change);
    void resultOfRemoveBuilding(json_t& reply, ZRMapBuilding* obstacle, const ZRBuildingChange& change);
    // Quick finishes and cancels: the player record; a refusal's record of the building, when
    // the reply holds one, stands the building as the server has it.
    void resultOfQuickFinish(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change);
    void resultOfCancel(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change);
    // The latest war: its record is asked for when the reply names one.
    void resultOfLatestWar(json_t& reply);

    // ZRPathFinderDelegate
    ZRPathStepRule stepRuleOf(int walkingUnitType) override;

    // Requests sent for buildings so far; written to the log after each.
    int getBuildCounter() const { return buildCounter_; }

private:
    void fillVisitedPlayer(const json_t& reply);
    // SetupTiles with one building standing on another first tile than the object manager
    // holds: the scene tells the controller of a move before the manager moves the building.
    void markTiles(const ZRMapBuilding* moved, const ZRMapCoordinate& movedTo);
    // Border tiles of the area stay walkable, the inner ones are blocked, except in a camp.
    void markFootprint(const ZRMapBuilding& building, const ZRMapCoordinate& firstTile);
    // Magic towers beyond the free count of the town-hall level are bought with gems.
    bool isGemMagicTower(const ZRMapBuilding& building) const;
    // The building of a refused request: a new one leaves the map, any other returns to
    // its level before, idle.
    void withdrawBuilding(ZRMapBuilding* building);
    void restoreBuilding(ZRMapBuilding* building, const ZRBuildingChange& change);
    // The figures of a refusal: its player record, else the change's charge given back;
    // then the player is told.
    void settleRefusal(json_t& reply, const char* request, const ZRBuildingChange& change, const char* tip);
    void standAsRecorded(const json_t& reply, ZRMapBuilding* building);

    ZR_MAP_SCENE_STATE state_;
    std::unique_ptr<ZRPathFinder> pathFinder_;
    int buildCounter_ = 0;
    bool isSendingFriendHomeRequest_ = false;
    bool latestWarPending_ = false;
};
