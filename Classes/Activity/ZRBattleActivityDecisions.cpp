// The troops' own decisions in a battle: what to attack (by favourite, nearest first), from
// which tile, along which path; the wall breaker's search for shielding walls; the five caches
// of decisions by start tile and troop kind; and the path-finder rules of the battle grid.
//
// Replays re-run these decisions, so every order here is fixed: lists are walked in their own
// order, and the sorts are stable, so candidates of equal score keep their list order.
#include "Activity/ZRBattleActivity.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "Activity/ZRBattleAction.h"
#include "Activity/ZRBattleLentList.h"
#include "Activity/ZRBattleObjectKinds.h"
#include "Building/ZRMapBuilding.h"
#include "Map/ZRMapObjectManager.h"
#include "Role/ZRSoldier.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/RetainPtr.h"

namespace {

using namespace ZRBattleObjectKinds;

constexpr float RangeUnitsPerTile = 100.0f;
// Attack tiles are spread over the nearest ones by steps of a fortieth of the candidates.
constexpr int AttackTileSpread = 40;
// The highest column and row an attack tile may take; column 0 and row 0 are never used.
constexpr int LastAttackTileIndex = 43;

int distanceInTiles(const ZRMapCoordinate& a, const ZRMapCoordinate& b)
{
    return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

// The distance between the corners of two tiles comes from their offsets along each axis.
float tileOffset(int a, int b)
{
    return (static_cast<float>(a) - static_cast<float>(b)) * RangeUnitsPerTile;
}

float offsetDistance(float dx, float dy)
{
    return std::sqrt(dx * dx + dy * dy);
}


// The decisions of these kinds always go to the first cache.
bool usesOnlyFirstCache(int unitCode)
{
    return unitCode == ZR_NPC_PRIEST || unitCode == ZR_NPC_THIEF || unitCode == ZR_NPC_DEMOLITION_RAT;
}

int cacheOfCount(int count)
{
    const int cache = count % ZRBattleActivity::PathCacheCount;
    return cache < 0 ? 0 : cache;
}

}  // namespace

// ---- the decision tick and one decision -----------------------------------------------------

void ZRBattleActivity::updateBattleAICount(float)
{
    if (phase_ != PhaseFighting)
        return;
    decisionCounter_ = std::max(0, decisionCounter_ - 1);
    // Round robin: the search starts just after the troop served last, so a troop that asks
    // again on every tick (a priest with nobody to heal) cannot hold back those after it.
    const std::size_t count = soldiers_.size();
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t index = (nextDecisionIndex_ + step) % count;
        if (soldiers_[index]->getNeedNewAI()) {
            nextDecisionIndex_ = index + 1;
            const eng::RetainPtr<ZRSoldier> troop = soldiers_[index];
            BattleAI(troop.get());
            return;
        }
    }
}

void ZRBattleActivity::BattleAI(ZRSoldier* troop, bool placed)
{
    if (!troop)
        return;
    const eng::RetainPtr<ZRSoldier> keep(troop);
    const ZRMapCoordinate start = troop->getCoordinate();
    const int unitCode = troop->getTypeCode();
    const std::string key = getPathCacheKey(start.x, start.y, unitCode);
    troop->setNeedNewAI(false);

    ZRMapObject* previous = troop->getTargetBuilding();
    if (isBuilding(previous) && !placed && getBuildingAttackCount(previous->getId()) > 0)
        updateBuildingAttackCount(previous->getId(), -1);

    ZRBattleAction* action = getCachedAction(0, key);
    if (action && action->getTarget() && !usesOnlyFirstCache(unitCode))
        action = getCachedAction(cacheOfCount(getBuildingAttackCount(action->getTarget()->getId())), key);
    if (action) {
        if (!isActive(action->getTarget())) {
            for (PathCache& cache : pathCaches_)
                cache.erase(key);
            troop->setNeedNewAI(true);
            return;
        }
        ++pathCacheHitCount_;
        followAction(*troop, *action);
        if (isBuilding(action->getTarget())) {
            auto* building = static_cast<ZRMapBuilding*>(action->getTarget());
            updateBuildingAttackCount(building->getId(), 1);
            if (placed)
                building->showAttackTarget();
        }
        return;
    }

    ++decisionCounter_;
    const bool wallBreaker = unitCode == ZR_NPC_DEMOLITION_RAT;
    ZRBattleLentList<ZRMapObject*> lent(candidateScratch_);
    const std::vector<ZRMapObject*>& candidates = lent.list();
    getAttackList(troop, wallBreaker ? ZR_MAP_OBJECT_BUILDING : -1, lent.list());
    if (candidates.empty()) {
        standWithoutTarget(*troop);
        return;
    }
    ZRMapObject* target = getAttackTarget(candidates, troop);
    ZRMapCoordinate attackTile(0, 0);
    int cache = 0;
    if (!wallBreaker && target)
        attackTile = getAttackTileCoordinate(troop, target, cache);

    std::vector<ZRPathTile*> path;
    if (target && (wallBreaker || unitCode == ZR_NPC_PRIEST)) {
        // Their road leads to the target's own tile; they aim at the attack tile chosen above.
        ZRMapCoordinate goal = target->getCoordinate();
        path = getAttackPath(target, goal, goal, troop, true);
    } else if (target) {
        ZRMapCoordinate goal = attackTile;
        path = getAttackPath(target, attackTile, goal, troop, false);
    }

    troop->setTargetBuilding(target);
    moveOrAttack(*troop, path, attackTile);
    if (!target)
        return;
    if (isBuilding(target)) {
        auto* building = static_cast<ZRMapBuilding*>(target);
        if (!wallBreaker)
            updateBuildingAttackCount(building->getId(), 1);
        if (placed)
            building->showAttackTarget();
    }
    pathCaches_[cache][key] = ZRBattleAction::create(attackTile, target, std::move(path));
}

void ZRBattleActivity::followAction(ZRSoldier& troop, const ZRBattleAction& action)
{
    troop.setTargetBuilding(action.getTarget());
    moveOrAttack(troop, action.getPath(), action.getAttackTile());
}

void ZRBattleActivity::moveOrAttack(ZRSoldier& troop, const std::vector<ZRPathTile*>& path,
                                    const ZRMapCoordinate& attackTile)
{
    if (path.empty())
        troop.attackCoordinate(attackTile);
    else
        troop.moveWithGridsAndAttack(path, attackTile);
    troop.setIsStand(false);
}

void ZRBattleActivity::standWithoutTarget(ZRSoldier& troop)
{
    troop.stopAttack();
    if (!troop.getIsStand()) {
        troop.moveDone();
        troop.setIsStand(true);
    }
    troop.setNeedNewAI(true);
}

// ---- caches and attacker counts -------------------------------------------------------------

const char* ZRBattleActivity::getPathCacheKey(int x, int y, int unitCode)
{
    // Written by hand, as "%d,%d,%d" would: every decision makes one, and printf's parsing is
    // most of its cost. Three ints and two commas fit the buffer with room to spare.
    char* const end = pathCacheKey_ + sizeof pathCacheKey_;
    char* out = std::to_chars(pathCacheKey_, end, x).ptr;
    *out++ = ',';
    out = std::to_chars(out, end, y).ptr;
    *out++ = ',';
    out = std::to_chars(out, end, unitCode).ptr;
    *out = '\0';
    return pathCacheKey_;
}

ZRBattleAction* ZRBattleActivity::getCachedAction(int cache, const std::string& key) const
{
    if (cache < 0 || cache >= PathCacheCount)
        return nullptr;
    const auto found = pathCaches_[cache].find(key);
    return found == pathCaches_[cache].end() ? nullptr : found->second.get();
}

void ZRBattleActivity::clearPathCaches()
{
    for (PathCache& cache : pathCaches_)
        cache.clear();
}

int ZRBattleActivity::getBuildingAttackCount(int id) const
{
    const auto found = attackerCountById_.find(id);
    return found == attackerCountById_.end() ? 0 : found->second;
}

int ZRBattleActivity::updateBuildingAttackCount(int id, int delta)
{
    const int count = getBuildingAttackCount(id) + delta;
    attackerCountById_[id] = count;
    return count;
}

// ---- candidates and the target --------------------------------------------------------------

void ZRBattleActivity::getAttackList(ZRSoldier* troop, int favourite, std::vector<ZRMapObject*>& candidates)
{
    candidates.clear();
    if (troop->getTypeCode() == ZR_NPC_PRIEST) {
        for (const eng::RetainPtr<ZRSoldier>& soldier : soldiers_)
            if (matchesTargets(*soldier, troop->getTargets()) && soldier->getHP() < soldier->getmaxHP())
                candidates.push_back(soldier.get());
        return;
    }
    const int wanted = favourite != -1 ? favourite : troop->getFavoriteTarget();
    if (wanted == ZR_BUILDING_WALL) {
        for (const eng::RetainPtr<ZRMapBuilding>& wall : walls_)
            candidates.push_back(wall.get());
    } else if (wanted == ZR_BUILDING_GROUP_DEFENSE || wanted == ZR_BUILDING_GROUP_PRODUCTION) {
        const int groups = wanted == ZR_BUILDING_GROUP_DEFENSE ? ZR_BUILDING_GROUP_DEFENSE
                                                               : ZR_BUILDING_GROUP_PRODUCTION | ZR_BUILDING_GROUP_STORAGE;
        for (const eng::RetainPtr<ZRMapBuilding>& building : buildings_)
            if (building->getActive() && buildingTypeEqualType(building->getTypeCode(), groups))
                candidates.push_back(building.get());
    }
    if (!candidates.empty())
        return;
    for (const eng::RetainPtr<ZRMapBuilding>& building : buildings_)
        if (building->getActive() && buildingCanAttack(building->getTypeCode()))
            candidates.push_back(building.get());
    if (candidates.empty() && phase_ != PhaseEnded)
        showBattleEndInfo();
}

std::vector<ZRMapObject*> ZRBattleActivity::sortedByDistance(const std::vector<ZRMapObject*>& candidates,
                                                             const ZRSoldier& troop) const
{
    const ZRMapCoordinate& from = troop.getCoordinate();
    std::vector<ZRMapObject*> sorted(candidates);
    std::stable_sort(sorted.begin(), sorted.end(), [&from](const ZRMapObject* a, const ZRMapObject* b) {
        return distanceInTiles(from, a->getCoordinate()) < distanceInTiles(from, b->getCoordinate());
    });
    return sorted;
}

ZRMapObject* ZRBattleActivity::nearestOf(const std::vector<ZRMapObject*>& candidates, const ZRSoldier& troop) const
{
    // Only a strictly nearer one replaces the first found: the front of sortedByDistance.
    const ZRMapCoordinate& from = troop.getCoordinate();
    ZRMapObject* nearest = nullptr;
    int nearestDistance = 0;
    for (ZRMapObject* candidate : candidates) {
        const int distance = distanceInTiles(from, candidate->getCoordinate());
        if (!nearest || distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    return nearest;
}

ZRMapObject* ZRBattleActivity::getAttackTarget(const std::vector<ZRMapObject*>& candidates, ZRSoldier* troop)
{
    if (candidates.empty())
        return nullptr;
    if (troop->getTypeCode() != ZR_NPC_DEMOLITION_RAT)
        return nearestOf(candidates, *troop);

    // The wall breaker goes for the nearest building that a wall on its road shields.
    const ZRMapCoordinate& from = troop->getCoordinate();
    for (ZRMapObject* candidate : sortedByDistance(candidates, *troop)) {
        const ZRMapCoordinate& to = candidate->getCoordinate();
        const ZRPathTile* wall = wallGeometry_.getWallOnRoad(from.x, from.y, to.x, to.y);
        if (wall && wallGeometry_.isProtectedBuild(*wall, from))
            return candidate;
    }
    // None is shielded: from now on it goes for walls.
    troop->setFavoriteTarget(ZR_BUILDING_WALL);
    ZRBattleLentList<ZRMapObject*> walls(candidateScratch_);
    getAttackList(troop, ZR_BUILDING_WALL, walls.list());
    return nearestOf(walls.list(), *troop);
}

// ---- the attack tile ------------------------------------------------------------------------

ZRMapCoordinate ZRBattleActivity::getAttackTileCoordinate(ZRSoldier* troop, ZRMapObject* target, int& variant)
{
    const ZRMapCoordinate& targetTile = target->getCoordinate();
    if (target->getTypeCode() == ZR_BUILDING_ARMY_CAMP) {
        // A targeted camp opens for good: its tents stand inside and troops walk in.
        const ZRMapAreaSize& size = static_cast<ZRMapBuilding*>(target)->getAreaSize();
        for (int x = targetTile.x; x < targetTile.x + static_cast<int>(size.w); ++x)
            for (int y = targetTile.y; y < targetTile.y + static_cast<int>(size.h); ++y)
                if (ZRPathTile* tile = pathFinder_.getTile(x, y); tile && tile->blocked) {
                    tile->blocked = false;
                    forgetSearches();
                }
        return ZRMapCoordinate(targetTile.x + 2, targetTile.y + 2);
    }

    const float reach = static_cast<float>(troop->getAttackDistance());
    const float reachInTiles = reach / RangeUnitsPerTile;
    // Copies: filling the list cannot then oblige every tile to read the tiles again.
    const ZRMapCoordinate around = targetTile;
    const ZRMapCoordinate from = troop->getCoordinate();
    const float columnEnd = static_cast<float>(around.x) + reachInTiles;
    const float rowEnd = static_cast<float>(around.y) + reachInTiles;
    // The square around the target, cut to the columns and rows an attack tile may take.
    const int firstColumn = std::max(1, static_cast<int>(static_cast<float>(around.x) - reachInTiles));
    const int firstRow = std::max(1, static_cast<int>(static_cast<float>(around.y) - reachInTiles));
    // Nothing in this look calls out of the controller, so one list serves every call.
    std::vector<AttackTileCandidate>& candidates = attackTileScratch_;
    candidates.clear();
    for (int k = firstColumn; k <= LastAttackTileIndex && static_cast<float>(k) < columnEnd; ++k) {
        // A column's offsets are the same for each of its tiles: measured once.
        const float dxTarget = tileOffset(k, around.x);
        const float dxFrom = tileOffset(k, from.x);
        for (int l = firstRow; l <= LastAttackTileIndex && static_cast<float>(l) < rowEnd; ++l) {
            const ZRPathTile* tile = pathFinder_.getTile(k, l);
            if (!tile)
                continue;
            if (offsetDistance(dxTarget, tileOffset(l, around.y)) <= reach && !tile->blocked)
                candidates.push_back({offsetDistance(dxFrom, tileOffset(l, from.y)), k, l});
        }
    }

    const int count = troop->getTypeCode() == ZR_NPC_PRIEST ? 0 : getBuildingAttackCount(target->getId());
    const int spread = count % PathCacheCount;
    variant = spread >= 1 ? spread : 0;
    // With every tile around the target blocked or off the map, the target's own tile serves.
    if (candidates.empty())
        return targetTile;
    // Spread by the nearness to the troop, ties in the order looked at: the tile a stable sort
    // by distance puts at that index, found without sorting the rest.
    const std::size_t index = static_cast<std::size_t>(variant) * (candidates.size() / AttackTileSpread);
    const auto nearer = [](const AttackTileCandidate& a, const AttackTileCandidate& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    };
    // No two tiles tie in that order, so the nearest is the one at index 0 whichever way it is found.
    if (index == 0) {
        const auto nearest = std::min_element(candidates.begin(), candidates.end(), nearer);
        return ZRMapCoordinate(nearest->x, nearest->y);
    }
    const auto chosen = candidates.begin() + static_cast<std::ptrdiff_t>(index);
    std::nth_element(candidates.begin(), chosen, candidates.end(), nearer);
    return ZRMapCoordinate(chosen->x, chosen->y);
}

// ---- the attack path ------------------------------------------------------------------------

std::size_t ZRBattleActivity::tilesUntilInRange(const std::vector<ZRPathTile*>& path, std::size_t count, float range,
                                                ZRMapObject* target, ZRMapCoordinate& nearestTile) const
{
    for (std::size_t index = 0; index < count; ++index) {
        ZRMapCoordinate nearest;
        if (isCoordInRange(path[index]->x, path[index]->y, range, target, nearest)) {
            nearestTile = nearest;
            return index + 1;
        }
    }
    return count;
}

bool ZRBattleActivity::gridHasWall() const
{
    for (int x = 0; x < pathFinder_.getWidth(); ++x)
        for (int y = 0; y < pathFinder_.getHeight(); ++y)
            if (wallGeometry_.isWallTile(x, y))
                return true;
    return false;
}

std::vector<ZRPathTile*> ZRBattleActivity::getAttackPath(ZRMapObject*& target, ZRMapCoordinate& attackTile,
                                                         ZRMapCoordinate& goal, ZRSoldier* troop, bool mayTurnToWall)
{
    const ZRMapCoordinate& from = troop->getCoordinate();
    pathFinder_.setWalkingUnitType(troop->getTypeCode());
    ++pathSearchCount_;
    std::vector<ZRPathTile*> path = searchPath(from, attackTile, troop->getTypeCode());
    if (path.empty())
        return path;
    const float range = static_cast<float>(troop->getAttackDistance());
    // Where the target is first in range; left as it is when it never comes into range.
    ZRMapCoordinate reachedTile = attackTile;
    const std::size_t reach = tilesUntilInRange(path, path.size(), range, target, reachedTile);

    // Ground troops stop in front of the first wall on their way and break it.
    std::size_t stop = reach;
    bool stopsAtWall = false;
    if (!NPCTypeEqualType(troop->getTypeCode(), ZR_NPC_GROUP_AIR)) {
        for (std::size_t index = 0; index < reach; ++index) {
            if (path[index]->objectType != static_cast<unsigned>(ZR_BUILDING_WALL))
                continue;
            ZRMapBuilding* wall = objectManager_
                                      ? objectManager_->buildingInCoordinate(ZRMapCoordinate(path[index]->x, path[index]->y))
                                      : nullptr;
            if (wall) {
                target = wall;
                stop = index + 1;
                stopsAtWall = true;
            }
            break;
        }
    }

    bool turnedToNearest = false;
    // A wall breaker with no wall on this road looks once more, toward its nearest target,
    // for a wall to take on the way. The nested look never looks again, so it always ends.
    if (mayTurnToWall && troop->getTypeCode() == ZR_NPC_DEMOLITION_RAT && target &&
        target->getTypeCode() != ZR_BUILDING_WALL && gridHasWall()) {
        ZRBattleLentList<ZRMapObject*> all(candidateScratch_);
        getAttackList(troop, -1, all.list());
        if (ZRMapObject* nearest = nearestOf(all.list(), *troop)) {
            target = nearest;
            getAttackPath(target, goal, goal, troop, false);
            turnedToNearest = true;
        }
    }

    // With the same target and no wall the cut is where the target came into range.
    if (!stopsAtWall && !turnedToNearest) {
        attackTile = reachedTile;
        path.resize(reach);
        return path;
    }
    const std::size_t cut = tilesUntilInRange(path, stop, range, target, attackTile);
    path.resize(stopsAtWall && cut > 0 ? cut - 1 : cut);
    return path;
}

std::vector<ZRPathTile*> ZRBattleActivity::searchPath(const ZRMapCoordinate& from, const ZRMapCoordinate& to,
                                                      int unitCode)
{
    const int side = pathFinder_.getHeight();
    // Either end off the grid: the finder answers that at once, with no path.
    if (!pathFinder_.getTile(from.x, from.y) || !pathFinder_.getTile(to.x, to.y))
        return pathFinder_.findPath(from.x, from.y, to.x, to.y);
    const auto cell = [side](const ZRMapCoordinate& tile) {
        return static_cast<uint64_t>(tile.x) * static_cast<uint64_t>(side) + static_cast<uint64_t>(tile.y);
    };
    // Exact while the grid has fewer than 2^16 tiles: the unit code and both tiles then fit.
    static_assert(ZRMapScene::kGridSide * ZRMapScene::kGridSide < (1 << 16));
    const uint64_t cells = static_cast<uint64_t>(pathFinder_.getWidth()) * static_cast<uint64_t>(side);
    const uint64_t key = ((static_cast<uint64_t>(static_cast<uint32_t>(unitCode)) * cells + cell(from)) * cells) + cell(to);
    const auto [found, isNew] = searchMemo_.try_emplace(key);
    if (isNew)
        found->second = pathFinder_.findPath(from.x, from.y, to.x, to.y);
    return found->second;
}

void ZRBattleActivity::forgetSearches()
{
    searchMemo_.clear();
}

// ---- the battle grid's rules ----------------------------------------------------------------

ZRPathStepRule ZRBattleActivity::stepRuleOf(int walkingUnitType)
{
    // Fliers pay no wall's extra cost, and neither does a wall breaker for the walls it breaks.
    ZRPathStepRule rule;
    rule.paysExtraCost = !NPCTypeEqualType(walkingUnitType, ZR_NPC_GROUP_AIR);
    rule.freeObjectType = walkingUnitType == ZR_NPC_DEMOLITION_RAT ? static_cast<unsigned>(ZR_BUILDING_WALL) : 0;
    return rule;
}
