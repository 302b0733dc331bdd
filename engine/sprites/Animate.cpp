#include "engine/sprites/Animate.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/sprites/Sprite.h"

namespace eng {

Animate::Animate(Animation* animation)
    : ActionInterval(animation->getDuration() * static_cast<float>(animation->getLoops())), animation_(animation)
{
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
    sprite_ = target ? target->asSprite() : nullptr;
    if (!sprite_)
        logError("animate needs a sprite; the action does nothing");
    // Only an animation that puts the frame back holds it meanwhile; the others never touch it.
    originalFrame_.reset(sprite_ && animation_->getRestoreOriginalFrame() ? sprite_->displayFrame() : nullptr);
    nextFrame_ = 0;
    executedLoops_ = 0;
    quietUntil_ = computeQuietUntil();
}

void Animate::stop()
{
    if (originalFrame_ && animation_->getRestoreOriginalFrame())
        sprite_->setDisplayFrame(originalFrame_.get());
    originalFrame_.reset();
    ActionInterval::stop();
}

void Animate::update(float progress)
{
    // Most steps fall between two frame starts; they change nothing and end here.
    if (progress >= 0 && progress < quietUntil_)
        return;
    showDueFrames(progress);
}

void Animate::showDueFrames(float progress)
{
    const std::vector<Animation::Frame>& frames = animation_->getFrames();
    if (!sprite_ || frames.empty())
        return;
    if (progress >= 1) {
        // The end shows the last frame whatever the frame times rounded to.
        sprite_->setDisplayFrame(frames.back().spriteFrame.get());
        nextFrame_ = static_cast<unsigned>(frames.size());
        quietUntil_ = computeQuietUntil();
        return;
    }
    float inLoop = progress * static_cast<float>(animation_->getLoops());
    // Truncating is flooring for a value that is not negative, and far cheaper; the
    // value comes back exact, as every whole float of unsigned range is an unsigned.
    const float wholeLoops = inLoop >= 0 && inLoop < 4294967296.0f
                                 ? static_cast<float>(static_cast<unsigned>(inLoop))
                                 : std::floor(inLoop);
    const auto loop = static_cast<unsigned>(wholeLoops);
    if (loop > executedLoops_) {
        nextFrame_ = 0;
        executedLoops_ = loop;
    }
    inLoop -= wholeLoops;
    const std::vector<float>& frameStarts = animation_->getFrameStarts();
    while (nextFrame_ < frames.size() && frameStarts[nextFrame_] <= inLoop) {
        sprite_->setDisplayFrame(frames[nextFrame_].spriteFrame.get());
        ++nextFrame_;
    }
    quietUntil_ = computeQuietUntil();
}

float Animate::computeQuietUntil() const
{
    if (animation_->getLoops() != 1)
        return 0;
    const std::vector<float>& frameStarts = animation_->getFrameStarts();
    // Starts lie within [0, 1], so the end, which shows the last frame again, is never quiet.
    return nextFrame_ < frameStarts.size() ? frameStarts[nextFrame_] : 1.0f;
}

Animate* Animate::clone() const
{
    return create(animation_.get());
}

} // namespace eng
