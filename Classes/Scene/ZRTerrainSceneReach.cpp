/*
 * Works out which nodes the own player can get to and marks them. One breadth-first search over
 * the neighbour lists serves both the hop-limited reach test and the unlimited route for a walk.
 * It leaves distances in a dictionary and each node's predecessor in the node's user data, which
 * all searches share. checkReachable sorts the reachable nodes into a movable and an attackable
 * set, and the flash and clear methods switch the halos of those sets.
 */
#include "Scene/ZRTerrainScene.h"

#include <string>

#include "Data/ZRCommon.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"

namespace {

std::string keyOf(const ZRStronghold* node)
{
    return std::to_string(node->getID());
}

// -1 stands for a node the search stored no distance for; 0 is the start itself.
int distanceOf(const eng::Dictionary* distances, const ZRStronghold* node)
{
    auto* distance = static_cast<eng::Integer*>(distances->objectForKey(keyOf(node)));
    return distance ? distance->value() : -1;
}

}  // namespace

// Tells whether a route may lead through the node, not whether it may end there: search accepts
// its target before asking. Neutral bases and the other side's base block the way, as does a
// player of the other side; guards are not looked at.
bool ZRTerrainScene::isPassable(ZRStronghold* node, int side) const
{
    const int type = node->getType();
    if (type == TYPE_OF_STRONGHOLD_NPC_BASE)
        return false;
    if (side == TYPE_OF_PLAYER_RED && type == TYPE_OF_STRONGHOLD_BLUE_BASE)
        return false;
    if (side == TYPE_OF_PLAYER_BLUE && type == TYPE_OF_STRONGHOLD_RED_BASE)
        return false;
    const ZRPlayerStrongholdDataSource* holder = node->getPlayerDataSource();
    return !holder || holder->site == side;
}

// The predecessors are overwritten by the next search, so a caller that wants the route must
// follow them before another search runs.
eng::Dictionary* ZRTerrainScene::search(ZRStronghold* from, ZRStronghold* to, int side, int limit)
{
    eng::Array* queue = eng::Array::create();
    eng::Dictionary* closed = eng::Dictionary::create();
    eng::Dictionary* distances = eng::Dictionary::create();
    // Clears what an earlier search left, so that the chain of predecessors ends at the start.
    from->setUserData(nullptr);
    queue->addObject(from);
    distances->setObject(eng::Integer::create(0), keyOf(from));
    while (queue->count() > 0) {
        // Held while it leaves the queue, which may hold its only reference besides the map.
        eng::RetainPtr<ZRStronghold> current(static_cast<ZRStronghold*>(queue->objectAtIndex(0)));
        queue->removeObjectAtIndex(0);
        // Reached only when start and target are the same node, since any other target returns as
        // soon as it is seen as a neighbour. The result then holds the start with distance 0.
        if (current.get() == to)
            break;
        closed->setObject(current.get(), keyOf(current.get()));
        eng::Array* neighbours = current->getNearId();
        for (std::size_t i = 0; neighbours && i < neighbours->count(); ++i) {
            const std::string key = std::to_string(static_cast<eng::Integer*>(neighbours->objectAtIndex(i))->value());
            if (closed->objectForKey(key))
                continue;
            auto* next = static_cast<ZRStronghold*>(strongholds_->objectForKey(key));
            // Skips neighbour ids that the map does not have, and nodes already waiting, whose
            // first predecessor lies on a route at least as short.
            if (!next || queue->containsObject(next))
                continue;
            next->setUserData(current.get());
            const int distance = distanceOf(distances, current.get()) + 1;
            // With a limit of 2, nodes one and two hops away are stored and those at three are
            // dropped. A limit of 0 leaves just the start.
            if (limit >= 0 && distance > limit)
                continue;
            distances->setObject(eng::Integer::create(distance), key);
            // Comes after the distance is stored, which callers look up, and before the
            // passability test, so that a node held by the enemy can be a target although it
            // blocks the way.
            if (next == to)
                return distances;
            if (!isPassable(next, side))
                continue;
            queue->addObject(next);
        }
    }
    return distances;
}

bool ZRTerrainScene::isReachable(ZRStronghold* from, ZRStronghold* to)
{
    const ZRPlayerStrongholdDataSource* holder = from ? from->getPlayerDataSource() : nullptr;
    if (!holder || !to)
        return false;
    // A negative step is raised to 0, because search would take it as having no limit at all.
    eng::Dictionary* distances = search(from, to, holder->site, std::max(holder->step, 0));
    return distances->objectForKey(keyOf(to)) != nullptr;
}

eng::Array* ZRTerrainScene::findPath(ZRPlayerStrongholdDataSource* mover, ZRStronghold* from, ZRStronghold* to)
{
    if (!mover || !from || !to)
        return nullptr;
    // The hop limit is left out, so a walk is routed even if it is longer than the mover's step.
    // The side comes from the mover's record and not from whoever holds the start.
    eng::Dictionary* distances = search(from, to, mover->site, -1);
    if (!distances->objectForKey(keyOf(to))) {
        eng::logInfo("startNodeID:%d,targetNodeID:%d,无法达到", from->getID(), to->getID());
        return nullptr;
    }
    eng::Array* route = eng::Array::create();
    std::string printed = "path:[";
    // Follows the predecessors back from the target and inserts each at the front. For 4 to 5 to 7
    // it meets 7, then 5, and the route becomes 5, 7 without the start; the log prints 7,5. Equal
    // start and target give an empty array, not null.
    for (ZRStronghold* node = to; node && node != from && node->getUserData(); node = static_cast<ZRStronghold*>(node->getUserData())) {
        route->insertObject(node, 0);
        printed += std::to_string(node->getID()) + ",";
    }
    eng::logInfo("%s]", printed.c_str());
    eng::logInfo("startNodeID:%d,targetNodeID:%d,step:%d", from->getID(), to->getID(), distanceOf(distances, to));
    return route;
}

// Runs one search per node, and must be called again whenever occupants, node types or the own
// node change.
void ZRTerrainScene::checkReachable()
{
    movableStrongholds_->removeAllObjects();
    attackableStrongholds_->removeAllObjects();
    const ZRPlayerStrongholdDataSource* self = selfStronghold_ ? selfStronghold_->getPlayerDataSource() : nullptr;
    for (const eng::Dictionary::Entry& entry : *strongholds_) {
        auto* node = static_cast<ZRStronghold*>(entry.object);
        if (node == selfStronghold_)
            continue;
        // Without an own node nothing is in reach.
        const bool reachable = self && isReachable(selfStronghold_, node);
        // Set before the state test: a player in battle or recovering still has nodes marked as
        // reachable, but both sets stay empty.
        node->setReachAble(reachable);
        if (!reachable || self->state != STRONGHOLD_STATE_NORMAL)
            continue;
        const ZRPlayerStrongholdDataSource* holder = node->getPlayerDataSource();
        const ZRFBStrongholdDataSource* guard = node->getFBDataSource();
        // Vacant nodes are movable. Of the held ones, those of the other side in the normal state
        // are attackable; allies, and enemies in battle or recovering, end up in neither set.
        if (!holder && !guard) {
            movableStrongholds_->setObject(node, entry.key);
            continue;
        }
        const bool enemyHolder = holder && holder->site != self->site && holder->state == STRONGHOLD_STATE_NORMAL;
        const bool enemyGuard = guard && guard->site != self->site && guard->state == STRONGHOLD_STATE_NORMAL;
        if (enemyHolder || enemyGuard)
            attackableStrongholds_->setObject(node, entry.key);
    }
}

void ZRTerrainScene::flashMovableStrongholds(bool tip)
{
    for (const eng::Dictionary::Entry& entry : *movableStrongholds_)
        static_cast<ZRStronghold*>(entry.object)->showHaloAnimation(COLOR_OF_HALO_GREEN);
    // The automatic calls after loading, updates and walks pass false, so an empty set brings up
    // no message there.
    if (tip && movableStrongholds_->count() == 0)
        showTips("附近没有空地可驻扎");
}

void ZRTerrainScene::flashAttackableStrongholds(bool tip)
{
    for (const eng::Dictionary::Entry& entry : *attackableStrongholds_)
        static_cast<ZRStronghold*>(entry.object)->showHaloAnimation(COLOR_OF_HALO_RED);
    if (tip && attackableStrongholds_->count() == 0)
        showTips("附近没有可攻打的目标");
}

// Switches off the halos but keeps both sets, so the nodes can be flashed again without a new
// search.
void ZRTerrainScene::clearOption()
{
    for (eng::Dictionary* set : {movableStrongholds_, attackableStrongholds_}) {
        for (const eng::Dictionary::Entry& entry : *set)
            static_cast<ZRStronghold*>(entry.object)->hideHaloAnimation();
    }
}
