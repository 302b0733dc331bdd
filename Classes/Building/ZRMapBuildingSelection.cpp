/*
 * Shows on the map that a building is selected, pointed at or attacked, and answers hit tests for
 * touches and grid coordinates. Selecting a building bounces its body, and the end of that bounce
 * can start an endless tint; stopBlink ends both and swaps the name label for the state display.
 * Bounce and blink are found again by action tags on the body, the label and the arrow by child
 * tags on the top node. Starting one of them therefore first clears its predecessor with the same
 * tag.
 */
#include "Building/ZRMapBuilding.h"
#include "Building/ZRMapBuildingParts.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Building/TechnologyConfigCache.h"
#include "Building/ZRAttackMarkPulse.h"
#include "Building/ZRBuilderHut.h"
#include "Data/ZRJson.h"
#include "Data/ZRResourcesManager.h"
#include "Data/ZRSound.h"
#include "Data/ZRTimeConvert.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapObjectManager.h"
#include "Map/ZRScrollLayer.h"
#include "Role/ZRBattleUnitDataSource.h"
#include "Scene/ZRHomeScene.h"
#include "Scene/ZRMapScene.h"
#include "UI/Buildings/ZRBaseProperty.h"
#include "UI/Kit/ZRBuildingMenu.h"
#include "UI/Kit/ZRBuildingUIServices.h"
#include "UI/Kit/ZRMediumBasePanel.h"
#include "UI/Tutorial/ZRGuideManager.h"
#include "Widget/ZRInterfaceScale.h"
#include "Widget/ZRIntroArea.h"
#include "Widget/ZRShadowLabelTTFTimer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Rotate.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/label/LabelAtlas.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Animate.h"
#include "engine/sprites/Animation.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/touch/Touch.h"

using namespace map_building;

// ---- selection ---------------------------------------------------------------------------

void ZRMapBuilding::runBounce(bool thenBlink)
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    // Ends a bounce still under way, together with the blink call it may have pending, so that two
    // sequences do not pull at the same scale.
    body->stopActionByTag(ZR_BUILDING_ACTION_TAG_BOUNCE);
    // Both scales are absolute targets, so a bounce cut off at 1.1 and started again still ends at
    // 1.0; relative steps would leave the body at the wrong size.
    std::vector<eng::FiniteTimeAction*> steps{eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)};
    if (thenBlink)
        steps.push_back(eng::CallFunc::create(this, eng::selector(&ZRMapBuilding::blink)));
    eng::Action* bounce = eng::Sequence::create(steps);
    bounce->setTag(ZR_BUILDING_ACTION_TAG_BOUNCE);
    body->runAction(bounce);
}

// stopBlink is the counterpart: it hides the label shown here and brings back the building state
// that hideSelectionHints hides.
void ZRMapBuilding::onSelected()
{
    runBounce(true);
    showBuildingInfo();
    playSelectionSound();
    hideSelectionHints();
}

// Unlike onSelected, this shows no name label and leaves the sound to the caller, so a row of
// twelve walls can be heard once instead of twelve times.
void ZRMapBuilding::onLineWallSelected(bool playSound)
{
    runBounce(true);
    if (playSound)
        playSelectionSound();
    hideSelectionHints();
}

// The list of sounds wins over the single path; with neither set, the selection is silent.
void ZRMapBuilding::playSelectionSound()
{
    if (onSelectedMusic_)
        playMusicByArray(onSelectedMusic_.get());
    else if (!selectionSound_.empty())
        playMusicByPath(selectionSound_.c_str());
}

void ZRMapBuilding::hideSelectionHints()
{
    // The guide is touched only up to step 99; the arrow and the state display are hidden at any
    // step.
    if (ZRResourcesManager::getInstance()->getGuideStep() <= kLastTutorialStep)
        ZRGuideManager::getInstance()->hide();
    hideArrow();
    hideBuildingState();
}

void ZRMapBuilding::blink()
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    body->stopActionByTag(ZR_BUILDING_ACTION_TAG_BLINK);
    // One cycle lasts a second: half a second down to 64 in each colour channel and half a second
    // back to 255. It runs until its tag is stopped.
    eng::Action* blinking = eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(0.5f, 64, 64, 64), eng::TintTo::create(0.5f, 255, 255, 255)}));
    blinking->setTag(ZR_BUILDING_ACTION_TAG_BLINK);
    body->runAction(blinking);
}

void ZRMapBuilding::stopBlink()
{
    // Stopping an action leaves the body as it stood at that moment, perhaps enlarged and half
    // dark, so scale and colour are put back by hand. Stopping the bounce also cancels a blink
    // that had not begun.
    if (eng::Node* body = getBodyNode()) {
        body->stopActionByTag(ZR_BUILDING_ACTION_TAG_BOUNCE);
        body->stopActionByTag(ZR_BUILDING_ACTION_TAG_BLINK);
        body->setScale(1.0f);
        if (auto* coloured = dynamic_cast<eng::ColorNode*>(body))
            coloured->setColor(kWhite);
    }
    hideBuildingInfo();
    showBuildingState();
}

// The bounce counts too: during its 0.2 seconds the blink action does not exist yet, and a
// building just selected would otherwise read as not blinking.
bool ZRMapBuilding::isBlinking() const
{
    const eng::Node* body = getBodyNode();
    return body && (body->getActionByTag(ZR_BUILDING_ACTION_TAG_BLINK) ||
                    body->getActionByTag(ZR_BUILDING_ACTION_TAG_BOUNCE));
}

void ZRMapBuilding::showBuildingInfo()
{
    eng::Node* top = getTopNode();
    if (!top)
        return;
    // The old label goes before the checks, so a building without a type name or an entry ends up
    // with no label, and repeated calls do not stack labels.
    removeChildTagged(top, ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL);
    if (!buildingTypeToBuildingTypeChar(getTypeCode()) || !entry_)
        return;
    const std::string text = entry_->valueForKey("title") + "\n等级" + std::to_string(level_);
    eng::LabelBMFont* label = eng::LabelBMFont::create(text, kLabelFont);
    if (!label)
        return;
    // With a progress bar present the label stands higher: at an interface scale of 2 it is 116
    // above the body height with the bar and 60 without it.
    const float lift = top->getChildByTag(ZR_MAP_BUILDING_UI_TAG_PROGRESS) ? 58.0f : 30.0f;
    label->setPosition(eng::Point(0, getBodyHeight() + lift * interfaceScale()));
    top->addChild(label, 0, ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL);
}

void ZRMapBuilding::hideBuildingInfo()
{
    removeChildTagged(getTopNode(), ZR_MAP_BUILDING_UI_TAG_NAME_LEVEL);
}

void ZRMapBuilding::showArrow(int step)
{
    hideArrow();
    eng::Node* top = getTopNode();
    eng::Sprite* arrow = top ? eng::Sprite::createWithSpriteFrameName("guide_arrow.png") : nullptr;
    if (!arrow)
        return;
    arrow->setPosition(eng::Point(0, getBodyHeight()));
    // ScaleBy works on the current scale, but ScaleTo returns to 1.05 each time, so the pulse
    // cannot drift: 0.9, 1.05, 0.945, 1.05 and so on.
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleBy::create(0.3f, 0.9f),
        eng::ScaleTo::create(0.3f, 1.05f),
    })));
    top->addChild(arrow, 0, ZR_MAP_BUILDING_UI_TAG_ARROW);
    // Steps 24 to 28 use the height factor 0.4, which gives a smaller vertical offset than the
    // usual 0.5.
    moveToScreenCenter(0.5f, step >= 24 && step <= 28 ? 0.4f : 0.5f, 0.5f);
}

void ZRMapBuilding::hideArrow()
{
    removeChildTagged(getTopNode(), ZR_MAP_BUILDING_UI_TAG_ARROW);
}

void ZRMapBuilding::moveToScreenCenter(float fx, float fy, float seconds)
{
    ZRMapLayer* layer = getMapLayer();
    ZRScrollLayer* scroll = layer ? layer->getScrollLayer() : nullptr;
    if (!scroll)
        return;
    // The zoom is set before the scale is read below, because the offset must be computed for the
    // scale in force after zooming.
    scroll->setZoomScale(0.8f);
    const eng::Point position = getPosition();
    const float s = scroll->getScale();
    // A map position is turned into a negative content offset: at (1000, 500) with scale 0.8 and
    // both factors 0.5 the offset is (-400, -200); a height factor of 0.4 gives -160 instead.
    scroll->setContentOffsetInDuration(eng::Point(-(position.x * s * fx), -(position.y * s * fy)), seconds);
}

void ZRMapBuilding::showAttackTarget()
{
    eng::Node* body = getBodyNode();
    eng::Sprite* mark = body ? eng::Sprite::createWithSpriteFrameName("icon_coordinates.png") : nullptr;
    if (!mark)
        return;
    const eng::Size& size = body->getContentSize();
    mark->setAnchorPoint(eng::Point(0.5f, 0.5f));
    mark->setPosition(eng::Point(size.width * 0.5f, size.height * 0.5f));
    static const std::vector<ZRAttackMarkPulse::Stage> kStages = {
        {0.8f, 100}, {0.9f, 200}, {1.0f, 255}, {1.1f, 180}, {1.2f, 80}};
    // The mark has no tag and no earlier one is looked for, so marks of quickly repeated calls can
    // overlap. The pulse gets removeFromParent as its callback, which takes off just the mark it
    // is given.
    mark->runAction(
        ZRAttackMarkPulse::create(0.1f, kStages, this, eng::selector(&ZRMapBuilding::removeFromParent)));
    body->addChild(mark);
}

void ZRMapBuilding::removeFromParent(eng::Node* sprite)
{
    if (sprite)
        sprite->removeFromParentAndCleanup(true);
}

void ZRMapBuilding::onAttack()
{
    showHealthBar(3.0f);
    playMusicByArray(onAttackMusic_.get());
}

void ZRMapBuilding::showHealthBar(float seconds)
{
    showHitPointBarFor(ZR_MAP_BUILDING_UI_TAG_BUILDING_HP, ZR_BUILDING_ACTION_TAG_HEALTH_TIMER, seconds);
}

void ZRMapBuilding::showHealthBar()
{
    showProgressBar(ZR_MAP_BUILDING_UI_TAG_BUILDING_HP);
    const int maximum = getmaxHP();
    // The bar takes a percentage: 150 of 600 hit points give 25. A maximum of 0 gives an empty bar
    // instead of a division by zero.
    updateProgressBar(ZR_MAP_BUILDING_UI_TAG_BUILDING_HP,
                      maximum > 0 ? static_cast<float>(getHP()) * 100.0f / static_cast<float>(maximum) : 0.0f);
}

void ZRMapBuilding::hideHealthBar()
{
    hideProgressBar(ZR_MAP_BUILDING_UI_TAG_BUILDING_HP);
}

void ZRMapBuilding::bringToFront()
{
    const ZRMapLayer* layer = getMapLayer();
    if (!layer)
        return;
    // The layer's height serves as the z order for ground, shadow and body alike. Each is
    // reordered within its own parent, and a node that has none is skipped.
    const int z = static_cast<int>(layer->getContentSize().height);
    for (eng::Node* node : {getGroundNode(), getShadowNode(), getBodyNode()}) {
        if (node && node->getParent())
            node->getParent()->reorderChild(node, z);
    }
}

// Searches depth first and stops at the first hit. Children are tried even when the touch misses
// the node itself, so a child that sticks out of its parent widens the touchable area.
bool containTouch(const eng::Node* node, const eng::Touch* touch)
{
    if (!node || !touch)
        return false;
    const eng::Point point = node->convertTouchToNodeSpace(touch);
    const eng::Size& size = node->getContentSize();
    // The lower bounds are included and the upper ones are not, so a node of size zero is not hit
    // by itself.
    if (point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height)
        return true;
    for (const eng::Node* child : node->getChildren()) {
        if (containTouch(child, touch))
            return true;
    }
    return false;
}

bool ZRMapBuilding::containTouch(const eng::Touch* touch) const
{
    return ::containTouch(getBodyNode(), touch);
}

// Finds the cell on the building's rim with the smallest sum of x and y distance. For a 3 by 3
// building at (10, 10) and c = (15, 11), the last cell is (12, 12) and the result is (12, 11) at
// distance 3.
ZRMapCoordinate ZRMapBuilding::getNearestCoordinate(const ZRMapCoordinate& c) const
{
    // (-1, -1) is the answer for a building without an area; callers must be ready for it.
    ZRMapCoordinate nearest(-1, -1);
    if (areaSize_.w == 0 || areaSize_.h == 0)
        return nearest;
    const ZRMapCoordinate& first = getCoordinate();
    const int lastX = first.x + static_cast<int>(areaSize_.w) - 1;
    const int lastY = first.y + static_cast<int>(areaSize_.h) - 1;
    int best = -1;
    for (int x = first.x; x <= lastX; ++x) {
        for (int y = first.y; y <= lastY; ++y) {
            const bool onEdge = x == first.x || x == lastX || y == first.y || y == lastY;
            const int distance = std::abs(c.x - x) + std::abs(c.y - y);
            // Only rim cells qualify, so a coordinate inside the building is led to its edge. The
            // strict comparison keeps the first of equals, the one with the lowest x and then the
            // lowest y.
            if (onEdge && (best < 0 || distance < best)) {
                best = distance;
                nearest = ZRMapCoordinate(x, y);
            }
        }
    }
    return nearest;
}
