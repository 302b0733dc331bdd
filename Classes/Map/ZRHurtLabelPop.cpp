#include "Map/ZRHurtLabelPop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/actions/ActionTargets.h"
#include "engine/actions/Interpolation.h"
#include "engine/scene/ColorNode.h"

ZRHurtLabelPop::ZRHurtLabelPop(float duration, float scale, const eng::Point& hop, float height)
    : ActionInterval(duration), scale_(scale), hop_(hop), height_(height)
{
}

ZRHurtLabelPop* ZRHurtLabelPop::create(float duration, float scale, const eng::Point& hop, float height)
{
    auto* action = new ZRHurtLabelPop(duration, scale, hop, height);
    action->autorelease();
    return action;
}

void ZRHurtLabelPop::startWithTarget(eng::Node* target)
{
    ActionInterval::startWithTarget(target);
    startScaleX_ = target->getScaleX();
    startScaleY_ = target->getScaleY();
    // Bit for bit, so that the one lerp gives exactly what the second would.
    evenScale_ = std::bit_cast<std::uint32_t>(startScaleX_) == std::bit_cast<std::uint32_t>(startScaleY_);
    start_ = target->getPosition();
    colorTarget_ = eng::colorNodeOf(target, "ZRHurtLabelPop");
    ended_ = false;
}

void ZRHurtLabelPop::update(float progress)
{
    if (ended_)
        return;
    // Every part lasts the whole pop, so each is at the pop's own progress until the step
    // within a tolerance of the end, which puts all three at their ends.
    const double time = static_cast<double>(progress) * duration_;
    const double duration = duration_;
    float partProgress = 1;
    if (partRunsAt(progress, time, duration, duration))
        partProgress = static_cast<float>(std::max(0.0, time / duration));
    else
        ended_ = true;
    const float scaleX = std::lerp(startScaleX_, startScaleX_ * scale_, partProgress);
    target_->setScaleX(scaleX);
    target_->setScaleY(evenScale_ ? scaleX : std::lerp(startScaleY_, startScaleY_ * scale_, partProgress));
    target_->setPosition(eng::hopPoint(start_, start_ + hop_, height_, 1, partProgress));
    if (colorTarget_)
        colorTarget_->setOpacity(eng::lerpChannel(255, 0, partProgress));
}

ZRHurtLabelPop* ZRHurtLabelPop::clone() const
{
    return create(duration_, scale_, hop_, height_);
}
