#include "Widget/ZRLabelBMTimer.h"

#include "engine/base/Log.h"

ZRLabelBMTimer* ZRLabelBMTimer::create(const std::string& fntFile)
{
    auto* label = new ZRLabelBMTimer();
    return eng::autoreleasedOrNull(label, label->initWithString("", fntFile, 0, eng::TextAlignment::Left));
}

void ZRLabelBMTimer::setString(const std::string& text)
{
    eng::LabelBMFont::setString(countdown_.withPrefix(text));
}

void ZRLabelBMTimer::startCountDown(int seconds)
{
    ENG_ASSERT(seconds >= 0, "时间不能为负数");
    if (seconds < 0)
        return;
    countdown_.start(seconds);
    schedule(eng::selector(&ZRLabelBMTimer::timeUpdate), static_cast<float>(countdown_.getInterval()));
    setString(countdown_.text());
}

void ZRLabelBMTimer::stopCountDown()
{
    unschedule(eng::selector(&ZRLabelBMTimer::timeUpdate));
    countdown_.stop();
}

void ZRLabelBMTimer::setCompleteSelector(eng::Object* target, eng::CallSelector selector)
{
    countdown_.setCompleteSelector(target, selector);
}

void ZRLabelBMTimer::timeUpdate(float dt)
{
    const eng::ScheduleSelector tick = eng::selector(&ZRLabelBMTimer::timeUpdate);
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
