#include "Building/ZRWall.h"

#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"

ZRWall* ZRWall::create(int32_t level)
{
    auto* wall = new ZRWall();
    wall->setTypeCode(ZR_BUILDING_WALL);
    wall->setLevel(level);
    wall->setAreaSize(ZRMapAreaSize(1, 1));
    wall->autorelease();
    return wall;
}

ZRWall* ZRWall::wallAt(int32_t dx, int32_t dy) const
{
    const auto* scene = dynamic_cast<const ZRMapScene*>(getScene());
    if (!scene || !scene->getObjectManager())
        return nullptr;
    const ZRMapCoordinate& tile = getCoordinate();
    ZRMapBuilding* building =
        scene->getObjectManager()->buildingInCoordinate(ZRMapCoordinate(tile.x + dx, tile.y + dy));
    return dynamic_cast<ZRWall*>(building);
}

ZRWall* ZRWall::leftNeighborWall() const
{
    return wallAt(0, 1);
}

ZRWall* ZRWall::downNeighborWall() const
{
    return wallAt(1, 0);
}

void ZRWall::updateWallDirection(bool updateNeighbors)
{
    const bool alongX = wallAt(-1, 0) != nullptr;
    const bool alongY = wallAt(0, -1) != nullptr;
    if (alongX && alongY)
        direction_ = 0;
    else if (alongX)
        direction_ = 1;
    else if (alongY)
        direction_ = 2;
    else
        direction_ = 3;
    if (!updateNeighbors)
        return;
    for (ZRWall* dependent : {downNeighborWall(), leftNeighborWall()}) {
        if (dependent)
            dependent->updateWallDirection(false);
    }
}
