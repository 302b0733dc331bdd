/*
 * Shows a count as a row of equal star sprites under one batch node, which draws them from the
 * texture of their shared frame. initWithCount creates the batch and setCount fills it, so
 * setCount can be called again later but needs a successful init first.
 */
#include "Widget/ZRSoldierStar.h"

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const StarFrame = "icon_lever.png";
constexpr unsigned StarCapacity = 5;

} // namespace

ZRSoldierStar* ZRSoldierStar::createWithCount(int count)
{
    auto* stars = new ZRSoldierStar();
    return eng::autoreleasedOrNull(stars, stars->initWithCount(count));
}

bool ZRSoldierStar::initWithCount(int count)
{
    if (!eng::Node::init())
        return false;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(StarFrame);
    if (!frame) {
        eng::logError("ZRSoldierStar: no sprite frame \"%s\"", StarFrame);
        return false;
    }
    batch_ = eng::SpriteBatchNode::createWithTexture(frame->getTexture(), StarCapacity);
    if (!batch_)
        return false;
    addChild(batch_);
    setCount(count);
    return true;
}

void ZRSoldierStar::setCount(int count)
{
    // The old stars go first, so a new count replaces the row and does not add to it.
    batch_->removeAllChildren();
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(StarFrame);
    if (!frame)
        return;
    const eng::Size star = frame->getOriginalSize();
    // Three stars of width 20 make a row 60 wide, with stars at x 0, 20 and 40. A zero or negative
    // count gives width 0 and no stars, but keeps the height.
    setContentSize(eng::Size(count > 0 ? count * star.width : 0, star.height));
    // With the anchor at the left end, the row starts at the same place whatever the count.
    setAnchorPoint(eng::Point(0, 0.5f));
    for (int i = 0; i < count; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
        sprite->setAnchorPoint(eng::Point(0, 0));
        sprite->setPosition(eng::Point(i * star.width, 0));
        batch_->addChild(sprite);
    }
}
