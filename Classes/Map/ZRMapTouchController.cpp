/*
 * Draws the move arrows and ground markers of a selected building, and lets a whole line of walls
 * be chosen, previewed in rotation and committed. Choosing a line stores its walls and their tiles
 * by the same index; each later rotation swings the line about the selected wall, first as sprites
 * with markers, then through the home scene once every wall fits. The stored tiles also tell the
 * arrow code which axis the line runs along, so they must be current before arrows are drawn. The
 * touch handlers here do no work of their own.
 */
#include "Map/ZRMapTouchController.h"

#include <algorithm>
#include <cstdio>

#include "Building/ZRMapBuilding.h"
#include "Building/ZRWall.h"
#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace {

// All three are children of a building's body node, told apart by tag. The order keeps the ground
// marker beneath both sets of arrows.
constexpr int kMoveArrowsZ = -1;
constexpr int kLineArrowsZ = -2;
constexpr int kGroundMarkerZ = -3;

// The four arrows in the order of their positions: left, right, under, top.
struct ArrowImage {
    const char* frame;
    eng::Point anchor;
};
// The row order must match the position tables passed to makeArrows, which pairs image and
// position by index alone.
const ArrowImage kArrows[4] = {
    {"arrow_left.png", eng::Point(0.85f, 0.25f)},
    {"arrow_right.png", eng::Point(0.13f, 0.8111f)},
    {"arrow_under.png", eng::Point(0.87f, 0.8111f)},
    {"arrow_top.png", eng::Point(0.15f, 0.25f)},
};

}  // namespace

ZRMapTouchController::ZRMapTouchController(ZRMapScene* scene) : scene_(scene)
{
    lineCoordinates_.fill(ZR_MAP_COORDINATE_INVALID);
}

ZRMapTouchController::~ZRMapTouchController() = default;

bool ZRMapTouchController::touchBegan(eng::Touch*)
{
    return true;
}

bool ZRMapTouchController::touchMoved(eng::Touch*)
{
    return true;
}

void ZRMapTouchController::touchEnded(eng::Touch*)
{
}

void ZRMapTouchController::touchCancelled(eng::Touch*)
{
}

void ZRMapTouchController::repeatTouch(eng::Touch*)
{
}

// --- Helpers -------------------------------------------------------------------------------

void ZRMapTouchController::removeTagged(eng::Node* body, int tag)
{
    if (eng::Node* child = body ? body->getChildByTag(tag) : nullptr)
        body->removeChild(child, true);
}

// Gives null when there is no line or the entry is not a wall. The index is not checked here, so
// callers stay below lineWallCount().
ZRWall* ZRMapTouchController::lineWallAt(std::size_t index) const
{
    return lineWalls_ ? dynamic_cast<ZRWall*>(lineWalls_->objectAtIndex(index)) : nullptr;
}

std::size_t ZRMapTouchController::lineWallCount() const
{
    return lineWalls_ ? lineWalls_->count() : 0;
}

// Matches by id, not by pointer. Not found is kMaxLineWalls, which is never below the count of a
// stored line, so a caller's test of index < count also rejects a missing wall.
std::size_t ZRMapTouchController::lineIndexOf(const ZRMapBuilding* building) const
{
    if (!building)
        return kMaxLineWalls;
    for (std::size_t i = 0; i < lineWallCount(); ++i) {
        const ZRWall* wall = lineWallAt(i);
        if (wall && wall->getId() == building->getId())
            return i;
    }
    return kMaxLineWalls;
}

bool ZRMapTouchController::lineHasWallWithId(const ZRMapBuilding* building) const
{
    return lineIndexOf(building) != kMaxLineWalls;
}

ZRMapArea ZRMapTouchController::areaAt(const ZRMapCoordinate& tile, const ZRMapBuilding& building) const
{
    return ZRMapArea(tile, building.getAreaSize());
}

// Moves only the picture, to the centre of the area it would cover. The object manager's tiles
// stay as they are, which is what makes previews possible.
void ZRMapTouchController::placeAt(ZRMapBuilding& building, const ZRMapCoordinate& tile) const
{
    if (scene_ && scene_->getMapLayer())
        building.setPosition(scene_->getMapLayer()->areaCenter(areaAt(tile, building)));
}

// Undoes a preview by drawing the building at the coordinate it still reports as its own.
void ZRMapTouchController::putBack(ZRMapBuilding& building) const
{
    placeAt(building, building.getCoordinate());
    building.updateZOrder();
}

void ZRMapTouchController::showGroundFor(ZRMapBuilding* building, bool canPlace)
{
    if (canPlace)
        showCanBuildGround(building);
    else
        showCanNotBuildGround(building);
}

void ZRMapTouchController::hideBuildGround(ZRMapBuilding* building)
{
    eng::Node* body = building ? building->getBodyNode() : nullptr;
    if (!body)
        return;
    removeTagged(body, ZR_MAP_TOUCH_UI_TAG_CAN_BUILD);
    removeTagged(body, ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD);
}

void ZRMapTouchController::setSelectedBuilding(ZRMapBuilding* building)
{
    selectedBuilding_.reset(building);
}

// Drops the list only; the phase, pivot and arrow flag keep their values. Hide the line arrows
// first, because that code finds them by walking this list.
void ZRMapTouchController::releaseLine()
{
    lineWalls_.reset();
}

void ZRMapTouchController::resetLineCoordinates()
{
    lineCoordinates_.fill(ZR_MAP_COORDINATE_INVALID);
}

void ZRMapTouchController::commitWallMove(ZRWall& wall, const ZRMapCoordinate& tile, eng::Array* line, bool lineMove)
{
    auto* home = dynamic_cast<ZRMapHomeTouchControllerDelegate*>(scene_);
    if (!home) {
        eng::logError("ZRMapTouchController: only the home scene moves buildings");
        return;
    }
    // Both neighbours are fetched before the move, since afterwards the wall would report those of
    // its new tile. The old ones need a new picture because the wall beside them has gone.
    ZRWall* left = wall.leftNeighborWall();
    ZRWall* down = wall.downNeighborWall();
    home->moveMapObjectToCoordinate(&wall, tile, line, lineMove);
    wall.updateZOrder();
    for (ZRWall* dependent : {left, down}) {
        if (dependent)
            dependent->updateWallDirection(false);
    }
    wall.updateWallDirection(true);
}

// Runs after the whole line has moved. While walls are committed one at a time, a picture can be
// chosen next to a wall that has yet to leave or arrive; this second pass sees the final
// neighbours.
void ZRMapTouchController::refreshLinePictures()
{
    for (std::size_t k = 0; k < lineWallCount(); ++k) {
        ZRWall* wall = lineWallAt(k);
        if (!wall)
            continue;
        ZRWall* left = wall->leftNeighborWall();
        ZRWall* down = wall->downNeighborWall();
        wall->updateZOrder();
        for (ZRWall* dependent : {left, down}) {
            if (dependent)
                dependent->updateWallDirection(false);
        }
        wall->updateWallDirection(true);
    }
}

// --- Ground markers and arrows -------------------------------------------------------------

void ZRMapTouchController::addGroundMarker(ZRMapBuilding* building, bool canPlace)
{
    eng::Node* body = building ? building->getBodyNode() : nullptr;
    if (!body)
        return;
    const int tag = canPlace ? ZR_MAP_TOUCH_UI_TAG_CAN_BUILD : ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD;
    const int other = canPlace ? ZR_MAP_TOUCH_UI_TAG_CAN_NOT_BUILD : ZR_MAP_TOUCH_UI_TAG_CAN_BUILD;
    // A marker of the right kind is kept, so repeated calls during a move build no new sprite.
    // Only a change between free and blocked goes on to replace it.
    if (body->getChildByTag(tag))
        return;
    removeTagged(body, other);
    const ZRMapAreaSize& size = building->getAreaSize();
    // The frame name comes from the area size: a 3 by 3 building that fits uses
    // lawn_3x3_right.png. Without such a frame the building shows no marker, as the opposite one
    // is already removed.
    char frame[48];
    std::snprintf(frame, sizeof frame, canPlace ? "lawn_%ux%u_right.png" : "lawn_%ux%u_error.png", size.w, size.h);
    eng::Sprite* marker = eng::Sprite::createWithSpriteFrameName(frame);
    if (!marker)
        return;
    marker->setAnchorPoint(body->getAnchorPoint());
    marker->setPosition(body->getAnchorPointInPoints());
    body->addChild(marker, kGroundMarkerZ, tag);
}

void ZRMapTouchController::showCanBuildGround(ZRMapBuilding* building)
{
    addGroundMarker(building, true);
}

void ZRMapTouchController::showCanNotBuildGround(ZRMapBuilding* building)
{
    addGroundMarker(building, false);
}

// A missing frame costs only its own arrow; the node is returned with the rest. The caller places
// the node and gives it a tag.
eng::Node* ZRMapTouchController::makeArrows(const float positions[4][2]) const
{
    eng::Node* arrows = eng::Node::create();
    for (int i = 0; i < 4; ++i) {
        eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName(kArrows[i].frame);
        if (!arrow)
            continue;
        arrow->setAnchorPoint(kArrows[i].anchor);
        arrow->setPosition(eng::Point(positions[i][0], positions[i][1]));
        arrows->addChild(arrow);
    }
    return arrows;
}

void ZRMapTouchController::showMoveBuildingUI(ZRMapBuilding* building)
{
    eng::Node* body = building ? building->getBodyNode() : nullptr;
    if (!body || !scene_ || !scene_->getMapLayer())
        return;
    // Old arrows go before the movable check, so a building that can no longer be moved also loses
    // them.
    removeTagged(body, ZR_MAP_TOUCH_UI_TAG_MOVE_ARROWS);
    if (!building->getMoveAble())
        return;
    const ZRMapAreaSize& tile = scene_->getMapLayer()->getTileSize();
    const float w = static_cast<float>(building->getAreaSize().w);
    // Only the width is used for both directions. On a 64 by 48 tile a building 3 wide gives d =
    // 48 and e = 36, so the left arrow sits at (-48, 36) from the anchor.
    const float d = static_cast<float>(tile.w) * w / 4;
    const float e = static_cast<float>(tile.h) * w / 4;
    const float positions[4][2] = {{-d, e}, {d, -e}, {-d, -e}, {d, e}};
    eng::Node* arrows = makeArrows(positions);
    arrows->setPosition(body->getAnchorPointInPoints());
    body->addChild(arrows, kMoveArrowsZ, ZR_MAP_TOUCH_UI_TAG_MOVE_ARROWS);
}

void ZRMapTouchController::hideMoveBuildingUI(ZRMapBuilding* building)
{
    if (eng::Node* body = building ? building->getBodyNode() : nullptr)
        removeTagged(body, ZR_MAP_TOUCH_UI_TAG_MOVE_ARROWS);
}

void ZRMapTouchController::changeMoveBuildingUIByLineWall()
{
    const std::size_t n = lineWallCount();
    if (n == 0 || !selectedBuilding_ || !scene_ || !scene_->getMapLayer())
        return;
    const ZRMapAreaSize& tile = scene_->getMapLayer()->getTileSize();
    const float W = static_cast<float>(tile.w);
    const float H = static_cast<float>(tile.h);
    // The first two tiles are enough to tell the axis, because a line is straight. A single wall
    // has neither flag and gets the same offsets as a lone building.
    const bool shareX = n >= 2 && lineCoordinates_[0].x == lineCoordinates_[1].x;
    const bool shareY = n >= 2 && !shareX && lineCoordinates_[0].y == lineCoordinates_[1].y;

    ZRWall* host = lineWallAt(n / 2);
    eng::Point shift;
    // An even line has its centre between two walls, so the arrows hang on one of them and are
    // shifted towards the other. With 4 walls the host is index 2, or index 1 when lineArrowShift_
    // is set. The flag serves one drawing and is cleared when used.
    if (n % 2 == 0 && (shareX || shareY)) {
        shift = shareX ? eng::Point(0.2f * W, 0.4f * H) : eng::Point(-0.3f * W, 0.45f * H);
        if (lineArrowShift_) {
            host = lineWallAt(n / 2 - 1);
            lineArrowShift_ = false;
        }
    }
    if (!host || !host->getBodyNode())
        return;

    const float count = static_cast<float>(n);
    const float b = static_cast<float>(selectedBuilding_->getAreaSize().w);
    const float d = W * b * count / 4;
    const float e = H * b * count / 4;
    const float ax = W / 6;
    const float ay = H / 6;
    float positions[4][2] = {{-d, e}, {d, -e}, {-d, -e}, {d, e}};
    // Arrows across the line stay as near as for one wall, hence the division by count; those at
    // its ends move out by a sixth of a tile. For 3 walls of width 1 on a 60 by 48 tile, d = 45
    // and e = 36: the side arrows lie at 15 and 12, the end arrows at 55 and 44.
    if (shareX) {
        const float across[4][2] = {{-d / count, e / count}, {d / count, -e / count}, {-d - ax, -e - ay},
                                    {d + ax, e + ay}};
        std::copy(&across[0][0], &across[0][0] + 8, &positions[0][0]);
    } else if (shareY) {
        const float along[4][2] = {{-d - ax, e + ay}, {d + ax, -e - ay}, {-d / count, -e / count},
                                   {d / count, e / count}};
        std::copy(&along[0][0], &along[0][0] + 8, &positions[0][0]);
    }
    eng::Node* body = host->getBodyNode();
    eng::Node* arrows = makeArrows(positions);
    arrows->setPosition(body->getAnchorPointInPoints() + shift);
    body->addChild(arrows, kLineArrowsZ, ZR_MAP_TOUCH_UI_TAG_LINE_ARROWS);
}

// Searches every wall, because the host of the arrows depends on the line's length and direction.
void ZRMapTouchController::hideMoveBuildingUIByLineWall()
{
    for (std::size_t k = 0; k < lineWallCount(); ++k) {
        if (ZRWall* wall = lineWallAt(k); wall && wall->getBodyNode())
            removeTagged(wall->getBodyNode(), ZR_MAP_TOUCH_UI_TAG_LINE_ARROWS);
    }
}

// --- A line of walls -----------------------------------------------------------------------

void ZRMapTouchController::onLineChoiceWall(eng::Array* walls)
{
    // A line already held is never replaced; releaseLine must come first.
    if (lineWalls_ || !walls || walls->count() == 0)
        return;
    // Checked before the loop, which writes lineCoordinates_ by wall index.
    if (walls->count() > kMaxLineWalls) {
        eng::logError("ZRMapTouchController: a line of %zu walls is longer than the map", walls->count());
        return;
    }
    lineWalls_.reset(walls);
    lineArrowShift_ = false;
    for (std::size_t i = 0; i < walls->count(); ++i) {
        ZRWall* wall = lineWallAt(i);
        if (!wall) {
            eng::logError("ZRMapTouchController: a line holds something that is not a wall");
            releaseLine();
            return;
        }
        lineCoordinates_[i] = wall->getCoordinate();
        // The selected wall's tile becomes the pivot that later rotations turn about.
        if (selectedBuilding_ && wall->getId() == selectedBuilding_->getId())
            pivotCoordinate_ = wall->getCoordinate();
        wall->onLineWallSelected(i == 0);
    }

    const std::size_t n = walls->count();
    const std::size_t i = lineIndexOf(selectedBuilding_.get());
    if (n > 1 && i < n) {
        // The next wall along, or the previous one when the selected wall is last. The loop has
        // already proved each entry to be a wall, so no null check is needed.
        const ZRWall* neighbour = lineWallAt(i + 1 < n ? i + 1 : i - 1);
        if (neighbour->getCoordinate().y == lineWallAt(i)->getCoordinate().y)
            lineArrowShift_ = true;
    }
    hideMoveBuildingUI(selectedBuilding_.get());
    changeMoveBuildingUIByLineWall();
}

void ZRMapTouchController::onLineWallRotate()
{
    const std::size_t n = lineWallCount();
    const std::size_t i = lineIndexOf(selectedBuilding_.get());
    if (n == 0 || i >= n)
        return;
    ZRWall* selected = lineWallAt(i);
    // The phase is worked out from the tiles only for the first turn; afterwards layOutRotatedLine
    // advances it. A line sharing x starts at phase 1, which lays it along x, and one sharing y at
    // phase 2, which lays it along y, so the first turn always changes the axis.
    if (!rotationStarted_) {
        if (n < 2)
            return;
        const ZRWall* neighbour = lineWallAt(i + 1 < n ? i + 1 : i - 1);
        if (neighbour->getCoordinate().x == selected->getCoordinate().x)
            rotationPhase_ = 1;
        if (neighbour->getCoordinate().y == selected->getCoordinate().y)
            rotationPhase_ = 2;
        rotationStarted_ = true;
    }
    if (pivotCoordinate_ == ZR_MAP_COORDINATE_INVALID)
        pivotCoordinate_ = selected->getCoordinate();

    // The phase advances even when the line does not fit. The walls then stay drawn at the tried
    // tiles with their markers, nothing is committed, and the next call tries the following
    // direction.
    layOutRotatedLine(i);
    if (rotatedLineFits())
        commitRotatedLine();
    // Hiding comes first since the new arrows may belong to another wall.
    hideMoveBuildingUIByLineWall();
    changeMoveBuildingUIByLineWall();
}

void ZRMapTouchController::layOutRotatedLine(std::size_t selectedIndex)
{
    // Offsets of the k-th wall after the selected one per phase; the walls before it mirror them.
    struct Step {
        int dx;
        int dy;
        int nextPhase;
        bool arrowShift;
    };
    // Indexed by phase minus 1; the phases run 1, 2, 3, 4 and back to 1. The arrow flag is set
    // where coordinates fall with rising index, so in an even line the host is always the middle
    // wall with the larger coordinate: for y values 12, 11, 10, 9 it is index 1, for 8, 9, 10, 11
    // index 2.
    static constexpr Step kSteps[4] = {{-1, 0, 2, true}, {0, -1, 3, true}, {1, 0, 4, false}, {0, 1, 1, false}};
    if (rotationPhase_ < 1 || rotationPhase_ > 4)
        return;
    const Step& step = kSteps[rotationPhase_ - 1];
    const ZRMapCoordinate pivot = pivotCoordinate_;
    ZRMapObjectManager* manager = scene_ ? scene_->getObjectManager() : nullptr;

    // With pivot (10, 10), phase 1 and the middle of 3 walls selected, index 2 goes to (9, 10) and
    // index 0, with k = -1, to (11, 10). Without a manager each wall is marked as blocked.
    auto layOut = [&](std::size_t index, int k) {
        ZRWall* wall = lineWallAt(index);
        const ZRMapCoordinate tile(pivot.x + step.dx * k, pivot.y + step.dy * k);
        lineCoordinates_[index] = tile;
        placeAt(*wall, tile);
        wall->bringToFront();
        showGroundFor(wall, manager && manager->canPlaceLineWallInArea(lineWalls_.get(), areaAt(tile, *wall)));
    };
    const std::size_t n = lineWallCount();
    for (std::size_t index = selectedIndex + 1; index < n; ++index)
        layOut(index, static_cast<int>(index - selectedIndex));
    for (std::size_t k = 1; k <= selectedIndex; ++k)
        layOut(selectedIndex - k, -static_cast<int>(k));
    // The selected wall goes last, so its bringToFront call follows those of the others.
    layOut(selectedIndex, 0);

    rotationPhase_ = step.nextPhase;
    lineArrowShift_ = step.arrowShift;
}

// Tests the tiles under the drawn positions, not lineCoordinates_, so it must run after the
// layout. One blocked wall refuses the whole line.
bool ZRMapTouchController::rotatedLineFits() const
{
    const ZRMapObjectManager* manager = scene_ ? scene_->getObjectManager() : nullptr;
    const ZRMapLayer* layer = scene_ ? scene_->getMapLayer() : nullptr;
    if (!manager || !layer)
        return false;
    for (std::size_t k = 0; k < lineWallCount(); ++k) {
        const ZRWall* wall = lineWallAt(k);
        const ZRMapCoordinate tile = layer->positionToCoordinate(wall->getPosition());
        if (!manager->canPlaceLineWallInArea(lineWalls_.get(), areaAt(tile, *wall)))
            return false;
    }
    return true;
}

void ZRMapTouchController::commitRotatedLine()
{
    auto* home = dynamic_cast<ZRMapHomeTouchControllerDelegate*>(scene_);
    const std::size_t n = lineWallCount();
    for (std::size_t k = 0; k < n; ++k) {
        ZRWall* wall = lineWallAt(k);
        // The line flag lets a wall head for a tile that another wall of the line still holds: it
        // waits in the manager's pending ring until that tile is freed.
        commitWallMove(*wall, lineCoordinates_[k], lineWalls_.get(), true);
        // The home scene is told once, with the last wall, when every move has been issued.
        if (k + 1 == n && home)
            home->buildingDidMove(wall);
    }
    refreshLinePictures();
}
