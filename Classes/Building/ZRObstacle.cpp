/*
 * Sets up obstacles and carries them through their removal. One shared configuration entry serves
 * several kinds, so the server kind, written as text, is the key to both the body picture and the
 * property. remove puts the obstacle in the removing state with a countdown, and finishRemove
 * frees the builder, pays the gems and takes the object off the map. The menu offered follows from
 * that same state.
 */
#include "Building/ZRObstacle.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Building/ZRBuilderHut.h"
#include "Data/ZRCommon.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRTypes.h"
#include "Map/ZRMapObjectManager.h"
#include "Scene/ZRMapScene.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRPopupPanelLayer.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/RetainPtr.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// The one kind whose body stands lower on its lawn.
constexpr int kLowBodyObstacle = 0x14007;
const eng::Point kObstacleAnchor(0.5f, 0.35f);
const eng::Point kLowBodyAnchor(0.5f, 0.15f);

// A node that is no sprite or an empty name is passed over silently; an unknown frame is logged,
// and in each case the node keeps its present picture.
void showFrame(eng::Node* node, const std::string& frameName)
{
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    if (!sprite || frameName.empty())
        return;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame) {
        eng::logError("ZRObstacle: no sprite frame \"%s\"", frameName.c_str());
        return;
    }
    sprite->setDisplayFrame(frame);
}

}  // namespace

bool initBuildingOfServerKind(ZRMapBuilding& building, eng::Dictionary* entry)
{
    // The base reads the pictures and sounds; level 0 names no body and no property.
    if (!building.ZRMapBuilding::init(entry, 0))
        return false;
    const std::string kind = std::to_string(clientBuildingTypeToServerBuildingType(building.getTypeCode()));
    const eng::Dictionary* images = building.getImagePaths();
    const eng::Dictionary* bodies = images ? images->dictionaryForKey("body") : nullptr;
    // A missing body picture is tolerated, whereas a missing property below makes the whole setup
    // fail.
    if (bodies)
        showFrame(building.getBodyNode(), bodies->valueForKey(kind));
    const eng::Dictionary* properties = entry->dictionaryForKey("property");
    eng::Dictionary* property = properties ? properties->dictionaryForKey(kind) : nullptr;
    if (!property) {
        eng::logError("ZRMapBuilding: the entry has no property for server kind %s", kind.c_str());
        return false;
    }
    building.setProperty(property);
    // Negative sizes are raised to 0 before the cast; -1 would otherwise become 4294967295 as an
    // unsigned width.
    building.setAreaSize(ZRMapAreaSize(static_cast<uint32_t>(std::max(0, property->intForKey("width"))),
                                       static_cast<uint32_t>(std::max(0, property->intForKey("height")))));
    building.loadProperty();
    return true;
}

ZRObstacle* ZRObstacle::createObstacle()
{
    auto* obstacle = new ZRObstacle();
    obstacle->autorelease();
    return obstacle;
}

ZRObstacle::~ZRObstacle() = default;

bool ZRObstacle::init(eng::Dictionary* entry, int32_t)
{
    if (!initBuildingOfServerKind(*this, entry))
        return false;
    const ZRMapAreaSize& area = getAreaSize();
    char lawn[32];
    // The lawn is chosen by area, so 2 by 3 cells ask for "lawn_2x3.png". The area must therefore
    // have been read from the property first.
    std::snprintf(lawn, sizeof lawn, "lawn_%ux%u.png", area.w, area.h);
    showFrame(getGroundNode(), lawn);
    getGroundNode()->setAnchorPoint(kObstacleAnchor);
    getShadowNode()->setAnchorPoint(kObstacleAnchor);
    getBodyNode()->setAnchorPoint(getTypeCode() == kLowBodyObstacle ? kLowBodyAnchor : kObstacleAnchor);
    setMoveAble(false);
    return true;
}

void ZRObstacle::initData(const json_t& record)
{
    ZRMapBuilding::initData(record);
    int gems = 0;
    // A record without "gem" resets the reward to 0 rather than keeping an earlier one.
    gemReward_ = jsonReadInt(&record, "gem", gems) ? gems : 0;
}

void ZRObstacle::remove()
{
    // State and remaining time are both set before the reload, so that it finds the removal
    // already under way. Without a property the time is 0.
    setBuildingState(ZR_MAP_BUILDING_STATE_REMOVING);
    const eng::Dictionary* property = getProperty();
    setRestTime(static_cast<float>(property ? property->intForKey("time_cost") : 0));
    if (getScene())
        ZRMapBuilding::reload(getScene()->getSceneState());
}

void ZRObstacle::finishRemove(bool)
{
    // Leaving the map may drop the last reference other than this call's.
    const eng::RetainPtr<ZRObstacle> keep(this);
    auto* scene = dynamic_cast<ZRMapScene*>(getScene());
    const bool ownBase = scene && scene->getSceneState() == ZR_MAP_SCENE_STATE_HOME;
    setBuildingState(ZR_MAP_BUILDING_STATE_IDLE);
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_PROGRESS);
    hideCountDown();
    ZRMapObjectManager* manager = scene ? scene->getObjectManager() : nullptr;
    if (manager) {
        // The hut is looked up by the id this obstacle holds for its builder; if none is found,
        // the removal simply goes on.
        ZRMapBuilding* hut = manager->getBuildingById(ZR_BUILDING_BUILDER_HUT, getBuilderHutId());
        if (auto* builderHut = dynamic_cast<ZRBuilderHut*>(hut))
            builderHut->backHut(this);
    }
    // Gems are paid only in the home state, so an obstacle that finishes in another scene state
    // grants nothing.
    if (ownBase && gemReward_ > 0) {
        ZRResourcesManager::getInstance()->updateCurrentDiamond(gemReward_);
        char text[64];
        std::snprintf(text, sizeof text, "获得%d个宝石！", static_cast<int>(gemReward_));
        showTips(text);
    }
    if (ownBase) {
        ZRPopupPanelLayer* popups = ZRPopupPanelLayer::getInstance();
        ZRBuildingMenu* menu = popups ? popups->getBuildingMenu() : nullptr;
        // An open menu for this obstacle is closed before the obstacle leaves the map, as it would
        // go on referring to it; menus of other buildings stay open.
        if (menu && menu->getBuilding() == this)
            popups->hideBuildingMenu(menu);
    }
    if (scene)
        scene->removeMapObject(this);
}

int ZRObstacle::onCreateBuildingMenu()
{
    // 0 stands for no menu entries, which is also the answer while the obstacle has no scene.
    if (!getScene() || getScene()->getSceneState() != ZR_MAP_SCENE_STATE_HOME)
        return 0;
    return getBuildingState() == ZR_MAP_BUILDING_STATE_REMOVING ? ZR_BUILDING_MENU_QUICK_FINISH
                                                                 : ZR_BUILDING_MENU_REMOVE;
}
