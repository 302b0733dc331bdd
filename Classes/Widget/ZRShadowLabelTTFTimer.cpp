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
    setString(countdown_.text());
}

void ZRShadowLabelTTFTimer::timeUpdate(float dt)
{
    countdown_.subtract(dt);
    setString(countdown_.text());
    countdown_.finishTick();
}
