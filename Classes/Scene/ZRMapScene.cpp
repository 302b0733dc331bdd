/*
 * Puts a base map on the stage and keeps two views of its objects in step: the map layer that
 * draws them and the index that finds them by tile. The creator sets the state and calls initial()
 * once; that state then picks the touch controller and scroll modes on entering. Objects come in
 * through the two add methods and leave through removeMapObject, which undoes both views. Touches
 * are turned into tiles by the layer and then looked up in the index. If the map layer fails to
 * initialise it stays null, and the methods that need it return early.
 */
#include "Scene/ZRMapScene.h"

#include <vector>

#include "Building/ZRBuilderHut.h"
#include "Building/ZRMapBuilding.h"
#include "Building/ZRWall.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRBorderFinder.h"
#include "Map/ZRMapBattleTouchController.h"
#include "Map/ZRMapBattleTouchControllerDelegate.h"
#include "Map/ZRMapHomeTouchControllerDelegate.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapMoveBuildingTouchController.h"
#include "Map/ZRMapObjectManager.h"
#include "Map/ZRMapVisitBuildingTouchController.h"
#include "UI/Kit/UILayer.h"
#include "engine/base/Array.h"
#include "engine/base/Log.h"
#include "engine/scene/Layer.h"

namespace {

constexpr float kBorderFlashSeconds = 2.0f;

// Replay belongs neither here nor to the visit states, which is how it ends up without a
// controller.
bool isBattleState(ZR_MAP_SCENE_STATE state)
{
    return state == ZR_MAP_SCENE_STATE_RAID || state == ZR_MAP_SCENE_STATE_CAMPAIGN ||
           state == ZR_MAP_SCENE_STATE_CLAN_WAR;
}

bool isVisitState(ZR_MAP_SCENE_STATE state)
{
    return state == ZR_MAP_SCENE_STATE_VISIT || state == ZR_MAP_SCENE_STATE_CLAN_WAR_VISIT;
}

// Goes by the type code alone, so callers that need the building's own methods still cast and
// check the result.
bool isBuilding(const ZRMapObject& object)
{
    return objectTypeIsBuilding(object.getTypeCode());
}

bool isBullet(const ZRMapObject& object)
{
    return objectTypeEqualType(object.getTypeCode(), ZR_MAP_OBJECT_BULLET);
}

}  // namespace

ZRMapScene* ZRMapScene::create()
{
    auto* scene = new ZRMapScene();
    return eng::autoreleasedOrNull(scene, scene->init());
}

ZRMapScene::ZRMapScene() : gridSize_(0, 0)
{
}

ZRMapScene::~ZRMapScene()
{
    // Clears the registration only while it is still this scene's. A following scene may have
    // registered itself before this one is destroyed, and its entry must survive.
    if (ZRResourcesManager::getInstance()->getMapScene() == this)
        ZRResourcesManager::getInstance()->setMapScene(nullptr);
    // The controller is reference counted and may outlive the scene, so its back pointer is cut
    // here.
    if (touchController_)
        touchController_->setScene(nullptr);
}

void ZRMapScene::initial()
{
    gridSize_ = ZRMapAreaSize(kGridSide, kGridSide);
    // With a side of 44 and a margin of 2 the area starts at tile 2 and is 44 - 2 * 2 = 40 wide,
    // so it covers tiles 2 to 41 on both axes.
    buildableArea_ = ZRMapArea(kObjectMargin, kObjectMargin, kGridSide - 2 * kObjectMargin, kGridSide - 2 * kObjectMargin);
    mapLayer_ = std::make_unique<ZRMapLayer>(ZRMapLayer::defaultOrigin(), ZRMapLayer::defaultContentSize(), gridSize_,
                                             ZRMapLayer::defaultTileSize());
    // On failure the layer is dropped, but the index is still built and the scene still
    // registered, so code reaching the scene through the store must allow for a null map layer.
    if (!mapLayer_->init()) {
        eng::logError("ZRMapScene: the map layer failed to initialise");
        mapLayer_.reset();
    } else {
        addChild(mapLayer_->getScrollLayer());
        mapLayer_->viewInit();
    }
    objectManager_ = std::make_unique<ZRMapObjectManager>(gridSize_, kObjectMargin);
    ZRResourcesManager::getInstance()->setMapScene(this);
}

eng::Node* ZRMapScene::getInterfaceRoot() const
{
    return getChildByTag(kInterfaceRootTag);
}

eng::Node* ZRMapScene::createInterfaceRoot()
{
    return UILayer::create(state_);
}

void ZRMapScene::onEnter()
{
    eng::Scene::onEnter();
    createTouchController();

    // A root left from an earlier entrance is removed first, so the tag finds one root and it
    // matches the current state.
    if (eng::Node* previous = getInterfaceRoot())
        removeChild(previous, true);
    if (eng::Node* root = createInterfaceRoot()) {
        root->setTag(kInterfaceRootTag);
        addChild(root);
    } else {
        eng::logError("ZRMapScene: no interface root for scene state %d", static_cast<int>(state_));
    }
    reloadBuildings();
    // Registers again because another scene may have taken the place since initial() ran.
    ZRResourcesManager::getInstance()->setMapScene(this);
}

void ZRMapScene::createTouchController()
{
    // The old controller is detached before it is let go, since someone else may still hold a
    // reference to it.
    if (touchController_)
        touchController_->setScene(nullptr);
    touchController_.reset();
    ZRScrollLayer* scroll = mapLayer_ ? mapLayer_->getScrollLayer() : nullptr;
    if (isBattleState(state_)) {
        auto* battle = new ZRMapBattleTouchController();
        battle->setScene(this);
        // The cast gives null when the concrete scene does not implement the delegate interface,
        // as with a plain ZRMapScene.
        battle->setPlacementDelegate(dynamic_cast<ZRMapBattleTouchControllerDelegate*>(this));
        touchController_.reset(battle);
        // The smart pointer holds its own reference, so this gives back the one that came with
        // new. Without it the controller would never be freed.
        battle->release();
    } else if (isVisitState(state_)) {
        auto* visit = new ZRMapVisitBuildingTouchController(this);
        touchController_.reset(visit);
        visit->release();
    } else if (state_ == ZR_MAP_SCENE_STATE_HOME) {
        auto* home = new ZRMapMoveBuildingTouchController(this, dynamic_cast<ZRMapHomeTouchControllerDelegate*>(this));
        touchController_.reset(home);
        home->release();
    }
    if (!scroll)
        return;
    // Visits and replay match neither branch and leave both scroll modes as they were.
    if (isBattleState(state_)) {
        scroll->setBattleMode(true);
        scroll->setLongPressRepeat(true);
    } else if (state_ == ZR_MAP_SCENE_STATE_HOME) {
        scroll->setBattleMode(false);
        scroll->setLongPressRepeat(false);
    }
    // Replay passes null here, which also replaces any delegate set on an earlier entrance.
    scroll->setScrollLayerDelegate(touchController_.get());
}

void ZRMapScene::reloadBuildings()
{
    if (!objectManager_)
        return;
    const eng::Array* buildings = objectManager_->allMapObjectByType(ZR_MAP_OBJECT_BUILDING);
    for (eng::Object* object : *buildings) {
        auto* building = dynamic_cast<ZRMapBuilding*>(object);
        if (!building)
            continue;
        // Reloading takes the scene state, so it has to follow setSceneState; walls then also
        // refresh their direction.
        building->reload(state_);
        if (auto* wall = dynamic_cast<ZRWall*>(building))
            wall->updateWallDirection(true);
    }
    // Builders are resumed at home and on an ordinary visit, but not on a clan-war visit, although
    // isVisitState counts that one too.
    if (state_ == ZR_MAP_SCENE_STATE_HOME || state_ == ZR_MAP_SCENE_STATE_VISIT)
        ZRBuilderHut::resumeBuildersOnMap(*this);
}

void ZRMapScene::onExit()
{
    // The parent check makes this a no-op when the layer is already detached. It runs before the
    // base class handles the exit.
    if (mapLayer_ && mapLayer_->getScrollLayer()->getParent() == this)
        removeChild(mapLayer_->getScrollLayer(), true);
    eng::Scene::onExit();
}

// --- Objects --------------------------------------------------------------------------------

void ZRMapScene::addMapObject(ZRMapObject* object)
{
    if (!object || !mapLayer_ || !objectManager_)
        return;
    object->setScene(this);
    // The two kinds work in opposite directions: a building's tile is the given and its position
    // is derived, while for anything else the position is the given and the tile is derived.
    if (isBuilding(*object)) {
        if (auto* building = dynamic_cast<ZRMapBuilding*>(object))
            building->setPosition(mapLayer_->areaCenter(ZRMapArea(building->getCoordinate(), building->getAreaSize())));
    } else {
        object->setCoordinate(mapLayer_->positionToCoordinate(object->getPosition()));
    }
    mapLayer_->addMapObject(object);
    objectManager_->addMapObject(object);
}

void ZRMapScene::addMapObjectInCoordinate(ZRMapObject* object, const ZRMapCoordinate& tile)
{
    if (!object || !mapLayer_ || !objectManager_)
        return;
    object->setScene(this);
    // Here the tile is the given for every kind, and whatever position the object had before is
    // overwritten.
    object->setCoordinate(tile);
    // Tested by kind first: most objects placed so are bullets, which need no cast.
    auto* building = isBuilding(*object) ? dynamic_cast<ZRMapBuilding*>(object) : nullptr;
    if (building)
        building->setPosition(mapLayer_->areaCenter(ZRMapArea(tile, building->getAreaSize())));
    else
        object->setPosition(mapLayer_->coordinateToPosition(tile));
    mapLayer_->addMapObject(object);
    // A bullet goes into the retained list instead of the index, so tile and type lookups do not
    // see it.
    if (!isBullet(*object))
        objectManager_->addMapObject(object);
    else
        unfiledBullets_.emplace_back(object);
}

void ZRMapScene::removeMapObject(ZRMapObject* object)
{
    if (!object)
        return;
    // The layer and the index may hold the last references.
    const eng::RetainPtr<ZRMapObject> keep(object);
    // Clearing up comes first, while the object still has its scene and its place in the layer;
    // the scene pointer is dropped last.
    object->clearUp();
    if (mapLayer_)
        mapLayer_->removeMapObject(object);
    if (objectManager_ && !isBullet(*object))
        objectManager_->removeMapObject(object);
    if (isBullet(*object))
        std::erase_if(unfiledBullets_, [object](const eng::RetainPtr<ZRMapObject>& bullet) { return bullet.get() == object; });
    object->setScene(nullptr);
}

void ZRMapScene::clearUpBullets()
{
    // Removing one edits the list.
    const std::vector<eng::RetainPtr<ZRMapObject>> bullets = unfiledBullets_;
    // The copy holds references of its own, so each bullet stays alive until the loop is over.
    for (const eng::RetainPtr<ZRMapObject>& bullet : bullets)
        removeMapObject(bullet.get());
}

void ZRMapScene::updateMapObjectInObjectManager(ZRMapObject* object)
{
    if (!object || !mapLayer_ || !objectManager_)
        return;
    // The caller moves the object first; the new tile is worked out from its current position.
    objectManager_->moveMapObjectToCoordinate(object, mapLayer_->positionToCoordinate(object->getPosition()), false);
}

ZRMapBuilding* ZRMapScene::selectBuildingWithGridMethod(const eng::Touch* touch) const
{
    if (!touch || !mapLayer_ || !objectManager_)
        return nullptr;
    const ZRMapCoordinate tile = mapLayer_->positionToCoordinate(mapLayer_->convertTouchToPosition(touch));
    return objectManager_->buildingInCoordinate(tile);
}

ZRMapBuilding* ZRMapScene::selectBuilding(const eng::Touch* touch) const
{
    // The tile lookup wins over the body test, so a building standing on the touched tile is
    // chosen even if another building's body overlaps that point.
    if (ZRMapBuilding* onTile = selectBuildingWithGridMethod(touch))
        return onTile;
    if (!touch || !objectManager_)
        return nullptr;
    // Where several bodies overlap, the order of the index's array decides.
    for (eng::Object* object : *objectManager_->allMapObjectByType(ZR_MAP_OBJECT_BUILDING)) {
        auto* building = dynamic_cast<ZRMapBuilding*>(object);
        if (building && building->containTouch(touch))
            return building;
    }
    return nullptr;
}

// --- No-deploy outline ------------------------------------------------------------------------

void ZRMapScene::flashBorderLayer(bool red)
{
    if (!mapLayer_ || !objectManager_)
        return;
    // Must come before both borderAt and getBorderTiles below, so that marks and outline are drawn
    // from the same fresh border.
    objectManager_->updateBorderTiles();
    std::vector<eng::Point> marks;
    for (uint32_t x = 0; x < gridSize_.w; ++x) {
        for (uint32_t y = 0; y < gridSize_.h; ++y) {
            const ZRMapCoordinate tile(static_cast<int32_t>(x), static_cast<int32_t>(y));
            if (objectManager_->borderAt(tile))
                marks.push_back(mapLayer_->coordinateToPosition(tile));
        }
    }
    mapLayer_->showGridsLayer(marks);

    ZRBorderFinder finder;
    // One search can yield several closed-off regions, so each corner list becomes an outline of
    // its own instead of being joined to the next.
    finder.findBorder(objectManager_->getBorderTiles(), gridSize_);
    std::vector<ZRBorderLayer::Outline> outlines;
    for (const ZRBorderFinder::PointList& corners : finder.getResult()) {
        ZRBorderLayer::Outline outline;
        outline.reserve(corners.size());
        for (const ZRMapCoordinate& corner : corners)
            outline.push_back(mapLayer_->pointToPosition(corner));
        outlines.push_back(std::move(outline));
    }
    // The points are replaced before the layer is shown, so the flash does not start with the
    // previous outline.
    mapLayer_->getBorderLayer()->setArrayPoints(outlines);
    mapLayer_->showBorderLayer(kBorderFlashSeconds, red);
}
