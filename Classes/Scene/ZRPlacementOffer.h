#pragma once

#include "Map/ZRMapCoordinate.h"

class ZRBuildableAreaSearch;
class ZRMapBuilding;
class ZRMapObjectManager;

// The next wall or trap offered after one was placed, so a line of walls can be laid tap by
// tap: it continues in the direction of the last single step, otherwise it goes to the left
// of the one just placed, below it, to its right or above it, and failing all of these near
// the middle of the screen. Nothing is offered once the town hall allows no more of the type.
class ZRPlacementOffer {
public:
    // Forgets the last placement; a shop selection starts afresh.
    void reset();

    // True for the types that are followed by an offer: walls and traps.
    static bool offersNext(int typeCode);

    // The building of that type placed at tile placed: the next one, new at level 1 with its
    // first tile set (one reference for the caller), or null when no more are allowed.
    ZRMapBuilding* offerAfter(int typeCode, const ZRMapCoordinate& placed, const ZRMapObjectManager& manager,
                              const ZRBuildableAreaSearch& search);

    const ZRMapCoordinate& getLastStep() const { return lastStep_; }
    const ZRMapCoordinate& getLastPlaced() const { return lastPlaced_; }

private:
    // The tiles tried around the placed one before the middle of the screen.
    static constexpr int kAttempts = 5;

    static bool limitReached(int typeCode, const ZRMapObjectManager& manager);
    // The step tried after an attempt failed, by the attempt's index.
    void stepAfterFailedAttempt(const ZRMapBuilding& building);

    ZRMapCoordinate lastStep_;
    ZRMapCoordinate lastPlaced_;
    int attempt_ = 0;
};
