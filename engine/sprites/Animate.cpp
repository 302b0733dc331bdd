#include "engine/sprites/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace eng {

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())), animation_(animation)
{
    const float totalUnits = animation->getTotalDelayUnits();
    float units = 0;
    // Reserved once: a walk makes an animate for every tile it crosses.
    frameStarts_.reserve(animation->getFrames().size());
    for (const Animation::Frame& frame : animation->getFrames()) {
        frameStarts_.push_back(totalUnits > 0 ? units / totalUnits : 0);
        units += frame.delayUnits;
    }
}

Animate* Animate::create(Animation* animation)
{
    if (!animation) {
        logError("animate: null animation");
        return nullptr;
    }
    auto* action = new Animate(animation);
    action->autorelease();
    return action;
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_)
        logError("animate needs a sprite; the action does nothing");
    originalFrame_.reset(sprite_ ? sprite_->displayFrame() : nullptr);
    nextFrame_ = 0;
    executedLoops_ = 0;
}

void Animate::stop()
{
    if (sprite_ && animation_->getRestoreOriginalFrame() && originalFrame_)
        sprite_->setDisplayFrame(originalFrame_.get());
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float progress)
{
    const std::vector<Animation::Frame>& frames = animation_->getFrames();
    if (!sprite_ || frames.empty())
        return;
    if (progress >= 1) {
        // The end shows the last frame whatever the frame times rounded to.
        sprite_->setDisplayFrame(frames.back().spriteFrame.get());
        nextFrame_ = static_cast<unsigned>(frames.size());
        return;
    }
    float inLoop = progress * static_cast<float>(animation_->getLoops());
    const float wholeLoops = std::floor(inLoop);
    const auto loop = static_cast<unsigned>(wholeLoops);
    if (loop > executedLoops_) {
        nextFrame_ = 0;
        executedLoops_ = loop;
    }
    inLoop -= wholeLoops;
    while (nextFrame_ < frames.size() && frameStarts_[nextFrame_] <= inLoop) {
        sprite_->setDisplayFrame(frames[nextFrame_].spriteFrame.get());
        ++nextFrame_;
    }
}

Animate* Animate::clone() const
{
    return create(animation_.get());
}

} // namespace eng
