/*
 * Blends a node's colour channel by channel, from the one read in startWithTarget to the fixed
 * end_, as update receives progress.
 */
#include "engine/actions/TintTo.h"

#include "engine/actions/ActionTargets.h"
#include "engine/actions/Interpolation.h"
#include "engine/scene/ColorNode.h"

namespace eng {

TintTo::TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}

TintTo* TintTo::create(float duration, unsigned char red, unsigned char green, unsigned char blue)
{
    auto* action = new TintTo(duration, Color3B{red, green, blue});
    action->autorelease();
    return action;
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // When this gives null, start_ is left alone and update does nothing, so the action just runs
    // out its time.
    colorTarget_ = colorNodeOf(target, "TintTo");
    if (colorTarget_)
        start_ = colorTarget_->getColor();
}

void TintTo::update(float progress)
{
    if (!colorTarget_)
        return;
    // Computed from start_, not from the node's present colour, so the result depends on progress
    // alone and rounding does not build up over the frames.
    colorTarget_->setColor({lerpChannel(start_.r, end_.r, progress),
                            lerpChannel(start_.g, end_.g, progress),
                            lerpChannel(start_.b, end_.b, progress)});
}

TintTo* TintTo::clone() const
{
    return create(duration_, end_.r, end_.g, end_.b);
}

} // namespace eng
