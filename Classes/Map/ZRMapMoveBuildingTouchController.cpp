/*
 * Turns touches on the home map into selecting a building, dragging it, dragging a line of walls,
 * or placing a new purchase. touchBegan() finds what is touched and notes the drag's start,
 * touchMoved() previews the displaced tiles, and touchEnded() commits them, or keeps refused ones
 * as the base of the next drag. Those bases live in pivotCoordinate_ and lineCoordinates_, where
 * the invalid coordinate means that the building's own tile is to be read. moved_ tells a drag
 * from a tap, and a pending new building takes precedence over the selection.
 */
#include "Map/ZRMapMoveBuildingTouchController.h"

#include "Building/ZRMapBuilding.h"
#include "Building/ZRWall.h"
#include "Data/ZRResourcesManager.h"
#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/controls/Menu.h"
#include "engine/controls/MenuItemSprite.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

// The tutorial still runs up to this step.
constexpr int kLastGuideStep = 99;
// createBuilding() moves the tutorial from the first of these steps to the second when a builder
// hut is confirmed.
constexpr int kGuideStepBuildHut = 23;
constexpr int kGuideStepHutPlaced = 24;
constexpr int kButtonPriority = -130;

bool tutorialRunning()
{
    return ZRResourcesManager::getInstance()->getGuideStep() <= kLastGuideStep;
}

}  // namespace

ZRMapMoveBuildingTouchController::ZRMapMoveBuildingTouchController(ZRMapScene* scene,
                                                                   ZRMapHomeTouchControllerDelegate* homeScene)
    : ZRMapTouchController(scene), homeScene_(homeScene)
{
    // No drag has a base tile yet; a later touch fills it from the building's coordinate.
    pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
    resetLineCoordinates();
}

ZRMapMoveBuildingTouchController::~ZRMapMoveBuildingTouchController() = default;

// The selected building is asked first, so it keeps the touch where another building overlaps it
// on screen.
ZRMapBuilding* ZRMapMoveBuildingTouchController::selectBuilding(const eng::Touch* touch) const
{
    if (selectedBuilding_ && selectedBuilding_->containTouch(touch))
        return selectedBuilding_.get();
    return getScene() ? getScene()->selectBuilding(touch) : nullptr;
}

// Applies the whole way since the touch began to the base tile, not the way since the last move,
// so rounding to tiles does not add up over a drag. Both points are in map space. The scene and
// its map layer must exist.
ZRMapCoordinate ZRMapMoveBuildingTouchController::displaced(const ZRMapCoordinate& tile, const eng::Touch* touch) const
{
    const ZRMapLayer* layer = getScene()->getMapLayer();
    return layer->coordinateDisplacementWithVector(tile, layer->convertTouchToPosition(touch) - dragStartPoint_);
}

// Fills only the empty entries. A wall whose last drop was refused keeps the tile it was dragged
// to, and the next drag goes on from there.
void ZRMapMoveBuildingTouchController::fillLineCoordinates()
{
    for (std::size_t k = 0; k < lineWallCount(); ++k) {
        if (lineCoordinates_[k] == ZR_MAP_COORDINATE_INVALID)
            lineCoordinates_[k] = lineWallAt(k)->getCoordinate();
    }
}

// --- Touch begins ----------------------------------------------------------------------------

bool ZRMapMoveBuildingTouchController::beginNewBuildingTouch(eng::Touch* touch)
{
    // A touch beside the new building returns true and leaves the purchase pending where it is.
    if (!newBuilding_->containTouch(touch)) {
        draggingBuilding_ = false;
        touchedBuilding_ = nullptr;
        return true;
    }
    draggingBuilding_ = true;
    touchedBuilding_ = newBuilding_.get();
    dragStartPoint_ = getScene()->getMapLayer()->convertTouchToPosition(touch);
    // A base that is still set comes from a refused drop and must survive, or the building would
    // jump back to its stored tile when the next drag starts.
    if (pivotCoordinate_ == ZR_MAP_COORDINATE_INVALID)
        pivotCoordinate_ = newBuilding_->getCoordinate();
    return false;
}

// Returns false when the touch lands on the new building, the selected one or a wall of the chosen
// line, and true otherwise. Nothing is selected here; that waits for touchEnded(), when it is
// known whether the finger moved.
bool ZRMapMoveBuildingTouchController::touchBegan(eng::Touch* touch)
{
    if (!getScene() || !getScene()->getMapLayer())
        return true;
    if (hasNewBuilding_ && newBuilding_)
        return beginNewBuildingTouch(touch);

    touchedBuilding_ = selectBuilding(touch);
    if (auto* wall = dynamic_cast<ZRWall*>(touchedBuilding_))
        wall->setLineMenuFlag(false);
    if (!touchedBuilding_)
        return true;

    // A selected building that may not move still returns false here, but draggingBuilding_ stays
    // clear, so the moves that follow return true and shift nothing.
    if (touchedBuilding_ == selectedBuilding_.get()) {
        draggingBuilding_ = selectedBuilding_->getMoveAble();
        if (pivotCoordinate_ == ZR_MAP_COORDINATE_INVALID)
            pivotCoordinate_ = selectedBuilding_->getCoordinate();
        fillLineCoordinates();
        dragStartPoint_ = getScene()->getMapLayer()->convertTouchToPosition(touch);
        return false;
    }

    // Another building was touched. The bases are filled all the same, because it may be a wall of
    // the chosen line and start a line drag.
    if (selectedBuilding_ && pivotCoordinate_ == ZR_MAP_COORDINATE_INVALID)
        pivotCoordinate_ = selectedBuilding_->getCoordinate();
    fillLineCoordinates();
    // Any other building is only remembered in touchedBuilding_, for handleTap() to select if the
    // touch ends without a move.
    if (!lineWalls_ || !lineHasWallWithId(touchedBuilding_) || !selectedBuilding_) {
        draggingBuilding_ = false;
        return true;
    }
    // Any wall of the chosen line drags the whole line.
    draggingBuilding_ = selectedBuilding_->getMoveAble();
    dragStartPoint_ = getScene()->getMapLayer()->convertTouchToPosition(touch);
    return false;
}

// --- Touch moves -----------------------------------------------------------------------------

void ZRMapMoveBuildingTouchController::dragLine(const eng::Touch* touch)
{
    // Each wall is displaced from its own base tile by the same vector, so the line keeps its
    // shape. The result of the placement test only picks the ground that is shown; a line over
    // blocked tiles still follows the finger.
    ZRMapObjectManager* manager = getScene()->getObjectManager();
    for (std::size_t k = 0; k < lineWallCount(); ++k) {
        ZRWall* wall = lineWallAt(k);
        eng::logDebug("tempCoordinate:%d,%d", lineCoordinates_[k].x, lineCoordinates_[k].y);
        const ZRMapCoordinate tile = displaced(lineCoordinates_[k], touch);
        placeAt(*wall, tile);
        wall->bringToFront();
        wall->updateZOrder();
        showGroundFor(wall, manager->canPlaceLineWallInArea(lineWalls_.get(), areaAt(tile, *wall)));
    }
}

// A preview only: the building is shown on blocked tiles too, and whether it may stay there is
// decided when it is dropped.
void ZRMapMoveBuildingTouchController::dragBuilding(ZRMapBuilding& building, const eng::Touch* touch)
{
    const ZRMapCoordinate tile = displaced(pivotCoordinate_, touch);
    placeAt(building, tile);
    building.bringToFront();
    showGroundFor(&building, getScene()->getObjectManager()->canPlaceBuildingInArea(&building, areaAt(tile, building)));
}

bool ZRMapMoveBuildingTouchController::touchMoved(eng::Touch* touch)
{
    // Set before the drag is checked, so panning the map counts as a move as well and its release
    // neither selects nor deselects anything.
    moved_ = true;
    if (!draggingBuilding_ || !getScene())
        return true;
    // The line is dragged only while no purchase is pending; otherwise the new building takes the
    // drag even if walls are still chosen.
    if (lineWalls_ && dynamic_cast<ZRWall*>(selectedBuilding_.get()) && !hasNewBuilding_)
        dragLine(touch);
    else if (ZRMapBuilding* building = hasNewBuilding_ ? newBuilding_.get() : selectedBuilding_.get())
        dragBuilding(*building, touch);
    return false;
}

// --- Touch ends ------------------------------------------------------------------------------

void ZRMapMoveBuildingTouchController::dropNewBuilding(const eng::Touch* touch)
{
    // Where the building fits, its coordinate is updated and the base cleared, so the next drag
    // starts from the new tile.
    ZRMapBuilding& building = *newBuilding_;
    const ZRMapCoordinate tile = displaced(pivotCoordinate_, touch);
    if (getScene()->getObjectManager()->canPlaceBuildingInArea(&building, areaAt(tile, building))) {
        placeAt(building, tile);
        building.setCoordinate(tile);
        pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
        setConfirmEnabled(true);
        hideBuildGround(&building);
    } else {
        // Refused: the building's coordinate stays as it was, the tile becomes the base of the
        // next drag, and the purchase cannot be confirmed until a drop fits.
        pivotCoordinate_ = tile;
        setConfirmEnabled(false);
    }
}

void ZRMapMoveBuildingTouchController::dropLine(const eng::Touch* touch)
{
    const std::size_t n = lineWallCount();
    ZRMapObjectManager* manager = getScene()->getObjectManager();
    // All targets are worked out before any wall is committed, because the line moves as a whole
    // or not at all. The line may hold at most kMaxLineWalls walls, the size of this array.
    std::array<ZRMapCoordinate, kMaxLineWalls> targets;
    bool fits = true;
    for (std::size_t k = 0; k < n; ++k) {
        targets[k] = displaced(lineCoordinates_[k], touch);
        // After the first wall that does not fit, no more placement tests are made, but the loop
        // goes on, since the refused case needs every target.
        fits = fits && manager->canPlaceLineWallInArea(lineWalls_.get(), areaAt(targets[k], *lineWallAt(k)));
    }
    if (!fits) {
        pivotCoordinate_ = displaced(pivotCoordinate_, touch);
        for (std::size_t k = 0; k < n; ++k)
            lineCoordinates_[k] = targets[k];
        return;
    }
    for (std::size_t k = 0; k < n; ++k) {
        ZRWall* wall = lineWallAt(k);
        // The flag marks a line move, so the single walls are not reported one by one.
        commitWallMove(*wall, targets[k], lineWalls_.get(), true);
        hideBuildGround(wall);
        // The scene hears of the move once, with the last wall, when all of them stand on their
        // new tiles: of five walls only k = 4 reports.
        if (k + 1 == n && homeScene_)
            homeScene_->buildingDidMove(wall);
    }
    pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
    // The pictures are refreshed only after the whole line has moved, not between single walls.
    refreshLinePictures();
    resetLineCoordinates();
}

void ZRMapMoveBuildingTouchController::dropBuilding(const eng::Touch* touch)
{
    ZRMapBuilding* building = selectedBuilding_.get();
    const ZRMapCoordinate tile = displaced(pivotCoordinate_, touch);
    // A refused drop keeps the selection and the tile, so the user can go on dragging from there.
    // Neither the scene nor the building's coordinate is touched.
    if (!getScene()->getObjectManager()->canPlaceBuildingInArea(building, areaAt(tile, *building))) {
        pivotCoordinate_ = tile;
        return;
    }
    // Walls have a commit path of their own, here without a line; other buildings are moved by the
    // home scene.
    if (auto* wall = dynamic_cast<ZRWall*>(building)) {
        commitWallMove(*wall, tile, nullptr, false);
    } else {
        if (homeScene_)
            homeScene_->moveMapObjectToCoordinate(building, tile, nullptr, false);
        building->updateZOrder();
    }
    pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
    hideBuildGround(building);
    if (homeScene_)
        homeScene_->buildingDidMove(building);
}

// Puts everything back on its stored tile, which drops a move that was refused, and takes down the
// selection's display. tellScene is false when another building is about to be selected. Does
// nothing when none is selected.
void ZRMapMoveBuildingTouchController::endSelection(bool tellScene)
{
    ZRMapBuilding* selected = selectedBuilding_.get();
    if (!selected)
        return;
    if (lineWalls_) {
        for (std::size_t k = 0; k < lineWallCount(); ++k) {
            ZRWall* wall = lineWallAt(k);
            putBack(*wall);
            wall->stopBlink();
            hideBuildGround(wall);
            lineCoordinates_[k] = ZR_MAP_COORDINATE_INVALID;
        }
        hideMoveBuildingUIByLineWall();
        selected->stopBlink();
        if (tellScene && homeScene_)
            homeScene_->deselectedTouchBuilding(selected);
        // The line is released last, as the loop above and the hiding of its controls come before
        // it.
        releaseLine();
    } else {
        putBack(*selected);
        selected->stopBlink();
        hideBuildGround(selected);
        hideMoveBuildingUI(selected);
        if (tellScene && homeScene_)
            homeScene_->deselectedTouchBuilding(selected);
    }
    // selected is a plain pointer taken from selectedBuilding_, so the selection is cleared only
    // after its last use.
    setSelectedBuilding(nullptr);
    pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
}

void ZRMapMoveBuildingTouchController::handleTap(eng::Touch* touch)
{
    // Two searches must agree before a building is selected: the one made when the touch began and
    // this one by grid tile. Any other tap, on empty ground or on the selected building itself,
    // ends the selection.
    ZRMapBuilding* onTile = getScene()->selectBuildingWithGridMethod(touch);
    if (touchedBuilding_ && touchedBuilding_ != selectedBuilding_.get() && touchedBuilding_ == onTile) {
        endSelection(false);
        // The old selection is already gone when the scene is asked, so a refusal leaves nothing
        // selected.
        if (homeScene_ && homeScene_->shouldSelectTouchBuilding(touchedBuilding_)) {
            touchedBuilding_->onSelected();
            setSelectedBuilding(touchedBuilding_);
            homeScene_->selectTouchBuilding(touchedBuilding_);
            showMoveBuildingUI(touchedBuilding_);
        } else {
            touchedBuilding_ = nullptr;
        }
    } else {
        endSelection(true);
    }
    rotationStarted_ = false;
    rotationPhase_ = 0;
}

void ZRMapMoveBuildingTouchController::touchEnded(eng::Touch* touch)
{
    if (getScene() && getScene()->getMapLayer()) {
        // While a purchase is pending, a tap does nothing here: the selection cannot change until
        // the new building is confirmed or cancelled.
        if (hasNewBuilding_ && newBuilding_) {
            if (draggingBuilding_ && moved_)
                dropNewBuilding(touch);
        } else if (draggingBuilding_ && moved_ && selectedBuilding_) {
            if (lineWalls_ && dynamic_cast<ZRWall*>(selectedBuilding_.get()))
                dropLine(touch);
            else
                dropBuilding(touch);
        } else if (!moved_) {
            handleTap(touch);
        }
    }
    // Reset on every path, even without a scene, so that no state of this touch leaks into the
    // next one.
    moved_ = false;
    draggingBuilding_ = false;
    touchedBuilding_ = nullptr;
}

void ZRMapMoveBuildingTouchController::touchCancelled(eng::Touch*)
{
    // An interrupted drag commits nothing: what was dragged goes back to its stored tile, and the
    // cleared base makes the next drag start from there.
    if (draggingBuilding_) {
        if (lineWalls_ && dynamic_cast<ZRWall*>(selectedBuilding_.get()) && !hasNewBuilding_) {
            for (std::size_t k = 0; k < lineWallCount(); ++k) {
                putBack(*lineWallAt(k));
                hideBuildGround(lineWallAt(k));
            }
        } else if (ZRMapBuilding* building = hasNewBuilding_ ? newBuilding_.get() : selectedBuilding_.get()) {
            putBack(*building);
            hideBuildGround(building);
        }
        pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
    }
    moved_ = false;
    draggingBuilding_ = false;
    touchedBuilding_ = nullptr;
}

// Holding the finger still does nothing; the release decides.
void ZRMapMoveBuildingTouchController::repeatTouch(eng::Touch*)
{
}

void ZRMapMoveBuildingTouchController::unSelectedBuilding()
{
    ZRMapBuilding* selected = selectedBuilding_.get();
    if (!selected)
        return;
    // A base that differs from the building's own tile is left by a refused drop, for example base
    // (8, 5) for a building stored at (5, 5).
    if (!lineWalls_ && pivotCoordinate_ != ZR_MAP_COORDINATE_INVALID && pivotCoordinate_ != selected->getCoordinate()) {
        putBack(*selected);
        pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
    }
    endSelection(true);
}

// --- A building from the shop ----------------------------------------------------------------

void ZRMapMoveBuildingTouchController::addNewBuilding(ZRMapBuilding* building)
{
    if (!building || !getScene() || !getScene()->getMapLayer())
        return;
    // The flag and the pointer are set together, as the touch handlers test both before they treat
    // a touch as part of a purchase.
    hasNewBuilding_ = true;
    newBuilding_.reset(building);
    const ZRMapArea area(building->getCoordinate(), building->getAreaSize());
    showBuildingControl(building, area);
    showMoveBuildingUI(building);
    ZRMapLayer* layer = getScene()->getMapLayer();
    building->setPosition(layer->areaCenter(area));
    layer->addMapObject(building);
    building->bringToFront();
}

void ZRMapMoveBuildingTouchController::removeNewBuilding()
{
    // Cleared even when there is no building, so the touches return to the normal selection in any
    // case.
    hasNewBuilding_ = false;
    ZRMapBuilding* building = newBuilding_.get();
    if (!building)
        return;
    hideBuildingControl(building);
    hideMoveBuildingUI(building);
    if (getScene() && getScene()->getMapLayer())
        getScene()->getMapLayer()->removeMapObject(building);
    // building is a plain pointer, and this may drop the last reference to it, so the release
    // follows its last use.
    newBuilding_.reset();
    pivotCoordinate_ = ZR_MAP_COORDINATE_INVALID;
}

void ZRMapMoveBuildingTouchController::showBuildingControl(ZRMapBuilding* building, const ZRMapArea& area)
{
    eng::Node* body = building ? building->getBodyNode() : nullptr;
    if (!body)
        return;
    // Removing an earlier menu first keeps a repeated call from stacking two sets of buttons.
    removeTagged(body, kBuildingControlTag);
    // Offsets are meant for a frame 1024 wide: at 2048 s is 2 and the confirm button sits at (80,
    // 40) in the menu.
    const float s = eng::Director::getInstance()->getFrameSize().width / 1024.0f;
    eng::MenuItemSprite* confirm = eng::MenuItemSprite::create(
        eng::Sprite::createWithSpriteFrameName("btn_right.png"), nullptr,
        eng::Sprite::createWithSpriteFrameName("btn_disble.png"), this,
        eng::selector(&ZRMapMoveBuildingTouchController::createBuilding));
    eng::MenuItemSprite* cancel =
        eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("btn_close.png"), nullptr, nullptr, this,
                                    eng::selector(&ZRMapMoveBuildingTouchController::cancelBuilding));
    // If a button cannot be made, the method stops before building the menu, so the building shows
    // no purchase buttons at all.
    if (!confirm || !cancel) {
        eng::logError("ZRMapMoveBuildingTouchController: the purchase buttons' pictures are missing");
        return;
    }
    confirm->setPosition(eng::Point(40 * s, 20 * s));
    confirm->setTag(kConfirmTag);
    cancel->setPosition(eng::Point(-40 * s, 20 * s));
    cancel->setTag(kCancelTag);
    const ZRMapObjectManager* manager = getScene()->getObjectManager();
    // The first tile offered may already be blocked; then the purchase starts with a disabled
    // confirm button, which a fitting drop enables.
    if (!manager->canPlaceBuildingInArea(building, area)) {
        confirm->setEnabled(false);
        showCanNotBuildGround(building);
    }
    eng::Menu* menu = eng::Menu::createWithArray({cancel, confirm});
    menu->setTouchPriority(kButtonPriority);
    menu->setPosition(eng::Point(0.5f * body->getContentSize().width, 0.75f * body->getContentSize().height));
    body->addChild(menu, 0, kBuildingControlTag);
}

void ZRMapMoveBuildingTouchController::hideBuildingControl(ZRMapBuilding* building)
{
    if (eng::Node* body = building ? building->getBodyNode() : nullptr)
        removeTagged(body, kBuildingControlTag);
}

// The button is looked up by its tags each time instead of being stored, so the call does nothing
// once the menu or the building is gone.
void ZRMapMoveBuildingTouchController::setConfirmEnabled(bool enabled)
{
    eng::Node* body = newBuilding_ ? newBuilding_->getBodyNode() : nullptr;
    eng::Node* menu = body ? body->getChildByTag(kBuildingControlTag) : nullptr;
    if (auto* confirm = menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(kConfirmTag)) : nullptr)
        confirm->setEnabled(enabled);
}

// A missing building, menu or button counts as disabled.
bool ZRMapMoveBuildingTouchController::isConfirmEnabled() const
{
    eng::Node* body = newBuilding_ ? newBuilding_->getBodyNode() : nullptr;
    eng::Node* menu = body ? body->getChildByTag(kBuildingControlTag) : nullptr;
    auto* confirm = menu ? dynamic_cast<eng::MenuItem*>(menu->getChildByTag(kConfirmTag)) : nullptr;
    return confirm && confirm->isEnabled();
}

void ZRMapMoveBuildingTouchController::createBuilding(eng::Object*)
{
    if (!newBuilding_ || !homeScene_)
        return;
    if (tutorialRunning()) {
        ZRResourcesManager* store = ZRResourcesManager::getInstance();
        // The step advances before checkGuide() runs, and only for a builder hut at step 23; other
        // buildings leave it alone.
        if (store->getGuideStep() == kGuideStepBuildHut && newBuilding_->getTypeCode() == ZR_BUILDING_BUILDER_HUT)
            store->setGuideStep(kGuideStepHutPlaced);
        ZRGuideManager::getInstance()->checkGuide();
    }
    // Only starts the purchase: newBuilding_ stays set here, so the building remains pending until
    // removeNewBuilding() is called.
    homeScene_->createNewBuilding(newBuilding_.get(), ZRMapHomeTouchControllerDelegate::kCreateStepCheckResources);
}

void ZRMapMoveBuildingTouchController::cancelBuilding(eng::Object*)
{
    if (!newBuilding_ || !homeScene_)
        return;
    // The scene's cancel removes the new building; keep it alive for the call.
    const eng::RetainPtr<ZRMapBuilding> building(newBuilding_);
    homeScene_->cancelNewBuilding(building.get());
    if (tutorialRunning())
        ZRGuideManager::getInstance()->checkGuide();
}
