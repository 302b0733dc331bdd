/*
 * Scales a node to given factors, or by factors relative to its scale at the start. The two axes
 * are captured and interpolated independently. Because updates work from the captured scale, a
 * relative scaling does not compound from step to step.
 */
#include "engine/actions/Scale.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY)
    : ActionInterval(duration), endX_(scaleX), endY_(scaleY)
{
}

ScaleTo* ScaleTo::create(float duration, float scale)
{
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY)
{
    auto* action = new ScaleTo(duration, scaleX, scaleY);
    action->autorelease();
    return action;
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float progress)
{
    // Going from 1 to -1 passes through 0 at the midpoint, so the node shrinks away and reappears
    // mirrored.
    target_->setScaleX(std::lerp(startX_, endX_, progress));
    target_->setScaleY(std::lerp(startY_, endY_, progress));
}

ScaleTo* ScaleTo::clone() const
{
    return create(duration_, endX_, endY_);
}

ScaleBy::ScaleBy(float duration, float factorX, float factorY)
    : ActionInterval(duration), factorX_(factorX), factorY_(factorY)
{
}

ScaleBy* ScaleBy::create(float duration, float factor)
{
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY)
{
    auto* action = new ScaleBy(duration, factorX, factorY);
    action->autorelease();
    return action;
}

void ScaleBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float progress)
{
    // The change is linear, not exponential: from 2 by a factor of 3, progress 0.5 gives 4 and
    // progress 1 gives 6.
    target_->setScaleX(std::lerp(startX_, startX_ * factorX_, progress));
    target_->setScaleY(std::lerp(startY_, startY_ * factorY_, progress));
}

ScaleBy* ScaleBy::clone() const
{
    return create(duration_, factorX_, factorY_);
}

ScaleBy* ScaleBy::reverse() const
{
    // A factor of 0 loses the original scale, and its inverse would be infinite. Callers must
    // expect null, as Repeat::reverse() does.
    if (factorX_ == 0 || factorY_ == 0) {
        logError("a scale by (%g, %g) has no reverse", static_cast<double>(factorX_),
                 static_cast<double>(factorY_));
        return nullptr;
    }
    // Inverse factors undo the scaling, up to float rounding: 2 by 3 is 6, and 6 by 1/3 is 2
    // again.
    return create(duration_, 1 / factorX_, 1 / factorY_);
}

} // namespace eng
