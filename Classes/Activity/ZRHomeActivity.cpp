/*
 * Runs a base, the player's own or a visited one: it builds the scene from a server reply, keeps a
 * path grid in step with the buildings and sends building orders to the server. Orders that need
 * an answer travel with a BuildingReply, which hands the reply, the building and the scene's
 * change to a resultOf method. Success applies the reply's player record to the store; a refusal
 * puts the building right, settles the player's figures and shows a toast. Moves are sent without
 * a reply handler. The grid is marked anew after moves, withdrawals and resets to the server's
 * record.
 */
#include "Activity/ZRHomeActivity.h"

#include <cstdlib>

#include "Building/ZRMagicTower.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRObstacle.h"
#include "Building/ZRWall.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Network/ZRNetworkService.h"
#include "Network/ZRRequest.h"
#include "Network/ZRResponse.h"
#include "Role/ZRPathFinder.h"
#include "Scene/ZRHomeScene.h"
#include "Scene/ZRHomeSceneSupport.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"

namespace {

constexpr int kReplyOk = 200;

// What the player is told when the server refuses a building request.
constexpr const char* kTextBuildRefused = "建造失败！";
constexpr const char* kTextUpgradeRefused = "升级失败！";
constexpr const char* kTextConvertRefused = "转换失败！";
constexpr const char* kTextRemoveRefused = "清除失败！";
constexpr const char* kTextQuickFinishRefused = "加速失败！";
constexpr const char* kTextCancelRefused = "取消失败！";

// The activity constructed last, not owned here. It is null before the first one and after that
// one is destroyed.
ZRHomeActivity* currentHomeActivity = nullptr;

// A reply whose code is missing or unreadable counts as refused, because the read itself must
// succeed too.
bool replySucceeded(const json_t& reply)
{
    int code = 0;
    return jsonReadInt(&reply, "code", code) && code == kReplyOk;
}

// True when the reply carried a player record, now applied to the store.
bool applyPlayer(json_t& reply)
{
    json_t* player = json_object_get(&reply, "player");
    if (!json_is_object(player))
        return false;
    // The record goes to the player's own store, never to the one that holds a visited base.
    ZRResourcesManager::getInstance()->verify(*player);
    return true;
}

// Only logs. A code of 0 in the message can mean that the reply had none, and the reason is left
// out when "err" is absent.
void logRefusal(const json_t& reply, const char* request)
{
    int code = 0;
    jsonReadInt(&reply, "code", code);
    const char* reason = jsonReadString(&reply, "err");
    eng::logWarning("ZRHomeActivity: the server refused %s with code %d%s%s", request, code, reason ? ": " : "",
                    reason ? reason : "");
}

// A refused quick finish or cancel: the server's figures and the toast.
void settlePlayerRefusal(json_t& reply, const char* request, const char* tip)
{
    logRefusal(reply, request);
    applyPlayer(reply);
    showTips(tip);
}

bool isMagicTowerType(int type)
{
    return type == ZR_BUILDING_LIGHTNING_TOWER || type == ZR_BUILDING_FIRE_TOWER || type == ZR_BUILDING_BLIZZARD_TOWER;
}

// Holds the building of a request, and what the scene changed for it, until its reply is
// handled or the request is dropped, so a building that left the map meanwhile is never
// reached through a freed pointer.
class BuildingReply : public eng::Object {
public:
    using Handler = void (ZRHomeActivity::*)(json_t&, ZRMapBuilding*, const ZRBuildingChange&);

    BuildingReply(ZRHomeActivity* home, ZRMapBuilding* building, Handler handler, const ZRBuildingChange& change)
        : home_(home), building_(building), handler_(handler), change_(change)
    {
    }

    void onReply(json_t& reply) { (home_.get()->*handler_)(reply, building_.get(), change_); }

private:
    // The activity is retained as well as the building, since the handler is a method called on it
    // when the reply comes.
    eng::RetainPtr<ZRHomeActivity> home_;
    eng::RetainPtr<ZRMapBuilding> building_;
    Handler handler_;
    ZRBuildingChange change_;
};

void sendWithBuildingReply(ZRRequest* request, ZRHomeActivity* home, ZRMapBuilding* building,
                           BuildingReply::Handler handler, const ZRBuildingChange& change)
{
    auto* target = new BuildingReply(home, building, handler, change);
    request->setResponse(new ZRResponse(target, responseSelector(&BuildingReply::onReply)));
    // Drops the reference that new gave this function. It must come after the response was handed
    // the target, which from here on lives by the references others hold.
    target->release();
    ZRNetworkService::getInstance()->send(request);
}

}  // namespace

// The order matters: the scene must exist before the buildings are put on its map, the path grid
// takes its size from the scene, and SetupTiles() needs both the buildings and the grid.
ZRHomeActivity::ZRHomeActivity(json_t& reply, ZR_MAP_SCENE_STATE state) : state_(state)
{
    // Set before the scene is built, so sharedActvity() already answers during the rest of the
    // construction, though pathFinder_ is still null until the end of it.
    currentHomeActivity = this;

    ZRHomeScene* scene = ZRHomeScene::create();
    scene->setController(this);
    scene->setSceneState(state);
    scene->initial();
    setScene(scene);

    if (state == ZR_MAP_SCENE_STATE_HOME) {
        ZRResourcesManager::getInstance()->init(reply);
    } else if (state == ZR_MAP_SCENE_STATE_VISIT || state == ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT) {
        // A visited base goes into the other store, so the player's own resources stay as they
        // are; only the facts about the visited player are added to the player's own store.
        ZRResourcesManager::getOtherInstance()->init(reply);
        fillVisitedPlayer(reply);
    } else {
        eng::logError("ZRHomeActivity: scene state %d is not a home base", static_cast<int>(state));
    }

    initMapScene(json_object_get(&reply, "buildings"), json_object_get(&reply, "main_tech"));

    const ZRMapAreaSize& grid = scene->getGridSize();
    pathFinder_ = std::make_unique<ZRPathFinder>(static_cast<int>(grid.w), static_cast<int>(grid.h));
    pathFinder_->setDelegate(this);
    SetupTiles();

    ZRResourcesManager::getInstance()->updateHallLevel(scene);
}

ZRHomeActivity::~ZRHomeActivity()
{
    // A newer home activity may have taken the pointer over before this one is destroyed, and then
    // it must stay.
    if (currentHomeActivity == this)
        currentHomeActivity = nullptr;
    // The scene may outlive its controller for a moment (the running scene of a transition).
    if (ZRHomeScene* scene = getHomeScene())
        scene->setController(nullptr);
}

ZRHomeActivity* ZRHomeActivity::sharedActvity()
{
    return currentHomeActivity;
}

ZRHomeScene* ZRHomeActivity::getHomeScene() const
{
    return dynamic_cast<ZRHomeScene*>(getScene());
}

// Copies the visited player's name and figures into the "other user" fields of the player's own
// store. Each field is optional, and one missing from the reply leaves the store's former value in
// place.
void ZRHomeActivity::fillVisitedPlayer(const json_t& reply)
{
    const json_t* player = json_object_get(&reply, "player");
    if (!json_is_object(player)) {
        eng::logError("ZRHomeActivity: the visited base's reply has no player");
        return;
    }
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (const char* name = jsonReadString(player, "name"))
        store->setOtherUserNickName(name);
    // Shared by the rank and the id; each setter runs only after its own read succeeded, so a rank
    // is not stored as an id.
    int number = 0;
    if (jsonReadInt(player, "rank", number))
        store->setOtherUserHonor(number);
    if (jsonReadInt(player, "id", number))
        store->setOtherUserPid(number);
    unsigned vipEnd = 0;
    if (jsonReadUnsigned(player, "vip", vipEnd))
        store->setOtherUserVipDate(vipEnd);
    bool isFriend = false;
    if (jsonReadFlag(player, "is_friend", isFriend))
        store->setOtherUserIsFriend(isFriend);
}

// --- Paths ----------------------------------------------------------------------------------

std::vector<ZRPathTile*> ZRHomeActivity::findPath(int fromX, int fromY, int toX, int toY)
{
    return pathFinder_->findPath(fromX, fromY, toX, toY);
}

void ZRHomeActivity::SetupTiles()
{
    markTiles(nullptr, ZRMapCoordinate());
}

// Rebuilds the whole grid from the buildings on the map. The building `moved` is marked at movedTo
// instead of at its own coordinate; with null, every building is marked where it stands.
void ZRHomeActivity::markTiles(const ZRMapBuilding* moved, const ZRMapCoordinate& movedTo)
{
    const ZRMapScene* scene = getMapScene();
    const ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    if (!manager)
        return;
    for (int x = 0; x < pathFinder_->getWidth(); ++x) {
        for (int y = 0; y < pathFinder_->getHeight(); ++y) {
            ZRPathTile* tile = pathFinder_->getTile(x, y);
            // Everything is cleared first, so the tiles a building has left become free without
            // knowing where it stood.
            tile->blocked = false;
            tile->extraCost = 0;
            tile->objectType = 0;
        }
    }
    for (eng::Object* object : *manager->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)) {
        const auto* building = dynamic_cast<const ZRMapBuilding*>(object);
        if (!building)
            continue;
        const ZRMapCoordinate& firstTile = building == moved ? movedTo : building->getCoordinate();
        if (building->getTypeCode() != ZR_BUILDING_WALL) {
            markFootprint(*building, firstTile);
            continue;
        }
        // A wall covers one tile and is not blocked: a path may cross it by paying the extra cost.
        // A wall outside the grid has no tile and is passed over.
        if (ZRPathTile* pathTile = pathFinder_->getTile(firstTile.x, firstTile.y)) {
            pathTile->extraCost = kWallPassCost;
            pathTile->objectType = static_cast<unsigned>(building->getTypeCode());
        }
    }
}

// Gives every tile under the building its type, but blocks only the inside, so paths can run along
// the building's outer ring. Tiles beyond the grid's edge are skipped.
void ZRHomeActivity::markFootprint(const ZRMapBuilding& building, const ZRMapCoordinate& firstTile)
{
    // The camp's soldiers stroll all over it; the camp blocks its own fire while they do.
    const bool walkableInside = building.getTypeCode() == ZR_BUILDING_ARMY_CAMP;
    const int width = static_cast<int>(building.getAreaSize().w);
    const int height = static_cast<int>(building.getAreaSize().h);
    for (int dx = 0; dx < width; ++dx) {
        for (int dy = 0; dy < height; ++dy) {
            ZRPathTile* tile = pathFinder_->getTile(firstTile.x + dx, firstTile.y + dy);
            if (!tile)
                continue;
            // A 3 x 3 building blocks just its centre and a 4 x 4 one its inner 2 x 2; a building
            // one or two tiles wide blocks nothing.
            const bool onBorder = dx == 0 || dy == 0 || dx == width - 1 || dy == height - 1;
            tile->objectType = static_cast<unsigned>(building.getTypeCode());
            if (!onBorder && !walkableInside)
                tile->blocked = true;
        }
    }
}

ZRPathStepRule ZRHomeActivity::stepRuleOf(int)
{
    // At home everybody walks and pays every extra cost.
    return ZRPathStepRule();
}

// --- Building requests ----------------------------------------------------------------------

bool ZRHomeActivity::isGemMagicTower(const ZRMapBuilding& building) const
{
    // Tells whether the tower being built goes beyond the free ones its hall level allows.
    // Anything but the three magic tower types is answered with false.
    if (!isMagicTowerType(building.getTypeCode()))
        return false;
    const ZRMapScene* scene = getMapScene();
    const ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    if (!manager)
        return false;
    // The new tower already stands on the map and is counted.
    const int freeTowersBefore =
        static_cast<int>(manager->getMagictowerCount()) - 1 - static_cast<int>(manager->getGemMagictowerCount());
    const int hallLevel = ZRResourcesManager::getInstance()->getHallLevel();
    // Checked from the highest level down, as each test also holds for the levels above it. At
    // level 7 with three towers on the map, none of them a gem tower, 3 - 1 - 0 = 2 stood before,
    // which is more than 1, so the new one is a gem tower. Below level 5 the answer is always
    // false.
    if (hallLevel >= 9)
        return freeTowersBefore > 2;
    if (hallLevel >= 7)
        return freeTowersBefore > 1;
    if (hallLevel >= 5)
        return freeTowersBefore > 0;
    return false;
}

// The building must already stand on the map, since the request sends its present tile. The change
// is kept with the request, so that a refusal can undo the charge.
void ZRHomeActivity::createNewBuilding(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change)
{
    if (!building)
        return;
    auto* request = new ZRRequest("building.buildHandler.build");
    request->putInt("x", building->getCoordinate().x);
    request->putInt("y", building->getCoordinate().y);
    request->putInt("fammer", fammer);
    // The server numbers building types its own way, so a type is translated whenever it is sent
    // and translated back when it is read.
    request->putInt("kind", clientBuildingTypeToServerBuildingType(building->getTypeCode()));
    if (isGemMagicTower(*building))
        request->putInt("is_gem", 1);
    sendWithBuildingReply(request, this, building, &ZRHomeActivity::resultOfCreateNewBuilding, change);
    ++buildCounter_;
    eng::logInfo("ZRHomeActivity: build request %d sent", buildCounter_);
}

void ZRHomeActivity::resultOfCreateNewBuilding(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change)
{
    if (!replySucceeded(reply)) {
        // The refused building leaves the map before the player's figures are settled, because the
        // withdrawal must not alter figures the server has just given.
        withdrawBuilding(building);
        settleRefusal(reply, "a build", change, kTextBuildRefused);
        return;
    }
    if (!building)
        return;
    const json_t* built = json_object_get(&reply, "build");
    int id = 0;
    // Later requests name the building by this id as "bid", so they depend on this reply having
    // been handled.
    if (jsonReadInt(built, "id", id))
        building->setId(id);
    if (auto* tower = dynamic_cast<ZRMagicTower*>(building)) {
        int gem = 0;
        // The server's answer decides, not the guess sent with the request; a missing "isGem"
        // clears the flag.
        tower->setGemFlag(jsonReadInt(built, "isGem", gem) && gem != 0);
    }
    applyPlayer(reply);
}

void ZRHomeActivity::buildingQuickFinish(ZRMapBuilding* building)
{
    if (!building)
        return;
    auto* request = new ZRRequest("building.buildHandler.finishByGem");
    request->putInt("bid", building->getId());
    // The change is empty because a refusal is put right from the server's record of the building,
    // not from what the scene remembers.
    sendWithBuildingReply(request, this, building, &ZRHomeActivity::resultOfQuickFinish, ZRBuildingChange());
}

void ZRHomeActivity::moveBuilding(ZRMapBuilding* building, const ZRMapCoordinate& tile)
{
    if (!building)
        return;
    auto* request = new ZRRequest("building.buildHandler.move");
    request->putInt("x", tile.x);
    request->putInt("y", tile.y);
    request->putInt("bid", building->getId());
    ZRNetworkService::getInstance()->send(request);
    // The target tile is passed along because the grid must show the building there even if its
    // own coordinate still has the old tile.
    markTiles(building, tile);
}

// Sends the moves of a whole line as one batch. With send false nothing happens at all: no request
// goes out and the grid is not marked anew.
void ZRHomeActivity::moveLineWall(eng::Array* walls, bool send)
{
    if (!send || !walls)
        return;
    json_t* moves = json_array();
    for (eng::Object* object : *walls) {
        const auto* wall = dynamic_cast<const ZRMapBuilding*>(object);
        if (!wall)
            continue;
        // json_array_append_new takes over the reference to the packed object, so only the array
        // itself has to be released below.
        json_array_append_new(moves, json_pack("{s:i, s:i, s:i}", "bid", wall->getId(), "x", wall->getCoordinate().x,
                                               "y", wall->getCoordinate().y));
    }
    auto* request = new ZRRequest("building.buildHandler.batchMove");
    request->putJson("to", moves);
    json_decref(moves);
    ZRNetworkService::getInstance()->send(request);
    // The walls stand on their new tiles already.
    SetupTiles();
}

void ZRHomeActivity::upgradeBuilding(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change)
{
    if (!building)
        return;
    ZRRequest* request = nullptr;
    const auto* wall = dynamic_cast<const ZRWall*>(building);
    // Only a wall with a count above 1 takes the batch route, which carries the count and no
    // "fammer"; a single wall is upgraded like any other building.
    if (wall && wall->getOneKeyUpateCount() > 1) {
        request = new ZRRequest("building.buildHandler.wallUpgrade");
        request->putInt("bid", building->getId());
        request->putInt("cnt", wall->getOneKeyUpateCount());
    } else {
        request = new ZRRequest("building.buildHandler.upgrade");
        request->putInt("bid", building->getId());
        request->putInt("fammer", fammer);
    }
    sendWithBuildingReply(request, this, building, &ZRHomeActivity::resultOfUpgradeBuilding, change);
}

void ZRHomeActivity::resultOfUpgradeBuilding(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change)
{
    if (!replySucceeded(reply)) {
        // Only the wall the request named changed on the map; the rest of its line waited.
        restoreBuilding(building, change);
        settleRefusal(reply, "an upgrade", change, kTextUpgradeRefused);
        return;
    }
    applyPlayer(reply);
    const json_t* ids = json_object_get(&reply, "bids");
    const ZRMapScene* scene = getMapScene();
    // A plain upgrade ends here, as its reply needs no "bids"; the player record above has been
    // applied by then.
    if (!json_is_array(ids) || json_array_size(ids) == 0 || !scene || !scene->getObjectManager())
        return;
    // The other walls of a one-key upgrade finish at once; the upgraded one runs its timer.
    for (eng::Object* object : *scene->getObjectManager()->getWallsByBIds(ids)) {
        auto* wall = dynamic_cast<ZRWall*>(object);
        // The list may include the wall the request named, which must not be finished along with
        // the others.
        if (!wall || wall == building)
            continue;
        // Naming the base class makes the call non-virtual, so ZRMapBuilding's version runs even
        // if ZRWall has its own.
        wall->ZRMapBuilding::finishUpgrade(false);
        wall->updateWallDirection(true);
    }
}

void ZRHomeActivity::convertBuilding(ZRMapBuilding* building, int fammer, int targetType, const ZRBuildingChange& change)
{
    if (!building)
        return;
    auto* request = new ZRRequest("building.buildHandler.change");
    request->putInt("bid", building->getId());
    request->putInt("target", clientBuildingTypeToServerBuildingType(targetType));
    request->putInt("fammer", fammer);
    sendWithBuildingReply(request, this, building, &ZRHomeActivity::resultOfConvertBuilding, change);
}

void ZRHomeActivity::resultOfConvertBuilding(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange& change)
{
    if (!replySucceeded(reply)) {
        restoreBuilding(building, change);
        settleRefusal(reply, "a conversion", change, kTextConvertRefused);
        return;
    }
    if (!building)
        return;
    // A reply that comes after the conversion ended must not leave a kind pending, or the
    // next upgrade would convert instead.
    auto* tower = dynamic_cast<ZRMagicTower*>(building);
    int target = 0;
    if (tower && tower->getBuildingState() == ZR_MAP_BUILDING_STATE_CONVERTING &&
        jsonReadInt(json_object_get(&reply, "build"), "target", target))
        tower->setToType(serverBuildingTypeToClientBuildingType(target));
    // Applied even when the tower is no longer converting: only the pending kind depends on the
    // state, not the player's figures.
    applyPlayer(reply);
}

void ZRHomeActivity::removeObstocal(ZRMapBuilding* building, int fammer, const ZRBuildingChange& change)
{
    if (!building)
        return;
    auto* request = new ZRRequest("building.buildHandler.remove");
    request->putInt("bid", building->getId());
    request->putInt("fammer", fammer);
    sendWithBuildingReply(request, this, building, &ZRHomeActivity::resultOfRemoveBuilding, change);
}

// A refusal puts the obstacle back and settles the charge. On success the gem count is only noted
// on the obstacle, and a reply without "gem" leaves its reward as it was.
void ZRHomeActivity::resultOfRemoveBuilding(json_t& reply, ZRMapBuilding* obstacle, const ZRBuildingChange& change)
{
    if (!replySucceeded(reply)) {
        restoreBuilding(obstacle, change);
        settleRefusal(reply, "a removal", change, kTextRemoveRefused);
        return;
    }
    if (!obstacle)
        return;
    // The server draws the gems the removal grants when it ends.
    int gems = 0;
    if (auto* removed = dynamic_cast<ZRObstacle*>(obstacle); removed && jsonReadInt(&reply, "gem", gems))
        removed->setGemReward(gems);
    applyPlayer(reply);
}

void ZRHomeActivity::cancelCreate(ZRMapBuilding* building)
{
    cancelUpgrade(building);
}

void ZRHomeActivity::cancelUpgrade(ZRMapBuilding* building)
{
    if (!building)
        return;
    // Constructions and upgrades are cancelled by the one route.
    auto* request = new ZRRequest("building.buildHandler.cancle");
    request->putInt("bid", building->getId());
    sendWithBuildingReply(request, this, building, &ZRHomeActivity::resultOfCancel, ZRBuildingChange());
}

// On a refusal the building is reset from the server's record first and the player's figures
// follow, so the server's numbers have the last word. No charge is undone here, as the request
// carried an empty change.
void ZRHomeActivity::resultOfQuickFinish(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange&)
{
    if (replySucceeded(reply)) {
        applyPlayer(reply);
        return;
    }
    standAsRecorded(reply, building);
    settlePlayerRefusal(reply, "a quick finish", kTextQuickFinishRefused);
}

void ZRHomeActivity::resultOfCancel(json_t& reply, ZRMapBuilding* building, const ZRBuildingChange&)
{
    if (replySucceeded(reply)) {
        applyPlayer(reply);
        return;
    }
    standAsRecorded(reply, building);
    settlePlayerRefusal(reply, "a cancel", kTextCancelRefused);
}

// --- Refusals -------------------------------------------------------------------------------

void ZRHomeActivity::withdrawBuilding(ZRMapBuilding* building)
{
    ZRHomeScene* scene = getHomeScene();
    if (!building || !scene)
        return;
    scene->withdrawRefusedBuilding(building);
    // Marked after the scene has withdrawn the building, so that its tiles open to paths again.
    SetupTiles();
}

void ZRHomeActivity::restoreBuilding(ZRMapBuilding* building, const ZRBuildingChange& change)
{
    if (ZRHomeScene* scene = getHomeScene(); building && scene)
        scene->restoreRefusedBuilding(building, change.levelBefore);
}

void ZRHomeActivity::standAsRecorded(const json_t& reply, ZRMapBuilding* building)
{
    // Only the record of this very building: a refusal for an unknown one carries none.
    const json_t* record = json_object_get(&reply, "building");
    int id = 0;
    ZRHomeScene* scene = getHomeScene();
    // An id of 0 is turned down even when both sides have it: a building keeps the default until
    // the server has named it, and two unnamed ones would seem to match.
    if (!building || !scene || !jsonReadInt(record, "id", id) || id != building->getId() || id == 0)
        return;
    scene->standAsRecorded(building, *record);
    SetupTiles();
}

// Ends a refusal that had a charge. A player record in the reply already holds the right balance,
// so the charge is taken back by hand only without one: a cost of 500 is then charged as -500.
// Doing both would refund it twice.
void ZRHomeActivity::settleRefusal(json_t& reply, const char* request, const ZRBuildingChange& change, const char* tip)
{
    logRefusal(reply, request);
    // The builder went home first, so a record's builder count stands as the server has it.
    if (!applyPlayer(reply))
        home_scene::charge(change.resourceType, -change.amount);
    showTips(tip);
}

// Asks for the player's latest wars; the flag holds back further presses until the reply is
// handled. The response targets this activity directly, as no building has to be kept alive.
void ZRHomeActivity::testButtonClicked()
{
    if (latestWarPending_)
        return;
    latestWarPending_ = true;
    auto* request = new ZRRequest("war.warHandler.latest");
    request->putInt("pid", ZRResourcesManager::getInstance()->getPlayerID());
    request->putInt("type", 1);
    request->putInt("n", 3);
    request->setResponse(new ZRResponse(this, responseSelector(&ZRHomeActivity::resultOfLatestWar)));
    ZRNetworkService::getInstance()->send(request);
}

void ZRHomeActivity::resultOfLatestWar(json_t& reply)
{
    // Cleared before the reply is examined, so a refusal or an empty list still allows another
    // try.
    latestWarPending_ = false;
    if (!replySucceeded(reply))
        return;
    const json_t* wars = json_object_get(&reply, "data");
    int warId = 0;
    // Up to three wars were asked for, but only the first entry is used. An empty list or an entry
    // without an id ends the matter quietly.
    if (!json_is_array(wars) || json_array_size(wars) == 0 || !jsonReadInt(json_array_get(wars, 0), "id", warId))
        return;
    auto* request = new ZRRequest("war.warHandler.get");
    request->putInt("wid", warId);
    ZRNetworkService::getInstance()->send(request);
}
