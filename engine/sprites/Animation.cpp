#include "engine/sprites/Animation.h"

#include "engine/base/Log.h"

namespace eng {

Animation* Animation::create()
{
    auto* animation = new Animation();
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = create();
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->setDelayPerUnit(delayPerUnit);
    animation->setLoops(loops);
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits)
{
    if (!frame) {
        logError("animation: null sprite frame skipped");
        return;
    }
    if (!(delayUnits >= 0)) {
        logError("animation: frame delay %f taken as 0", delayUnits);
        delayUnits = 0;
    }
    frames_.push_back({RetainPtr<SpriteFrame>(frame), delayUnits});
    // Every start is a fraction of the new total.
    const float totalUnits = getTotalDelayUnits();
    float units = 0;
    frameStarts_.clear();
    for (const Frame& each : frames_) {
        frameStarts_.push_back(totalUnits > 0 ? units / totalUnits : 0);
        units += each.delayUnits;
    }
}

void Animation::setDelayPerUnit(float seconds)
{
    if (!(seconds >= 0)) {
        logError("animation: delay per unit %f taken as 0", seconds);
        seconds = 0;
    }
    delayPerUnit_ = seconds;
}

float Animation::getTotalDelayUnits() const
{
    float total = 0;
    for (const Frame& frame : frames_)
        total += frame.delayUnits;
    return total;
}

} // namespace eng
