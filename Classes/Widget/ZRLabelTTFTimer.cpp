#include "Widget/ZRLabelTTFTimer.h"

ZRLabelTTFTimer* ZRLabelTTFTimer::create(const std::string& fontName, float fontSize)
{
    auto* label = new ZRLabelTTFTimer();
    return eng::autoreleasedOrNull(label, label->initWithString("", fontName, fontSize, eng::Size(),
                                                                eng::TextAlignment::Center,
                                                                eng::VerticalTextAlignment::Top));
}

void ZRLabelTTFTimer::setString(const std::string& text)
{
    eng::LabelTTF::setString(countdown_.withPrefix(text));
}

void ZRLabelTTFTimer::startCountDown(int seconds)
{
    if (seconds < 1)
        return;
    countdown_.start(seconds);
    schedule(eng::selector(&ZRLabelTTFTimer::timeUpdate), static_cast<float>(countdown_.getInterval()));
    setString(countdown_.text());
}

void ZRLabelTTFTimer::stopCountDown()
{
    unschedule(eng::selector(&ZRLabelTTFTimer::timeUpdate));
    countdown_.stop();
}

void ZRLabelTTFTimer::setCompleteSelector(eng::Object* target, eng::CallSelector selector)
{
    countdown_.setCompleteSelector(target, selector);
}

void ZRLabelTTFTimer::timeUpdate(float dt)
{
    const eng::ScheduleSelector tick = eng::selector(&ZRLabelTTFTimer::timeUpdate);
    countdown_.subtract(dt);
    if (syncObject_)
        *syncObject_ = countdown_.getRemaining();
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
