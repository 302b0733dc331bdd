/*
 * Builds a line of identical sprites under one batch node. The create function first runs
 * initBatch, which makes the batch from the frame's texture, and then initWithCount, which fills
 * it; the order matters because initWithCount uses the batch without checking it. The running
 * offset and the largest cross size live in the object, not in the loop.
 */
#include "Widget/ZRCarving.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

const char* const DefaultFrame = "line_shape.png";

} // namespace

ZRCarving* ZRCarving::createWithCount(int count)
{
    return createWithCountAndSpriteFrameName(count, DefaultFrame);
}

ZRCarving* ZRCarving::createWithCountAndSpriteFrameName(int count, const std::string& frameName)
{
    auto* carving = new ZRCarving();
    return eng::autoreleasedOrNull(carving, carving->initBatch(count, frameName) &&
                                                carving->initWithCount(count, frameName));
}

bool ZRCarving::initBatch(int count, const std::string& frameName)
{
    if (!eng::Node::init())
        return false;
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().spriteFrameByName(frameName);
    if (!frame) {
        eng::logError("ZRCarving: no sprite frame \"%s\"", frameName.c_str());
        return false;
    }
    // Raised to 1 before the cast, because a count of -1 would turn into a huge unsigned capacity.
    // A count of zero or less still gives an empty line, as the fill loop then never runs.
    batch_ = eng::SpriteBatchNode::createWithTexture(frame->getTexture(), static_cast<unsigned>(std::max(count, 1)));
    if (!batch_)
        return false;
    addChild(batch_);
    return true;
}

bool ZRCarving::initWithCount(int count)
{
    return initWithCount(count, DefaultFrame);
}

// A further call continues the line where the last one ended, since the offset is not reset.
bool ZRCarving::initWithCount(int count, const std::string& frameName)
{
    for (int i = 0; i < count; ++i) {
        eng::Sprite* copy = eng::Sprite::createWithSpriteFrameName(frameName);
        if (!copy)
            return false;
        const eng::Size& size = copy->getContentSize();
        if (orientation_ == ZRCarving_Horizontal) {
            copy->setPosition(eng::Point(static_cast<float>(offset_), 0));
            // The cut happens after each copy, so fractions never add up: copies 10.6 wide stand
            // at 0, 10, 20 and 30.
            offset_ = static_cast<int>(offset_ + size.width);
            contentHeight_ = std::max(contentHeight_, size.height);
        } else {
            copy->setPosition(eng::Point(0, static_cast<float>(offset_)));
            offset_ = static_cast<int>(offset_ + size.height);
            contentWidth_ = std::max(contentWidth_, size.width);
        }
        batch_->addChild(copy);
    }
    setContentSize(eng::Size(contentWidth_, contentHeight_));
    return true;
}
