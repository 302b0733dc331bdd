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
    setString(countdown_.text());
}

void ZRLabelTTFTimer::timeUpdate(float dt)
{
    countdown_.subtract(dt);
    if (syncObject_)
        *syncObject_ = countdown_.getRemaining();
    setString(countdown_.text());
    countdown_.finishTick();
}
