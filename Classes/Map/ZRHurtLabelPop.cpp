#include "Map/ZRHurtLabelPop.h"

#include <bit>
#include <cstdint>

#include "engine/actions/ActionTargets.h"
#include "engine/scene/ColorNode.h"

namespace {

bool sameBits(float a, float b)
{
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// eng::lerpChannel(255, 0, progress) for a progress within 0..1: there std::lerp's value is
// (1 - progress) * 255, already within 0..255, so only the rounding half up is left.
unsigned char fadedOpacity(float progress)
{
    const float value = (1 - progress) * 255.0f;
    const int whole = static_cast<int>(value);
    return static_cast<unsigned char>(value - static_cast<float>(whole) >= 0.5f ? whole + 1 : whole);
}

}  // namespace

ZRHurtLabelPop::ZRHurtLabelPop(float duration, float scale, const eng::Point& hop, float height)
    : ActionInterval(duration), scale_(scale), hop_(hop), height_(height), hopRise_(4 * height)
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
    const float startScaleX = target->getScaleX();
    const float startScaleY = target->getScaleY();
    scaleX_ = eng::FixedLerp(startScaleX, startScaleX * scale_);
    scaleY_ = eng::FixedLerp(startScaleY, startScaleY * scale_);
    // Bit for bit, so that the one lerp gives exactly what the second would.
    evenScale_ = sameBits(startScaleX, startScaleY);
    const eng::Point start = target->getPosition();
    const eng::Point end = start + hop_;
    groundX_ = eng::FixedLerp(start.x, end.x);
    groundY_ = eng::FixedLerp(start.y, end.y);
    startY_ = start.y;
    flatHop_ = sameBits(start.y, end.y);
    colorTarget_ = eng::colorNodeOf(target, "ZRHurtLabelPop");
    ended_ = false;
}

// The hop is eng::hopPoint's one hop: below 1 its own progress is the pop's, so no floor is
// taken, and a level hop's ground stays at the start height, as std::lerp gives between equal
// ends.
inline void ZRHurtLabelPop::show(float progress)
{
    const float scaleX = scaleX_.at(progress);
    if (evenScale_) {
        target_->setScale(scaleX);
    } else {
        target_->setScaleX(scaleX);
        target_->setScaleY(scaleY_.at(progress));
    }
    eng::Point ground(groundX_.at(progress), flatHop_ ? startY_ : groundY_.at(progress));
    if (progress < 1)
        ground.y = ground.y + hopRise_ * progress * (1 - progress);
    target_->setPosition(ground);
    if (colorTarget_)
        colorTarget_->setOpacity(fadedOpacity(progress));
}

inline void ZRHurtLabelPop::showAt(float progress)
{
    if (ended_)
        return;
    // Every part lasts the whole pop, so each is at the pop's own progress (time / duration
    // gives it back exactly, the product of two floats being exact in double, and a progress
    // below 0 counts as 0) until the step within a tolerance of the end puts all at their ends.
    const double duration = duration_;
    float partProgress = 1;
    if (partRunsAt(progress, static_cast<double>(progress) * duration, duration, duration))
        partProgress = progress > 0 ? progress : 0;
    else
        ended_ = true;
    show(partProgress);
}

// Steps itself so that every frame's update is made in place.
bool ZRHurtLabelPop::step(float dt)
{
    const Advance next = advance(dt);
    showAt(next.progress);
    return next.done;
}

void ZRHurtLabelPop::update(float progress)
{
    showAt(progress);
}

ZRHurtLabelPop* ZRHurtLabelPop::clone() const
{
    return create(duration_, scale_, hop_, height_);
}
