/*
 * Looks up the target's colour interface at the start of each fade and writes an interpolated
 * opacity to it on every update. FadeTo takes its first value from the node, while FadeIn and
 * FadeOut run between the fixed ends 0 and 255, which lets each be the other's reverse.
 */
#include "engine/actions/Fade.h"

#include "engine/actions/ActionTargets.h"
#include "engine/actions/Interpolation.h"
#include "engine/scene/ColorNode.h"

namespace eng {

FadeTo::FadeTo(float duration, unsigned char opacity) : ActionInterval(duration), end_(opacity) {}

FadeTo* FadeTo::create(float duration, unsigned char opacity)
{
    auto* action = new FadeTo(duration, opacity);
    action->autorelease();
    return action;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Set again on every start, so running the action on an unsuitable node clears the pointer
    // from an earlier run.
    colorTarget_ = colorNodeOf(target, "FadeTo");
    // Read now and not at creation, so the fade continues from what earlier actions left: a node
    // at 200 fading to 50 interpolates from 200 to 50.
    if (colorTarget_)
        start_ = colorTarget_->getOpacity();
}

void FadeTo::update(float progress)
{
    if (colorTarget_)
        colorTarget_->setOpacity(lerpChannel(start_, end_, progress));
}

// The captured start value is not carried over; the copy reads its own when it starts.
FadeTo* FadeTo::clone() const
{
    return create(duration_, end_);
}

FadeIn::FadeIn(float duration) : ActionInterval(duration) {}

FadeIn* FadeIn::create(float duration)
{
    auto* action = new FadeIn(duration);
    action->autorelease();
    return action;
}

void FadeIn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    colorTarget_ = colorNodeOf(target, "FadeIn");
}

void FadeIn::update(float progress)
{
    // An opaque node therefore jumps to nearly transparent at the first small progress value.
    if (colorTarget_)
        colorTarget_->setOpacity(lerpChannel(0, 255, progress));
}

FadeIn* FadeIn::clone() const
{
    return create(duration_);
}

FiniteTimeAction* FadeIn::reverse() const
{
    return FadeOut::create(duration_);
}

FadeOut::FadeOut(float duration) : ActionInterval(duration) {}

FadeOut* FadeOut::create(float duration)
{
    auto* action = new FadeOut(duration);
    action->autorelease();
    return action;
}

void FadeOut::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    colorTarget_ = colorNodeOf(target, "FadeOut");
}

void FadeOut::update(float progress)
{
    if (colorTarget_)
        colorTarget_->setOpacity(lerpChannel(255, 0, progress));
}

FadeOut* FadeOut::clone() const
{
    return create(duration_);
}

FiniteTimeAction* FadeOut::reverse() const
{
    return FadeIn::create(duration_);
}

} // namespace eng
