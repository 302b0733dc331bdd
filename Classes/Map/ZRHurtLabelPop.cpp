#include "Map/ZRHurtLabelPop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/actions/ActionTargets.h"
#include "engine/actions/Interpolation.h"
#include "engine/scene/ColorNode.h"

namespace {

bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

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
    endScaleX_ = startScaleX_ * scale_;
    endScaleY_ = startScaleY_ * scale_;
    // Bit for bit, so that the one lerp gives exactly what the second would.
    evenScale_ = sameBits(startScaleX_, startScaleY_);
    start_ = target->getPosition();
    end_ = start_ + hop_;
    flatHop_ = sameBits(start_.y, end_.y);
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
    const float scaleX = std::lerp(startScaleX_, endScaleX_, partProgress);
    target_->setScaleX(scaleX);
    target_->setScaleY(evenScale_ ? scaleX : std::lerp(startScaleY_, endScaleY_, partProgress));
    target_->setPosition(hopAt(partProgress));
    if (colorTarget_)
        colorTarget_->setOpacity(eng::lerpChannel(255, 0, partProgress));
}

// The one hop of eng::hopPoint, at a progress within 0..1. Below 1 the hop's own progress is
// the pop's, so no floor is taken, and a level hop's ground stays at the start height, which
// is what std::lerp gives between equal ends.
eng::Point ZRHurtLabelPop::hopAt(float progress) const
{
    const eng::Point ground(std::lerp(start_.x, end_.x, progress),
                            flatHop_ ? start_.y : std::lerp(start_.y, end_.y, progress));
    if (progress >= 1)
        return ground;
    return {ground.x, ground.y + 4 * height_ * progress * (1 - progress)};
}

ZRHurtLabelPop* ZRHurtLabelPop::clone() const
{
    return create(duration_, scale_, hop_, height_);
}
