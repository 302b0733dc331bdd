/*
 * Puts the world map on stage and connects its scroll view, UI, popups and notifications.
 * initWithModel loads the sheets and the tile map, builds the layers in dependency order, centres
 * the view and then loads the strongholds. Scroll and zoom callbacks clear the current selection,
 * which matters to code that moves the map itself. The popup and message layers are shared between
 * scenes: onEnter takes them over and onExitTransitionDidStart gives up those still held. The
 * dictionaries and sprite sheets last until the destructor.
 */
#include "Scene/ZRTerrainScene.h"

#include "Data/ZRResourcesManager.h"
#include "Map/ZRClanDataSource.h"
#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainDialogLayer.h"
#include "Map/ZRTerrainPopupLayer.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Map/ZRWarMapJson.h"
#include "UI/ClanWar/ZRTerrainUILayer.h"
#include "UI/Kit/VisibleArea.h"
#include "UI/Kit/ZRMessageScreenOutput.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/RetainPtr.h"
#include "engine/base/Value.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const UpdateTag = "NOTIFICATION_TAG_CLAN_WAR_UPDATE";
const char* const ReviveTag = "NOTIFICATION_TAG_CLAN_WAR_REVIVE";
const char* const BroadcastTag = "NOTIFICATION_TAG_BROADCAST";

// create() hands out an autoreleased object; the extra retain makes the scene an owner, matched by
// the release in the destructor.
eng::Dictionary* retainedDictionary()
{
    eng::Dictionary* dictionary = eng::Dictionary::create();
    dictionary->retain();
    return dictionary;
}

}  // namespace

// The dictionaries are made here and not in initWithModel, so the destructor can release all four
// even after a failed init.
ZRTerrainScene::ZRTerrainScene()
    : strongholds_(retainedDictionary()), clans_(retainedDictionary()), movableStrongholds_(retainedDictionary()),
      attackableStrongholds_(retainedDictionary())
{
}

ZRTerrainScene* ZRTerrainScene::create(MAP_MODEL model, json_t* json)
{
    auto* scene = new ZRTerrainScene();
    return eng::autoreleasedOrNull(scene, scene->initWithModel(model, json));
}

ZRTerrainScene::~ZRTerrainScene()
{
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    for (eng::Dictionary* dictionary : {strongholds_, clans_, movableStrongholds_, attackableStrongholds_})
        dictionary->release();
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    // Each flag records that this scene loaded the sheet, so a failed load is not followed by a
    // removal.
    if (portraitsLoaded_)
        frames.removeSpriteFramesFromFile(PortraitSheet);
    if (mapSheetLoaded_)
        frames.removeSpriteFramesFromFile(MapSheet);
}

// The order matters: setUpScrollLayer uses the tile map and object layer, the popup layer is added
// to the UI layer, and strongholds are loaded when all of these exist. Missing sheets are logged
// and do not fail the scene.
bool ZRTerrainScene::initWithModel(MAP_MODEL model, json_t* json)
{
    if (!eng::Scene::init())
        return false;
    eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
    portraitsLoaded_ = frames.addSpriteFramesWithFile(PortraitSheet);
    mapSheetLoaded_ = frames.addSpriteFramesWithFile(MapSheet);
    if (!portraitsLoaded_ || !mapSheetLoaded_)
        eng::logError("ZRTerrainScene: the world map's sprite sheets are missing");
    mapModel_ = model;
    ZRResourcesManager::getInstance()->setClanWarMapModel(model);
    terrainMap_ = eng::TMXTiledMap::create(TerrainMapFile);
    objectLayer_ = eng::Layer::create();
    setUpScrollLayer();

    uiLayer_ = ZRTerrainUILayer::create(model, json);
    uiLayer_->setTerrainScene(this);
    addChild(uiLayer_);
    popupLayer_ = ZRTerrainPopupLayer::create();
    popupLayer_->setTerrainScene(this);
    uiLayer_->addPopupLayer(popupLayer_);
    dialogLayer_ = ZRTerrainDialogLayer::create();
    addChild(dialogLayer_);

    centreMap();
    if (terrainMap_) {
        for (eng::Node* layer : terrainMap_->getChildren()) {
            // The map's children may include nodes other than tile layers; the cast skips those.
            if (auto* tiles = dynamic_cast<eng::TMXLayer*>(layer))
                tiles->setAntiAliasTexParameters();
        }
    }
    loadingStronghold(json);
    if (model == MAP_MODEL_CHOOSE_POSITION)
        popupLayer_->showGuidePanel();
    return true;
}

void ZRTerrainScene::setUpScrollLayer()
{
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // Without a tile map the window size stands in, so the zoom limit below comes out as 1 and not
    // as a division by zero.
    const eng::Size mapSize = terrainMap_ ? terrainMap_->getContentSize() : window;
    scrollLayer_ = ZRTerrainScrollLayer::create();
    scrollLayer_->setViewSize(window);
    scrollLayer_->setAnchorPoint(eng::Point{0, 0});
    scrollLayer_->setMaxZoomScale(2.0f);
    // Taking the larger ratio keeps the map covering the window on both axes. A 960x640 window
    // over a 4800x2560 map gives 0.2 and 0.25; at 0.25 the map is 1200x640, while 0.2 would leave
    // it only 512 high.
    scrollLayer_->setMinZoomScale(std::max(window.width / mapSize.width, window.height / mapSize.height));
    scrollLayer_->setContentSize(mapSize);
    scrollLayer_->setTouchEnabled(true);
    scrollLayer_->setDirection(eng::ScrollViewDirection::Both);
    scrollLayer_->setContentOffset(eng::Point{0, 0}, false);
    scrollLayer_->setBounceable(false);
    scrollLayer_->setDelegate(this);
    scrollLayer_->setTerrainScene(this);
    addChild(scrollLayer_);
    scrollLayer_->addTileMap(terrainMap_);
    // Objects go into the same container as the tiles, so they scroll and zoom with the map.
    scrollLayer_->getContainer()->addChild(objectLayer_, 2);
}

void ZRTerrainScene::centreMap()
{
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    const eng::Size mapSize = scrollLayer_->getContentSize();
    const float zoom = scrollLayer_->getZoomScale();
    // The offset is the container's position, so showing the middle means moving it by minus half
    // the overhang. A map 2000 wide at zoom 1 in a window 1000 wide gets x = -500.
    scrollLayer_->setContentOffset(
        eng::Point{-0.5f * (mapSize.width * zoom - window.width), -0.5f * (mapSize.height * zoom - window.height)},
        false);
}

void ZRTerrainScene::scrollViewDidScroll(eng::ScrollView*)
{
    if (!scrollLayer_)
        return;
    // Marks the touch as a drag. Moving the map from code can end up here as well, not just a
    // finger.
    scrollLayer_->setTouchMoved(true);
    scrollLayer_->disSelectedStronghold();
}

void ZRTerrainScene::scrollViewDidZoom(eng::ScrollView*)
{
    if (scrollLayer_)
        scrollLayer_->disSelectedStronghold();
}

// Walks through the entries, since the search is by the player's id and not by the dictionary's
// key. Strongholds without player data are passed over; null means no match.
ZRStronghold* ZRTerrainScene::getStrongholdByPlayerID(int pid) const
{
    for (const eng::Dictionary::Entry& entry : *strongholds_) {
        auto* node = static_cast<ZRStronghold*>(entry.object);
        if (node->getPlayerDataSource() && node->getPlayerDataSource()->pid == pid)
            return node;
    }
    return nullptr;
}

void ZRTerrainScene::moveToStronghold(ZRStronghold* node)
{
    // Lets moveToSelfLocation be called while the player's own stronghold is not set; the map then
    // stays where it is.
    if (!node)
        return;
    scrollLayer_->setZoomScale(1.4f, false);
    // Read back instead of assuming 1.4, as the layer has its own zoom limits and the offset must
    // match the zoom in force.
    const float zoom = scrollLayer_->getZoomScale();
    const eng::Point centre = VisibleArea::center();
    // Puts the node at the centre of the visible area. With the centre at x = 480, a node at x =
    // 1000 and zoom 1.4, the offset is 480 - 1400 = -920.
    scrollLayer_->setContentOffset(eng::Point{centre.x - node->getPosition().x * zoom, centre.y - node->getPosition().y * zoom},
                                   false);
    // Comes last because changing zoom or offset can run the scroll callbacks, which clear the
    // selection.
    scrollLayer_->selectedStronghold(node);
}

void ZRTerrainScene::moveToSelfLocation()
{
    moveToStronghold(selfStronghold_);
}

void ZRTerrainScene::onEnter()
{
    eng::Scene::onEnter();
    popups_ = ZRPopupPanelLayer::getInstance();
    // Passes the layer's present tag along, because addChild in adopt() would otherwise replace
    // it.
    if (popups_)
        adopt(popups_, popups_->getTag());
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // These observers are dropped in cleanup(), not on exit, so the scene goes on hearing them
    // until it is torn down.
    centre.addObserver(this, eng::selector(&ZRTerrainScene::onMapDataChanged), UpdateTag);
    centre.addObserver(this, eng::selector(&ZRTerrainScene::onSupportSelf), ReviveTag);
    centre.addObserver(this, eng::selector(&ZRTerrainScene::showBroadcastMsg), BroadcastTag);
    // The toast overlay hears "NOTIFICATION_TAG_SHOW_MESSAGE_BY_TEXT" itself while it is on
    // stage here; hearing it in the scene as well would show every toast twice.
    if (ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance())
        adopt(messages, MessageOverlayTag);
    eng::UserDefault& store = eng::UserDefault::getInstance();
    if (!store.getBoolForKey(FirstUseKey, false)) {
        uiLayer_->showGuidePanel();
        // Stored and flushed at once, so the guide appears on the first visit and not again after
        // a restart.
        store.setBoolForKey(FirstUseKey, true);
        store.flush();
    }
}

void ZRTerrainScene::adopt(eng::Node* shared, int tag)
{
    // A map opened from a running one enters before the other leaves: take the shared layer over.
    // Held over the move: the scene it leaves may be its only owner.
    const eng::RetainPtr<eng::Node> held(shared);
    // Removed without cleanup, so the layer's running actions and timers survive the change of
    // parent.
    if (shared->getParent())
        shared->removeFromParentAndCleanup(false);
    addChild(shared, 0, tag);
}

// Gives up the shared layers as the scene starts to leave. Another map may already have adopted
// them; the parent check, and the tag lookup among this scene's own children, leave such layers
// untouched.
void ZRTerrainScene::onExitTransitionDidStart()
{
    // Removing it destroys it, so the next scene gets a fresh one.
    if (popups_ && popups_->getParent() == this)
        removeChild(popups_, true);
    // Not an owning pointer; cleared so that it cannot outlive the layer.
    popups_ = nullptr;
    removeChildByTag(MessageOverlayTag, true);
    eng::Scene::onExitTransitionDidStart();
}

void ZRTerrainScene::cleanup()
{
    eng::Scene::cleanup();
    eng::NotificationCenter& centre = eng::NotificationCenter::getInstance();
    // Must name the same tags as onEnter; the destructor's removeAllObservers covers a scene
    // destroyed without cleanup.
    for (const char* tag : {UpdateTag, ReviveTag, BroadcastTag})
        centre.removeObserver(this, tag);
}

void ZRTerrainScene::showBroadcastMsg(eng::Object*)
{
    eng::logInfo("showBroadcastMsg");
    ZRResourcesManager* store = ZRResourcesManager::getInstance();
    if (store->getPendingNotifyData().empty())
        return;
    // The JSON calls accept null and return null for a missing key or a value that is not a
    // string, so one check of text below covers every such case. The text belongs to the JSON
    // value and is not freed here.
    const char* text = json_string_value(json_object_get(store->pendingNotifyDataForKey(NOTIFYS_DATA_BROADCAST), "text"));
    ZRMessageScreenOutput* messages = ZRMessageScreenOutput::getInstance();
    if (text && *text && messages)
        messages->pushBoardcastMessage(text);
}
