/*
 * Turns changes in a map object's state into what the player sees: position and depth go to the
 * display nodes, hit points to floating numbers, health and progress to bars on the top node.
 * setHP splits a change over the three hit-point parts and then hands the amounts to showHpChange,
 * which borrows a label from a shared pool. Bars are found by tag among the top node's children,
 * so the node tree holds them and no member points to one. A missing node, layer or bar is skipped
 * quietly; a bar can therefore be shown only once the top node is set.
 */
#include "Map/ZRMapObject.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <typeinfo>

#include "Data/ZRTypes.h"
#include "Map/HurtCache.h"
#include "Map/ZRHitPointBarTimer.h"
#include "Map/ZRHurtLabelPop.h"
#include "Map/ZRMapLayer.h"
#include "Map/ZRMapSceneInterface.h"
#include "Widget/ZRProgress.h"
#include "engine/actions/Fade.h"
#include "engine/actions/Move.h"
#include "engine/actions/Scale.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Dictionary.h"
#include "engine/label/LabelBMFont.h"
#include "engine/platform/Random.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// The interface scale: design width over the standard 1024.
float interfaceScale()
{
    return eng::Director::getInstance()->getDesignResolutionSize().width / 1024.0f;
}

// Walks up the parents until it meets the running scene. A null node, a detached one or the lack
// of a running scene all give false.
bool isInRunningScene(const eng::Node* node)
{
    const eng::Scene* running = eng::Director::getInstance()->getRunningScene();
    for (const eng::Node* at = node; at; at = at->getParent()) {
        if (at == running)
            return true;
    }
    return false;
}

// Walking units call this every frame for each of their display nodes.
void reorderInParent(eng::Node* node, int z)
{
    if (!node)
        return;
    if (eng::Node* parent = node->getParent())
        parent->reorderChild(node, z);
}

struct BarFrames {
    int tag;
    const char* background;
    const char* foreground;
};

constexpr BarFrames kBarFrames[] = {
    {ZR_MAP_BUILDING_UI_TAG_BUILDING_HP, "loading_building_black.png", "loading_building_yellow.png"},
    {ZR_MAP_BUILDING_UI_TAG_UNIT_HP, "loading_xue_black.png", "loading_xue_red.png"},
    {ZR_MAP_BUILDING_UI_TAG_PROGRESS, "loading_building_black.png", "loading_building_green.png"},
};

const BarFrames* barFramesForTag(int tag)
{
    for (const BarFrames& frames : kBarFrames) {
        if (frames.tag == tag)
            return &frames;
    }
    return nullptr;
}

}  // namespace

ZRMapObject::ZRMapObject() = default;

ZRMapObject::~ZRMapObject() = default;

eng::Point ZRMapObject::getHitPoint(const eng::Point&) const
{
    return hitPoint_;
}

eng::Point ZRMapObject::getShotPoint(const eng::Point&) const
{
    return shotPoint_;
}

eng::Point ZRMapObject::getPosition() const
{
    return position_;
}

void ZRMapObject::setPosition(const eng::Point& position)
{
    position_ = position;
    for (eng::Node* node : {groundNode_.get(), shadowNode_.get(), bodyNode_.get(), topNode_.get()}) {
        if (node)
            node->setPosition(position);
    }
}

void ZRMapObject::clearUp()
{
}

// The rune part is read through its virtual getter, here and in getHP and setHP, so a subclass
// that overrides it changes the totals too.
int ZRMapObject::getmaxHP() const
{
    return maxBaseHp_ + maxTechHp_ + getMaxPlusHpByRune();
}

int ZRMapObject::getHP() const
{
    return baseHp_ + techHp_ + getPlusHpByRune();
}

// Splits the difference from the current total over the three parts, each held within its own
// range. With base 100, technology 20 and rune 10, setHP(95) is a loss of 35: rune gives 10,
// technology 20 and base the last 5. A value below zero stops at zero in each part.
void ZRMapObject::setHP(int value)
{
    const int current = getHP();
    const int delta = current - value;
    // A heal past the maximum counts only up to it: at 90 of 100, setHP(120) makes delta -30 but
    // gain 10, and 10 is the number shown.
    const int gain = value > getmaxHP() ? getmaxHP() - current : -delta;

    if (delta > 0) {
        const int fromRune = std::min(delta, std::max(0, getPlusHpByRune()));
        setPlusHpByRune(getPlusHpByRune() - fromRune);
        int rest = delta - fromRune;
        if (rest > 0) {
            const int fromTech = std::min(rest, std::max(0, techHp_));
            techHp_ -= fromTech;
            rest -= fromTech;
        }
        if (rest > 0)
            baseHp_ -= std::min(rest, std::max(0, baseHp_));
    } else {
        int rest = gain;
        const int toBase = std::max(0, std::min(rest, maxBaseHp_ - baseHp_));
        baseHp_ += toBase;
        rest -= toBase;
        if (rest > 0) {
            const int toTech = std::max(0, std::min(rest, maxTechHp_ - techHp_));
            techHp_ += toTech;
            rest -= toTech;
        }
        if (rest > 0) {
            const int toRune = std::max(0, std::min(rest, getMaxPlusHpByRune() - getPlusHpByRune()));
            setPlusHpByRune(getPlusHpByRune() + toRune);
        }
    }
    // Called after the parts are updated, because showHpChange reads the new base hit points to
    // choose the healing style.
    if (delta != 0)
        showHpChange(delta, gain);
}

void ZRMapObject::showHpChange(int delta, int gain)
{
    eng::LabelBMFont* label = HurtCache::getInstance()->getHurtLabel();
    if (!label || !isInRunningScene(label))
        return;
    const float k = interfaceScale();
    // The label is shared, so it may still be running an earlier number's actions, or be left
    // enlarged and faded by them. Stopping those first and then resetting scale, opacity and
    // visibility gives each number the same start.
    label->stopAllActions();
    label->setString(std::to_string(std::abs(delta)));
    label->setPosition(position_ + eng::Point(0, 100 * k));
    label->setScale(1.0f);
    label->setOpacity(255);
    label->setVisible(true);

    if (delta < 0 && baseHp_ > 0) {
        label->setString(std::to_string(gain));
        label->setColor(eng::Color3B(0, 255, 0));
        label->runAction(eng::Spawn::create({
            eng::ScaleBy::create(1.0f, 1.2f),
            eng::MoveBy::create(1.0f, eng::Point(0, 60 * k)),
            eng::FadeOut::create(1.0f),
        }));
        return;
    }
    const bool isUnit = (typeCode_ & ZR_MAP_OBJECT_NPC) != 0;
    label->setColor(isUnit ? eng::Color3B(0, 199, 255) : eng::Color3B(255, 199, 0));
    // The number's sideways jump only shows: it draws from the cosmetic source.
    const float r = static_cast<float>(eng::Random::cosmetic().random31()) / 2147483648.0f;
    // Maps r from 0..1 to a jump between -80 and +80 scaled units; r = 0.25 gives -40 at scale 1.
    const float dx = 160 * k * r - 80 * k;
    label->runAction(ZRHurtLabelPop::create(0.5f, 1.2f, eng::Point(dx, 0), 60 * k));
}

void ZRMapObject::setTechnologyEffect(eng::Dictionary* effect)
{
    technologyEffect_.reset(effect);
}

// The depth comes from the stored position, so call this after the position has changed. Nodes
// without a parent are left alone.
void ZRMapObject::updateZOrder()
{
    if (!mapLayer_)
        return;
    const int z = static_cast<int>(mapLayer_->positionYToLayerZ(position_.y));
    reorderInParent(groundNode_.get(), z);
    reorderInParent(shadowNode_.get(), z);
    reorderInParent(bodyNode_.get(), z);
    reorderInParent(topNode_.get(), z);
}

// A body 200 high with its anchor at 0.25 reaches 150 above the anchor. Bars are placed from this
// height.
float ZRMapObject::getBodyHeight() const
{
    if (!bodyNode_)
        return 0.0f;
    return bodyNode_->getContentSize().height * (1.0f - bodyNode_->getAnchorPoint().y);
}

bool ZRMapObject::isInScene(int sceneState) const
{
    return scene_ && scene_->getSceneState() == sceneState;
}

ZRProgress* ZRMapObject::progressBar(int tag) const
{
    if (!topNode_)
        return nullptr;
    eng::Node* child = topNode_->getChildByTag(tag);
    // The bar kind is final: comparing the type is the cast's answer without its search.
    return child && typeid(*child) == typeid(ZRProgress) ? static_cast<ZRProgress*>(child) : nullptr;
}

void ZRMapObject::showProgressBar(int tag)
{
    if (!topNode_)
        return;
    // Whatever already has the tag is removed first, so two bars never share one and lookups by
    // tag stay clear.
    hideProgressBar(tag);
    const BarFrames* frames = barFramesForTag(tag);
    if (!frames)
        return;
    ZRProgress* bar = ZRProgress::create(frames->background, frames->foreground);
    if (!bar)
        return;
    bar->setAnchorPoint(eng::Point(0.5f, 0));
    bar->setPosition(eng::Point(topNode_->getContentSize().width * 0.5f, getBodyHeight() + 10 * interfaceScale()));
    topNode_->addChild(bar, 0, tag);
}

void ZRMapObject::hideProgressBar(int tag)
{
    if (topNode_ && topNode_->getChildByTag(tag))
        topNode_->removeChildByTag(tag, true);
}

void ZRMapObject::updateProgressBar(int tag, float percent)
{
    if (ZRProgress* bar = progressBar(tag))
        bar->setPercentage(percent);
}

bool ZRMapObject::hasProgressBar(int tag) const
{
    return topNode_ && topNode_->getChildByTag(tag);
}

void ZRMapObject::showHitPointBarFor(int tag, int timerTag, float seconds)
{
    if (!topNode_)
        return;
    if (!hasProgressBar(tag))
        showProgressBar(tag);
    // A maximum of zero shows an empty bar instead of dividing by zero; 45 of 60 shows 75 percent.
    const int maximum = getmaxHP();
    updateProgressBar(tag, maximum > 0 ? static_cast<float>(getHP()) * 100.0f / static_cast<float>(maximum) : 0.0f);
    // The older timer must go first, or it would hide the bar before the new wait is over.
    topNode_->stopActionByTag(timerTag);
    eng::Action* timer = ZRHitPointBarTimer::create(seconds, this, tag);
    timer->setTag(timerTag);
    topNode_->runAction(timer);
}

void ZRMapObject::startProgress(int tag, float duration, float fromPercent, float toPercent)
{
    if (ZRProgress* bar = progressBar(tag))
        bar->start(duration, fromPercent, toPercent);
}

void ZRMapObject::assignProgressAddLoop(int)
{
}

// Stops the actions on the bar's inner timer node; the bar itself stays on the top node until
// hideProgressBar.
void ZRMapObject::unassingProgressUpdateLoop(int tag)
{
    if (ZRProgress* bar = progressBar(tag))
        bar->getTimer()->stopAllActions();
}
