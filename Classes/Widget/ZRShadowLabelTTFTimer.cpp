#include "Widget/ZRShadowLabelTTFTimer.h"

ZRShadowLabelTTFTimer* ZRShadowLabelTTFTimer::create(const std::string& fontName, float fontSize)
{
    auto* label = new ZRShadowLabelTTFTimer();
    return eng::autoreleasedOrNull(label, label->initWithString("", fontName, fontSize));
}

void ZRShadowLabelTTFTimer::setString(const std::string& text)
{
    ZRShadowLabel::setString(countdown_.withPrefix(text));
}

void ZRShadowLabelTTFTimer::startCountDown(int seconds)
{
    if (seconds < 1)
        return;
    countdown_.start(seconds);
    schedule(eng::selector(&ZRShadowLabelTTFTimer::timeUpdate), static_cast<float>(countdown_.getInterval()));
    setString(countdown_.text());
}

void ZRShadowLabelTTFTimer::stopCountDown()
{
    unschedule(eng::selector(&ZRShadowLabelTTFTimer::timeUpdate));
    countdown_.stop();
}

void ZRShadowLabelTTFTimer::setCompleteSelector(eng::Object* target, eng::CallSelector selector)
{
    countdown_.setCompleteSelector(target, selector);
}

void ZRShadowLabelTTFTimer::timeUpdate(float dt)
{
    const eng::ScheduleSelector tick = eng::selector(&ZRShadowLabelTTFTimer::timeUpdate);
    countdown_.subtract(dt);
    setString(countdown_.text());
    if (countdown_.isFinished()) {
        unschedule(tick);
        countdown_.complete();
        return;
    }
    if (countdown_.shrinkInterval()) {
        unschedule(tick);
        schedule(tick, static_cast<float>(countdown_.getInterval()));
    }
}
