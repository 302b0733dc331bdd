/*
 * Shows a value by cutting the foreground's texture rectangle to a share of the background's
 * width. Each picture is placed relative to those already set, so the order of the setters
 * matters. Both the jump and the timed climb change the value and then go through apply, which
 * clamps it and recuts the picture.
 */
#include "Widget/ZRHorizontalProgress.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Value.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

namespace {

float interfaceScale()
{
    return eng::Director::getInstance()->getDesignResolutionSize().width / 1024.0f;
}

eng::Sprite* spriteOfFrame(const std::string& frame)
{
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    if (!sprite)
        eng::logError("ZRHorizontalProgress: missing frame \"%s\"", frame.c_str());
    return sprite;
}

}  // namespace

void ZRHorizontalProgress::setBackground(const std::string& frame)
{
    eng::Sprite* sprite = spriteOfFrame(frame);
    if (!sprite)
        return;
    if (background_)
        background_->removeFromParent();
    background_ = sprite;
    addChild(background_);
    setContentSize(background_->getContentSize());
    // The icon's left edge sits half a bar width left of the origin. With a 200 wide bar, a 30
    // wide icon and scale 1, the icon spans -100 to -70 and the bar -64 to 136, a gap of 6.
    if (icon_) {
        const float width = background_->getContentSize().width;
        background_->setPositionX(icon_->getContentSize().width + 6 * interfaceScale());
        icon_->setPosition(eng::Point(-width / 2, background_->getPositionY()));
    }
}

void ZRHorizontalProgress::setForeground(const std::string& frame)
{
    eng::Sprite* sprite = spriteOfFrame(frame);
    if (!sprite)
        return;
    if (foreground_)
        foreground_->removeFromParent();
    foreground_ = sprite;
    // Anchored at its left edge, so that a narrower cut takes from the right end and the bar's
    // start stays put.
    foreground_->setAnchorPoint(eng::Point(0, 0.5f));
    if (background_) {
        const eng::Point& at = background_->getPosition();
        foreground_->setPosition(eng::Point(at.x - background_->getContentSize().width / 2, at.y));
    }
    addChild(foreground_);
    apply();
}

void ZRHorizontalProgress::setIcon(const std::string& frame)
{
    eng::Sprite* sprite = spriteOfFrame(frame);
    if (!sprite)
        return;
    if (icon_)
        icon_->removeFromParent();
    icon_ = sprite;
    icon_->setAnchorPoint(eng::Point(0, 0.5f));
    addChild(icon_);
}

void ZRHorizontalProgress::setPercent(int value)
{
    // The target moves along, so a running climb does not go on to the old one.
    progress_ = value;
    value_ = value;
    apply();
}

void ZRHorizontalProgress::setProgress(int value)
{
    progress_ = value;
}

void ZRHorizontalProgress::start()
{
    schedule(eng::selector(&ZRHorizontalProgress::update), interval_);
}

void ZRHorizontalProgress::apply()
{
    // The upper bound is raised to min_ when max_ lies below it, because std::clamp is undefined
    // for reversed bounds.
    value_ = std::clamp(value_, min_, std::max(min_, max_));
    if (!foreground_ || !background_)
        return;
    // A scale with no room between its ends shows an empty bar rather than dividing by zero.
    const float fraction = max_ > min_ ? static_cast<float>(value_ - min_) / static_cast<float>(max_ - min_) : 0.0f;
    eng::Rect rect = foreground_->getTextureRect();
    // A 200 wide background with a range of 0 to 100 and a value of 25 gives a width of 50.
    rect.size.width = background_->getContentSize().width * fraction;
    foreground_->setTextureRect(rect);
}

void ZRHorizontalProgress::update(float)
{
    const int step = static_cast<int>(delta_);
    if (value_ >= progress_)
        return;
    // The last step is shortened to land on the target: at 99 of 100 a step of 2 adds 1.
    value_ += std::min(step, progress_ - value_);
    apply();
    if (notificationName_)
        eng::NotificationCenter::getInstance().postNotification(notificationName_, eng::Integer::create(value_));
    // At a target below the maximum the ticks stay scheduled, so a higher setProgress resumes the
    // climb without another start.
    if (value_ == max_)
        unschedule(eng::selector(&ZRHorizontalProgress::update));
}
