/*
 * Chooses the spot for the next wall or trap from the two latest placements. offerAfter measures
 * the step between them, gives up if the hall's limit is reached, then tries up to five tiles
 * before turning to the area search. The last tile has to survive from one call to the next, while
 * the step and attempt index are shared with stepAfterFailedAttempt within a call.
 */
#include "Scene/ZRPlacementOffer.h"

#include "Building/ZRHall.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingFactory.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapArea.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRBuildableAreaSearch.h"

void ZRPlacementOffer::reset()
{
    lastStep_ = ZRMapCoordinate();
    lastPlaced_ = ZRMapCoordinate();
    attempt_ = 0;
}

bool ZRPlacementOffer::offersNext(int typeCode)
{
    return typeCode == ZR_BUILDING_WALL || buildingTypeEqualType(typeCode, ZR_BUILDING_GROUP_TRAP);
}

ZRMapBuilding* ZRPlacementOffer::offerAfter(int typeCode, const ZRMapCoordinate& placed,
                                            const ZRMapObjectManager& manager, const ZRBuildableAreaSearch& search)
{
    // Placing at (5,6) after (5,5) gives the step (0,1), so the first candidate is (5,7).
    lastStep_ = ZRMapCoordinate(placed.x - lastPlaced_.x, placed.y - lastPlaced_.y);
    attempt_ = 0;
    // Recorded before the limit check, so the next call measures from this tile even when nothing
    // is offered now.
    lastPlaced_ = placed;
    if (limitReached(typeCode, manager))
        return nullptr;
    ZRMapBuilding* next = ZRMapBuildingFactory::createMapBuilding(typeCode, 1);
    if (!next)
        return nullptr;

    // Only a single step along one axis carries on; a jump starts the search afresh.
    if (lastStep_.x > 1 || lastStep_.y > 1 || (lastStep_.x != 0 && lastStep_.y != 0)) {
        lastStep_ = ZRMapCoordinate();
        attempt_ = 0;
    }
    // Attempt 0 tries the carried step; the four failures after it select left, (0,-h), right and
    // (0,h) in turn.
    for (; attempt_ < kAttempts; ++attempt_) {
        const ZRMapCoordinate candidate(placed.x + lastStep_.x, placed.y + lastStep_.y);
        if (manager.canPlaceBuildingInArea(next, ZRMapArea(candidate, next->getAreaSize()))) {
            next->setCoordinate(candidate);
            return next;
        }
        stepAfterFailedAttempt(*next);
    }
    next->setCoordinate(search.getBuildableArea(*next).coordinate);
    return next;
}

bool ZRPlacementOffer::limitReached(int typeCode, const ZRMapObjectManager& manager)
{
    const auto* hall = dynamic_cast<const ZRHall*>(manager.getHall());
    const int allowed = hall ? hall->getMaxBuildingCount(typeCode) : 0;
    // Without a hall the allowance is 0, and 0 >= 0 already counts as reached, so nothing is
    // offered.
    return static_cast<long long>(manager.getBuildingCountByType(typeCode)) >= allowed;
}

void ZRPlacementOffer::stepAfterFailedAttempt(const ZRMapBuilding& building)
{
    const int w = static_cast<int>(building.getAreaSize().w);
    const int h = static_cast<int>(building.getAreaSize().h);
    switch (attempt_) {
    case 0: lastStep_ = ZRMapCoordinate(-w, 0); break;
    case 1: lastStep_ = ZRMapCoordinate(0, -h); break;
    case 2: lastStep_ = ZRMapCoordinate(w, 0); break;
    case 3: lastStep_ = ZRMapCoordinate(0, h); break;
    default: break;
    }
}
