/*
 * Shows a panel beside the selected map node and a help panel at the middle of the map. The choice
 * of panel depends on the map mode, the node's occupant and the side of the own node's occupant.
 * Both panels are children of this layer, not of the scrolled map, so scrollAdjust has to run
 * after a pan or zoom to keep them over their map points. Opening a node's panel closes the help
 * panel, and closing it does not bring the help back.
 */
#include "Map/ZRTerrainPopupLayer.h"

#include "Map/ZRFBStrongholdDataSource.h"
#include "Map/ZRPlayerStrongholdDataSource.h"
#include "Map/ZRStronghold.h"
#include "Map/ZRTerrainScrollLayer.h"
#include "Scene/ZRTerrainScene.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRShadowLabel.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"
#include "engine/touch/TouchDispatcher.h"

namespace {

const eng::Color3B HelpColour{138, 0, 0};

}  // namespace

ZRTerrainPopupLayer* ZRTerrainPopupLayer::create()
{
    auto* layer = new ZRTerrainPopupLayer();
    return eng::autoreleasedOrNull(layer, layer->init());
}

ZRTerrainPopupLayer::~ZRTerrainPopupLayer()
{
    // Removes the sheet's frames just when this layer managed to load them.
    if (sheetLoaded_)
        eng::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(Sheet);
}

bool ZRTerrainPopupLayer::init()
{
    if (!eng::Layer::init())
        return false;
    // A missing sheet is logged but does not fail the layer, so the scene still gets one.
    sheetLoaded_ = eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(Sheet);
    if (!sheetLoaded_)
        eng::logError("ZRTerrainPopupLayer: the panel's sheet \"%s\" is missing", Sheet);
    setTouchEnabled(true);
    return true;
}

void ZRTerrainPopupLayer::registerWithTouchDispatcher()
{
    eng::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, TouchPriority, true);
}

// Claims touches that start on the node panel and lets others through to the map, including those
// on the help panel.
bool ZRTerrainPopupLayer::touchBegan(eng::Touch* touch)
{
    return panel_ && panel_->boundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

// Any mode other than choosing a position counts as the war map; without a scene the answer is
// false.
bool ZRTerrainPopupLayer::isWarMap() const
{
    return terrainScene_ && terrainScene_->getMapModel() != MAP_MODEL_CHOOSE_POSITION;
}

// Null when there is no scene, no own node or nobody on it. Callers take that as an unknown side.
ZRPlayerStrongholdDataSource* ZRTerrainPopupLayer::ownOccupant() const
{
    ZRStronghold* own = terrainScene_ ? terrainScene_->getSelfStronghold() : nullptr;
    return own ? own->getPlayerDataSource() : nullptr;
}

// A player on the node takes precedence over a guard record. While positions are being chosen,
// sides play no part: a node with neither is offered as a free position. On the war map, a player
// whose site differs from the own occupant's gets the enemy panel, and a node with neither gets
// the empty one.
PATTERN_OF_PANEL ZRTerrainPopupLayer::patternFor(ZRStronghold* node) const
{
    ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource();
    const bool guarded = node->getFBDataSource() != nullptr;
    if (!isWarMap()) {
        if (player)
            return PATTERN_OF_PANEL_PLAYER;
        return guarded ? PATTERN_OF_PANEL_GUARD : PATTERN_OF_PANEL_FREE_POSITION;
    }
    if (player) {
        // Without an own occupant there is no side to tell; the occupant is shown as it is.
        ZRPlayerStrongholdDataSource* own = ownOccupant();
        return own && player->site != own->site ? PATTERN_OF_PANEL_ENEMY : PATTERN_OF_PANEL_PLAYER;
    }
    return guarded ? PATTERN_OF_PANEL_GUARD : PATTERN_OF_PANEL_EMPTY;
}

// True for an enemy player on the war map whom the own occupant has not detected. If the own side
// is unknown, nobody counts as hidden.
bool ZRTerrainPopupLayer::isHidden(ZRStronghold* node) const
{
    ZRPlayerStrongholdDataSource* player = node->getPlayerDataSource();
    ZRPlayerStrongholdDataSource* own = ownOccupant();
    return isWarMap() && player && own && player->site != own->site && !own->isDetected(player->pid);
}

// Null changes nothing and leaves an open panel up. Otherwise the old panel is replaced, even when
// the same node is shown again.
void ZRTerrainPopupLayer::showStrongholdPanel(ZRStronghold* node)
{
    if (!node)
        return;
    // One panel at a time, also when the caller did not close the last one.
    if (panel_)
        removeChild(panel_, true);
    // Set before scrollAdjust, which places the panel by this node.
    currentStronghold_ = node;
    panel_ = createPanel(patternFor(node), node);
    // createPanel may give no panel; the old one is gone by then and the help panel is still
    // closed below.
    if (panel_) {
        scrollAdjust();
        addChild(panel_);
        // Grows the panel by 5 percent and back, 0.2 seconds each way, so it ends at its original
        // size.
        eng::ScaleBy* grow = eng::ScaleBy::create(0.2f, 1.05f);
        panel_->runAction(eng::EaseBackOut::create(eng::Sequence::create({grow, grow->reverse()})));
    }
    hideGuidePanel();
}

void ZRTerrainPopupLayer::hideStrongholdPanel()
{
    if (!panel_)
        return;
    removeChild(panel_, true);
    panel_ = nullptr;
    currentStronghold_ = nullptr;
}

// Rebuilds the help panel from scratch, so a repeated call does not leave two. Without its
// background an empty sprite carries the contents, and a missing picture or text is left out.
void ZRTerrainPopupLayer::showGuidePanel()
{
    hideGuidePanel();
    const float s = interfaceScale();
    guidePanel_ = eng::Scale9Sprite::createWithSpriteFrameName("bg_club_dialog.png");
    if (!guidePanel_) {
        eng::logError("ZRTerrainPopupLayer: no help panel background");
        guidePanel_ = eng::Scale9Sprite::create();
    }
    const eng::Size size{325 * s, 229 * s};
    guidePanel_->setPreferredSize(size);
    // Anchored at the middle of its left edge, so the panel extends to the right from the map's
    // centre, where scrollAdjust puts it.
    guidePanel_->setAnchorPoint(eng::Point{0, 0.5f});
    if (eng::Sprite* tips = eng::Sprite::createWithSpriteFrameName("pattern_clubbattle_tips.png")) {
        tips->setAnchorPoint(eng::Point{0.4f, 0.5f});
        tips->setPosition(eng::Point{0.5f * size.width, 0.6f * size.height});
        guidePanel_->addChild(tips);
    }
    if (ZRShadowLabel* note = ZRShadowLabel::create("请选择您驻军的据点", "Arial-BoldMT", 24 * s)) {
        note->setColor(HelpColour);
        note->setAnchorPoint(eng::Point{0.5f, 0.5f});
        note->setPosition(eng::Point{0.5f * size.width, 0.25f * size.height});
        guidePanel_->addChild(note);
    }
    addChild(guidePanel_);
    // Sets the position, which has not been given until here.
    scrollAdjust();
}

void ZRTerrainPopupLayer::hideGuidePanel()
{
    if (!guidePanel_)
        return;
    removeChild(guidePanel_, true);
    guidePanel_ = nullptr;
}

// Places whichever panels are open. Without a scene, scroll layer or map they keep their
// positions.
void ZRTerrainPopupLayer::scrollAdjust()
{
    ZRTerrainScrollLayer* view = terrainScene_ ? terrainScene_->getScrollLayer() : nullptr;
    eng::TMXTiledMap* map = terrainScene_ ? terrainScene_->getTerrainMap() : nullptr;
    if (!view || !map)
        return;
    const float zoom = view->getZoomScale();
    const eng::Point offset = view->getContentOffset();
    const eng::Size mapSize = map->getContentSize();
    // A point of the map as the layer sees it on the screen.
    auto onScreen = [&](const eng::Point& mapPoint) {
        // Map units are scaled first and then shifted: at zoom 0.5 and offset -100, map x 600
        // becomes 200 in the view. World space then links the view's coordinates to this layer's.
        const eng::Point inView{mapPoint.x * zoom + offset.x, mapPoint.y * zoom + offset.y};
        return convertToNodeSpace(view->convertToWorldSpace(inView));
    };
    if (panel_ && currentStronghold_) {
        const eng::Point position = currentStronghold_->getPosition();
        eng::Point at = onScreen(position);
        const eng::Sprite* flag = currentStronghold_->getFlag();
        const eng::Size flagSize = flag ? flag->getContentSize() : eng::Size{};
        // The halves are compared in unzoomed map units, while the shifts are screen distances and
        // so take the zoom. On a map 2000 wide, a node at x 600 with a flag 80 wide at zoom 0.5
        // moves its panel 40 to the right; a node at x 1500 gets no sideways shift. Nodes in the
        // lower half move theirs up by half the flag's height.
        if (position.x <= 0.5f * mapSize.width)
            at.x += flagSize.width * zoom;
        if (position.y <= 0.5f * mapSize.height)
            at.y += 0.5f * flagSize.height * zoom;
        panel_->setPosition(at);
    }
    if (guidePanel_)
        guidePanel_->setPosition(onScreen(eng::Point{0.5f * mapSize.width, 0.5f * mapSize.height}));
}
