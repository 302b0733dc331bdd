/*
 * Shows a fill level by laying a progress timer made from the foreground picture over a background
 * sprite. The timer holds the percentage, so reading, setting and animating all go through it. A
 * timed run is an action sequence on the timer whose last step calls onComplete on the bar, which
 * reads the level back and decides whether to call the stored target.
 */
#include "Widget/ZRProgress.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/Progress.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/sprites/Sprite.h"

ZRProgress* ZRProgress::create()
{
    return create("loading_building_black.png", "loading_building_yellow.png");
}

ZRProgress* ZRProgress::create(const std::string& backgroundFrame, const std::string& foregroundFrame)
{
    auto* progress = new ZRProgress();
    return eng::autoreleasedOrNull(progress, progress->init() && progress->initWithImg(backgroundFrame, foregroundFrame));
}

bool ZRProgress::initWithImg(const std::string& backgroundFrame, const std::string& foregroundFrame)
{
    eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(backgroundFrame);
    eng::Sprite* foreground = eng::Sprite::createWithSpriteFrameName(foregroundFrame);
    // Both pictures are checked before a child is added, so a failed bar stays empty and timer_
    // stays null.
    if (!background || !foreground) {
        eng::logError("ZRProgress: missing bar frame \"%s\" or \"%s\"", backgroundFrame.c_str(),
                      foregroundFrame.c_str());
        return false;
    }
    eng::ProgressTimer* timer = eng::ProgressTimer::create(foreground);
    if (!timer)
        return false;
    background_ = background;
    addChild(background_);

    timer_ = timer;
    timer_->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint x 0 with a change rate of 1 in x and 0 in y grows the bar from its left edge at
    // full height: 25 % shows the left quarter.
    timer_->setMidpoint(eng::Point(0, 0));
    timer_->setBarChangeRate(eng::Point(1, 0));
    timer_->setPosition(eng::Point(0, 0));
    addChild(timer_);

    setContentSize(background_->getContentSize());
    return true;
}

float ZRProgress::getPercentage() const
{
    return timer_ ? timer_->getPercentage() : 0.0f;
}

void ZRProgress::setPercentage(float percentage)
{
    if (timer_)
        timer_->setPercentage(percentage);
}

void ZRProgress::setOnCompleteSelector(eng::Object* target, eng::CallSelector selector)
{
    completeTarget_ = target;
    completeSelector_ = selector;
}

void ZRProgress::start(float duration, float fromPercentage, float toPercentage)
{
    if (!timer_)
        return;
    // The callback must follow the progress action, because onComplete judges by the level
    // reached: a run from 0 to 60 ends without calling the target.
    timer_->runAction(eng::Sequence::create({
        eng::ProgressFromTo::create(duration, fromPercentage, toPercentage),
        eng::CallFunc::create(this, eng::selector(&ZRProgress::onComplete)),
    }));
}

void ZRProgress::onComplete()
{
    if (getPercentage() != 100.0f)
        return;
    eng::logInfo("progress complete");
    if (completeTarget_ && completeSelector_)
        (completeTarget_->*completeSelector_)();
}
