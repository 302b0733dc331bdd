/*
 * Sets up a decoration from its configuration entry and offers one menu choice in the own base,
 * quick finish while it is being removed and sell otherwise.
 */
#include "Building/ZRDecoration.h"

#include "Building/ZRObstacle.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "engine/scene/Node.h"

namespace {

const eng::Point kDecorationAnchor(0.5f, 0.38f);

}  // namespace

ZRDecoration* ZRDecoration::createDecoration()
{
    auto* decoration = new ZRDecoration();
    decoration->autorelease();
    return decoration;
}

ZRDecoration::~ZRDecoration() = default;

bool ZRDecoration::init(eng::Dictionary* entry, int32_t)
{
    if (!initBuildingOfServerKind(*this, entry))
        return false;
    setSpriteAnchors(kDecorationAnchor);
    return true;
}

void ZRDecoration::create()
{
}

int ZRDecoration::onCreateBuildingMenu()
{
    // The scene can be null here, and then no menu is offered, as in a foreign base.
    if (!getScene() || getScene()->getSceneState() != ZR_MAP_SCENE_STATE_HOME)
        return 0;
    return getBuildingState() == ZR_MAP_BUILDING_STATE_REMOVING ? ZR_BUILDING_MENU_QUICK_FINISH
                                                                 : ZR_BUILDING_MENU_SELL;
}

void ZRDecoration::showBuildingInfo()
{
}
