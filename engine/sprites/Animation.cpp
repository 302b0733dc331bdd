/*
 * Builds the frame list that Animate plays, keeping for each frame its start as a fraction of one
 * loop. Because the starts are fractions, changing the delay per unit or the loops leaves them
 * valid.
 */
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
    // Written as a negation so that NaN, which fails every comparison, is also taken as 0.
    if (!(delayUnits >= 0)) {
        logError("animation: frame delay %f taken as 0", delayUnits);
        delayUnits = 0;
    }
    frames_.push_back({RetainPtr<SpriteFrame>(frame), delayUnits});
    // The running total adds the frames in order from 0, as a fresh sum over them would.
    totalDelayUnits_ += delayUnits;
    // Every start is a fraction of the new total.
    float units = 0;
    frameStarts_.clear();
    // Delays of 1, 1 and 2 units give starts 0, 0.25 and 0.5. While the total is 0, every start is
    // 0, which avoids dividing by it.
    for (const Frame& each : frames_) {
        frameStarts_.push_back(totalDelayUnits_ > 0 ? units / totalDelayUnits_ : 0);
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

} // namespace eng
