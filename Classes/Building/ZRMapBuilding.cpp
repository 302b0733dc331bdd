#include "Building/ZRMapBuilding.h"

#include <cstdio>

#include "Data/ZRJson.h"
#include "Data/ZRSound.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorNode.h"
#include "engine/sprites/Sprite.h"
#include "engine/touch/Touch.h"

namespace {

// Action tags on the body and the tag of the glow sprite in it.
constexpr int kPulseActionTag = 101;
constexpr int kBlinkActionTag = 102;
constexpr int kTechnologyGlowTag = 103;

int glowGrade(int level)
{
    if (level > 13)
        return 3;
    if (level >= 10)
        return 2;
    if (level >= 5)
        return 1;
    return 0;
}

// Collect and train have a glow picture per grade; the wall shine of defence is drawn by
// the wall itself.
const char* glowFrameFormat(MAIN_TECHNOLOGY technology)
{
    switch (technology) {
    case MAIN_TECHNOLOGY_COLLECT:
        return "research_collect_%d.png";
    case MAIN_TECHNOLOGY_TRAIN:
        return "train_collect_%d.png";
    default:
        return nullptr;
    }
}

}  // namespace

ZRMapBuilding* ZRMapBuilding::create(int32_t typeCode, int32_t level, const ZRMapAreaSize& areaSize)
{
    auto* building = new ZRMapBuilding();
    building->setTypeCode(typeCode);
    building->level_ = level;
    building->areaSize_ = areaSize;
    building->autorelease();
    return building;
}

void ZRMapBuilding::setProperty(eng::Dictionary* property)
{
    property_.reset(property);
}

void ZRMapBuilding::setStoredAmount(int, unsigned)
{
}

void ZRMapBuilding::initData(const json_t& record)
{
    int value = 0;
    if (jsonReadInt(&record, "id", value))
        setId(value);
    ZRMapCoordinate tile = getCoordinate();
    if (jsonReadInt(&record, "x", value))
        tile.x = value;
    if (jsonReadInt(&record, "y", value))
        tile.y = value;
    setCoordinate(tile);
    if (jsonReadInt(&record, "state", value) && value >= ZR_MAP_BUILDING_STATE_IDLE &&
        value <= ZR_MAP_BUILDING_STATE_CONVERTING)
        state_ = static_cast<ZRMapBuildingState>(value);
    if (jsonReadInt(&record, "fammer", value))
        builderHutId_ = value;
}

void ZRMapBuilding::reload(ZR_MAP_SCENE_STATE)
{
}

bool ZRMapBuilding::containTouch(const eng::Touch* touch) const
{
    const eng::Node* body = getBodyNode();
    if (!touch || !body || !body->getParent())
        return false;
    return body->boundingBox().containsPoint(body->getParent()->convertTouchToNodeSpace(touch));
}

void ZRMapBuilding::setTechnology(MAIN_TECHNOLOGY technology, int level)
{
    eng::Node* body = getBodyNode();
    if (eng::Node* glow = body ? body->getChildByTag(kTechnologyGlowTag) : nullptr)
        body->removeChild(glow, true);
    technology_ = technology;
    technologyLevel_ = level;
    technologyGrade_ = glowGrade(level);
    const char* format = glowFrameFormat(technology);
    if (technologyGrade_ == 0 || !format || !body)
        return;
    char frame[64];
    std::snprintf(frame, sizeof frame, format, technologyGrade_);
    if (eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(frame)) {
        glow->setPosition(body->getAnchorPointInPoints());
        body->addChild(glow, -1, kTechnologyGlowTag);
    }
}

void ZRMapBuilding::onSelected()
{
    startBlink(true);
}

void ZRMapBuilding::onLineWallSelected(bool sound)
{
    startBlink(sound);
}

void ZRMapBuilding::startBlink(bool sound)
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    stopBlink();
    eng::Action* pulse = eng::Sequence::create({eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f)});
    pulse->setTag(kPulseActionTag);
    body->runAction(pulse);
    eng::Action* blink = eng::RepeatForever::create(
        eng::Sequence::create({eng::TintTo::create(0.5f, 64, 64, 64), eng::TintTo::create(0.5f, 255, 255, 255)}));
    blink->setTag(kBlinkActionTag);
    body->runAction(blink);
    if (sound && !selectionSound_.empty())
        playMusicByPath(selectionSound_.c_str());
}

void ZRMapBuilding::stopBlink()
{
    eng::Node* body = getBodyNode();
    if (!body)
        return;
    body->stopActionByTag(kPulseActionTag);
    body->stopActionByTag(kBlinkActionTag);
    body->setScale(1.0f);
    if (auto* coloured = dynamic_cast<eng::ColorNode*>(body))
        coloured->setColor(eng::Color3B(255, 255, 255));
}

bool ZRMapBuilding::isBlinking() const
{
    const eng::Node* body = getBodyNode();
    return body && body->getActionByTag(kBlinkActionTag);
}

void ZRMapBuilding::showArrow(int step)
{
    eng::Node* top = getTopNode();
    if (!top || top->getChildByTag(GuideArrowTag))
        return;
    eng::Sprite* arrow = eng::Sprite::createWithSpriteFrameName("guide_arrow.png");
    if (!arrow)
        return;
    eng::logInfo("guide arrow over building %d at step %d", getTypeCode(), step);
    arrow->setPosition(eng::Point(0, getBodyHeight()));
    arrow->runAction(eng::RepeatForever::create(eng::Sequence::create({
        eng::ScaleTo::create(0.3f, 0.9f),
        eng::ScaleTo::create(0.3f, 1.05f),
    })));
    top->addChild(arrow, 0, GuideArrowTag);
}

void ZRMapBuilding::bringToFront()
{
    if (!getMapLayer())
        return;
    for (eng::Node* node : {getGroundNode(), getShadowNode(), getBodyNode()}) {
        if (node && node->getParent())
            node->getParent()->reorderChild(node, node->getZOrder());
    }
}
